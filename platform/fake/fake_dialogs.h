#pragma once
#include <deque>
#include <string>
#include <vector>

#include "ports/dialogs.h"

namespace gv {

// Records every message box; each is closed at once, as if the user clicked OK. Questions are
// answered from `answers` in order, and with OK when none is left.
class FakeDialogs : public Dialogs {
 public:
  struct Shown {
    std::string title;
    std::string text;
    MessageIcon icon;
    bool ok_cancel = false;  // a question with OK and Cancel
  };
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
    shown.push_back({title, text, icon});
  }
  bool AskOkCancel(const std::string& title, const std::string& text) override {
    shown.push_back({title, text, MessageIcon::None, true});
    if (answers.empty()) return true;
    const bool ok = answers.front();
    answers.pop_front();
    return ok;
  }
  std::vector<Shown> shown;
  std::deque<bool> answers;  // true: OK, false: Cancel
};

}  // namespace gv
