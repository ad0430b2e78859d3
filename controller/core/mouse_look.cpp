// The mouse: a low-level hook that records moves and scroll notches for Timer3 and handles the
// click gestures at once, never keeping an event from the programs; mouse look with the
// middle button; scroll notches as stepped moves.
#include <cmath>
#include <string>

#include "controller.h"

namespace gv {
namespace {

// The number as the diagnostic list shows it: a blank where a minus sign would stand.
std::string SignedText(std::int32_t value) {
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

bool Down(const KeyboardState& state, int key) { return state[key] != 0; }

}  // namespace

bool Controller::InstallMouseHook() {
  return p_.mouse.InstallHook(
      [this](int code, const MouseEvent& event) { return MouseHookProc(code, event); });
}

void Controller::RemoveMouseHook() { p_.mouse.RemoveHook(); }

std::intptr_t Controller::MouseHookProc(int code, const MouseEvent& event) {
  if (code == 0) {
    // The buttons are followed also while the mouse is left alone (asleep, or before a camera
    // is loaded): a button let go meanwhile must not go on turning or rolling the view later.
    if (event.message == MouseMessage::MiddleDown) {
      camera_.ClearSideStep();
      // The screen centre stands for the current heading and pitch, to one pixel's worth.
      const double width = s_.ScreenWidth;
      const double height = s_.ScreenHeight;
      const CameraPose& pose = camera_.Pose();
      const double cx0 = std::floor((pose.heading + 180.0) * width / 360);
      const double cy0 = std::floor((pose.pitch + 90.0) * height / 180);
      s_.LookOffsetHeading = -(width / 2 - cx0) * (360 / width);
      s_.LookOffsetPitch = -(height / 2 - cy0) * (180 / height);
      s_.RecenterPending = true;
      s_.MiddleButtonDown = true;
    } else if (event.message == MouseMessage::MiddleUp) {
      s_.MiddleButtonDown = false;
    } else if (event.message == MouseMessage::LeftDown) {
      s_.LeftButtonDown = true;
    } else if (event.message == MouseMessage::LeftUp) {
      s_.LeftButtonDown = false;
    }
    if (s_.MouseLookOn) HandleMouseEvent(event);
  }
  return p_.mouse.CallNextHook(code, event);
}

void Controller::HandleMouseEvent(const MouseEvent& event) {
  const int m = camera_.AdjustMode();
  const bool move = event.message == MouseMessage::Move;
  const bool wheel = event.message == MouseMessage::Wheel;
  if (m > 0 && !s_.PendingMouseAction && ((move && s_.MiddleButtonDown) || wheel)) {
    bool accepted = true;
    if (wheel) {
      s_.ScrollEvent = event;
      s_.CursorPos = p_.mouse.GetCursorPos();
      s_.Ausgabe.push_back(SignedText(event.x) + "   " + SignedText(event.y));
      p_.form.AddAusgabeItem(s_.Ausgabe.back());
      if (s_.Ausgabe.size() > kAusgabeEntries) {
        s_.Ausgabe.pop_front();
        p_.form.RemoveAusgabeItem(0);
      }
      accepted = !tracker_.ActiveViewTitle().empty() || Edges().Near(s_.CursorPos);
    }
    if (accepted) {
      s_.PendingMouseAction = true;
      s_.PendingMouseMessage = event.message;
      p_.loop.StartTimer(kTimer3, kTimer3IntervalMs, [this] {
        if (!s_.ControllerBusy) RunMouseAction();
      });
    }
  } else if (event.message == MouseMessage::LeftDown && m == 2) {
    const bool shift =
        Down(ReadKeyboardState(), kKeyLeftShift) || Down(ReadKeyboardState(), kKeyRightShift);
    if (shift) {
      camera_.ClearSideStep();
      camera_.AimAtAircraft();
    } else if (Down(ReadKeyboardState(), kKeyLeftCtrl) ||
               Down(ReadKeyboardState(), kKeyRightCtrl)) {
      camera_.BackToDefinition();
    }
  }
}

void Controller::RunMouseAction() {
  p_.loop.StopTimer(kTimer3);
  const double width = s_.ScreenWidth;
  const double height = s_.ScreenHeight;
  const bool restart_tracker = p_.loop.TimerRunning(kTimerAircraft);
  if (s_.PendingMouseMessage == MouseMessage::Move && s_.MiddleButtonDown) {
    p_.loop.StopTimer(kTimerAircraft);
    if (s_.RecenterPending) {
      p_.mouse.SetCursorPos({static_cast<int>(std::nearbyint(width / 2)),
                             static_cast<int>(std::nearbyint(height / 2))});
      s_.RecenterPending = false;
    }
    s_.CursorPos = p_.mouse.GetCursorPos();
    // Three pixels of cursor travel count as one: the whole width turns 120 degrees.
    const double vx = std::nearbyint(width / 2 + (s_.CursorPos.x - width / 2) / 3);
    const double vy = std::nearbyint(height / 2 + (s_.CursorPos.y - height / 2) / 3);
    camera_.Look(static_cast<float>(vx / width * 360 - 180 + s_.LookOffsetHeading),
                 static_cast<float>(vy / height * 180 - 90 + s_.LookOffsetPitch));
    if (restart_tracker) StartTracker();
  } else if (s_.PendingMouseMessage == MouseMessage::Wheel) {
    p_.loop.StopTimer(kTimerAircraft);
    const int delta = s_.ScrollEvent.wheel_delta;
    if (delta != 0) {
      StepMove(delta > 0 ? 1 : -1, MoveTrigger::Scroll, s_.CursorPos, s_.LeftButtonDown);
    }
    if (restart_tracker) StartTracker();
  }
  s_.PendingMouseAction = false;
}

}  // namespace gv
