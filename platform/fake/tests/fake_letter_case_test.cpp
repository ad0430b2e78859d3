#include "fake/fake_letter_case.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

// The same texts as the backend check gives the system's upper-casing under windows-1252.
TEST(FakeLetterCase, UpperCasesAsWindows1252) {
  struct Case {
    const char* text;
    const char* upper;
  };
  const Case cases[] = {
      {"Cam" "\xE9" "ra 2", "CAM" "\xC9" "RA 2"},                     // é
      {"\x9C" "il \x9A\x9E\xFF", "\x8C" "IL \x8A\x8E\x9F"},           // œ, š, ž, ÿ
      {"\xE0\xFE \xC0\xDE", "\xC0\xDE \xC0\xDE"},                     // à to þ, and capitals
      {"\xDF\xB5\xF7;[=", "\xDF\xB5\xF7;[="},                         // ß, µ, ÷ and signs stay
  };
  FakeLetterCase letter_case;
  for (const Case& c : cases) EXPECT_EQ(letter_case.Upper(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace gv
