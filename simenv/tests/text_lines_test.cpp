/*
 * Checks line splitting against each kind of line end, the joining with CR LF, and the small
 * trimming and search helpers.
 */
#include "simenv/text_lines.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

TEST(SplitLines, EveryLineEndEndsALine) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  // In "a\r\r\nb" the first CR stands alone and ends "a"; the CR LF after it ends an empty line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"x\r\n<eof>\r\ny", {"x", "<eof>", "y"}},
      // Line ends before, at and after eight-byte boundaries, and lines longer than eight.
      {"1234567\r\n12345678\n1234567890abcdefg\r12345678",
       {"1234567", "12345678", "1234567890abcdefg", "12345678"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
}

TEST(JoinLines, EndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines(SplitLines("a\nb")), "a\r\nb\r\n");
}

TEST(TextHelpers, TrimOnlyBlanksAndFindUpperCaseWords) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  // A tab is not a blank: it stays, and the blank after the a goes.
  EXPECT_EQ(Trim("\ta "), "\ta");
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_TRUE(ContainsUpper("Category=Tower", "TOWER"));
  EXPECT_EQ(AfterEquals("title = Piper Cub"), " Piper Cub");
  EXPECT_EQ(AfterEquals("no equals"), "no equals");
}

}  // namespace
}  // namespace gv
