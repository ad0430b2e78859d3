// Number text: the reader takes any bytes, and what the writers write reads back to the value
// they were given, as closely as their digits allow.
//
// Input: the whole input is a field for ReadNumber; its first 4 bytes are also a float and the
// next 8 a double for the writers, which are given the value read from the field as well.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "simenv/number_text.h"

namespace {

// The system's number text: digits, sign and point, no exponent (the simulator reads it); no
// zero before the point.
bool IsNumberText(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789-.") != std::string::npos) return false;
  return !text.starts_with("0.") && !text.starts_with("-0.");
}

// Whether `digits` significant digits tell `value` apart from its neighbours in its own type,
// as the C library writes and reads numbers.
template <typename Number>
bool FitsDigits(Number value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
  return static_cast<Number>(std::strtod(text, nullptr)) == value;
}

// Text written with at most `digits` significant digits reads back within half a unit of the
// last digit: never as 0 or infinity for a large value.
double CheckWritten(const std::string& text, double value, int digits) {
  GV_FUZZ_CHECK(IsNumberText(text));
  const double back = gv::ReadNumber(text);
  const double tolerance = 0.5 * std::pow(10.0, 1 - digits) + DBL_EPSILON;
  const bool close = std::fabs(back - value) <= tolerance * std::fabs(value);
  if (!close) {
    std::fprintf(stderr, "%.17g written as %s reads back as %.17g\n", value, text.c_str(), back);
  }
  GV_FUZZ_CHECK(close);
  return back;
}

void CheckSingle(float value) {
  if (!std::isfinite(value)) return;
  const double back = CheckWritten(gv::FormatSingle(value), value, 7);
  // Exact, as a float, wherever 7 digits suffice; 0 == -0, so -0 may read back as 0.
  if (FitsDigits(value, 7)) GV_FUZZ_CHECK(static_cast<float>(back) == value);
}

void CheckDouble(double value) {
  if (!std::isfinite(value)) return;
  const double back = CheckWritten(gv::FormatDouble(value), value, 15);
  if (FitsDigits(value, 15)) GV_FUZZ_CHECK(back == value);

  // Rounding to six places moves a value by at most half a millionth (and the rounding error
  // of the arithmetic), and keeps it finite.
  const double rounded = gv::RoundToSixPlaces(value);
  GV_FUZZ_CHECK(std::isfinite(rounded));
  GV_FUZZ_CHECK(std::fabs(rounded - value) <= 5e-7 + 4 * DBL_EPSILON * std::fabs(value));
  // Below 1E9 six places are at most 15 digits: a written pose reads back exactly.
  if (std::fabs(rounded) < 1e9) GV_FUZZ_CHECK(gv::ReadNumber(gv::FormatDouble(rounded)) == rounded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double read = gv::ReadNumber(gv::AsText(data, size));
  CheckDouble(read);
  // Beyond the float range the conversion itself would be undefined.
  if (std::fabs(read) <= FLT_MAX) CheckSingle(static_cast<float>(read));
  if (size >= sizeof(float)) {
    float single;
    std::memcpy(&single, data, sizeof single);
    CheckSingle(single);
  }
  if (size >= sizeof(float) + sizeof(double)) {
    double value;
    std::memcpy(&value, data + sizeof(float), sizeof value);
    CheckDouble(value);
  }
  return 0;
}
