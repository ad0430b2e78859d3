#pragma once
// The keyboard of the fake Windows: the keys a test holds down.
#include <set>

#include "ports/keyboard.h"

namespace gv {

class FakeKeyboard : public Keyboard {
 public:
  std::set<int> held;  // key codes
  bool refuse_open = false;
  bool open = false;
  int reads = 0;
  bool num_lock = true;
  int num_lock_looks = 0;

  bool Open(WindowHandle) override {
    open = !refuse_open;
    return open;
  }
  // Without an open keyboard no key reads as down.
  KeyboardState ReadState() override {
    ++reads;
    KeyboardState state{};
    if (open) {
      for (int key : held) state[key] = 0x80;
    }
    return state;
  }
  bool NumLockOn() override {
    ++num_lock_looks;
    return num_lock;
  }
  bool Close() override {
    const bool was_open = open;
    open = false;
    return was_open;
  }
};

}  // namespace gv
