#include "conversion.h"

#include "simenv/camera_files.h"
#include "camera_sections.h"
#include "editor.h"
#include "simenv/number_text.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

// What the lines of a matching part count: an InitialXyz line 1, an InitialPbh line 10.
constexpr int kXyzCount = 1;
constexpr int kPbhCount = 10;

// The three numbers of a key line's value (the whole line when it has no "="), cut at its
// first and second comma; a part that is missing reads as 0.
std::array<double, 3> ReadLineNumbers(std::string_view line) {
  const auto eq = line.find('=');
  return ReadThreeNumbers(eq == std::string_view::npos ? line : line.substr(eq + 1));
}

std::string XyzLine(double x, double y, double z) {
  return "InitialXYZ=" + ConversionNumber(x) + "," + ConversionNumber(y) + "," +
         ConversionNumber(z);
}

std::string PbhLine(double p, double b, double h) {
  return "Initialpbh=" + ConversionNumber(p) + "," + ConversionNumber(b) + "," +
         ConversionNumber(h);
}

}  // namespace

std::string ConversionNumber(double value) { return FormatDouble(RoundToSixPlaces(value)); }

std::vector<std::string> ConvertPass(const std::vector<std::string>& lines,
                                     const SidecarRecord& record) {
  const PoseValues<double>& d = record.pose;
  const std::string title = CameraTitle(record.title);
  std::vector<std::string> out;
  out.reserve(lines.size() + 3);
  bool in_camera_section = false;
  bool matching = false;
  int count = 0;

  // The lines a matching part lacks, made from the offsets alone, at its end.
  auto end_matching_part = [&] {
    if (!matching) return;
    matching = false;
    if (count == 0 || count == kXyzCount) {
      out.push_back(PbhLine(d.pitch, CorrectOnceBy360(d.bank), CorrectOnceBy360(d.heading)));
    }
    if (count == 0 || count == kPbhCount) out.push_back(XyzLine(d.x, d.y, d.z));
    if (count == 0 || count == kXyzCount || count == kPbhCount) out.push_back(" ");
  };

  for (const std::string& line : lines) {
    if (IsSectionHeader(line)) {
      end_matching_part();
      in_camera_section = IsCameraHeader(line);
      out.push_back(line);
    } else if (matching && HasKey(line, "INITIALXYZ")) {
      const auto xyz = ReadLineNumbers(line);
      out.push_back(XyzLine(xyz[0] + d.x, xyz[1] + d.y, xyz[2] + d.z));
      count += kXyzCount;
    } else if (matching && HasKey(line, "INITIALPBH")) {
      const auto pbh = ReadLineNumbers(line);
      out.push_back(PbhLine(pbh[0] + d.pitch, CorrectOnceBy360(WithinHalfTurn(pbh[1]) + d.bank),
                            CorrectOnceBy360(WithinHalfTurn(pbh[2]) + d.heading)));
      count += kPbhCount;
    } else {
      out.push_back(line);
      if (in_camera_section && !matching && IsCameraTitleLine(line) &&
          CameraTitleOfLine(line) == title) {
        matching = true;
        count = 0;
      }
    }
  }
  end_matching_part();
  return out;
}

void Editor::ConvertSidecar() {
  if (!s_.aircrafts.HasSelection()) return;
  if (!p_.dialogs.AskOkCancel("Question", "Start converting ?")) return;
  s_.window_enabled = false;
  p_.form.EnableWindow(false);
  const int aircraft = s_.aircrafts.selected;
  // Without its sidecar file the aircraft is no longer the editor's to list.
  if (ConvertSelectedAircraft()) RemoveItem(EditorControl::aircrafts, aircraft);
  ClearItems(EditorControl::cameras);
  for (const EditorControl button : {EditorControl::convert, EditorControl::new_vc,
                                     EditorControl::new_aircraftcam, EditorControl::rename,
                                     EditorControl::del_cam}) {
    Enable(button, false);
  }
  // Also after a failure: the window must take input again.
  s_.window_enabled = true;
  p_.form.EnableWindow(true);
  if (!s_.enabled[static_cast<int>(s_.focus)]) SetFocus(EditorControl::quit);
}

bool Editor::ConvertSelectedAircraft() {
  TextFile config;
  TextFile sidecar;
  if (!FindAircraftFiles(s_.aircrafts.selected) || !ReadTextFile(s_.config_path, config) ||
      !ReadTextFile(s_.sidecar_path, sidecar)) {
    return false;
  }
  // One record per camera the list shows, the one the controller loads.
  const std::vector<EditorCamera> cameras = EditorCameras(config.lines, sidecar.lines);
  std::set<std::string> converted;
  std::string failure;
  for (const EditorCamera& camera : cameras) {
    const SidecarRecord record = SidecarRecord::Parse(sidecar.lines[camera.record]);
    const FsError error = RewriteLines(files_, config.path, [&](std::vector<std::string>& lines) {
      lines = ConvertPass(lines, record);
    });
    if (error != FsError::Ok) {
      failure = FileFailure(config.path, "could not be rewritten", error);
      break;
    }
    converted.insert(camera.title);
    ClearItems(EditorControl::cameras);
  }
  // The records folded into the configuration file leave the sidecar file: their offsets must
  // not be added again by the next conversion. Every other record stays, the eye points of the
  // cameras that cameras.cfg defines above all; the file goes only when no record is left.
  std::vector<std::string> kept;
  std::size_t kept_records = 0;
  for (const std::string& line : sidecar.lines) {
    if (TrimView(line).empty()) continue;
    if (IsSidecarRecordLine(line)) {
      if (converted.count(SidecarTitle(line))) continue;
      ++kept_records;
    }
    kept.push_back(line);
  }
  // The sidecar file is the second file of the change: when it cannot follow, the
  // configuration file is put back.
  const bool deleting = failure.empty() && kept_records == 0;
  FsError error = FsError::Ok;
  if (deleting) {
    error = files_.DeleteFile(sidecar.path);
    if (error == FsError::NotFound) error = FsError::Ok;
  } else if (kept != sidecar.lines) {
    error = WriteFileSafely(files_, sidecar.path, sidecar.text.Encode(files_, kept));
  }
  if (error == FsError::Ok && deleting) return true;
  if (error != FsError::Ok) {
    const char* what = deleting ? "could not be deleted" : "could not be written";
    std::string text = FileFailure(sidecar.path, what, error);
    if (!converted.empty()) {
      const std::size_t n = converted.size();
      PutBackFirst(config,
                   config.path + " and " + sidecar.path + " both hold the offsets of " +
                       std::to_string(n) + (n == 1 ? " camera" : " cameras") +
                       ": converting again would add them twice",
                   text);
    }
    failure += (failure.empty() ? "" : "\r") + text;
  }
  if (!failure.empty()) {
    ShowError(failure);
    return false;
  }
  const std::string config_name = config.path.substr(config.path.rfind('\\') + 1);
  const bool one = kept_records == 1;
  p_.dialogs.ShowMessage(
      "Information",
      std::to_string(kept_records) + (one ? " eye point was" : " eye points were") +
          " kept in " + sidecar.path + (one ? ": its camera is" : ": their cameras are") +
          " not defined in " + config_name + " but in the simulator's cameras.cfg, so " +
          (one ? "it" : "they") + " cannot be written into " + config_name +
          ". The camera controller goes on using " + (one ? "it." : "them."),
      MessageIcon::Information);
  return false;
}

}  // namespace gv
