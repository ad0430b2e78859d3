// The mouse: the low-level hook's events, which follow the buttons, record moves and scroll
// notches for Timer3 and handle the click gestures (the hook's thread has handed every event on
// to the programs already); the watch that installs a hook again that Windows removed; Timer3's
// mouse look and scroll notches; and the stepped move of a notch or of NumPad 9 and 3.
#include <algorithm>
#include <cmath>

#include "controller.h"

namespace gv {
namespace {

bool Down(const KeyboardState& state, int key) { return state[key] != 0; }

}  // namespace

bool Controller::InstallMouseHook() {
  s_.MouseHookInstalled =
      p_.mouse.InstallHook([this](const MouseEvent& event) { MouseHookProc(event); });
  if (s_.MouseHookInstalled) {
    hook_watch_.Installed(p_.loop.NowMs(), p_.mouse.HookCalls(), p_.mouse.GetCursorPos());
  }
  return s_.MouseHookInstalled;
}

void Controller::RemoveMouseHook() {
  p_.mouse.RemoveHook();
  hook_watch_.Stop();
  s_.MouseHookInstalled = false;
}

void Controller::WatchMouseHook() {
  const std::int64_t now = p_.loop.NowMs();
  if (!hook_watch_.Due(now) ||
      !hook_watch_.Removed(now, p_.mouse.HookCalls(), p_.mouse.GetCursorPos())) {
    return;
  }
  p_.mouse.RemoveHook();
  if (p_.mouse.InstallHook([this](const MouseEvent& event) { MouseHookProc(event); })) {
    hook_watch_.Installed(p_.loop.NowMs(), p_.mouse.HookCalls(), p_.mouse.GetCursorPos());
    log_.Line("the mouse hook was not called while the cursor moved: Windows has removed it; "
              "installed again");
    hook_reinstall_failed_ = false;
  } else if (!hook_reinstall_failed_) {
    // Tried again whenever the cursor moves; told once.
    log_.Line("failed: the mouse hook, which Windows has removed, could not be installed again");
    hook_reinstall_failed_ = true;
  }
}

void Controller::MouseHookProc(const MouseEvent& event) {
  const MouseMessage message = event.message;
  // A press or a notch is the simulator's only with a window of it in front and the cursor
  // in its picture; any other program's is left to that program as if the controller did not
  // run. Plain moves cost nothing here: only a look records them. The place is the cursor's, as
  // the windows' edges are read: the hook's own point is in physical pixels, which a controller
  // that Windows scales for a monitor does not see its windows in.
  ScreenEdges edges;
  const bool press = message == MouseMessage::MiddleDown || message == MouseMessage::LeftDown ||
                     message == MouseMessage::Wheel;
  if (press && !sim_.Under(event.cursor, edges)) return;
  // The buttons are followed also while the mouse is left alone (asleep, or before a camera
  // is loaded): a button let go meanwhile must not go on turning or rolling the view later.
  if (message == MouseMessage::MiddleDown) camera_.ClearSideStep();
  gestures_.FollowButtons(event, camera_.Pose(), edges);
  if (gestures_.Active()) HandleMouseEvent(event, edges);
}

void Controller::HandleMouseEvent(const MouseEvent& event, const ScreenEdges& edges) {
  const int m = camera_.AdjustMode();
  const bool move = event.message == MouseMessage::Move;
  const bool wheel = event.message == MouseMessage::Wheel;
  if (m > 0 && !gestures_.ActionPending() && ((move && gestures_.MiddleButtonDown()) || wheel)) {
    bool accepted = true;
    if (wheel) {
      // Where the cursor was as the notch came.
      const ScreenPoint cursor = event.cursor;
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
        const ScreenPoint centre{
            screen.left + static_cast<int>(std::nearbyint(screen.width / 2.0)),
            screen.top + static_cast<int>(std::nearbyint(screen.height / 2.0))};
        p_.mouse.SetCursorPos(centre);
        // A cursor put somewhere makes no call of the hook: no sign that it has gone.
        hook_watch_.CursorSet(centre);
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
