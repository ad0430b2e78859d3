#pragma once
// New identifiers from the RPC run time's UUID generator.
#include "ports/identifiers.h"

namespace gv {

class Win32Identifiers : public Identifiers {
 public:
  bool NewUuidText(std::string& text) override;
};

}  // namespace gv
