#pragma once
// The keyboard state through DirectInput's system keyboard, read in the background without
// taking keys from anyone; where it cannot be opened, the system's asynchronous key states,
// turned into the same table.
#include "ports/keyboard.h"

struct IDirectInput8A;
struct IDirectInputDevice8A;

namespace gv {

class Win32Keyboard : public Keyboard {
 public:
  ~Win32Keyboard() override { Close(); }

  bool Open(WindowHandle window) override;
  KeyboardState ReadState() override;
  bool Close() override;

 private:
  IDirectInput8A* input_ = nullptr;
  IDirectInputDevice8A* device_ = nullptr;
  bool acquired_ = false;
};

}  // namespace gv
