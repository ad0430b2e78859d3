// One notch of scrolling or one press of NumPad 9 or 3: a move of one MoveRate, chosen by where
// the cursor stands and which keys are held, cut into five sub-steps each sent at once.
#include <cmath>

#include "controller.h"

namespace gv {
namespace {

constexpr int kSubSteps = 5;
constexpr int kEdge = 30;
constexpr float kBox = 1000;

bool OutOfBox(float value) { return value > kBox || value < -kBox; }

double Radians(double degrees) { return degrees * kPi / 180; }

// One correction of 360, on a 64-bit angle.
double CorrectOnce(double degrees) {
  if (degrees > 180) return degrees - 360;
  if (degrees < -180) return degrees + 360;
  return degrees;
}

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
  const int w = s_.ScreenWidth;
  const int h = s_.ScreenHeight;
  const bool top_or_bottom = cursor.y < kEdge || cursor.y > h - kEdge;
  const bool left_or_right = cursor.x < kEdge || cursor.x > w - kEdge;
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
  const bool bottom_edge = cursor.y > s_.ScreenHeight - kEdge;
  for (int step = 0; step < kSubSteps; ++step) {
    pose.y = static_cast<float>(pose.y + d * s_.MoveRate / kSubSteps);
    if (OutOfBox(pose.y) || pose.y < static_cast<float>(s_.GroundLimit)) {
      pose.y = y0;
      return;
    }
    // At the bottom edge the view keeps looking at the aircraft while it rises or sinks.
    const double ex = pose.x + initial.ix;
    const double ez = pose.z + initial.iz;
    if (std::sqrt(ex * ex + ez * ez) > 5 && bottom_edge) AimPitch(pose, initial);
    SendCameraCommand(p_.link, kIgnoreValue, pose.y, kIgnoreValue, pose.pitch, pose.bank,
                      pose.heading);
  }
}

void Controller::SideMove(int d, ScreenPoint cursor) {
  CameraPose& pose = s_.pose;
  SideStepValue& step_value = s_.SideStep;
  const double theta = Radians(CorrectOnce(s_.initial_pose.ih + pose.heading + 90));
  const bool stored = step_value.Stored();
  const float x0 = pose.x;
  const float z0 = pose.z;
  const bool right_edge = cursor.x > s_.ScreenWidth - kEdge;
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
    SendCameraCommand(p_.link, pose.x, kIgnoreValue, pose.z, pose.pitch, pose.bank, pose.heading);
  }
  // In the lower half of the right edge the next side move goes on along the same line.
  const int right = s_.ScreenWidth - kEdge;
  if (cursor.x < right || (cursor.x > right && cursor.y < s_.ScreenHeight / 2.0)) {
    step_value = {};
  }
}

void Controller::RollMove(int d) {
  s_.SideStep = {};
  CameraPose& pose = s_.pose;
  for (int step = 0; step < kSubSteps; ++step) {
    pose.bank = static_cast<float>(pose.bank - d * (120 * s_.MoveRate / kSubSteps * 0.025));
    if (pose.bank > 180) pose.bank -= 360;
    if (pose.bank < -180) pose.bank += 360;
    SendCameraCommand(p_.link, kIgnoreValue, kIgnoreValue, kIgnoreValue, pose.pitch, pose.bank,
                      pose.heading);
  }
}

void Controller::ViewMove(int d) {
  s_.SideStep = {};
  CameraPose& pose = s_.pose;
  double pitch = s_.initial_pose.ip + pose.pitch;
  const double horizontal = d * s_.MoveRate * std::cos(Radians(pitch));
  const double theta = Radians(CorrectOnce(s_.initial_pose.ih + pose.heading));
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
    SendCameraCommand(p_.link, pose.x, pose.y, pose.z, pose.pitch, pose.bank, pose.heading);
  }
}

void Controller::AxisMove(int d, bool of_x) {
  CameraPose& pose = s_.pose;
  for (int step = 0; step < kSubSteps; ++step) {
    if (of_x) {
      pose.x = static_cast<float>(pose.x + d * s_.MoveRate / kSubSteps);
      SendCameraCommand(p_.link, pose.x, kIgnoreValue, kIgnoreValue, pose.pitch, pose.bank,
                        pose.heading);
    } else {
      pose.z = static_cast<float>(pose.z + d * s_.MoveRate / kSubSteps);
      SendCameraCommand(p_.link, kIgnoreValue, kIgnoreValue, pose.z, pose.pitch, pose.bank,
                        pose.heading);
    }
  }
}

}  // namespace gv
