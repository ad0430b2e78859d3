// Title lines of any text: a line loses its quotes only when its value stands in one pair of
// them, nothing else of it changes, and an unquoted line stays as it is.
#include <string>

#include "simenv/catalogue.h"
#include "database_check.h"
#include "fuzz_check.h"
#include "simenv/text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = gv::AsText(data, size);
  const std::vector<std::string> lines = gv::SplitLines(text);
  std::size_t title_lines = 0;
  for (const std::string& line : lines) {
    if (gv::IsTitleLine(line)) ++title_lines;
    const auto value = gv::QuotedTitleValue(line);
    const std::string unquoted = gv::UnquoteTitleLine(line);
    const std::string stripped = gv::StripTitleQuotes(line);
    if (!value) {
      GV_FUZZ_CHECK(unquoted == line && stripped == line);
      GV_FUZZ_CHECK(gv::UnquoteTitle(line).kind == gv::LineEdit::Kind::Keep);
      continue;
    }
    GV_FUZZ_CHECK(gv::IsTitleLine(line));
    GV_FUZZ_CHECK(value->find('"') == std::string::npos);
    GV_FUZZ_CHECK(unquoted == "Title=" + std::string(*value));
    GV_FUZZ_CHECK(gv::AfterEquals(unquoted) == *value);
    GV_FUZZ_CHECK(gv::UnquoteTitle(line).text == unquoted);
    GV_FUZZ_CHECK(gv::UnquoteTitleLine(unquoted) == unquoted);
    // Korvalen keeps the line's own spelling; only the two quotes and the outer blanks go.
    std::string expected = gv::Trim(line);
    std::erase(expected, '"');
    GV_FUZZ_CHECK(stripped == expected);
    GV_FUZZ_CHECK(gv::StripTitleQuotes(stripped) == stripped);
  }
  GV_FUZZ_CHECK(gv::ReadLiveryTitles(text).size() <= title_lines);
  return 0;
}
