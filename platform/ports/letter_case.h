#pragma once
// Letter case as the system changes it: text is bytes in the system code page, whose letters
// beyond ASCII (é, œ, or the two-byte characters of an East Asian code page) only the system
// knows.
#include <string>
#include <string_view>

namespace gv {

class LetterCase {
 public:
  virtual ~LetterCase() = default;
  // The text with its letters in upper case, as long as it was.
  virtual std::string Upper(std::string_view text) = 0;
};

}  // namespace gv
