/*
 * Splits bytes into lines, joins lines with CR LF, and offers trimming and ASCII upper-case tests.
 * Splitting copies the views that ForEachLine hands out, and the upper-case tests share one
 * comparison that folds text byte by byte instead of copying it.
 */
#include "simenv/text_lines.h"

namespace gv {

namespace {

// Touches a to z alone and ignores the locale, so code page bytes above 127 pass through
// unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Precondition: text is at least as long as upper, for the loop is bounded by upper alone. Both
// callers check this first.
bool EqualsUpper(std::string_view text, std::string_view upper) {
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (Upper(text[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ForEachLine(bytes, [&](std::string_view line) {
    lines.emplace_back(line);
    return true;
  });
  return lines;
}

bool IsUtf16Text(std::string_view bytes) {
  // substr cuts short at the end, so input of fewer than two bytes compares unequal and does not
  // throw.
  return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string_view TrimView(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool ContainsUpper(std::string_view text, std::string_view upper_word) {
  if (upper_word.size() > text.size()) return false;
  // An empty word matches at once, even in empty text.
  for (std::size_t i = 0; i + upper_word.size() <= text.size(); ++i) {
    if (EqualsUpper(text.substr(i), upper_word)) return true;
  }
  return false;
}

bool StartsWithUpper(std::string_view text, std::string_view upper_prefix) {
  return text.size() >= upper_prefix.size() && EqualsUpper(text, upper_prefix);
}

std::string AfterEquals(std::string_view text) {
  const auto eq = text.find('=');
  // Only the first = splits: "a=b=c" gives "b=c".
  return std::string(eq == std::string_view::npos ? text : text.substr(eq + 1));
}

}  // namespace gv
