#include "win32/win32_mouse.h"

#include "win32/handles.h"

namespace gv {
namespace {

// The hook has one procedure for the whole program; the system calls it on the thread that
// installed it, while that thread takes messages.
win32::HookHandle g_hook;
MouseHookProcedure g_procedure;
// The event the system is handing over right now, passed on as it came: the portable event
// leaves out the record's other fields, which the next hooks may read.
WPARAM g_current_message = 0;
LPARAM g_current_record = 0;

MouseMessage Kind(WPARAM message) {
  switch (message) {
    case WM_MOUSEMOVE: return MouseMessage::Move;
    case WM_MOUSEWHEEL: return MouseMessage::Wheel;
    case WM_LBUTTONDOWN: return MouseMessage::LeftDown;
    case WM_LBUTTONUP: return MouseMessage::LeftUp;
    case WM_MBUTTONDOWN: return MouseMessage::MiddleDown;
    case WM_MBUTTONUP: return MouseMessage::MiddleUp;
    default: return MouseMessage::Other;
  }
}

}  // namespace

LRESULT CALLBACK Win32Mouse::HookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (!g_procedure || lparam == 0) return CallNextHookEx(g_hook.Get(), code, wparam, lparam);
  const auto* record = reinterpret_cast<const MSLLHOOKSTRUCT*>(lparam);
  MouseEvent event{Kind(wparam), static_cast<std::int32_t>(record->pt.x),
                   static_cast<std::int32_t>(record->pt.y)};
  // A wheel's turn is the signed high word of the mouse data, in the units of WHEEL_DELTA.
  static_assert(WHEEL_DELTA == kWheelNotch);
  if (wparam == WM_MOUSEWHEEL) event.wheel_delta = static_cast<SHORT>(HIWORD(record->mouseData));
  const WPARAM outer_message = g_current_message;
  const LPARAM outer_record = g_current_record;
  g_current_message = wparam;
  g_current_record = lparam;
  const MouseHookProcedure procedure = g_procedure;
  const LRESULT result = procedure(code, event);
  g_current_message = outer_message;
  g_current_record = outer_record;
  return result;
}

bool Win32Mouse::InstallHook(MouseHookProcedure procedure) {
  if (g_hook) return false;
  g_procedure = std::move(procedure);
  g_hook = win32::HookHandle(
      SetWindowsHookExA(WH_MOUSE_LL, &Win32Mouse::HookProc, GetModuleHandleA(nullptr), 0));
  if (!g_hook) g_procedure = nullptr;
  return g_hook.Valid();
}

std::intptr_t Win32Mouse::CallNextHook(int code, const MouseEvent&) {
  // Outside the hook procedure there is no event of the system's to hand on.
  if (g_current_record == 0) return 0;
  return CallNextHookEx(g_hook.Get(), code, g_current_message, g_current_record);
}

bool Win32Mouse::RemoveHook() {
  if (!g_hook) return false;
  const bool removed = g_hook.Reset();
  g_procedure = nullptr;
  return removed;
}

ScreenPoint Win32Mouse::GetCursorPos() {
  POINT point{};
  ::GetCursorPos(&point);
  return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

void Win32Mouse::SetCursorPos(ScreenPoint point) { ::SetCursorPos(point.x, point.y); }

}  // namespace gv
