// One notch of scrolling or one press of NumPad 9 or 3: a move of one MoveRate, chosen by where
// the cursor stands and which keys are held, cut into five sub-steps each sent at once.
#include <cmath>

#include "controller.h"

namespace gv {
namespace {

constexpr int kSubSteps = 5;
constexpr float kBox = 1000;

bool OutOfBox(float value) { return value > kBox || value < -kBox; }

double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace

int Controller::ModifierCode() {
  // Each key is looked at in a snapshot of its own.
  auto down = [this](int key) { return ReadKeyboardState()[key] != 0; };
  const bool left_ctrl = down(kKeyLeftCtrl);
  const bool right_ctrl = down(kKeyRightCtrl);
  const bool left_shift = down(kKeyLeftShift);
  const bool right_shift = down(kKeyRightShift);
  const bool space = down(kKeySpace);
  if (space) return 100;
  return (left_ctrl || right_ctrl ? 1 : 0) + (left_shift || right_shift ? 10 : 0);
}

void Controller::StepMove(int direction, MoveTrigger trigger, ScreenPoint cursor,
                          bool left_button_down) {
  if (s_.AdjustMode != 2) return;
  const int code = ModifierCode();
  const ScreenEdges edges = Edges();
  const bool top_or_bottom = edges.Top(cursor) || edges.Bottom(cursor);
  const bool left_or_right = edges.Left(cursor) || edges.Right(cursor);
  const bool move_xz = s_.settings.MoveXZ != 0;
  if (trigger == MoveTrigger::Scroll) {
    if (top_or_bottom || code == 10) {
      LiftMove(direction, cursor);
    } else if (left_or_right || code == 1) {
      move_xz ? AxisMove(direction, true) : SideMove(direction, cursor);
    } else if (left_button_down || code == 11) {
      RollMove(direction);
    } else if (code == 0) {
      move_xz ? AxisMove(direction, false) : ViewMove(direction);
    }
  } else {
    if (top_or_bottom) {
      LiftMove(direction, cursor);
    } else if (left_or_right) {
      move_xz ? AxisMove(direction, true) : SideMove(direction, cursor);
    } else if (left_button_down) {
      RollMove(direction);
    } else if (code == 0) {
      move_xz ? AxisMove(direction, false) : ViewMove(direction);
    }
  }
}

void Controller::LiftMove(int d, ScreenPoint cursor) {
  s_.SideStep = {};
  CameraPose& pose = s_.pose;
  const InitialPose& initial = s_.initial_pose;
  const float y0 = pose.y;
  const bool bottom_edge = Edges().Bottom(cursor);
  for (int step = 0; step < kSubSteps; ++step) {
    pose.y = static_cast<float>(pose.y + d * s_.MoveRate / kSubSteps);
    if (OutOfBox(pose.y) || pose.y < static_cast<float>(s_.GroundLimit)) {
      pose.y = y0;
      return;
    }
    // At the bottom edge the view keeps looking at the aircraft while it rises or sinks.
    const double ex = pose.x + initial.x;
    const double ez = pose.z + initial.z;
    if (std::sqrt(ex * ex + ez * ez) > 5 && bottom_edge) AimPitch(pose, initial);
    SendPose(Offset::kY);
  }
}

void Controller::SideMove(int d, ScreenPoint cursor) {
  CameraPose& pose = s_.pose;
  SideStepValue& step_value = s_.SideStep;
  const double theta = Radians(CorrectOnceBy360(s_.initial_pose.heading + pose.heading + 90));
  const bool stored = step_value.Stored();
  const float x0 = pose.x;
  const float z0 = pose.z;
  const ScreenEdges edges = Edges();
  const bool right_edge = edges.Right(cursor);
  for (int step = 0; step < kSubSteps; ++step) {
    if (stored) {
      pose.x = static_cast<float>(pose.x + d * step_value.dx / kSubSteps);
    } else {
      pose.x = static_cast<float>(pose.x + d * s_.MoveRate / kSubSteps * std::sin(theta));
      step_value.dx = d * (double(pose.x) - x0);
    }
    if (OutOfBox(pose.x)) {
      pose.x = x0;
      return;
    }
    if (stored) {
      pose.z = static_cast<float>(pose.z + d * step_value.dz / kSubSteps);
    } else {
      pose.z = static_cast<float>(pose.z + d * s_.MoveRate / kSubSteps * std::cos(theta));
      step_value.dz = d * (double(pose.z) - z0);
    }
    if (OutOfBox(pose.z)) {
      pose.z = z0;
      pose.x = x0;
      return;
    }
    // At the right edge the camera circles the aircraft while it looks at it.
    if (right_edge) AimHeading(pose, s_.initial_pose);
    SendPose(Offset::kX | Offset::kZ);
  }
  // In the lower half of the right edge the next side move goes on along the same line; so
  // does one from the column just inside the edge, whatever its height.
  const bool edge_column = cursor.x == edges.width - ScreenEdges::kPixels;
  if (!edge_column && !(right_edge && cursor.y >= edges.height / 2.0)) step_value = {};
}

void Controller::RollMove(int d) {
  s_.SideStep = {};
  CameraPose& pose = s_.pose;
  for (int step = 0; step < kSubSteps; ++step) {
    pose.bank = CorrectOnceBy360(
        static_cast<float>(pose.bank - d * (120 * s_.MoveRate / kSubSteps * 0.025)));
    SendPose(Offset::kNone);
  }
}

void Controller::ViewMove(int d) {
  s_.SideStep = {};
  CameraPose& pose = s_.pose;
  double pitch = s_.initial_pose.pitch + pose.pitch;
  const double horizontal = d * s_.MoveRate * std::cos(Radians(pitch));
  const double theta = Radians(CorrectOnceBy360(s_.initial_pose.heading + pose.heading));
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
    if (OutOfBox(pose.y) || pose.y < static_cast<float>(s_.GroundLimit)) {
      pose.y = y0;
      pose.z = z0;
      pose.x = x0;
      return;
    }
    SendPose();
  }
}

void Controller::AxisMove(int d, bool of_x) {
  CameraPose& pose = s_.pose;
  for (int step = 0; step < kSubSteps; ++step) {
    if (of_x) {
      pose.x = static_cast<float>(pose.x + d * s_.MoveRate / kSubSteps);
      SendPose(Offset::kX);
    } else {
      pose.z = static_cast<float>(pose.z + d * s_.MoveRate / kSubSteps);
      SendPose(Offset::kZ);
    }
  }
}

}  // namespace gv
