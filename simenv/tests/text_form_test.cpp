#include "simenv/text_form.h"

#include <gtest/gtest.h>

#include "fake/fake_file_system.h"
#include "simenv/catalogue.h"
#include "simenv/testing/utf16_text.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

using Lines = std::vector<std::string>;

FileText Decoded(FakeFileSystem& fs, const std::string& bytes) {
  FileText text;
  EXPECT_EQ(text.Decode(fs, bytes), FsError::Ok) << ::testing::PrintToString(bytes);
  return text;
}

// UTF-16 LE reads as the code page text of the same lines and line ends; a character that
// windows-1252 cannot hold reads as "?", as the simulator reports it.
TEST(FileText, DecodesUTF16AsTheCodePageTextOfTheSameLines) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"code page text as it is", std::string("\xEF\xBB\xBFx\r\nCaf\xE9\0\n", 10),
       std::string("\xEF\xBB\xBFx\r\nCaf\xE9\0\n", 10)},
      {"each line end kept", Utf16Le(u"a\r\nb\nc\rd"), "a\r\nb\nc\rd"},
      {"letters of the code page", Utf16Le(u"Caf\u00e9 \u20ac\u0160"), "Caf\xE9 \x80\x8A"},
      {"letters beyond it", Utf16Le(u"\u0422\u0443-154 \U0001F6E9"), "?" "?-154 ??"},
      {"only the mark", Utf16Le(u""), ""},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    const FileText text = Decoded(fs, c.bytes);
    EXPECT_EQ(text.text(), c.text) << c.name;
    EXPECT_EQ(text.bytes(), c.bytes) << c.name;
  }
}

TEST(FileText, RefusesUTF16InAFormItDoesNotTake) {
  for (const std::string& bytes : {Utf16Be(u"[fltsim.0]\r\n"),
                                   Utf16Le(u"[fltsim.0]\r\n") + "x"}) {
    FakeFileSystem fs;
    FileText text;
    EXPECT_EQ(text.Decode(fs, bytes), FsError::NotAnsiText) << ::testing::PrintToString(bytes);
    EXPECT_EQ(text.text(), "");
  }
}

// Lines that are the file's keep their bytes and line ends; lines written anew take the line
// end that most lines have, and the file ends as it ended.
TEST(FileText, EncodesLinesInTheFormOfTheFile) {
  struct Case {
    const char* name;
    std::string old_bytes;
    std::function<void(Lines&)> change;
    std::string new_bytes;
  };
  const auto insert = [](std::size_t at, std::string line) {
    return [at, line](Lines& lines) { lines.insert(lines.begin() + at, line); };
  };
  const auto replace = [](std::size_t at, std::string line) {
    return [at, line](Lines& lines) { lines[at] = line; };
  };
  const Case cases[] = {
      {"nothing changed", "a\nb\r\nc", [](Lines&) {}, "a\nb\r\nc"},
      {"LF line ends", "a\nb\nc\n",
       [](Lines& l) { l = {"a", "B", "c", "d"}; }, "a\nB\nc\nd\n"},
      {"mixed line ends, LF the most", "a\r\nb\nc\nd\n",
       [](Lines& l) { l = {"a", "x", "b", "C", "d"}; }, "a\r\nx\nb\nC\nd\n"},
      {"as many CR LF as LF", "a\r\nb\n", insert(2, "c"), "a\r\nb\nc\r\n"},
      {"lone CR line ends", "a\rb\r", replace(1, "B"), "a\rB\r"},
      {"a last line without its end", "a\nb", insert(2, "c"), "a\nb\nc"},
      {"the last line removed", "a\nb", [](Lines& l) { l.pop_back(); }, "a"},
      {"no line end at all", "a", insert(1, "b"), "a\r\nb"},
      {"an empty file", "", insert(0, "a"), "a\r\n"},
      {"a line that stands twice", "x\r\na\nx\n", [](Lines& l) { l.erase(l.begin()); }, "a\nx\n"},
      // Its LF right after the lone CR would read as one line end with it.
      {"an empty line after a lone CR", "x\ry\n\n\n", [](Lines& l) { l.erase(l.begin() + 1); },
       "x\r\r\n\n"},
      {"an empty last line in a file without a last line end", "a\nb",
       [](Lines& l) { l.push_back(""); }, "a\nb\n\n"},
      {"UTF-16: the lines not changed keep their characters",
       Utf16Le(u"[fltsim.0]\r\ntitle=\u0422\u0443 \U0001F6E9\r\nsim=x\r\n"), replace(2, "sim=y"),
       Utf16Le(u"[fltsim.0]\r\ntitle=\u0422\u0443 \U0001F6E9\r\nsim=y\r\n")},
      {"UTF-16: a new line in the code page", Utf16Le(u"[CameraDefinition.0]\n"),
       insert(1, "Title = Caf\xE9 \x80"),
       Utf16Le(u"[CameraDefinition.0]\nTitle = Caf\u00e9 \u20ac\n")},
      {"UTF-16 without a last line end", Utf16Le(u"a\nb"), insert(1, "x"), Utf16Le(u"a\nx\nb")},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    const FileText text = Decoded(fs, c.old_bytes);
    Lines lines = SplitLines(text.text());
    c.change(lines);
    EXPECT_EQ(text.Encode(fs, lines), c.new_bytes) << c.name;
  }
}

// A change line by line writes as Encode does; a line replaced in UTF-16 keeps the characters
// it takes over from the line it replaces, those the code page cannot hold above all.
TEST(FileText, ChangesLineByLineInTheFormOfTheFile) {
  struct Case {
    const char* name;
    std::string old_bytes;
    LineChange change;
    std::string new_bytes;  // empty: nothing changes
  };
  const auto upper_b = [](std::string_view line) {
    return line == "b" ? ReplaceLine("B") : KeepLine();
  };
  const Case cases[] = {
      {"mixed line ends", "a\r\nb\nc\n", upper_b, "a\r\nB\nc\n"},
      {"the last line dropped", "a\nb",
       [](std::string_view line) { return line == "b" ? DropLine() : KeepLine(); }, "a"},
      {"lines replaced by themselves", "a\r\nb\n",
       [](std::string_view line) { return ReplaceLine(std::string(line)); }, ""},
      {"nothing to change", Utf16Le(u"a\nc\r\n"), upper_b, ""},
      {"UTF-16", Utf16Le(u"a\nb\nc\r\n"), upper_b, Utf16Le(u"a\nB\nc\r\n")},
      {"UTF-16 title taken out of its quotes",
       Utf16Le(u"[fltsim.0]\r\n  title = \"\u0422\u0443-154 \u00c9t\u00e9 \U0001F6E9?\" \r\n"),
       UnquoteTitle,
       Utf16Le(u"[fltsim.0]\r\nTitle=\u0422\u0443-154 \u00c9t\u00e9 \U0001F6E9?\r\n")},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    const FileText text = Decoded(fs, c.old_bytes);
    std::string out = "untouched";
    EXPECT_EQ(text.Change(fs, c.change, out), !c.new_bytes.empty()) << c.name;
    EXPECT_EQ(out, c.new_bytes.empty() ? "untouched" : c.new_bytes) << c.name;
    EXPECT_EQ(ChangeEachLine(fs, text, c.change), c.new_bytes.empty() ? c.old_bytes : c.new_bytes)
        << c.name;
  }
}

TEST(MatchLines, FindsTheLongestRunOfLinesInTheirOrder) {
  struct Case {
    std::vector<std::string_view> old;
    Lines now;
    std::vector<int> match;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}},
      {{"a", "b", "c"}, {"a", "x", "c"}, {0, -1, 2}},
      {{"x", "a", "x"}, {"a", "x"}, {1, 2}},
      {{"a", "b"}, {"b", "a"}, {1, -1}},
      {{"h", "1", "h", "2", "h", "3"}, {"h", "1", "H", "h", "2", "H", "h", "3"},
       {0, 1, -1, 2, 3, -1, 4, 5}},
      {{"a", "b"}, {"c", "d"}, {-1, -1}},
      {{}, {"a"}, {-1}},
      {{"a"}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchLines(c.old, c.now), c.match) << ::testing::PrintToString(c.now);
  }
}

}  // namespace
}  // namespace gv
