/*
 * Turns a test's input into tasks on the event loop. A hook's return value is ignored: an event it
 * receives reaches the programs only if it calls CallNextHook.
 */
#include "fake/fake_mouse.h"

namespace gv {

void FakeMouse::Event(MouseEvent event, std::int64_t ms) {
  loop_.PostAt(ms, [this, event] {
    if (event.message == MouseMessage::Move) cursor = {event.x, event.y};
    if (hook_) {
      // Called through a copy, so that a hook calling RemoveHook while it runs does not destroy
      // the function it is running in.
      const MouseHookProcedure hook = hook_;
      hook(0, event);
    } else {
      reached_programs.push_back(event);
    }
  });
}

void FakeMouse::MoveTo(int x, int y, std::int64_t ms) { Event({MouseMessage::Move, x, y}, ms); }

void FakeMouse::Wheel(int notches, std::int64_t ms) {
  // The point of a wheel event is the cursor's when it comes.
  loop_.PostAt(ms, [this, notches, ms] {
    Event({MouseMessage::Wheel, cursor.x, cursor.y, notches * kWheelNotch}, ms);
  });
}

void FakeMouse::Button(MouseMessage message, std::int64_t ms) {
  loop_.PostAt(ms, [this, message, ms] { Event({message, cursor.x, cursor.y}, ms); });
}

bool FakeMouse::InstallHook(MouseHookProcedure procedure) {
  if (refuse_hook || hook_) return false;
  hook_ = std::move(procedure);
  return true;
}

std::intptr_t FakeMouse::CallNextHook(int, const MouseEvent& event) {
  reached_programs.push_back(event);
  return 0;
}

bool FakeMouse::RemoveHook() {
  const bool installed = static_cast<bool>(hook_);
  hook_ = nullptr;
  return installed;
}

void FakeMouse::SetCursorPos(ScreenPoint point) {
  // Moves the cursor directly, without an event, so the hook does not see the program's own moves.
  cursor = point;
  cursor_moves.push_back(point);
}

}  // namespace gv
