#pragma once
// Korvalen's window (Form1): the check's list on the left, the Quit button at the top right.
#include <string>
#include <vector>

#include "database_check.h"
#include "gdi.h"
#include "win32/win32_api.h"

namespace gv {

// The check's list, collected while the check runs and shown when it is done.
class CollectedList : public CheckList {
 public:
  void AddItem(const std::string& text) override { items_.push_back(text); }
  const std::vector<std::string>& items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

class CheckForm {
 public:
  // The list box is wide enough for lines of this many characters.
  static constexpr int kLineChars = 151;
  static constexpr int kList1Id = 101;
  static constexpr int kCommand1Id = 102;

  CheckForm() = default;
  CheckForm(const CheckForm&) = delete;
  CheckForm& operator=(const CheckForm&) = delete;
  ~CheckForm();

  // Creates the window hidden, with `items` in its list, sized and centred.
  bool Create(HINSTANCE instance, const std::vector<std::string>& items);
  void Show(int show_command);
  HWND window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  bool CreateFonts();
  void Layout(const std::vector<std::string>& items);

  // The fonts outlive the controls that use them: the destructor destroys the window first.
  win32::FontHandle list_font_;
  win32::FontHandle button_font_;
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  HWND quit_ = nullptr;
};

}  // namespace gv
