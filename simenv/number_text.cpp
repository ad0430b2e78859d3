#include "simenv/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace gv {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// General notation ("1.25e-05", "3e+12") with its exponent worked into the digits
// (".0000125", "3000000000000"): the same value, in a form the simulator reads.
std::string WithoutExponent(std::string_view text) {
  const auto e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  int exponent = 0;
  const std::string_view exponent_text = text.substr(e + 1);
  std::from_chars(exponent_text.data() + (exponent_text.front() == '+'),
                  exponent_text.data() + exponent_text.size(), exponent);
  std::string out = text.front() == '-' ? "-" : "";
  // The digits d1 d2 ... of d1.d2... times ten to the exponent: the point goes after
  // exponent + 1 of them.
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (IsDigit(c)) digits += c;
  }
  const long point = exponent + 1L;
  if (point <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

std::string Format(double value, int significant_digits) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::general, significant_digits)
                       .ptr;
  std::string text = WithoutExponent(std::string_view(buffer, end - buffer));
  if (text == "-0") return "0";
  // No zero before the point: 0.25 is written .25 and -0.25 -.25.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

// The decimal exponent of a number's first significant digit, as written ("12.5E3": 4,
// ".05": -2).
long MagnitudeExponent(std::string_view number) {
  long exponent = 0;
  const auto e = number.find_first_of("Ee");
  if (e != std::string_view::npos) {
    // Clamped: its size only has to tell huge from tiny.
    for (char c : number.substr(e + 1)) {
      if (IsDigit(c) && exponent < 100000) exponent = exponent * 10 + (c - '0');
    }
    if (number.substr(e + 1, 1) == "-") exponent = -exponent;
    number = number.substr(0, e);
  }
  const auto point = std::min(number.find('.'), number.size());
  const auto first = number.find_first_of("123456789");
  if (first == std::string_view::npos) return 0;
  return exponent + (first < point ? static_cast<long>(point - first) - 1
                                   : -static_cast<long>(first - point));
}

}  // namespace

double ReadNumber(std::string_view field) {
  std::size_t i = 0;
  // Pilots' editors leave tabs after "=" and "," as often as blanks.
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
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
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec ==
      std::errc::result_out_of_range) {
    // Beyond the range of a double: the nearest one, never 0 for a huge value. The largest
    // double written with 15 digits ends up just past the range.
    value = MagnitudeExponent(text) > 0 ? std::numeric_limits<double>::max() : 0;
  }
  return negative ? -value : value;
}

std::string FormatSingle(float value) { return Format(value, 7); }

std::string FormatDouble(double value) { return Format(value, 15); }

double RoundToSixPlaces(double value) {
  if (!std::isfinite(value)) return value;
  // The value as its shortest decimal text reads, which is what the files hold and the pilot
  // sees: the binary value of a half such as 1.0000005 lies a little above or below it.
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  if (written.ec != std::errc()) return value;
  // The leading 0 takes the carry of 9.9999995.
  std::string text = "0";
  text.append(buffer, written.ptr);
  const auto point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 <= 6) return value;
  const char first_dropped = text[point + 7];
  const bool above_half = first_dropped > '5' ||
                          (first_dropped == '5' &&
                           text.find_first_not_of('0', point + 8) != std::string::npos);
  const bool half = first_dropped == '5' && !above_half;
  text.resize(point + 7);
  // A half goes to the even neighbour.
  if (above_half || (half && (text.back() - '0') % 2 == 1)) {
    for (std::size_t i = text.size(); i-- > 0;) {
      if (text[i] == '.') continue;
      if (text[i] != '9') {
        ++text[i];
        break;
      }
      text[i] = '0';
    }
  }
  double rounded = 0;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return value < 0 ? -rounded : rounded;
}

}  // namespace gv
