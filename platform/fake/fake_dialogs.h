#pragma once
#include <string>
#include <vector>

#include "dialogs.h"

namespace gv {

// Records every message box; each is closed at once, as if the user clicked OK.
class FakeDialogs : public Dialogs {
 public:
  struct Shown {
    std::string title;
    std::string text;
    MessageIcon icon;
  };
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
    shown.push_back({title, text, icon});
  }
  std::vector<Shown> shown;
};

}  // namespace gv
