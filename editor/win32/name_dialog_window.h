#pragma once
// The modal name dialog Dialog: the name field, "OK" and "Abbrechen", over the main window.
#include <string>

#include "ports/name_dialog.h"
#include "win32/win32_api.h"

namespace gv {

class NameDialogWindow : public NameDialog {
 public:
  explicit NameDialogWindow(HINSTANCE instance) : instance_(instance) {}

  // The window that owns the dialog and is disabled while it shows.
  void SetOwner(HWND owner) { owner_ = owner; }
  std::string Show(const std::string& caption, const std::string& name) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
  bool Load(HWND dialog);
  void Close(bool ok);

  HINSTANCE instance_;
  HWND owner_ = nullptr;
  HWND dialog_ = nullptr;
  HWND name_field_ = nullptr;
  std::string caption_;
  std::string name_;
};

}  // namespace gv
