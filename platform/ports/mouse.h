#pragma once
// The mouse of the whole system: a low-level hook that sees every mouse event before any
// program does and always hands it on, and the cursor.
#include <cstdint>
#include <functional>

namespace gv {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

enum class MouseMessage { Move, Wheel, LeftDown, LeftUp, MiddleDown, MiddleUp, Other };

// One notch of the wheel, in the units of a wheel's turn.
inline constexpr int kWheelNotch = 120;

// One event as the hook receives it, in the backend's portable terms.
struct MouseEvent {
  MouseMessage message = MouseMessage::Other;
  std::int32_t x = 0;  // where it happened, screen pixels
  std::int32_t y = 0;
  // For a wheel, its turn: kWheelNotch for each notch away from the user, negative toward the
  // user; a finer wheel turns by less than a notch.
  int wheel_delta = 0;
};

// Called with the hook code and the event; returns what the next hook returned.
using MouseHookProcedure = std::function<std::intptr_t(int code, const MouseEvent& event)>;

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual bool InstallHook(MouseHookProcedure procedure) = 0;
  // Called by the hook procedure with the code and event it was given: hands the event on to
  // the next hook as the system gave it; the procedure returns what this returns.
  virtual std::intptr_t CallNextHook(int code, const MouseEvent& event) = 0;
  virtual bool RemoveHook() = 0;
  virtual ScreenPoint GetCursorPos() = 0;
  virtual void SetCursorPos(ScreenPoint point) = 0;
};

}  // namespace gv
