#pragma once
// Whether Windows has removed the mouse hook. It does so silently, when a call of the hook once
// did not return within the system's deadline (the hook's thread starved on a machine that the
// simulator keeps busy), and tells nobody. What shows it: the cursor moves and the hook is not
// called, for every move of the mouse calls the hook before the cursor moves. Only a program
// that puts the cursor somewhere itself moves it without a call; the controller's own look
// says so here, another program's (rare, with the mouse left alone) costs a needless new hook.
#include <cstdint>

#include "ports/mouse.h"

namespace gv {

class MouseHookWatch {
 public:
  // How often it looks: a removed hook is noticed within this time of the mouse's next move.
  static constexpr int kLookMs = 2000;

  // The hook is in from now on, with `calls` counted so far and the cursor at `cursor`.
  void Installed(std::int64_t now_ms, std::uint32_t calls, ScreenPoint cursor) {
    watching_ = true;
    next_look_ms_ = now_ms + kLookMs;
    calls_ = calls;
    cursor_ = cursor;
  }
  // The controller put the cursor there itself.
  void CursorSet(ScreenPoint cursor) { cursor_ = cursor; }
  void Stop() { watching_ = false; }

  bool Due(std::int64_t now_ms) const { return watching_ && now_ms >= next_look_ms_; }
  // A look: true when the cursor has moved since the last one and the hook was not called.
  bool Removed(std::int64_t now_ms, std::uint32_t calls, ScreenPoint cursor) {
    const bool moved = cursor.x != cursor_.x || cursor.y != cursor_.y;
    const bool called = calls != calls_;
    next_look_ms_ = now_ms + kLookMs;
    calls_ = calls;
    cursor_ = cursor;
    return moved && !called;
  }

 private:
  bool watching_ = false;
  std::int64_t next_look_ms_ = 0;
  std::uint32_t calls_ = 0;
  ScreenPoint cursor_;
};

}  // namespace gv
