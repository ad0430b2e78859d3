// The mouse: a low-level hook that follows the buttons, records moves and scroll notches for
// Timer3 and handles the click gestures at once, never keeping an event from the programs;
// Timer3's mouse look and scroll notches; and the stepped move of a notch or of NumPad 9 and 3.
#include <algorithm>
#include <cmath>

#include "controller.h"

namespace gv {
namespace {

bool Down(const KeyboardState& state, int key) { return state[key] != 0; }

}  // namespace

bool Controller::InstallMouseHook() {
  s_.MouseHookInstalled = p_.mouse.InstallHook(
      [this](int code, const MouseEvent& event) { return MouseHookProc(code, event); });
  return s_.MouseHookInstalled;
}

void Controller::RemoveMouseHook() {
  p_.mouse.RemoveHook();
  s_.MouseHookInstalled = false;
}

std::intptr_t Controller::MouseHookProc(int code, const MouseEvent& event) {
  if (code == 0) {
    const MouseMessage message = event.message;
    // A press or a notch is the simulator's only with a window of it in front and the cursor
    // in its picture; any other program's is left to that program as if the controller did not
    // run. Plain moves cost nothing here: only a look records them.
    ScreenEdges edges;
    const bool press = message == MouseMessage::MiddleDown || message == MouseMessage::LeftDown ||
                       message == MouseMessage::Wheel;
    if (press && !sim_.Under({event.x, event.y}, edges)) {
      return p_.mouse.CallNextHook(code, event);
    }
    // The buttons are followed also while the mouse is left alone (asleep, or before a camera
    // is loaded): a button let go meanwhile must not go on turning or rolling the view later.
    if (message == MouseMessage::MiddleDown) camera_.ClearSideStep();
    gestures_.FollowButtons(event, camera_.Pose(), edges);
    if (gestures_.Active()) HandleMouseEvent(event, edges);
  }
  return p_.mouse.CallNextHook(code, event);
}

void Controller::HandleMouseEvent(const MouseEvent& event, const ScreenEdges& edges) {
  const int m = camera_.AdjustMode();
  const bool move = event.message == MouseMessage::Move;
  const bool wheel = event.message == MouseMessage::Wheel;
  if (m > 0 && !gestures_.ActionPending() && ((move && gestures_.MiddleButtonDown()) || wheel)) {
    bool accepted = true;
    if (wheel) {
      const ScreenPoint cursor = p_.mouse.GetCursorPos();
      gestures_.ListNotch(event, cursor);
      accepted = !tracker_.ActiveViewTitle().empty() || edges.Near(cursor);
    } else {
      // A look goes on only while the simulator stays in front.
      accepted = sim_.InFront();
    }
    if (accepted) {
      gestures_.Record(event.message);
      p_.loop.StartTimer(kTimer3, kTimer3IntervalMs, [this] {
        if (!presses_.Busy()) RunMouseAction();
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
  const MouseGestures::Action action = gestures_.PendingAction();
  if (action == MouseGestures::Action::Look) {
    WithTrackerStopped([this] {
      const ScreenEdges& screen = gestures_.LookEdges();
      if (gestures_.TakeRecenter()) {
        p_.mouse.SetCursorPos(
            {screen.left + static_cast<int>(std::nearbyint(screen.width / 2.0)),
             screen.top + static_cast<int>(std::nearbyint(screen.height / 2.0))});
      }
      float heading = 0;
      float pitch = 0;
      gestures_.LookAngles(p_.mouse.GetCursorPos(), heading, pitch);
      camera_.Look(heading, pitch);
    });
  } else if (action == MouseGestures::Action::Notch) {
    WithTrackerStopped([this] {
      if (const int direction = gestures_.NotchDirection(); direction != 0) {
        StepMove(direction, MoveTrigger::Scroll, gestures_.NotchCursor(),
                 gestures_.LeftButtonDown());
      }
    });
  }
  gestures_.ActionDone();
}

int Controller::ModifierCode(Modifiers pressed_with) {
  // Each key is looked at in a snapshot of its own.
  auto down = [this](int key) { return ReadKeyboardState()[key] != 0; };
  const bool left_ctrl = down(kKeyLeftCtrl);
  const bool right_ctrl = down(kKeyRightCtrl);
  const bool left_shift = down(kKeyLeftShift);
  const bool right_shift = down(kKeyRightShift);
  const bool space = down(kKeySpace);
  if (space) return 100;
  const bool ctrl = (left_ctrl || right_ctrl) && !Holds(pressed_with, Modifiers::Ctrl);
  const bool shift = (left_shift || right_shift) && !Holds(pressed_with, Modifiers::Shift);
  return (ctrl ? 1 : 0) + (shift ? 10 : 0);
}

void Controller::StepMove(int direction, MoveTrigger trigger, ScreenPoint cursor,
                          bool left_button_down, Modifiers pressed_with) {
  if (!camera_.Movable()) return;
  const ScreenEdges edges = sim_.Edges();
  // A cursor beyond the simulator's picture (on another monitor, say) is on none of its edges:
  // the key chooses as with the cursor in the middle.
  const ScreenPoint middle{edges.left + edges.width / 2, edges.top + edges.height / 2};
  const ScreenPoint at = edges.Inside(cursor) ? cursor : middle;
  const StepKind kind = ChooseStep(trigger, at, edges, ModifierCode(pressed_with),
                                   left_button_down, s_.settings.MoveXZ != 0);
  camera_.Step(kind, direction, at, edges);
}

}  // namespace gv
