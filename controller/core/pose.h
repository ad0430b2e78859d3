#pragma once
// The current camera pose, the defined pose it is added to, and the geometry that aims the view
// at the aircraft's reference point.
#include <limits>

namespace gv {

// The constants the pose arithmetic has always used; the full-precision values would move stored
// poses by a last digit.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.5707963267949;

// In a field of a camera command: leave that field of the view unchanged (bits 7F7FFFFF).
inline constexpr float kIgnoreValue = std::numeric_limits<float>::max();

// The user's offsets of the current view from its camera definition. Declared in this order,
// which is not the order of a camera command's arguments (x, y, z, pitch, bank, heading).
struct CameraPose {
  float x = 0;        // sideways, positive to the right
  float y = 0;        // vertical, positive up
  float z = 0;        // lengthwise, positive forward
  float bank = 0;     // degrees added to the defined bank
  float heading = 0;  // degrees added to the defined heading, positive turns right
  float pitch = 0;    // degrees added to the defined pitch, positive looks down
};

// The current camera's definition: its InitialXyz, then its InitialPbh declared as bank,
// heading, pitch. All 0 while no camera is known.
struct InitialPose {
  double ix = 0;
  double iy = 0;
  double iz = 0;
  double ib = 0;
  double ih = 0;
  double ip = 0;
};

// One correction of 360: above 180 loses 360 once, below -180 gains 360 once. Not a reduction
// modulo 360: a step of more than 360 degrees leaves the value outside +-180.
float CorrectOnceBy360(float degrees);

// Arcsine in radians.
double ArcSin(double v);

// Sets pitch and heading so that the view looks at the aircraft's reference point from the
// current eye point.
void AimAtAircraft(CameraPose& pose, const InitialPose& initial);
// Sets pitch alone by the same rule.
void AimPitch(CameraPose& pose, const InitialPose& initial);
// Sets heading alone by the orbit rule.
void AimHeading(CameraPose& pose, const InitialPose& initial);

}  // namespace gv
