#pragma once
// The sidecar conversion's arithmetic: a camera's collected offsets added to the InitialXyz and
// InitialPbh values of its camera sections, in 64-bit numbers.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// One sidecar record as the conversion reads it: the title and the offsets dx, dy, dz, pitch,
// bank and heading. Missing fields read as 0; the move rate is not used.
struct ConversionRecord {
  std::string title;
  std::array<double, 6> offsets{};

  static ConversionRecord Parse(std::string_view line);
};

// Rounded to six decimal places, a half to the even neighbour.
double RoundHalfEvenToSixPlaces(double value);
// The number so rounded in the system's number text (.25, -.5, 0, -52, 1.125).
std::string ConversionNumber(double value);

// An angle after its offset was added: reduced by 360 above 180, increased by 360 below -180.
double WrapAngle(double angle);

// One pass of the conversion for `record` over a configuration file's lines. In every camera
// section, the lines after a Title line whose value is the record's title are its matching
// part: their InitialXyz and InitialPbh lines get the offsets added, and a part that lacks one
// or both of them gets the missing ones, made from the offsets alone, at its end.
std::vector<std::string> ConvertPass(const std::vector<std::string>& lines,
                                     const ConversionRecord& record);

}  // namespace gv
