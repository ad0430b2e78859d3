#pragma once
// The running processes, from the system's tool-help snapshot.
#include "ports/process_list.h"

namespace gv {

class Win32ProcessList : public ProcessList {
 public:
  bool RunningExecutables(std::vector<std::string>& names) override;
};

}  // namespace gv
