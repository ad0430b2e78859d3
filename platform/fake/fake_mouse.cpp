#include "fake/fake_mouse.h"

#include <algorithm>

namespace gv {

void FakeMouse::Event(MouseEvent event, std::int64_t ms) {
  loop_.RunOnOtherThreadAt(ms, [this, event, ms] { Arrive(event, ms); });
}

void FakeMouse::Arrive(MouseEvent event, std::int64_t ms) {
  if (!hooked_) {
    if (event.message == MouseMessage::Move) cursor = {event.x, event.y};
    reached_programs.push_back(event);
    return;
  }
  // The hook's thread only counts, reads the cursor, records and hands on: it returns at once.
  ++calls_;
  if (event.message != MouseMessage::Move) event.cursor = GetCursorPos();
  const std::int64_t took = loop_.NowMs() - ms;
  longest_hook_return_ms = std::max(longest_hook_return_ms, took);
  if (took > hook_timeout_ms) hooked_ = false;
  reached_programs.push_back(event);
  // The system moves the cursor once the hook has returned.
  if (event.message == MouseMessage::Move) cursor = {event.x, event.y};
  // Moves in a row are one: the program's thread looks only at the last one.
  if (event.message == MouseMessage::Move && !recorded_.empty() &&
      recorded_.back().message == MouseMessage::Move) {
    recorded_.back() = event;
  } else {
    recorded_.push_back(event);
  }
  if (!hand_over_posted_) {
    hand_over_posted_ = true;
    loop_.Post([this] { HandOver(); });
  }
}

void FakeMouse::HandOver() {
  hand_over_posted_ = false;
  // One at a time: a handler that lets messages through hands the next ones over inside it,
  // still in their order.
  while (!recorded_.empty()) {
    const MouseEvent event = recorded_.front();
    recorded_.pop_front();
    if (handler_) {
      const MouseEventHandler handler = handler_;
      handler(event);
    }
  }
}

void FakeMouse::MoveTo(int x, int y, std::int64_t ms) { Event({MouseMessage::Move, x, y}, ms); }

void FakeMouse::Wheel(int notches, std::int64_t ms) {
  // The point of a wheel event is the cursor's when it comes.
  loop_.RunOnOtherThreadAt(ms, [this, notches, ms] {
    Arrive({MouseMessage::Wheel, cursor.x, cursor.y, notches * kWheelNotch}, ms);
  });
}

void FakeMouse::Button(MouseMessage message, std::int64_t ms) {
  loop_.RunOnOtherThreadAt(ms, [this, message, ms] { Arrive({message, cursor.x, cursor.y}, ms); });
}

bool FakeMouse::InstallHook(MouseEventHandler handler) {
  if (refuse_hook || hooked_) return false;
  hooked_ = true;
  handler_ = std::move(handler);
  ++installs;
  return true;
}

bool FakeMouse::RemoveHook() {
  // Events not handed over yet go with it.
  const bool installed = hooked_;
  hooked_ = false;
  handler_ = nullptr;
  recorded_.clear();
  return installed;
}

void FakeMouse::SetCursorPos(ScreenPoint point) {
  cursor = desktop_.FromProgram(point);
  cursor_moves.push_back(point);
}

}  // namespace gv
