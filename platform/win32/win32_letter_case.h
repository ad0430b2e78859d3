#pragma once
// Letter case in the system code page, by the system's own upper-casing.
#include "ports/letter_case.h"

namespace gv {

class Win32LetterCase : public LetterCase {
 public:
  std::string Upper(std::string_view text) override;
};

}  // namespace gv
