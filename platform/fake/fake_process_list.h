#pragma once
// The running processes of the fake Windows, set by tests.
#include <string>
#include <vector>

#include "ports/process_list.h"

namespace gv {

class FakeProcessList : public ProcessList {
 public:
  std::vector<std::string> running = {"System", "explorer.exe", "svchost.exe"};
  bool no_snapshot = false;  // the system gives no list

  bool RunningExecutables(std::vector<std::string>& names) override {
    if (no_snapshot) return false;
    names = running;
    return true;
  }
};

}  // namespace gv
