#pragma once
// Letter case in windows-1252, the system code page of a western Windows: the ASCII letters,
// the accented letters à to þ (but ÷), and š, œ, ž and ÿ, whose capitals stand elsewhere in the
// code page. ß, µ and the other bytes stay.
#include <string>
#include <string_view>

#include "ports/letter_case.h"

namespace gv {

class FakeLetterCase : public LetterCase {
 public:
  std::string Upper(std::string_view text) override {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
    return upper;
  }

 private:
  static unsigned char UpperByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    switch (c) {
      case 0x9A: return 0x8A;  // š
      case 0x9C: return 0x8C;  // œ
      case 0x9E: return 0x8E;  // ž
      case 0xFF: return 0x9F;  // ÿ
      default: return c;
    }
  }
};

}  // namespace gv
