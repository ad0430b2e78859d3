#pragma once
// The mouse of the fake Windows: events a test makes reach the installed hook when the loop gets
// to them, then (when the hook hands them on) the programs; a move takes the cursor along.
#include <cstdint>
#include <vector>

#include "fake/fake_event_loop.h"
#include "ports/mouse.h"

namespace gv {

class FakeMouse : public Mouse {
 public:
  explicit FakeMouse(FakeEventLoop& loop) : loop_(loop) {}

  // --- set-up ---
  bool refuse_hook = false;
  ScreenPoint cursor{960, 540};

  // --- input, arriving at `ms` on the clock ---
  void Event(MouseEvent event, std::int64_t ms);
  void MoveTo(int x, int y, std::int64_t ms);
  // One notch of the wheel: +1 away from the user, -1 toward.
  void Wheel(int notches, std::int64_t ms);
  void Button(MouseMessage message, std::int64_t ms);

  // --- inspection ---
  bool HookInstalled() const { return static_cast<bool>(hook_); }
  std::vector<MouseEvent> reached_programs;  // every event the programs got
  std::vector<ScreenPoint> cursor_moves;     // SetCursorPos calls

  // --- the port ---
  bool InstallHook(MouseHookProcedure procedure) override;
  std::intptr_t CallNextHook(int code, const MouseEvent& event) override;
  bool RemoveHook() override;
  ScreenPoint GetCursorPos() override { return cursor; }
  void SetCursorPos(ScreenPoint point) override;

 private:
  FakeEventLoop& loop_;
  MouseHookProcedure hook_;
};

}  // namespace gv
