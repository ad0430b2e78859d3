/*
 * Turns keys, mouse and stepped moves into changes of one shared pose, an offset added to the
 * definition's initial pose, and sends each accepted change to the simulator. Resetting and
 * loading only fill the values, so the caller has to send the pose afterwards if the view is to
 * follow. Step() picks one mover, which works on the pose in sub-steps. A side move may leave its
 * step behind for the next one; lift, roll and view moves and changes of rate drop it.
 */
#include "camera.h"

#include <cmath>

#include "simenv/number_text.h"

namespace gv {
namespace {

constexpr int kSubSteps = 5;
constexpr float kBox = 1000;
constexpr double kFastestMoveRate = 100;
// Five halvings of the starting rate: 0.1 / 32 = 0.003125, so the fifth Slower() still returns
// true and the sixth is held.
constexpr double kSlowestMoveRate = 0.003125;

// Exactly 1000 or -1000 still counts as inside.
bool OutOfBox(float value) { return value > kBox || value < -kBox; }

double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace

void Camera::Reset() {
  v_.pose = {};
  v_.MoveRate = 0.1;
  v_.AdjustMode = 0;
}

// Only the initial pose of the definition goes to zero; the adjust mode, source and cockpit flag
// stay until LoadDefinition() sets them.
void Camera::Clear() {
  v_.pose = {};
  v_.initial_pose = {};
}

void Camera::LoadPose(const SidecarRecord& record) {
  v_.pose = PoseAs<float>(record.pose);
  v_.MoveRate = record.move_rate;
}

void Camera::LoadDefinition(const ViewRecord& record) {
  v_.initial_pose = record.initial_pose;
  v_.AdjustMode = static_cast<std::int16_t>(record.adjust_mode);
  v_.DefinitionSource = record.definition_source;
  v_.CockpitFlag = record.cockpit_flag;
}

// The rounded values are written back through the pointers, so the pose in memory and the one in
// the record agree.
SidecarRecord Camera::RoundedRecord(const std::string& title) {
  CameraPose& pose = v_.pose;
  for (float* value : {&pose.x, &pose.y, &pose.z, &pose.pitch, &pose.bank, &pose.heading}) {
    *value = static_cast<float>(RoundToSixPlaces(*value));
  }
  return {title, PoseAs<double>(pose), v_.MoveRate};
}

// Only the limit ahead of the turn is checked, so `degrees` must not be negative; the same holds
// for TiltUp().
void Camera::TiltDown(float degrees) {
  v_.pose.pitch = v_.pose.pitch + degrees;
  if (v_.pose.pitch > 90) v_.pose.pitch = 90;
  Send();
}

void Camera::TiltUp(float degrees) {
  v_.pose.pitch = v_.pose.pitch - degrees;
  if (v_.pose.pitch < -90) v_.pose.pitch = -90;
  Send();
}

void Camera::Pan(float degrees) {
  v_.pose.heading = CorrectOnceBy360(v_.pose.heading + degrees);
  Send();
}

void Camera::Look(float heading, float pitch) {
  v_.pose.heading = CorrectOnceBy360(heading);
  v_.pose.pitch = pitch;
  if (v_.pose.pitch > 89) v_.pose.pitch = 89;
  if (v_.pose.pitch < -89) v_.pose.pitch = -89;
  Send();
}

void Camera::AimAtAircraft() {
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function.
  gv::AimAtAircraft(v_.pose, v_.initial_pose);
  Send();
}

void Camera::BackToDefinition() {
  v_.SideStep.dz = 0;
  v_.pose = {};
  Send();
}

// From 0.1, nine doublings reach 51.2; the tenth would give 102.4 and is held at 100. Halving from
// there runs 50, 25, 12.5 and no longer meets 0.1.
bool Camera::Faster() {
  // The stored step has the length of the old rate, and a side move would repeat it instead of
  // using the new one.
  v_.SideStep = {};
  v_.MoveRate = v_.MoveRate * 2;
  if (v_.MoveRate <= kFastestMoveRate) return true;
  v_.MoveRate = kFastestMoveRate;
  return false;
}

bool Camera::Slower() {
  v_.SideStep = {};
  v_.MoveRate = v_.MoveRate / 2;
  if (v_.MoveRate >= kSlowestMoveRate) return true;
  v_.MoveRate = kSlowestMoveRate;
  return false;
}

void Camera::Step(StepKind kind, int direction, ScreenPoint cursor, const ScreenEdges& edges) {
  switch (kind) {
    case StepKind::Lift: return LiftMove(direction, edges.Bottom(cursor));
    case StepKind::Side: return SideMove(direction, cursor, edges);
    case StepKind::Roll: return RollMove(direction);
    case StepKind::View: return ViewMove(direction);
    case StepKind::AxisX: return AxisMove(direction, true);
    case StepKind::AxisZ: return AxisMove(direction, false);
    case StepKind::None: return;
  }
}

void Camera::LiftMove(int d, bool bottom_edge) {
  v_.SideStep = {};
  CameraPose& pose = v_.pose;
  const InitialPose& initial = v_.initial_pose;
  const float y0 = pose.y;
  for (int step = 0; step < kSubSteps; ++step) {
    pose.y = static_cast<float>(pose.y + d * v_.MoveRate / kSubSteps);
    // Leaving the range undoes the whole lift, not just this sub-step: at rate 1 from y 999.5, the
    // third sub-step reaches 1000.1 and y goes back to 999.5.
    if (OutOfBox(pose.y) || pose.y < static_cast<float>(v_.GroundLimit)) {
      pose.y = y0;
      return;
    }
    // At the bottom edge the view keeps looking at the aircraft while it rises or sinks.
    const double ex = pose.x + initial.x;
    const double ez = pose.z + initial.z;
    // The horizontal distance must exceed 5: offsets of 3 and 4 give exactly 5 and leave the pitch
    // alone.
    if (std::sqrt(ex * ex + ez * ez) > 5 && bottom_edge) AimPitch(pose, initial);
    Send(Offset::kY);
  }
}

void Camera::SideMove(int d, ScreenPoint cursor, const ScreenEdges& edges) {
  CameraPose& pose = v_.pose;
  SideStepValue& step_value = v_.SideStep;
  // Taken once, so the sub-steps stay on a straight line even when AimHeading() turns the view
  // between them.
  const double theta = Radians(CorrectOnceBy360(v_.initial_pose.heading + pose.heading + 90));
  // Read before the loop, because the loop fills the step itself; asking again would switch to the
  // stored branch after the first sub-step.
  const bool stored = step_value.Stored();
  const float x0 = pose.x;
  const float z0 = pose.z;
  const bool right_edge = edges.Right(cursor);
  for (int step = 0; step < kSubSteps; ++step) {
    if (stored) {
      pose.x = static_cast<float>(pose.x + d * step_value.dx / kSubSteps);
    } else {
      pose.x = static_cast<float>(pose.x + d * v_.MoveRate / kSubSteps * std::sin(theta));
      // Measured from the start, so the last sub-step leaves the whole move. The factor d makes it
      // the forward change: going back from x 0 to -1 stores +1, and a later forward move adds 1
      // again.
      step_value.dx = d * (double(pose.x) - x0);
    }
    if (OutOfBox(pose.x)) {
      pose.x = x0;
      return;
    }
    if (stored) {
      pose.z = static_cast<float>(pose.z + d * step_value.dz / kSubSteps);
    } else {
      pose.z = static_cast<float>(pose.z + d * v_.MoveRate / kSubSteps * std::cos(theta));
      step_value.dz = d * (double(pose.z) - z0);
    }
    if (OutOfBox(pose.z)) {
      pose.z = z0;
      pose.x = x0;
      return;
    }
    // At the right edge the camera circles the aircraft while it looks at it.
    if (right_edge) AimHeading(pose, v_.initial_pose);
    Send(Offset::kX | Offset::kZ);
  }
  // In the lower half of the right edge the next side move goes on along the same line; so
  // does one from the column just inside the edge, whatever its height.
  const ScreenPoint at = edges.Within(cursor);
  const bool edge_column = at.x == edges.width - ScreenEdges::kPixels;
  // Once the step is dropped, the next side move works out its line afresh from the current
  // heading and rate.
  if (!edge_column && !(right_edge && at.y >= edges.height / 2.0)) step_value = {};
}

void Camera::RollMove(int d) {
  v_.SideStep = {};
  CameraPose& pose = v_.pose;
  for (int step = 0; step < kSubSteps; ++step) {
    // A whole move turns 3 degrees at rate 1, or 0.6 per sub-step; a forward move lowers the bank.
    // Even at rate 100 a sub-step is 60 degrees, so one correction is enough.
    pose.bank = CorrectOnceBy360(
        static_cast<float>(pose.bank - d * (120 * v_.MoveRate / kSubSteps * 0.025)));
    // No offset is named, since only an angle changed.
    Send(Offset::kNone);
  }
}

void Camera::ViewMove(int d) {
  v_.SideStep = {};
  CameraPose& pose = v_.pose;
  double pitch = v_.initial_pose.pitch + pose.pitch;
  // The share of the move along the ground; the tangent below derives the height from it. At pitch
  // 30 and rate 1 it is 0.866, and y falls by 0.5 over the move, as positive pitch looks down.
  const double horizontal = d * v_.MoveRate * std::cos(Radians(pitch));
  const double theta = Radians(CorrectOnceBy360(v_.initial_pose.heading + pose.heading));
  const float x0 = pose.x;
  const float y0 = pose.y;
  const float z0 = pose.z;
  for (int step = 0; step < kSubSteps; ++step) {
    pose.x = static_cast<float>(pose.x + horizontal / kSubSteps * std::sin(theta));
    if (OutOfBox(pose.x)) {
      pose.x = x0;
      return;
    }
    pose.z = static_cast<float>(pose.z + horizontal / kSubSteps * std::cos(theta));
    if (OutOfBox(pose.z)) {
      pose.z = z0;
      pose.x = x0;
      return;
    }
    // Straight up or down the tangent has no value; the horizontal share stays as it was.
    if (pitch == 90) pitch = 89.999;
    if (pitch == -90) pitch = -89.999;
    pose.y = static_cast<float>(pose.y - horizontal / kSubSteps * std::tan(Radians(pitch)));
    // Reaching the ground limit or the box's height ends the move and restores all three offsets,
    // so the camera does not slide along the ground.
    if (OutOfBox(pose.y) || pose.y < static_cast<float>(v_.GroundLimit)) {
      pose.y = y0;
      pose.z = z0;
      pose.x = x0;
      return;
    }
    Send();
  }
}

// Follows the x or z axis itself, whatever the heading: at rate 1 each sub-step adds 0.2 times the
// direction.
void Camera::AxisMove(int d, bool of_x) {
  CameraPose& pose = v_.pose;
  for (int step = 0; step < kSubSteps; ++step) {
    if (of_x) {
      pose.x = static_cast<float>(pose.x + d * v_.MoveRate / kSubSteps);
      Send(Offset::kX);
    } else {
      pose.z = static_cast<float>(pose.z + d * v_.MoveRate / kSubSteps);
      Send(Offset::kZ);
    }
  }
}

}  // namespace gv
