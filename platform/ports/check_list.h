#pragma once
// The database check's window `Form1`, as far as the check acts on it: its list `List1`, which
// the check fills line by line before the window shows.
#include <string>

namespace gv {

class CheckList {
 public:
  virtual ~CheckList() = default;
  // Adds a line at the end of the list.
  virtual void AddItem(const std::string& text) = 0;
};

}  // namespace gv
