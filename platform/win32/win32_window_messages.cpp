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
  const int k = static_cast<int>(key);
  // Letters, digits and F-keys run in one block each, as their virtual-key codes do.
  if (key >= Key::NumPad0 && key <= Key::NumPad9) return VK_NUMPAD0 + (k - int(Key::NumPad0));
  if (key >= Key::A && key <= Key::Z) return 'A' + (k - int(Key::A));
  if (key >= Key::Digit0 && key <= Key::Digit9) return '0' + (k - int(Key::Digit0));
  if (key >= Key::F1 && key <= Key::F11) return VK_F1 + (k - int(Key::F1));
  switch (key) {
    case Key::Tab: return VK_TAB;
    case Key::NumPadMultiply: return VK_MULTIPLY;
    case Key::NumPadPlus: return VK_ADD;
    case Key::NumPadMinus: return VK_SUBTRACT;
    case Key::NumPadDivide: return VK_DIVIDE;
    case Key::NumPadDecimal: return VK_DECIMAL;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::PageUp: return VK_PRIOR;
    case Key::PageDown: return VK_NEXT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::Insert: return VK_INSERT;
    case Key::Delete: return VK_DELETE;
    // The keys of the US layout's punctuation; other layouts print other characters on them.
    case Key::Comma: return VK_OEM_COMMA;
    case Key::Period: return VK_OEM_PERIOD;
    case Key::Minus: return VK_OEM_MINUS;
    case Key::Equals: return VK_OEM_PLUS;
    case Key::Semicolon: return VK_OEM_1;
    case Key::Apostrophe: return VK_OEM_7;
    case Key::Slash: return VK_OEM_2;
    case Key::Backslash: return VK_OEM_5;
    case Key::LeftBracket: return VK_OEM_4;
    case Key::RightBracket: return VK_OEM_6;
    case Key::Grave: return VK_OEM_3;
    default: return 0;
  }
}

UINT ModifierFlags(Modifiers modifiers) {
  return (Holds(modifiers, Modifiers::Shift) ? MOD_SHIFT : 0) |
         (Holds(modifiers, Modifiers::Ctrl) ? MOD_CONTROL : 0) |
         (Holds(modifiers, Modifiers::Alt) ? MOD_ALT : 0);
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
