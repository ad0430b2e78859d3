#pragma once
// Camera definition sections of cameras.cfg and the aircraft files, the sidecar file with the
// user's own pose for each camera, the view table file and the lines of a saved flight.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "simenv/config_sections.h"
#include "simenv/pose_values.h"

namespace gv {

inline constexpr char kViewTableFileName[] = "Sichten_org.tmp";

// Whether the upper-cased line contains `upper_key`, anywhere.
bool HasKey(const std::string& line, const std::string& upper_key);
// A key line's value: the text after the first "=", trimmed.
std::string KeyValue(const std::string& line);

// An InitialXyz or InitialPbh value: split at its first two commas, each part read as a
// number; a part that is missing reads as 0.
std::array<double, 3> ReadThreeNumbers(std::string_view value);
// A bank or heading as the files hold it, counted from -180: 180 and above lose 360.
double WithinHalfTurn(double degrees);

// Whether a camera title can be stored as the first field of a sidecar or view table record:
// a ";" would end the field early and a line end would split the record.
bool FitsInRecord(const std::string& title);

// The sidecar of a configuration file: its path without the last three characters, and "gv"
// (aircraft.cfg -> aircraft.gv, sim.cfg -> sim.gv).
std::string SidecarPath(const std::string& config_path);

// One line of a sidecar file: a camera's title, its pose and its move rate. The pose is read in
// 64 bits, as the conversion adds it to the camera's definition; the controller holds it in 32
// (PoseAs<float>), and it is written as 32-bit values.
struct SidecarRecord {
  std::string title;  // as written, blanks and all; SidecarTitle tells whose record it is
  PoseValues<double> pose;
  double move_rate = 0.1;

  std::string Format() const;  // pose rounded to six places, 32-bit number text
  static SidecarRecord Parse(const std::string& line);
  static std::string Default(const std::string& title, bool cockpit);
};

// One line of the view table: a camera's title, its initial pose from its definition, whether
// it may be moved (2) or not (0), where it is defined (1 cameras.cfg, 2 the aircraft's file) and
// whether it is a cockpit camera.
struct ViewRecord {
  std::string title;
  PoseValues<double> initial_pose;
  int adjust_mode = 0;
  int definition_source = 1;
  int cockpit_flag = 0;

  std::string Format() const;  // pose rounded to six places, 64-bit number text
  static ViewRecord Parse(const std::string& line);
};

// What the controller reads of a saved flight: the current camera's identifier and each
// camera's zoom, as text.
struct SavedFlight {
  std::string current_camera;
  std::vector<std::pair<std::string, std::string>> zooms;  // identifier, zoom text
};
SavedFlight ReadSavedFlight(const std::vector<std::string>& lines);

}  // namespace gv
