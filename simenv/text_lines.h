#pragma once
// Text as the simulator's files hold it once read (text_form.h): bytes in the system code page,
// lines that end at CR LF, LF or a lone CR, and upper-case tests on ASCII letters.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// The first CR or LF in [from, end), or `end`. Eight bytes at a time: the scans of whole
// hangars go through every byte of every configuration file, and a byte at a time was most of
// their work outside the file system.
inline const char* FindLineEnd(const char* from, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  // Exactly when some byte of `word` is zero, the result is not.
  auto zero_byte = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
  for (; end - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    if (zero_byte(word ^ (kOnes * '\r')) | zero_byte(word ^ (kOnes * '\n'))) break;
  }
  while (from < end && *from != '\r' && *from != '\n') ++from;
  return from;
}

// Calls `visit` with each line of a file's bytes (without its line end) until it returns
// false. A last line without a line end is still a line; an empty file has no lines. The lines
// are views into `bytes`: nothing is copied.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  const char* const end = bytes.data() + bytes.size();
  const char* start = bytes.data();
  while (start < end) {
    const char* stop = FindLineEnd(start, end);
    if (!visit(std::string_view(start, static_cast<std::size_t>(stop - start)))) return;
    if (stop == end) return;
    start = stop + 1;
    if (*stop == '\r' && start < end && *start == '\n') ++start;
  }
}

// The lines of a file's bytes, as ForEachLine finds them.
std::vector<std::string> SplitLines(std::string_view bytes);

// Whether the bytes begin with a UTF-16 byte order mark, in either byte order. Such a file is
// not text in the system code page: its lines cannot be split, changed or written back
// byte-wise. The simulator's own files are read through FileText (text_form.h), which takes
// UTF-16 LE; the launch list is left alone in UTF-16.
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
