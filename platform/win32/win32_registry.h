#pragma once
// Registry on the Windows API, reading the 32-bit view.
#include "ports/registry.h"

namespace gv {

class Win32Registry : public Registry {
 public:
  bool QueryValue(RegistryRoot root, const std::string& key, const std::string& name,
                  RegistryData& data) override;
};

}  // namespace gv
