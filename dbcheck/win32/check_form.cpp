/*
 * Builds and runs a window holding a list box of text lines and a Quit button. Create registers
 * the window class, makes the fonts, creates the controls, fills the list and calls Layout, which
 * measures the lines and gives every window its size; until then all are zero-sized. WindowProc
 * binds the window to its CheckForm through the window's user data and passes messages to
 * HandleMessage. Quit destroys the window, and WM_DESTROY clears the shared handles and ends the
 * message loop, so the destructor has work only when the window still exists.
 */
#include "check_form.h"

#include <algorithm>

namespace gv {
namespace {

constexpr char kClassName[] = "KorvalenForm";
// A fixed border and a caption, nothing to minimise, maximise or close it with: Quit ends it.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;
// Without LBS_NOINTEGRALHEIGHT the list box would shrink itself to a whole number of lines and
// miss the height Layout gives it. There is no LBS_SORT, so the lines keep the order in which they
// are added.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                             LBS_NOINTEGRALHEIGHT;

// The lines are columns of text (rulers, paths under titles): a fixed pitch keeps them aligned.
// The first face the system has wins; Lucida Console reads better than Courier New when small.
constexpr const char* kListFaces[] = {"Lucida Console", "Courier New"};
constexpr int kListPoints = 9;
constexpr int kVisibleLines = 40;

// For a child window CreateWindowExA takes the control's id in its menu parameter; the cast
// through INT_PTR widens it to pointer size first.
HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

// A failed measurement counts as width 0, which leaves the maximum taken in Layout unchanged.
int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  if (!GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
  return size.cx;
}

}  // namespace

CheckForm::~CheckForm() {
  // DestroyWindow sends WM_DESTROY before it returns, so HandleMessage still runs here, on members
  // that are all alive. After Quit window_ is already null and nothing is destroyed twice.
  if (window_) DestroyWindow(window_);
}

bool CheckForm::CreateFonts() {
  win32::ScreenDc dc;
  if (!dc.Valid()) return false;
  // A negative height asks for the character height without internal leading, as point sizes are
  // meant. At 96 dpi 9 points give -(9 * 96 / 72) = -12, at 144 dpi -18.
  const int height = -MulDiv(kListPoints, GetDeviceCaps(dc.Get(), LOGPIXELSY), 72);
  auto create = [&](const char* face) {
    *list_font_.Receive() =
        CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    FIXED_PITCH | FF_MODERN, face);
    return list_font_.Valid();
  };
  bool found = false;
  for (const char* face : kListFaces) {
    if (!create(face)) continue;
    // The selection ends with each pass of the loop, before the next create replaces the font: a
    // font still selected into a device context must not be deleted.
    win32::SelectedObject selected(dc.Get(), list_font_.Get());
    char actual[LF_FACESIZE] = {};
    // CreateFontA succeeds even for a face the system lacks, because the font mapper substitutes
    // another one. Only the name of the face really selected tells whether the request was met.
    if (GetTextFaceA(dc.Get(), LF_FACESIZE, actual) > 0 && lstrcmpiA(actual, face) == 0) {
      found = true;
      break;
    }
  }
  // Neither face: whichever fixed-pitch face the system maps the request to.
  if (!found && !create(nullptr)) return false;

  // The button in the font of message boxes, as dialogs have it.
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  // A failure here is not fatal: button_font_ stays empty and Create falls back to the stock GUI
  // font.
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    *button_font_.Receive() = CreateFontIndirectA(&metrics.lfMessageFont);
  }
  return true;
}

bool CheckForm::Create(HINSTANCE instance, const std::vector<std::string>& items) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &CheckForm::WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  // A class background may be a system colour index plus one instead of a brush; the one keeps
  // index 0 distinct from no brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  window_class.lpszClassName = kClassName;
  // The class stays registered, and registering the same name again for the same module fails, so
  // Create can succeed only once in a process.
  if (!RegisterClassExA(&window_class)) return false;
  if (!CreateFonts()) return false;

  // The last argument reaches WindowProc in WM_NCCREATE, which stores it as the window's user
  // data. Without WS_VISIBLE the window stays hidden until Show.
  window_ = CreateWindowExA(kExStyle, kClassName, kDbCheckCaption, kStyle, 0, 0, 0, 0, nullptr,
                            nullptr, instance, this);
  if (!window_) return false;
  list_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", kListStyle, 0, 0, 0, 0, window_,
                          ControlId(kList1Id), instance, nullptr);
  quit_ = CreateWindowExA(0, "BUTTON", "Quit", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          0, 0, 0, 0, window_, ControlId(kCommand1Id), instance, nullptr);
  if (!list_ || !quit_) return false;
  // The font has to be set before Layout runs, since the item height that Layout asks the list for
  // follows from it.
  SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(list_font_.Get()), FALSE);
  HGDIOBJ button_font =
      button_font_.Valid() ? button_font_.Get() : GetStockObject(DEFAULT_GUI_FONT);
  SendMessageA(quit_, WM_SETFONT, reinterpret_cast<WPARAM>(button_font), FALSE);

  // Each string needs one more byte for its terminating null: "ab" and "c" make 3 + 2 = 5. The
  // total only reserves memory ahead of the insertions.
  std::size_t bytes = 0;
  for (const std::string& item : items) bytes += item.size() + 1;
  SendMessageA(list_, LB_INITSTORAGE, items.size(), static_cast<LPARAM>(bytes));
  for (const std::string& item : items) {
    const LRESULT added =
        SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (added == LB_ERR || added == LB_ERRSPACE) return false;
  }
  Layout(items);
  return true;
}

// Sizes the list for lines of kLineChars characters in its font, measured, not assumed; the
// window then fits around it, clamped to the work area, where the list scrolls sideways.
void CheckForm::Layout(const std::vector<std::string>& items) {
  win32::ScreenDc dc;
  const int dpi = GetDeviceCaps(dc.Get(), LOGPIXELSY);
  // Pixel sizes are given for 96 dpi: a margin of 8 stays 8 there and becomes 12 at 144 dpi.
  auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const int margin = scaled(8);
  const int button_width = scaled(88);
  const int button_height = scaled(25);

  int line_width = 0;
  int widest = 0;
  int char_width = 0;
  {
    win32::SelectedObject selected(dc.Get(), list_font_.Get());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.Get(), &metrics);
    char_width = metrics.tmAveCharWidth;
    line_width = TextWidth(dc.Get(), std::string(kLineChars, 'X'));
    for (const std::string& item : items) widest = std::max(widest, TextWidth(dc.Get(), item));
  }
  // The list box draws each item a little in from its left edge.
  const int padding = char_width;
  // A list box doesn't work out its horizontal extent from its items; without this message it
  // would offer no sideways scrolling for lines wider than itself.
  SendMessageA(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + padding), 0);

  LRESULT item_height = SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0);
  if (item_height == LB_ERR || item_height <= 0) item_height = scaled(16);
  const int borders_x = 2 * GetSystemMetrics(SM_CXEDGE);
  const int borders_y = 2 * GetSystemMetrics(SM_CYEDGE);
  int list_width = line_width + padding + GetSystemMetrics(SM_CXVSCROLL) + borders_x;
  int list_height = kVisibleLines * static_cast<int>(item_height) + borders_y;

  RECT frame{0, 0, 0, 0};
  // Adjusting an empty client rectangle leaves just the caption and borders, so its width and
  // height are what the frame adds.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int frame_width = frame.right - frame.left;
  const int frame_height = frame.bottom - frame.top;
  RECT work{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const int work_width = work.right - work.left;
  const int work_height = work.bottom - work.top;

  // The three margins lie left of the list, between list and button, and right of the button.
  const int extra_width = 3 * margin + button_width + frame_width;
  const int extra_height = 2 * margin + frame_height;
  // The lower bound is applied last and so wins over the work area. With a work area 800 wide and
  // extra_width 118, the list gets at most 682 pixels, but never fewer than 120 at 96 dpi.
  list_width = std::max(scaled(120), std::min(list_width, work_width - extra_width));
  list_height = std::max(button_height, std::min(list_height, work_height - extra_height));

  const int window_width = list_width + extra_width;
  const int window_height = list_height + extra_height;
  // Adding work.left and work.top centres the window in the work area even when a taskbar occupies
  // the left or top edge.
  SetWindowPos(window_, nullptr, work.left + (work_width - window_width) / 2,
               work.top + (work_height - window_height) / 2, window_width, window_height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  MoveWindow(list_, margin, margin, list_width, list_height, FALSE);
  MoveWindow(quit_, 2 * margin + list_width, margin, button_width, button_height, FALSE);
}

void CheckForm::Show(int show_command) {
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
  SetFocus(list_);
}

LRESULT CALLBACK CheckForm::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    // The form learns its handle here: CreateWindowExA has not returned it yet.
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    auto* created = static_cast<CheckForm*>(create->lpCreateParams);
    created->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  // Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, find no form yet and get
  // the default handling.
  auto* form = reinterpret_cast<CheckForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!form) return DefWindowProcA(window, message, wparam, lparam);
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT CheckForm::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) == kCommand1Id && HIWORD(wparam) == BN_CLICKED) {
        // WM_DESTROY is handled inside this call, so window_ is null afterwards; returning at once
        // keeps it from reaching DefWindowProcA below.
        DestroyWindow(window_);
        return 0;
      }
      break;
    case WM_DESTROY: {
      // Later messages of this window go to DefWindowProcA; the handles are gone.
      SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
      // Destroying the window destroys its child controls too, so all three handles are dropped
      // together.
      window_ = list_ = quit_ = nullptr;
      PostQuitMessage(0);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

}  // namespace gv
