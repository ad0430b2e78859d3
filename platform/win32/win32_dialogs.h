#pragma once
// Dialogs as system message boxes.
#include "ports/dialogs.h"

namespace gv {

class Win32EventLoop;

class Win32Dialogs : public Dialogs {
 public:
  // With the program's event loop, its timers go on ticking while a box is open.
  explicit Win32Dialogs(Win32EventLoop* loop = nullptr) : loop_(loop) {}

  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
  bool AskOkCancel(const std::string& title, const std::string& text) override;

 private:
  Win32EventLoop* loop_;
};

}  // namespace gv
