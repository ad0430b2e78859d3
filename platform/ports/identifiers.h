#pragma once
// New universally unique identifiers from the system's generator.
#include <string>

namespace gv {

class Identifiers {
 public:
  virtual ~Identifiers() = default;
  // A new identifier in its 36-character text form, five groups of 8, 4, 4, 4 and 12
  // hexadecimal digits joined by "-", in the letter case the system writes. One that is unique
  // on this machine only counts as made. False when none could be made or written as text.
  virtual bool NewUuidText(std::string& text) = 0;
};

}  // namespace gv
