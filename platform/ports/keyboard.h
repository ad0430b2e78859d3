#pragma once
// The state of every key of the keyboard, read whichever window has the focus, without
// taking any key from the program that has it.
#include <array>
#include <cstdint>

#include "ports/window_messages.h"

namespace gv {

// One byte per key, indexed by the keyboard's scan code (128 and above for the extended
// keys); not 0 while the key is down.
using KeyboardState = std::array<std::uint8_t, 256>;

inline constexpr int kKeyLeftCtrl = 29;
inline constexpr int kKeyRightCtrl = 157;
inline constexpr int kKeyLeftShift = 42;
inline constexpr int kKeyRightShift = 54;
inline constexpr int kKeySpace = 57;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Opens the keyboard for reading in the background for `window`; false when it cannot.
  virtual bool Open(WindowHandle window) = 0;
  // A fresh snapshot of every key's state.
  virtual KeyboardState ReadState() = 0;
  // Whether NumLock is on, the keypad's digit keys giving digits (off, they give the arrow and
  // page keys). One cheap question, also without an open keyboard.
  virtual bool NumLockOn() = 0;
  // Gives the keyboard back; false when that failed.
  virtual bool Close() = 0;
};

}  // namespace gv
