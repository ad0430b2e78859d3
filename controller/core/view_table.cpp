#include "view_table.h"

#include <array>
#include <string_view>
#include <vector>

#include "simenv/camera_files.h"
#include "simenv/catalogue.h"
#include "simenv/file_checks.h"
#include "simenv/number_text.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

// A file's lines, trimmed, handed out one at a time as the scan asks for them.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

  // False at the end of the file, with `line` unchanged.
  bool Next(std::string& line) {
    if (next_ == lines_.size()) return false;
    line = Trim(lines_[next_++]);
    return true;
  }
  // Whether another line follows the one read last.
  bool GoesOn() const { return next_ < lines_.size(); }
  // Reads on to the next line that begins a section; false when the file ends first.
  bool NextSection(std::string& line) {
    while (Next(line)) {
      if (IsSectionHeader(line)) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// What one build collects.
struct Build {
  Build(const std::string& current_camera_id, std::string& matched, ViewTableState& s)
      : camera_id(UpperCase(current_camera_id)), matched_title(matched), state(s) {}

  std::string camera_id;  // upper-cased
  std::string& matched_title;
  ViewTableState& state;
  std::string view_table;
  bool creating_sidecar = false;
  std::string sidecar;
};

enum class CameraEnd { Handled, Skipped };

// The lines of one camera after its Title line, which `line` holds on entry; on return `line`
// holds the line that ended the camera. A Title line at the end of the file completes its
// camera with the values it has.
CameraEnd ScanCamera(LineReader& reader, std::string& line, Build& build) {
  ViewTableState& s = build.state;
  const std::string title = CameraTitleOfLine(line);
  s.camera_titles += title;
  s.adjust_mode = 0;
  int adjust_points = 0;
  bool pitch_bank_line_seen = false;

  while (reader.Next(line)) {
    std::string value;
    std::string_view tested = line;
    const auto has = [&tested](std::string_view word) { return ContainsUpper(tested, word); };

    if (has("GUID") && has(build.camera_id)) build.matched_title = title;
    if (has("ORIGIN") && has("VIRTUAL") && has("COCKPIT")) s.cockpit_flag = 1;
    if (has("TRACK") && has("FLATCHASE")) return CameraEnd::Skipped;
    if (has("ORIGIN") && has("COCKPIT") && !has("VIRTUAL")) return CameraEnd::Skipped;
    if (has("CATEGORY") &&
        (has("TOWER") || has("RUNWAY") || has("AIRTRAFFIC") || has("MULTIPLAYER"))) {
      return CameraEnd::Skipped;
    }
    if (has("XYZADJUST")) {
      if (has("TRUE") || has("YES")) {
        ++adjust_points;
      } else if (has("FALSE") || has("NO")) {
        return CameraEnd::Skipped;
      }
    }
    if (has("ALLOWPBHADJUST")) {
      if (has("TRUE") || has("YES")) ++adjust_points;
      pitch_bank_line_seen = true;
    }
    if (has("INITIALXYZ")) {
      value = AfterEquals(tested);
      const auto [x, y, z] = ReadThreeNumbers(value);
      s.initial_pose.x = x;
      s.initial_pose.y = y;
      s.initial_pose.z = z;
      // The rest of this line's tests see the value alone.
      tested = value;
    }
    if (has("INITIALPBH")) {
      const auto [pitch, bank, heading] = ReadThreeNumbers(AfterEquals(tested));
      s.initial_pose.pitch = pitch;
      s.initial_pose.bank = WithinHalfTurn(bank);
      s.initial_pose.heading = WithinHalfTurn(heading);
    }
    if (Contains(tested, "[") || !reader.GoesOn()) break;
  }

  // A camera without an AllowPbhAdjust line may have its angles adjusted.
  if (!pitch_bank_line_seen) ++adjust_points;
  s.adjust_mode = adjust_points == 2 ? 2 : 0;
  InitialPose& p = s.initial_pose;
  for (double* v : {&p.x, &p.y, &p.z, &p.pitch, &p.bank, &p.heading}) *v = RoundToSixPlaces(*v);

  // A title that cannot be stored in a record leaves its camera to the simulator alone.
  if (FitsInRecord(title)) {
    const ViewRecord record{title, p, s.adjust_mode, s.definition_source, s.cockpit_flag};
    build.view_table += record.Format() + "\r\n";
    if (build.creating_sidecar) {
      build.sidecar += SidecarRecord::Default(title, s.cockpit_flag == 1) + "\r\n";
    }
  }
  return CameraEnd::Handled;
}

// The camera sections of one file's text, in file order.
void ScanCameras(std::string_view bytes, int definition_source, Build& build) {
  LineReader reader(bytes);
  std::string line;
  do {
    if (!reader.Next(line)) return;
  } while (!IsCameraHeader(line));

  for (;;) {
    // Lines of a section before its Title line are never looked at. A camera header on the last
    // line has no camera under it: the scan ends there.
    bool titled = false;
    for (;;) {
      if (!reader.Next(line)) return;
      if (HasKey(line, "TITLE")) {
        titled = true;
        break;
      }
      if (IsSectionHeader(line) || !reader.GoesOn()) break;
    }

    if (titled) {
      build.state.definition_source = definition_source;
      if (ScanCamera(reader, line, build) == CameraEnd::Skipped) {
        // Whatever section follows a skipped camera decides: another camera goes on, any other
        // section ends this file's scan.
        if (!reader.NextSection(line) || !IsCameraHeader(line)) return;
        continue;
      }
    }

    while (!IsCameraHeader(line)) {
      if (!IsSectionHeader(line) || !reader.NextSection(line)) return;
    }
  }
}

// False when the file cannot be read: it has no cameras then.
bool ScanFile(FileSystem& files, const std::string& path, int definition_source, Build& build) {
  build.state.cockpit_flag = 0;
  FileText text;
  if (ReadFileText(files, path, text) != FsError::Ok) return false;
  ScanCameras(text.text(), definition_source, build);
  return true;
}

}  // namespace

FsError BuildViewTable(FileSystem& files, const SimPaths& paths, const ViewTableInputs& inputs,
                    std::string& matched_title, ViewTableState& state) {
  state.camera_titles.clear();
  state.initial_pose = {};

  // An aircraft missing from the catalogue (added after the start, or not catalogued by the
  // scan) has no files the controller knows: the last aircraft's are not its own.
  const auto config = FindAircraftConfig(files, paths.working_folder, inputs.aircraft_title);
  if (config && !config->empty()) {
    state.aircraft_file = *config;
    state.sidecar_file = SidecarPath(*config);
    RemoveLeftScratchFiles(files, config->substr(0, config->rfind('\\') + 1));
    MakeBackupOnce(files, state.aircraft_file);
  } else {
    state.aircraft_file.clear();
    state.sidecar_file.clear();
  }

  Build build(inputs.current_camera_id, matched_title, state);
  // With no aircraft file known there is nothing to handle: the table stays empty.
  if (!state.aircraft_file.empty()) {
    // A sidecar is there when its length can be read, hidden or not: it holds the stored poses.
    build.creating_sidecar = !FileLengthReadable(files, state.sidecar_file);
    const bool cameras_read = ScanFile(files, paths.cameras_cfg_path, 1, build);
    const bool aircraft_read = ScanFile(files, state.aircraft_file, 2, build);
    // Records are only ever replaced, never added: a sidecar made while a file could not be
    // read would leave that file's cameras without one for good. The next build makes it.
    build.creating_sidecar = build.creating_sidecar && cameras_read && aircraft_read;
  }

  // The file is for those who look; the tracker works on the records kept in `state`.
  const FsError written =
      WriteFileSafely(files, paths.working_folder + kViewTableFileName, build.view_table);
  state.records = std::move(build.view_table);
  if (build.creating_sidecar) CreateFileSafely(files, state.sidecar_file, build.sidecar);
  return written;
}

}  // namespace gv
