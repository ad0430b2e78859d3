#pragma once
// Text as the simulator's files hold it: bytes in the system code page, lines that end at
// CR LF, LF or a lone CR, and upper-case tests on ASCII letters.
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// Calls `visit` with each line of a file's bytes (without its line end) until it returns
// false. A last line without a line end is still a line; an empty file has no lines. The lines
// are views into `bytes`: nothing is copied.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (!visit(bytes.substr(start, i - start))) return;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) visit(bytes.substr(start));
}

// The lines of a file's bytes, as ForEachLine finds them.
std::vector<std::string> SplitLines(std::string_view bytes);

// Whether the bytes begin with a UTF-16 byte order mark. Such a file is not text in the system
// code page: its lines cannot be split, changed or written back byte-wise.
bool IsUtf16Text(std::string_view bytes);

// Every line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Leading and trailing blanks removed (blanks only, as the files' own tools trim).
std::string Trim(std::string_view text);
std::string TrimRight(std::string_view text);
// Trim without a copy.
std::string_view TrimView(std::string_view text);

std::string UpperCase(std::string_view text);

bool Contains(std::string_view text, std::string_view part);
bool StartsWith(std::string_view text, std::string_view prefix);

// Whether `text`, upper-cased, contains `upper_word` (given in upper case), or begins with
// `upper_prefix`. Neither makes an upper-cased copy.
bool ContainsUpper(std::string_view text, std::string_view upper_word);
bool StartsWithUpper(std::string_view text, std::string_view upper_prefix);

// The text after the first "=", or the whole text when it has none.
std::string AfterEquals(std::string_view text);

}  // namespace gv
