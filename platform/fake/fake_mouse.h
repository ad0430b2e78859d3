#pragma once
// The mouse of the fake Windows. An event a test makes arrives at its time on the clock and is
// given to the hook's thread at once, whatever the program's thread does then (sleeping in a
// slow flush, say): that thread counts it, reads the cursor, hands it on to the programs and
// records it for the program's thread, which gets the recorded events, in their order, when it
// next lets messages through. A move takes the cursor along. The cursor is where it is on the
// screen, in physical pixels as the hook's points are; the program reads and sets it as the
// desktop's scaling lets it see the screen. A hook whose call returns later than the system's
// deadline is removed, silently, as Windows does; a test can have Windows remove it as well.
#include <cstdint>
#include <deque>
#include <vector>

#include "fake/fake_desktop.h"
#include "fake/fake_event_loop.h"
#include "ports/mouse.h"

namespace gv {

class FakeMouse : public Mouse {
 public:
  FakeMouse(FakeEventLoop& loop, const FakeDesktop& desktop) : loop_(loop), desktop_(desktop) {}

  // --- set-up ---
  bool refuse_hook = false;
  ScreenPoint cursor{960, 540};  // physical pixels
  // LowLevelHooksTimeout: at most a second on current Windows.
  int hook_timeout_ms = 1000;

  // --- input, arriving at `ms` on the clock ---
  void Event(MouseEvent event, std::int64_t ms);
  void MoveTo(int x, int y, std::int64_t ms);
  // One notch of the wheel: +1 away from the user, -1 toward.
  void Wheel(int notches, std::int64_t ms);
  void Button(MouseMessage message, std::int64_t ms);
  // Windows removes the hook without a word (a call of it once did not return in time).
  void SystemRemovesHook() { hooked_ = false; }

  // --- inspection ---
  bool HookInstalled() const { return hooked_; }
  int installs = 0;                          // hooks installed
  std::int64_t longest_hook_return_ms = 0;   // from an event's arrival to the hook's return
  std::vector<MouseEvent> reached_programs;  // every event the programs got
  std::vector<ScreenPoint> cursor_moves;     // SetCursorPos calls, as the program made them

  // --- the port ---
  bool InstallHook(MouseEventHandler handler) override;
  bool RemoveHook() override;
  std::uint32_t HookCalls() override { return calls_; }
  ScreenPoint GetCursorPos() override { return desktop_.ToProgram(cursor); }
  void SetCursorPos(ScreenPoint point) override;

 private:
  // On the hook's thread, as the event arrives at `ms`.
  void Arrive(MouseEvent event, std::int64_t ms);
  // On the program's thread: the events recorded so far, one by one.
  void HandOver();

  FakeEventLoop& loop_;
  const FakeDesktop& desktop_;
  bool hooked_ = false;
  MouseEventHandler handler_;
  std::uint32_t calls_ = 0;
  std::deque<MouseEvent> recorded_;
  bool hand_over_posted_ = false;
};

}  // namespace gv
