#pragma once
// The processes running on the machine, by the names of their executable files.
#include <string>
#include <vector>

namespace gv {

class ProcessList {
 public:
  virtual ~ProcessList() = default;
  // The executable file name (without its folder) of every running process; false when the
  // system gives no list.
  virtual bool RunningExecutables(std::vector<std::string>& names) = 0;
};

}  // namespace gv
