#pragma once
// The keyboard state through DirectInput's system keyboard, read in the background without
// taking keys from anyone; where it cannot be opened, the system's asynchronous key states,
// turned into the same table.
#include "ports/keyboard.h"
#include "win32/handles.h"

struct IDirectInput8A;
struct IDirectInputDevice8A;

namespace gv {

class Win32Keyboard : public Keyboard {
 public:
  // Both in the source file, where DirectInput's types are complete.
  Win32Keyboard();
  ~Win32Keyboard() override;

  bool Open(WindowHandle window) override;
  KeyboardState ReadState() override;
  bool NumLockOn() override;
  bool Close() override;

 private:
  win32::ComRef<IDirectInput8A> input_;
  win32::ComRef<IDirectInputDevice8A> device_;
  bool acquired_ = false;
};

}  // namespace gv
