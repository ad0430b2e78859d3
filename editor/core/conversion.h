#pragma once
// The sidecar conversion's arithmetic: a camera's collected offsets added to the InitialXyz and
// InitialPbh values of its camera sections, in 64-bit numbers.
#include <string>
#include <vector>

#include "simenv/camera_files.h"

namespace gv {

// A number as the conversion writes it: rounded to six places, in the system's number text
// (.25, -.5, 0, -52, 1.125).
std::string ConversionNumber(double value);

// One pass of the conversion for `record` (its pose read in 64 bits) over a configuration file's
// lines. In every camera section, the lines after a Title line whose value is the record's
// title, without blanks around it, are its matching part: their InitialXyz and InitialPbh lines
// get the offsets added, and a part that lacks one or both of them gets the missing ones, made
// from the offsets alone, at its end.
std::vector<std::string> ConvertPass(const std::vector<std::string>& lines,
                                     const SidecarRecord& record);

}  // namespace gv
