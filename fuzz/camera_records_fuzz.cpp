// The record lines of the sidecar and view table files, the key lines of camera definitions
// and the lines of a saved flight, read from any text.
//
// Input: text, split into lines; each line is read as a sidecar record, a view record and a key
// line, and all of them as a saved flight.
#include <string>
#include <vector>

#include "simenv/camera_files.h"
#include "fuzz_check.h"
#include "simenv/text_lines.h"

namespace {

// A record read from any line and written is written the same when read again: writing settles
// after one pass, and the title comes back unchanged.
template <typename Record>
void CheckRecord(const std::string& line) {
  const Record first = Record::Parse(line);
  GV_FUZZ_CHECK(first.title.find(';') == std::string::npos);
  const std::string written = first.Format();
  const Record second = Record::Parse(written);
  GV_FUZZ_CHECK(second.title == first.title);
  GV_FUZZ_CHECK(second.Format() == written);
}

void CheckKeyLine(const std::string& line) {
  const std::string value = gv::KeyValue(line);
  GV_FUZZ_CHECK(value.empty() || (value.front() != ' ' && value.back() != ' '));
  GV_FUZZ_CHECK(line.find(value) != std::string::npos);
  const bool camera = gv::IsCameraHeader(line);
  GV_FUZZ_CHECK(!camera || gv::IsSectionHeader(line));
  GV_FUZZ_CHECK(camera == gv::IsCameraHeader(gv::UpperCase(line)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = gv::SplitLines(gv::AsText(data, size));
  std::size_t camera_lines = 0;
  for (const std::string& line : lines) {
    CheckRecord<gv::SidecarRecord>(line);
    CheckRecord<gv::ViewRecord>(line);
    CheckKeyLine(line);
    if (gv::ContainsUpper(line, "[CAMERA")) ++camera_lines;
  }

  const gv::SavedFlight flight = gv::ReadSavedFlight(lines);
  GV_FUZZ_CHECK(flight.zooms.size() <= camera_lines);
  GV_FUZZ_CHECK(flight.current_camera.empty() || flight.current_camera.front() == '{');
  return 0;
}
