#include "win32/win32_keyboard.h"

#include "win32/win32_api.h"

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

namespace gv {
namespace {

// The table from the system's own key states, for each scan code the system can name.
KeyboardState AsyncKeyState() {
  KeyboardState state{};
  for (UINT code = 1; code < state.size(); ++code) {
    // Codes of 128 and above are the extended keys: scan code with the E0 prefix.
    const UINT scan = code < 128 ? code : (0xE000 | (code - 128));
    const UINT key = MapVirtualKeyA(scan, MAPVK_VSC_TO_VK_EX);
    if (key != 0 && (GetAsyncKeyState(static_cast<int>(key)) & 0x8000)) state[code] = 0x80;
  }
  return state;
}

}  // namespace

Win32Keyboard::Win32Keyboard() = default;

Win32Keyboard::~Win32Keyboard() { Close(); }

bool Win32Keyboard::Open(WindowHandle window) {
  // Taken on only once given: what a failed call leaves in its result is no reference.
  IDirectInput8A* input = nullptr;
  if (FAILED(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                reinterpret_cast<void**>(&input), nullptr))) {
    return false;
  }
  input_ = win32::ComRef<IDirectInput8A>(input);
  IDirectInputDevice8A* device = nullptr;
  if (FAILED(input_.Get()->CreateDevice(GUID_SysKeyboard, &device, nullptr))) return false;
  device_ = win32::ComRef<IDirectInputDevice8A>(device);
  if (FAILED(device->SetDataFormat(&c_dfDIKeyboard))) return false;
  // Non-exclusive and in the background: every program keeps getting its keys.
  if (FAILED(device->SetCooperativeLevel(reinterpret_cast<HWND>(window),
                                         DISCL_NONEXCLUSIVE | DISCL_BACKGROUND))) {
    return false;
  }
  acquired_ = SUCCEEDED(device->Acquire());
  return acquired_;
}

KeyboardState Win32Keyboard::ReadState() {
  KeyboardState state{};
  if (acquired_ &&
      SUCCEEDED(device_.Get()->GetDeviceState(static_cast<DWORD>(state.size()), state.data()))) {
    return state;
  }
  return AsyncKeyState();
}

bool Win32Keyboard::NumLockOn() {
  // The toggle state: for a thread without the keyboard's input Windows keeps it in step with
  // the system's.
  return (GetKeyState(VK_NUMLOCK) & 1) != 0;
}

bool Win32Keyboard::Close() {
  // Releasing gives no failure to report: the device goes with its last reference.
  device_.Reset();
  acquired_ = false;
  input_.Reset();
  return true;
}

}  // namespace gv
