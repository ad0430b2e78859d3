#include "pose.h"

#include <cmath>

namespace gv {
namespace {

// Multiplied, then divided, in the order the stored angles were computed.
double Degrees(double radians) { return radians * 180 / kPi; }

// The eye point relative to the aircraft's reference point, and its horizontal distance.
struct EyePoint {
  double ex, ey, ez, d;
};

EyePoint Eye(const CameraPose& pose, const InitialPose& initial) {
  EyePoint eye;
  eye.ex = static_cast<double>(pose.x) + initial.x;
  eye.ey = static_cast<double>(pose.y) + initial.y;
  eye.ez = static_cast<double>(pose.z) + initial.z;
  eye.d = std::sqrt(eye.ex * eye.ex + eye.ez * eye.ez);
  return eye;
}

// Straight above or below the reference point there is no horizontal distance to divide by.
constexpr double kSubstituteDistance = 0.1;

double AimedPitch(const EyePoint& eye, const InitialPose& initial) {
  const double d = eye.d == 0 ? kSubstituteDistance : eye.d;
  return Degrees(std::atan(eye.ey / d)) - initial.pitch;
}

// The direction from the reference point to the eye, in degrees: heading 0 looks along +z,
// 90 along +x.
double BearingOfEye(const EyePoint& eye) {
  const double a = Degrees(ArcSin(eye.ex / eye.d));
  return eye.ez < 0 ? 180 - a : a;
}

// Turned by 180 degrees so that the view faces the reference point rather than away from it.
double TurnedAround(double h) { return h < 0 ? h + 180 : h - 180; }

}  // namespace

double ArcSin(double v) {
  // Past +-1 only by rounding (ex / d when ez is tiny); the formula below would give NaN.
  if (std::fabs(v) >= 1) return v > 0 ? kHalfPi : -kHalfPi;
  return std::atan(v / std::sqrt(1 - v * v));
}

void AimAtAircraft(CameraPose& pose, const InitialPose& initial) {
  EyePoint eye = Eye(pose, initial);
  if (eye.d == 0) eye.d = kSubstituteDistance;
  pose.pitch = static_cast<float>(AimedPitch(eye, initial));
  // h is kept in 32 bits from here on, as the stored headings were computed.
  float h = static_cast<float>(BearingOfEye(eye) - initial.heading);
  if (h > 180) h = static_cast<float>(h - 360.0);
  pose.heading = static_cast<float>(TurnedAround(h));
}

void AimPitch(CameraPose& pose, const InitialPose& initial) {
  // Its caller aims only from more than 5 units away; the substitute distance merely keeps a
  // point straight above the reference point from dividing by zero.
  pose.pitch = static_cast<float>(AimedPitch(Eye(pose, initial), initial));
}

void AimHeading(CameraPose& pose, const InitialPose& initial) {
  const EyePoint eye = Eye(pose, initial);
  // Straight above or below the reference point every heading faces it: the view keeps its own.
  if (eye.d == 0) return;
  double h = BearingOfEye(eye);
  if (h > 180) h -= 360;
  h -= initial.heading;
  pose.heading = static_cast<float>(TurnedAround(h));
}

}  // namespace gv
