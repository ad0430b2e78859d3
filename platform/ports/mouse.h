#pragma once
// The mouse of the whole system: a low-level hook that sees every mouse event before any
// program does and always hands it on, and the cursor.
//
// Windows removes a low-level hook, silently, whose procedure once did not return within the
// system's deadline (LowLevelHooksTimeout, a second at most). The hook's procedure therefore
// runs on a thread of its own, which hands each event on to the next hook at once and records
// it for the program's thread; that thread gets the events in their order when it next lets
// messages through, whatever it was doing when they came.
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

// One event as the hook received it, in the backend's portable terms.
struct MouseEvent {
  MouseMessage message = MouseMessage::Other;
  // Where it happened, as the system gives it to hooks: physical pixels of the screen, which a
  // program that is not aware of a monitor's scaling does not see for its windows.
  std::int32_t x = 0;
  std::int32_t y = 0;
  // For a wheel, its turn: kWheelNotch for each notch away from the user, negative toward the
  // user; a finer wheel turns by less than a notch.
  int wheel_delta = 0;
  // For every event but a move: where the cursor was as the hook got it, as the program sees
  // the screen (GetCursorPos), in the coordinates of the windows and monitors the program
  // reads. (A move's cursor is not there yet.)
  ScreenPoint cursor = {};
};

// Called on the program's thread with each event the hook recorded, in their order.
using MouseEventHandler = std::function<void(const MouseEvent& event)>;

class Mouse {
 public:
  virtual ~Mouse() = default;
  // Installs the hook, whose events go to `handler`; false when the system refuses it.
  virtual bool InstallHook(MouseEventHandler handler) = 0;
  virtual bool RemoveHook() = 0;
  // How many events the hook has been called with since the program started, counted by the
  // hook's thread as they come, whether handed to the program's thread yet or not; it wraps
  // around, and only its changes tell. A hook that Windows removed counts no more.
  virtual std::uint32_t HookCalls() = 0;
  // The cursor as the program sees the screen.
  virtual ScreenPoint GetCursorPos() = 0;
  virtual void SetCursorPos(ScreenPoint point) = 0;
};

}  // namespace gv
