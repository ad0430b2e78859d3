#include "form_layout.h"

#include "win32/win32_dpi.h"

namespace gv {
namespace {

// At the screen's dots per inch, for which the font of the controls is made too.
RECT Pixels(const TwipsRect& r) {
  const int dpi = win32::ScreenDpi();
  auto pixels = [dpi](int twips) { return win32::TwipsToPixels(twips, dpi); };
  return {pixels(r.left), pixels(r.top), pixels(r.left + r.width), pixels(r.top + r.height)};
}

}  // namespace

void PlaceForm(HWND form, const TwipsRect& client) {
  // The forms' sizes are their client areas: taken as outer sizes, the frame would cut into
  // the controls at the right and the bottom.
  RECT outer = Pixels(client);
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrA(form, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(form, GWL_EXSTYLE)));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  // The middle of the screen less the task bar.
  RECT work{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  SetWindowPos(form, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND MakeControl(HWND form, const char* window_class, const char* text, DWORD style,
                 DWORD ex_style, const TwipsRect& at, int id) {
  const RECT r = Pixels(at);
  const HWND control = CreateWindowExA(
      ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
      r.right - r.left, r.bottom - r.top, form,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (control) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
  }
  return control;
}

}  // namespace gv
