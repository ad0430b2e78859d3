#pragma once
// Global atoms, system-wide hotkeys owned by windows, and window procedures that replace the
// one a window had and hand every message they do not handle on to it.
#include <cstdint>
#include <functional>
#include <string>

namespace gv {

using WindowHandle = std::uintptr_t;
using ProcedureHandle = std::uintptr_t;  // 0: none

// A message as a window procedure receives it. The system's own numbers travel along, so that
// a procedure that does not handle a message can hand it on unchanged.
struct WindowMessage {
  WindowHandle window = 0;
  bool is_hotkey = false;  // a hotkey message: `first` holds the hotkey's identifier
  std::uint32_t code = 0;
  std::uintptr_t first = 0;
  std::intptr_t second = 0;
};
using WindowProcedure = std::function<std::intptr_t(const WindowMessage&)>;

// The keys a hotkey may take, by what they are; the backend knows the system's numbers. The
// punctuation keys are named by what they give on a US keyboard.
enum class Key : std::uint8_t {
  Tab,
  NumPad0, NumPad1, NumPad2, NumPad3, NumPad4, NumPad5, NumPad6, NumPad7, NumPad8, NumPad9,
  NumPadMultiply, NumPadPlus, NumPadMinus, NumPadDivide, NumPadDecimal,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11,  // F12 is kept for the system's debugger
  Left, Right, Up, Down, PageUp, PageDown, Home, End, Insert, Delete,
  Comma, Period, Minus, Equals, Semicolon, Apostrophe, Slash, Backslash, LeftBracket,
  RightBracket, Grave,
};
inline constexpr int kKeyCount = static_cast<int>(Key::Grave) + 1;

// The modifier keys held with a hotkey's key: any of them together.
enum class Modifiers : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return static_cast<Modifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// Whether `set` holds every modifier of `modifiers`.
constexpr bool Holds(Modifiers set, Modifiers modifiers) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(modifiers)) ==
         static_cast<std::uint8_t>(modifiers);
}

class WindowMessages {
 public:
  virtual ~WindowMessages() = default;

  // Adds `text` to the global atom table (the same text gives the same atom, counted once
  // more); 0 when the table refuses. DeleteGlobalAtom takes one count back.
  virtual std::uint16_t AddGlobalAtom(const std::string& text) = 0;
  virtual void DeleteGlobalAtom(std::uint16_t atom) = 0;
  // The system's error number of the call that failed last on this thread.
  virtual std::uint32_t LastErrorCode() = 0;

  // While registered, the key (with its modifiers) reaches no other program: its presses come
  // to `window` as hotkey messages with `id`. False when another program holds the key.
  virtual bool RegisterHotkey(WindowHandle window, int id, Modifiers modifiers, Key key) = 0;
  virtual bool UnregisterHotkey(WindowHandle window, int id) = 0;
  // Drops the hotkey messages waiting in the queue for `window`.
  virtual void RemoveQueuedHotkeys(WindowHandle window) = 0;

  // Makes `procedure` the window's procedure and returns the one it replaced (0 on failure).
  virtual ProcedureHandle ReplaceProcedure(WindowHandle window, WindowProcedure procedure) = 0;
  // Gives the window back a procedure that ReplaceProcedure returned.
  virtual void RestoreProcedure(WindowHandle window, ProcedureHandle previous) = 0;
  // Hands a message to a procedure that ReplaceProcedure returned, and returns its result.
  virtual std::intptr_t CallProcedure(ProcedureHandle previous, const WindowMessage& message) = 0;
};

}  // namespace gv
