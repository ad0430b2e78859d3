#include "controller_window.h"

#include "win32/win32_dpi.h"

namespace gv {
namespace {

constexpr char kClassName[] = "GondivarForm1";
// A fixed dialog border and a caption, without control box, minimise or maximise button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

// The form's sizes are in twips, 15 to a pixel at 96 dots per inch, more on a scaled screen.
int Pixels(int twips) { return win32::TwipsToPixels(twips, win32::ScreenDpi()); }

// For a child window the menu parameter carries the control's id; widening to INT_PTR first
// matches the pointer's size in a 64-bit build.
HMENU ControlId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace

ControllerWindow::~ControllerWindow() {
  if (window_) DestroyWindow(window_);
}

bool ControllerWindow::Create() {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &ControllerWindow::WindowProc;
  window_class.hInstance = instance_;
  window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  window_class.lpszClassName = kClassName;
  if (!RegisterClassExA(&window_class)) return false;
  // Wider and taller than the form it grew from: three lines of what the controller does above
  // the "Quit" button, which keeps its size, centred under them. Ausgabe stays beyond the
  // visible area.
  window_ = CreateWindowExA(kExStyle, kClassName, kControllerCaption, kStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, Pixels(7200), Pixels(1800), nullptr, nullptr, instance_,
                            this);
  if (!window_) return false;
  status_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                            Pixels(120), Pixels(90), Pixels(6840), Pixels(720), window_,
                            ControlId(kStatusId), instance_, nullptr);
  quit_ = CreateWindowExA(0, "BUTTON", "Quit",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON,
                          Pixels(3000), Pixels(900), Pixels(1095), Pixels(375), window_,
                          ControlId(kCommand1Id), instance_, nullptr);
  ausgabe_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                             Pixels(7560), Pixels(600), Pixels(7215), Pixels(4545), window_,
                             ControlId(kAusgabeId), instance_, nullptr);
  if (!quit_ || !ausgabe_ || !status_) return false;
  for (HWND control : {quit_, status_}) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 0);
  }
  for (int i = 0; i < static_cast<int>(text_boxes_.size()); ++i) {
    // Invisible: they only own hotkeys. The last one is disabled as well.
    const DWORD style = WS_CHILD | (i == 11 ? WS_DISABLED : 0);
    text_boxes_[i] = CreateWindowExA(0, "EDIT", "", style, 0, 0, 0, 0, window_,
                                     ControlId(kFirstTextId + i), instance_, nullptr);
    if (!text_boxes_[i]) return false;
  }
  return true;
}

bool ControllerWindow::Show() {
  if (!window_ && !Create()) return false;
  // Minimised, without taking the focus from the simulator.
  ShowWindow(window_, SW_SHOWMINNOACTIVE);
  return true;
}

void ControllerWindow::EnableQuit() { EnableWindow(quit_, TRUE); }

void ControllerWindow::SetStatusText(const std::string& text) {
  if (status_) SetWindowTextA(status_, text.c_str());
}

// Numbers run from 1 to 12; 0 or 13 makes at() throw std::out_of_range.
WindowHandle ControllerWindow::TextBox(int number) {
  return reinterpret_cast<WindowHandle>(text_boxes_.at(static_cast<std::size_t>(number - 1)));
}

void ControllerWindow::AddAusgabeItem(const std::string& text) {
  if (!ausgabe_) return;
  const LRESULT added =
      SendMessageA(ausgabe_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Selected, the new entry scrolls into view.
  if (added >= 0) SendMessageA(ausgabe_, LB_SETCURSEL, static_cast<WPARAM>(added), 0);
}

void ControllerWindow::RemoveAusgabeItem(int index) {
  if (ausgabe_) SendMessageA(ausgabe_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

LRESULT CALLBACK ControllerWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<ControllerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (form) {
    const bool quit_clicked = message == WM_COMMAND && LOWORD(wparam) == kCommand1Id &&
                              HIWORD(wparam) == BN_CLICKED;
    if ((quit_clicked || message == WM_CLOSE) && form->on_quit) {
      form->on_quit();
      return 0;
    }
    // The session may end: the controller has nothing to ask. Windows ends the process once
    // WM_ENDSESSION has been answered, so what must be kept is stored before that.
    if (message == WM_QUERYENDSESSION) return TRUE;
    if (message == WM_ENDSESSION) {
      if (wparam && form->on_session_end) form->on_session_end();
      return 0;
    }
    if (message == WM_DESTROY) {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      form->window_ = form->quit_ = form->ausgabe_ = form->status_ = nullptr;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace gv
