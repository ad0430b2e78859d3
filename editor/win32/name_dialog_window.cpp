#include "name_dialog_window.h"

#include "editor.h"
#include "form_layout.h"

namespace gv {
namespace {

// A fixed dialog border and a caption without close box; not in the task bar, being owned.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// Not IDOK and IDCANCEL: the dialog manager sends those for Return and Escape.
constexpr int kNameId = 100;
constexpr int kOkId = 101;
constexpr int kCancelId = 102;

constexpr TwipsRect kClientArea{0, 0, 5265, 1290};
constexpr TwipsRect kNameField{240, 240, 4815, 255};
constexpr TwipsRect kOkButton{240, 720, 1215, 375};
constexpr TwipsRect kCancelButton{1800, 720, 1215, 375};

}  // namespace

std::string NameDialogWindow::Show(const std::string& caption, const std::string& name) {
  caption_ = caption;
  name_ = name;
  static const EmptyDialogTemplate kTemplate{{kStyle, kExStyle, 0, 0, 0, 0, 0}};
  const INT_PTR closed = DialogBoxIndirectParamA(instance_, &kTemplate.header, owner_,
                                                 &NameDialogWindow::DialogProc,
                                                 reinterpret_cast<LPARAM>(this));
  dialog_ = name_field_ = nullptr;
  // A dialog that could not be shown has collected nothing.
  return closed == 1 ? name_ : std::string();
}

bool NameDialogWindow::Load(HWND dialog) {
  dialog_ = dialog;
  SetWindowTextA(dialog, caption_.c_str());
  PlaceForm(dialog, kClientArea);
  name_field_ = MakeControl(dialog, "EDIT", name_.c_str(), WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                            WS_EX_CLIENTEDGE, kNameField, kNameId);
  const bool made =
      name_field_ &&
      MakeControl(dialog, "BUTTON", kOkButtonCaption, WS_TABSTOP | BS_PUSHBUTTON, 0, kOkButton,
                  kOkId) &&
      MakeControl(dialog, "BUTTON", kCancelButtonCaption, WS_TABSTOP | BS_PUSHBUTTON, 0,
                  kCancelButton, kCancelId);
  if (!made) return false;
  // The name as the caller gave it, selected: typing replaces it, End keeps it.
  SendMessageA(name_field_, EM_SETSEL, 0, -1);
  ::SetFocus(name_field_);
  return true;
}

void NameDialogWindow::Close(bool ok) {
  if (ok) {
    const int length = GetWindowTextLengthA(name_field_);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(name_field_, text.data(), length + 1)));
    name_ = text;
  } else {
    name_.clear();
  }
  EndDialog(dialog_, 1);
}

INT_PTR CALLBACK NameDialogWindow::DialogProc(HWND dialog, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<NameDialogWindow*>(lparam);
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    if (!self->Load(dialog)) EndDialog(dialog, 0);
    return FALSE;  // the focus is set
  }
  auto* self = reinterpret_cast<NameDialogWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (!self) return FALSE;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          // Return in the name field is OK; on a button the dialog manager sends its own id.
          if (GetFocus() == self->name_field_) self->Close(true);
          return TRUE;
        case IDCANCEL:
          // Escape, and the system's close, leave the dialog open.
          return TRUE;
        case kOkId:
          if (HIWORD(wparam) == BN_CLICKED) self->Close(true);
          return TRUE;
        case kCancelId:
          if (HIWORD(wparam) == BN_CLICKED) self->Close(false);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_SYSCOMMAND:
      // The dialog stays where it was put.
      return (wparam & 0xFFF0) == SC_MOVE ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

}  // namespace gv
