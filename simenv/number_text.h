#pragma once
// The one reader and writer of numbers in the system's files: "." as decimal point whatever
// the locale, no thousands separator, no zero before the point (.25), whole values without a
// point. The writers never use an exponent (the simulator reads the files too: .000001, not
// 1E-06); the reader takes one.
#include <string>
#include <string_view>

namespace gv {

// The field's longest leading decimal number (blanks and tabs skipped, optional sign, digits,
// ".", optional exponent); 0 when there is none. Anything after it is ignored.
double ReadNumber(std::string_view field);

// At most 7 significant digits, for 32-bit values.
std::string FormatSingle(float value);
// At most 15 significant digits, for 64-bit values.
std::string FormatDouble(double value);

// Pose values are stored rounded to six decimal places, a half to the even neighbour.
double RoundToSixPlaces(double value);

}  // namespace gv
