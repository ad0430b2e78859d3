#include "win32/win32_window_messages.h"

namespace gv {
namespace {

// The procedures that replaced windows' own, by window. One thread touches them.
std::map<HWND, WindowProcedure>& Procedures() {
  static std::map<HWND, WindowProcedure> procedures;
  return procedures;
}

HWND AsWindow(WindowHandle window) { return reinterpret_cast<HWND>(window); }

UINT VirtualKey(Key key) {
  switch (key) {
    case Key::Tab: return VK_TAB;
    case Key::NumPad0: return VK_NUMPAD0;
    case Key::NumPad1: return VK_NUMPAD1;
    case Key::NumPad2: return VK_NUMPAD2;
    case Key::NumPad3: return VK_NUMPAD3;
    case Key::NumPad4: return VK_NUMPAD4;
    case Key::NumPad5: return VK_NUMPAD5;
    case Key::NumPad6: return VK_NUMPAD6;
    case Key::NumPad7: return VK_NUMPAD7;
    case Key::NumPad8: return VK_NUMPAD8;
    case Key::NumPad9: return VK_NUMPAD9;
    case Key::NumPadMultiply: return VK_MULTIPLY;
    case Key::NumPadPlus: return VK_ADD;
    case Key::NumPadMinus: return VK_SUBTRACT;
    case Key::NumPadDivide: return VK_DIVIDE;
  }
  return 0;
}

UINT ModifierFlags(Modifiers modifiers) {
  return modifiers == Modifiers::Shift ? MOD_SHIFT : 0;
}

}  // namespace

bool Win32WindowMessages::Failed() {
  last_error_ = GetLastError();
  return false;
}

std::uint16_t Win32WindowMessages::AddGlobalAtom(const std::string& text) {
  const ATOM atom = GlobalAddAtomA(text.c_str());
  if (atom == 0) Failed();
  return atom;
}

void Win32WindowMessages::DeleteGlobalAtom(std::uint16_t atom) { GlobalDeleteAtom(atom); }

bool Win32WindowMessages::RegisterHotkey(WindowHandle window, int id, Modifiers modifiers,
                                         Key key) {
  return RegisterHotKey(AsWindow(window), id, ModifierFlags(modifiers), VirtualKey(key))
             ? true
             : Failed();
}

bool Win32WindowMessages::UnregisterHotkey(WindowHandle window, int id) {
  return UnregisterHotKey(AsWindow(window), id) ? true : Failed();
}

void Win32WindowMessages::RemoveQueuedHotkeys(WindowHandle window) {
  MSG message;
  while (PeekMessageA(&message, AsWindow(window), WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
  }
}

LRESULT CALLBACK Win32WindowMessages::Trampoline(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
  const auto found = Procedures().find(window);
  if (found == Procedures().end()) return DefWindowProcA(window, message, wparam, lparam);
  const WindowProcedure procedure = found->second;  // it may give the window back meanwhile
  return procedure({reinterpret_cast<WindowHandle>(window), message == WM_HOTKEY, message,
                    static_cast<std::uintptr_t>(wparam), static_cast<std::intptr_t>(lparam)});
}

ProcedureHandle Win32WindowMessages::ReplaceProcedure(WindowHandle window,
                                                      WindowProcedure procedure) {
  Procedures()[AsWindow(window)] = std::move(procedure);
  SetLastError(0);
  const LONG_PTR previous = SetWindowLongPtrA(AsWindow(window), GWLP_WNDPROC,
                                              reinterpret_cast<LONG_PTR>(&Trampoline));
  if (previous == 0 && GetLastError() != 0) {
    Procedures().erase(AsWindow(window));
    Failed();
  }
  return static_cast<ProcedureHandle>(previous);
}

void Win32WindowMessages::RestoreProcedure(WindowHandle window, ProcedureHandle previous) {
  SetWindowLongPtrA(AsWindow(window), GWLP_WNDPROC, static_cast<LONG_PTR>(previous));
  Procedures().erase(AsWindow(window));
}

std::intptr_t Win32WindowMessages::CallProcedure(ProcedureHandle previous,
                                                 const WindowMessage& message) {
  return CallWindowProcA(reinterpret_cast<WNDPROC>(previous), AsWindow(message.window),
                         message.code, static_cast<WPARAM>(message.first),
                         static_cast<LPARAM>(message.second));
}

}  // namespace gv
