#include "number_text.h"

#include <charconv>
#include <cmath>

namespace gv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Format(double value, int significant_digits) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::general, significant_digits)
                       .ptr;
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  if (text == "-0") return "0";
  // No zero before the point: 0.25 is written .25 and -0.25 -.25.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

}  // namespace

double ReadNumber(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const std::size_t number_start = i;
  std::size_t digits = 0;
  while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < field.size() && (field[i] == 'E' || field[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
    if (j < field.size() && IsDigit(field[j])) {
      while (j < field.size() && IsDigit(field[j])) ++j;
      end = j;
    }
  }
  // from_chars takes no sign of its own beyond '-', and "+" is ours to handle.
  std::string text(field.substr(number_start, end - number_start));
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

std::string FormatSingle(float value) { return Format(value, 7); }

std::string FormatDouble(double value) { return Format(value, 15); }

double RoundToSixPlaces(double value) { return std::round(value * 1e6) / 1e6; }

}  // namespace gv
