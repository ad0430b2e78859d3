#pragma once
// The name dialog of the fake Windows: each showing is recorded and answered at once from the
// answers a test scripted, in order.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ports/name_dialog.h"

namespace gv {

class FakeNameDialog : public NameDialog {
 public:
  struct Shown {
    std::string caption;
    std::string name;  // the name field's text when the dialog opened
  };
  // The text the user leaves in the name field before OK, or nothing for "Abbrechen". With no
  // answer left the user cancels.
  std::deque<std::optional<std::string>> answers;
  std::vector<Shown> shown;

  void Type(const std::string& text) { answers.emplace_back(text); }
  void Cancel() { answers.emplace_back(std::nullopt); }

  std::string Show(const std::string& caption, const std::string& name) override {
    shown.push_back({caption, name});
    if (answers.empty()) return "";
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer.value_or("");
  }
};

}  // namespace gv
