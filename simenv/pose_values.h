#pragma once
// The six values of a camera's pose, by name: the offsets x, y, z and the angles pitch, bank,
// heading. The controller moves a pose of 32-bit values (CameraPose) from the 64-bit eye point
// and angles of the camera's definition (InitialPose); the files and the camera command hold
// the six values in the order declared here.
#include <algorithm>
#include <limits>

namespace gv {

template <typename Number>
struct PoseValues {
  Number x = 0;        // sideways, positive to the right
  Number y = 0;        // vertical, positive up
  Number z = 0;        // lengthwise, positive forward
  Number pitch = 0;    // degrees, positive looks down
  Number bank = 0;     // degrees
  Number heading = 0;  // degrees, positive turns right

  bool operator==(const PoseValues&) const = default;
};

// The same pose in another type of number; a value beyond the range of a narrower type becomes
// the nearest one it can hold (casting it would be undefined).
template <typename To, typename From>
PoseValues<To> PoseAs(const PoseValues<From>& pose) {
  const auto as = [](From value) {
    if constexpr (sizeof(To) < sizeof(From)) {
      const From limit = static_cast<From>(std::numeric_limits<To>::max());
      value = std::clamp(value, -limit, limit);
    }
    return static_cast<To>(value);
  };
  return {as(pose.x), as(pose.y), as(pose.z), as(pose.pitch), as(pose.bank), as(pose.heading)};
}

// One correction of 360: above 180 loses 360 once, else below -180 gains 360 once. Not a
// reduction modulo 360: a step of more than 360 degrees leaves the angle outside +-180.
template <typename Number>
Number CorrectOnceBy360(Number degrees) {
  if (degrees > 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

}  // namespace gv
