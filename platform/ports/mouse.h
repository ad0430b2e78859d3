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

// One event as the hook receives it: the kind, the system's message number, and the start of
// the system's event record.
struct MouseEvent {
  MouseMessage message = MouseMessage::Other;
  std::uint32_t code = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t mouse_data = 0;  // for a wheel: the signed delta in its high 16 bits
  std::uint32_t flags = 0;
};

// Called with the hook code and the event; returns what the next hook returned.
using MouseHookProcedure = std::function<std::intptr_t(int code, const MouseEvent& event)>;

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual bool InstallHook(MouseHookProcedure procedure) = 0;
  // Hands the event on to the next hook; the procedure returns what this returns.
  virtual std::intptr_t CallNextHook(int code, const MouseEvent& event) = 0;
  virtual bool RemoveHook() = 0;
  virtual ScreenPoint GetCursorPos() = 0;
  virtual void SetCursorPos(ScreenPoint point) = 0;
};

}  // namespace gv
