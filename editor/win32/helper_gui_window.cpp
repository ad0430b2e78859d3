#include "helper_gui_window.h"

#include "editor.h"
#include "form_layout.h"

#include <windowsx.h>  // needs <windows.h> before it

namespace gv {
namespace {

// A fixed border and a caption, without control box, minimise or maximise button: Quit ends it.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_APPWINDOW;
constexpr COLORREF kBackground = RGB(224, 224, 224);
constexpr int kLabel1Id = 90;
constexpr int kLabel2Id = 91;
constexpr int kFirstControlId = 100;  // + the EditorControl's number

// The form's client area and its controls, left, top, width and height in twips.
constexpr TwipsRect kClientArea{0, 0, 11175, 5295};
constexpr TwipsRect kLabel1{240, 240, 2175, 255};
constexpr TwipsRect kLabel2{4440, 240, 1815, 255};
constexpr std::array<TwipsRect, kEditorControls> kControls{{
    {240, 480, 3855, 4545},   // aircrafts
    {4440, 480, 3735, 4545},  // cameras
    {8520, 480, 2415, 615},   // del_cam
    {8520, 1200, 2415, 615},  // rename
    {8520, 1920, 2415, 615},  // new_vc
    {8520, 2640, 2415, 615},  // new_aircraftcam
    {8520, 3360, 2415, 615},  // convert
    {8520, 4320, 2415, 615},  // quit
}};

bool IsList(EditorControl control) {
  return control == EditorControl::aircrafts || control == EditorControl::cameras;
}

}  // namespace

HelperGuiWindow::~HelperGuiWindow() {
  if (background_) DeleteObject(background_);
}

int HelperGuiWindow::Run(HINSTANCE instance, EditorFormEvents& events,
                         std::function<bool()> load) {
  events_ = &events;
  load_ = std::move(load);
  background_ = CreateSolidBrush(kBackground);
  if (!background_) return 1;
  // A modal dialog without owner: the dialog manager's loop is the program's, Tab and Return
  // included.
  static const EmptyDialogTemplate kTemplate{{kStyle, kExStyle, 0, 0, 0, 0, 0}};
  const INT_PTR ended = DialogBoxIndirectParamA(instance, &kTemplate.header, nullptr,
                                                &HelperGuiWindow::DialogProc,
                                                reinterpret_cast<LPARAM>(this));
  return ended == -1 ? 1 : static_cast<int>(ended);
}

bool HelperGuiWindow::Create(HWND window) {
  window_ = window;
  SetWindowTextA(window, kHelperGuiCaption);
  PlaceForm(window, kClientArea);
  // The tab order is the order made: the lists, then the buttons from the top.
  const DWORD list_style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  // The buttons report their focus: the core follows where the keyboard is.
  const DWORD button_style = WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON | BS_NOTIFY;
  bool made = true;
  for (int i = 0; i < kEditorControls; ++i) {
    const auto control = static_cast<EditorControl>(i);
    controls_[i] = IsList(control) ? MakeControl(window, "LISTBOX", "", list_style,
                                                 WS_EX_CLIENTEDGE, kControls[i],
                                                 kFirstControlId + i)
                                   : MakeControl(window, "BUTTON", ControlCaption(control),
                                                 button_style, 0, kControls[i],
                                                 kFirstControlId + i);
    made &= controls_[i] != nullptr;
  }
  // Each label reaches one pixel into the top border of its list. Made last, the labels lie
  // under the lists and are clipped by them, so the borders stay whole.
  const DWORD label_style = SS_LEFT | SS_NOPREFIX | WS_CLIPSIBLINGS;
  return made &&
         MakeControl(window, "STATIC", kLabel1Caption, label_style, 0, kLabel1, kLabel1Id) &&
         MakeControl(window, "STATIC", kLabel2Caption, label_style, 0, kLabel2, kLabel2Id);
}

void HelperGuiWindow::Show() {
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void HelperGuiWindow::Unload() {
  if (window_) EndDialog(window_, 0);
}

HelperGuiWindow::ListSelection& HelperGuiWindow::Selection(EditorControl list) {
  return list == EditorControl::cameras ? cameras_ : aircrafts_;
}

void HelperGuiWindow::RememberSelection(EditorControl list) {
  const LRESULT selected = SendMessageA(Control(list), LB_GETCURSEL, 0, 0);
  Selection(list).selected = selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void HelperGuiWindow::AddItem(EditorControl list, const std::string& text) {
  SendMessageA(Control(list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void HelperGuiWindow::RemoveItem(EditorControl list, int index) {
  SendMessageA(Control(list), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  RememberSelection(list);
}

void HelperGuiWindow::SetItemText(EditorControl list, int index, const std::string& text) {
  // A list box has no call to change an entry's text: the new entry takes the old one's place
  // and its selection.
  const HWND box = Control(list);
  const bool selected = SendMessageA(box, LB_GETCURSEL, 0, 0) == index;
  SendMessageA(box, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageA(box, LB_INSERTSTRING, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.c_str()));
  if (selected) SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  RememberSelection(list);
}

void HelperGuiWindow::ClearItems(EditorControl list) {
  SendMessageA(Control(list), LB_RESETCONTENT, 0, 0);
  RememberSelection(list);
}

void HelperGuiWindow::SelectItem(EditorControl list, int index) {
  SendMessageA(Control(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  RememberSelection(list);
}

void HelperGuiWindow::EnableControl(EditorControl control, bool enabled) {
  ++applying_;
  ::EnableWindow(Control(control), enabled ? TRUE : FALSE);
  --applying_;
}

void HelperGuiWindow::SetFocus(EditorControl control) {
  ++applying_;
  ::SetFocus(Control(control));
  --applying_;
}

void HelperGuiWindow::EnableWindow(bool enabled) {
  ++applying_;
  ::EnableWindow(window_, enabled ? TRUE : FALSE);
  --applying_;
}

void HelperGuiWindow::Command(int id, int code) {
  const int index = id - kFirstControlId;
  if (index < 0 || index >= kEditorControls || applying_ > 0) return;
  const auto control = static_cast<EditorControl>(index);
  if (IsList(control)) {
    if (code == LBN_SETFOCUS) {
      events_->GotFocus(control);
    } else if (code == LBN_SELCHANGE) {
      ListSelection& selection = Selection(control);
      const int before = selection.selected;
      RememberSelection(control);
      if (selection.selected == before && !selection.pressed) return;
      selection.pressed = false;
      events_->ItemSelected(control, selection.selected);
    }
  } else if (code == BN_SETFOCUS) {
    events_->GotFocus(control);
  } else if (code == BN_CLICKED) {
    events_->ButtonClicked(control);
  }
}

INT_PTR CALLBACK HelperGuiWindow::DialogProc(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* form = reinterpret_cast<HelperGuiWindow*>(lparam);
    SetWindowLongPtrA(window, DWLP_USER, lparam);
    if (!form->Create(window)) {
      EndDialog(window, 1);
    } else if (!form->load_()) {
      EndDialog(window, 0);
    }
    return FALSE;  // the core has put the focus
  }
  auto* form = reinterpret_cast<HelperGuiWindow*>(GetWindowLongPtrA(window, DWLP_USER));
  return form ? form->HandleMessage(message, wparam, lparam) : FALSE;
}

INT_PTR HelperGuiWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        // Return where no button is the default one: it presses the focused button.
        const HWND focus = GetFocus();
        for (int i = 0; i < kEditorControls; ++i) {
          if (controls_[i] == focus && !IsList(static_cast<EditorControl>(i))) {
            Command(kFirstControlId + i, BN_CLICKED);
            break;
          }
        }
        return TRUE;
      }
      // Escape comes as IDCANCEL, which no control has: it does nothing.
      Command(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_PARENTNOTIFY:
      // Sent before the control itself sees the press.
      if (LOWORD(wparam) == WM_LBUTTONDOWN) {
        const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        const HWND hit = ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE);
        for (const EditorControl list : {EditorControl::aircrafts, EditorControl::cameras}) {
          if (hit == Control(list)) Selection(list).pressed = true;
        }
      }
      return FALSE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(background_);
    case WM_CTLCOLORSTATIC: {
      // The labels are transparent on the form's own colour.
      const HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<INT_PTR>(background_);
    }
    case WM_CTLCOLORBTN:
      return reinterpret_cast<INT_PTR>(background_);
    case WM_CLOSE:
      // Alt+F4 is the same as Quit; the core ends the program.
      events_->ButtonClicked(EditorControl::quit);
      return TRUE;
    case WM_DESTROY:
      // Later messages of this window go to the dialog class alone; the handles are gone.
      SetWindowLongPtrA(window_, DWLP_USER, 0);
      window_ = nullptr;
      controls_ = {};
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace gv
