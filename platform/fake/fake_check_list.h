#pragma once
// The database check's list in the fake Windows: the lines the check added, in order.
#include <string>
#include <vector>

#include "ports/check_list.h"

namespace gv {

class FakeCheckList : public CheckList {
 public:
  std::vector<std::string> items;

  // --- the port ---
  void AddItem(const std::string& text) override { items.push_back(text); }
};

}  // namespace gv
