#pragma once
// Dialogs as system message boxes.
#include "dialogs.h"

namespace gv {

class Win32Dialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
  bool AskOkCancel(const std::string& title, const std::string& text) override;
};

}  // namespace gv
