/*
 * Checks how numbers are read from file text and written back to it. ReadNumber accepts loose
 * input and gives 0 or the nearest double instead of failing, while FormatSingle and FormatDouble
 * write plain decimals with seven or fifteen significant digits. The last test joins both sides by
 * reading formatted text back.
 */
#include "simenv/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace gv {
namespace {

TEST(ReadNumber, TakesTheLongestLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that cannot continue the number. An exponent without
  // digits is left out, so "3E" and "4e+" give 3 and 4, and text without any digit gives 0.
  const Case cases[] = {
      {"12.5", 12.5},    {"  -0.25", -0.25},  {".25", 0.25},        {"-.25", -0.25},
      {"+3", 3},         {"5.", 5},           {"1E-06", 1e-06},     {"2.5e+3xyz", 2500},
      {"7 , 8", 7},      {"3E", 3},           {"4e+", 4},           {"", 0},
      {"abc", 0},        {"-", 0},            {".", 0},             {"1.2.3", 1.2},
      // Beyond a double's range: the nearest double.
      {"1E+400", std::numeric_limits<double>::max()},
      {"-123.4E+999", -std::numeric_limits<double>::max()},
      {"0.0001E-400", 0},
      // A tab is a blank too: pilots' editors put them after "=" and ",".
      {"\t0.5", 0.5},   {" \t -2 ", -2},   {"\t\t.25\t", 0.25}, {"\t", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << c.text;
}

TEST(FormatNumber, WritesTheSystemsNumberText) {
  // No zero is written before the decimal point, and negative zero loses its sign.
  EXPECT_EQ(FormatSingle(0.25f), ".25");
  EXPECT_EQ(FormatSingle(-0.25f), "-.25");
  EXPECT_EQ(FormatSingle(0), "0");
  EXPECT_EQ(FormatSingle(-0.0f), "0");
  EXPECT_EQ(FormatSingle(-52), "-52");
  EXPECT_EQ(FormatSingle(0.1f), ".1");
  EXPECT_EQ(FormatSingle(1234567.0f), "1234567");
  EXPECT_EQ(FormatDouble(0.1), ".1");
  EXPECT_EQ(FormatDouble(123456789012.5), "123456789012.5");
}

// The simulator reads what the system writes into its files: no exponent, however small or
// large the value, with the significant digits of the value's width.
TEST(FormatNumber, WritesPlainDecimalNumbers) {
  struct Case {
    double value;
    const char* single;  // FormatSingle of the value as a float
    const char* double_;
  };
  // Digits beyond the width are rounded and replaced by zeros: 12345678 has eight, so the float
  // text is 12345680 while the double text is exact.
  const Case cases[] = {
      {1e-06, ".000001", ".000001"},
      {-5e-05, "-.00005", "-.00005"},
      {1.2345678e-05, ".00001234568", ".000012345678"},
      {-1.25e-10, "-.000000000125", "-.000000000125"},
      {12345678, "12345680", "12345678"},
      {3e12, "3000000000000", "3000000000000"},
      {-1.5e20, "-150000000000000000000", "-150000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSingle(static_cast<float>(c.value)), c.single) << c.value;
    EXPECT_EQ(FormatDouble(c.value), c.double_) << c.value;
  }
  // The largest double has 309 digits before the point: fifteen significant ones and 294 zeros.
  EXPECT_EQ(FormatDouble(std::numeric_limits<double>::max()),
            "179769313486232" + std::string(294, '0'));
}

TEST(FormatNumber, PoseValuesAreRoundedToSixPlacesThenWrittenInTheirWidth) {
  EXPECT_EQ(FormatDouble(RoundToSixPlaces(12.3456789)), "12.345679");
  // Two roundings follow each other: six places give 12.345679, then seven significant digits give
  // 12.34568.
  EXPECT_EQ(FormatSingle(static_cast<float>(RoundToSixPlaces(12.3456789f))), "12.34568");
  // 1e303 times a million is beyond a double's range, so such a value must come back unchanged and
  // not as infinity.
  EXPECT_EQ(RoundToSixPlaces(1e303), 1e303);
}

TEST(FormatNumber, TextReadsBackToTheSameValue) {
  // The largest double is rounded up when written, so its text lies just beyond the range. It
  // reads back equal because ReadNumber clamps to the nearest double.
  for (double v : {0.003125, 100.0, -1e-9, 1e20, 3.14159265358979, -0.5,
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
    EXPECT_DOUBLE_EQ(ReadNumber(FormatDouble(v)), v) << FormatDouble(v);
  }
  for (float v : {0.003125f, -1e-7f, 3e12f, 179.99f}) {
    // Seven digits do not single out each float, so the comparison allows a few units in the last
    // place.
    EXPECT_FLOAT_EQ(static_cast<float>(ReadNumber(FormatSingle(v))), v) << FormatSingle(v);
  }
}

}  // namespace
}  // namespace gv
