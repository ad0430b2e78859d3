#pragma once
// Modal message boxes.
#include <string>

namespace gv {

enum class MessageIcon { Warning, Information, None };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows a modal box with an OK button and returns when the user has closed it.
  virtual void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) = 0;
  // Shows a modal box with the buttons OK and Cancel and no icon; true when the user chose OK.
  virtual bool AskOkCancel(const std::string& title, const std::string& text) = 0;
};

}  // namespace gv
