/*
 * Turns camera records into semicolon-separated lines and back, and picks the current camera and
 * the zooms out of a saved flight's lines. Format and Parse walk the pose through the same
 * PoseFields list, so the written and the read order cannot drift apart. Titles are written
 * without escaping, so FitsInRecord must hold for a title before it goes into a record.
 */
#include "simenv/camera_files.h"

#include <algorithm>
#include <limits>

#include "simenv/number_text.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const auto semicolon = line.find(';', start);
    // At the last field the length comes out huge and substr stops at the end of the line. "a;;b"
    // gives "a", "" and "b"; an empty line gives one empty field, so the parsers can count on
    // fields[0].
    fields.push_back(line.substr(start, semicolon - start));
    if (semicolon == std::string::npos) return fields;
    start = semicolon + 1;
  }
}

double NumberField(const std::vector<std::string>& fields, std::size_t index) {
  // A short line is no error: its missing fields read as 0.
  return index < fields.size() ? ReadNumber(fields[index]) : 0;
}

// A field's number in a narrower type, the nearest value it can hold: casting one that is out
// of its range is undefined.
template <typename T>
T NarrowField(const std::vector<std::string>& fields, std::size_t index) {
  // For int the range is -2147483647 to 2147483647, so 3000000000 becomes 2147483647.
  const double limit = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(std::clamp(NumberField(fields, index), -limit, limit));
}

// The six values of a pose in the order of the records' fields 2 to 7.
template <typename Number>
std::array<Number*, 6> PoseFields(PoseValues<Number>& pose) {
  // The pointers lead into the given pose, so writing through them fills it; they must not outlive
  // it.
  return {&pose.x, &pose.y, &pose.z, &pose.pitch, &pose.bank, &pose.heading};
}

}  // namespace

bool HasKey(const std::string& line, const std::string& upper_key) {
  return ContainsUpper(line, upper_key);
}

std::string KeyValue(const std::string& line) { return Trim(AfterEquals(line)); }

std::array<double, 3> ReadThreeNumbers(std::string_view value) {
  std::array<double, 3> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // The third number takes all the remaining text, further commas included. With fewer than
    // three, as in "1,2", the rest stay 0.
    const auto comma = i + 1 < numbers.size() ? value.find(',') : std::string_view::npos;
    numbers[i] = ReadNumber(value.substr(0, comma));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return numbers;
}

// Takes off one turn at most: 270 becomes -90 and 180 becomes -180, while 179 and negative angles
// stay as they are.
double WithinHalfTurn(double degrees) { return degrees >= 180 ? degrees - 360 : degrees; }

bool FitsInRecord(const std::string& title) {
  // A semicolon would shift the fields after the title, and a line break would split the record in
  // two.
  return title.find_first_of(";\r\n") == std::string::npos;
}

std::string SidecarPath(const std::string& config_path) {
  // Swaps the last three characters, whatever they are: "aircraft.cfg" gives "aircraft.gv". A path
  // shorter than three gives just "gv".
  return config_path.substr(0, config_path.size() < 3 ? 0 : config_path.size() - 3) + "gv";
}

std::string SidecarRecord::Format() const {
  std::string line = title;
  // The pose is narrowed to float before rounding, in a copy, so the record itself keeps its full
  // precision.
  PoseValues<float> written = PoseAs<float>(pose);
  for (float* value : PoseFields(written)) {
    line += ';';
    line += FormatSingle(static_cast<float>(RoundToSixPlaces(*value)));
  }
  return line + ';' + FormatDouble(move_rate);
}

SidecarRecord SidecarRecord::Parse(const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  SidecarRecord record;
  record.title = fields[0];
  std::size_t field = 1;
  for (double* value : PoseFields(record.pose)) *value = NumberField(fields, field++);
  // After the six pose values `field` is 7, the eighth and last field.
  record.move_rate = NumberField(fields, field);
  return record;
}

std::string SidecarRecord::Default(const std::string& title, bool cockpit) {
  // A zero pose with a move rate of 0.1 in the cockpit and 1.0 elsewhere, in the layout that Parse
  // reads.
  return title + (cockpit ? ";0;0;0;0;0;0;0.1" : ";0;0;0;0;0;0;1.0");
}

std::string ViewRecord::Format() const {
  std::string line = title;
  // Unlike the sidecar's, this pose stays in double throughout.
  PoseValues<double> written = initial_pose;
  for (double* value : PoseFields(written)) {
    line += ';';
    line += FormatDouble(RoundToSixPlaces(*value));
  }
  return line + ';' + std::to_string(adjust_mode) + ';' + std::to_string(definition_source) +
         ';' + std::to_string(cockpit_flag);
}

ViewRecord ViewRecord::Parse(const std::string& line) {
  const std::vector<std::string> fields = SplitFields(line);
  ViewRecord record;
  record.title = fields[0];
  std::size_t field = 1;
  for (double* value : PoseFields(record.initial_pose)) *value = NumberField(fields, field++);
  // Indexes 7, 8 and 9 follow the pose, in the order Format writes them.
  record.adjust_mode = NarrowField<int>(fields, field++);
  record.definition_source = NarrowField<int>(fields, field++);
  record.cockpit_flag = NarrowField<int>(fields, field);
  return record;
}

SavedFlight ReadSavedFlight(const std::vector<std::string>& lines) {
  SavedFlight flight;
  bool current_found = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!current_found && Contains(line, "CurrentCamera")) {
      // Only the first such line counts, even when it has no brace and leaves current_camera as it
      // was.
      current_found = true;
      const auto brace = line.find('{');
      if (brace != std::string::npos) flight.current_camera = TrimRight(line.substr(brace));
    }
    // The two lines after the header are taken by position, without a look at their keys. In a
    // file of ten lines, index 7 is the last header with both; a later one is skipped.
    if (ContainsUpper(line, "[CAMERA") && i + 2 < lines.size()) {
      flight.zooms.emplace_back(KeyValue(lines[i + 1]), KeyValue(lines[i + 2]));
    }
  }
  return flight;
}

}  // namespace gv
