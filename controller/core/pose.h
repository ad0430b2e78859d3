#pragma once
// The current camera pose, the defined pose it is added to, and the geometry that aims the view
// at the aircraft's reference point.
#include <limits>

#include "simenv/pose_values.h"

namespace gv {

// The constants the pose arithmetic has always used; the full-precision values would move stored
// poses by a last digit.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kHalfPi = 1.5707963267949;

// In a field of a camera command: leave that field of the view unchanged (bits 7F7FFFFF).
inline constexpr float kIgnoreValue = std::numeric_limits<float>::max();

// The user's offsets of the current view from its camera definition, and the degrees added to
// its angles: 32-bit values, as the camera command takes them.
using CameraPose = PoseValues<float>;

// The current camera's definition: its InitialXyz and its InitialPbh. All 0 while no camera is
// known.
using InitialPose = PoseValues<double>;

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
