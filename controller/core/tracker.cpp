// The tracker: every 100 ms it asks the simulator for the user's aircraft, notices a new
// aircraft and a new active view, saves the pose of the camera it leaves into the sidecar file
// and loads the pose of the camera it enters.
#include <algorithm>
#include <string>

#include "simenv/camera_files.h"
#include "controller.h"
#include "simenv/file_checks.h"
#include "simenv/number_text.h"
#include "simenv/safe_rewrite.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

// How often a wait for the simulator looks at the link or the snapshot file: the wait sleeps in
// between unless a window message comes, so it costs no processor time.
constexpr int kPollMs = 15;
// The simulator answers a data request on one of its next frames, at the frame rates it
// usually runs at 30 ms or more after it was made: the first look at the link comes then,
// which for a steady simulator makes it the only one.
constexpr int kFirstLookMs = 30;
// A data request unanswered this long is a timeout; the tick then waits and ends.
constexpr int kDataTimeoutMs = 1000;
constexpr int kAfterTimeoutMs = 500;
// A snapshot not written this long is asked for again, at most kSnapshotRequests times a tick.
constexpr int kSnapshotWaitMs = 2000;
constexpr int kSnapshotRequests = 3;
constexpr int kSnapshotReadDelayMs = 200;
// Snapshots whose late answers are looked for: an answer later than this many snapshots after
// its own (a minute and more) stays under its own name, which nothing of this run reads again.
constexpr std::size_t kUnansweredSnapshotsKept = 10;
constexpr char kSnapshotTitle[] = "Kamera ermitteln";
constexpr char kSnapshotDescription[] = "Temporaere Datei";

constexpr std::size_t kLongestWindowText = 256;

// A sidecar record's first field, up to its first ";".
std::string_view FirstField(std::string_view line) { return line.substr(0, line.find(';')); }

}  // namespace

bool Controller::Wait(int ms) {
  const std::int64_t until = p_.loop.NowMs() + ms;
  while (!Ended() && p_.loop.NowMs() < until) {
    p_.loop.LetMessagesThrough(static_cast<int>(until - p_.loop.NowMs()));
  }
  return !Ended();
}

void Controller::StartTracker() {
  p_.loop.StartTimer(kTimerAircraft, kAircraftIntervalMs, [this] { TrackAircraft(); });
}

void Controller::TrackAircraft() {
  p_.loop.StopTimer(kTimerAircraft);
  if (!s_.ControllerBusy) {
    s_.ControllerBusy = true;
    TrackOnce();
    if (Ended()) return;
    s_.ControllerBusy = false;
  }
  StartTracker();
}

void Controller::TrackOnce() {
  if (ReadAircraftData()) {
    Wait(kAfterTimeoutMs);
    return;
  }
  if (Ended()) return;
  const std::string title = s_.aircraft_data.title;
  s_.GroundLimit = s_.aircraft_data.ground_altitude - s_.aircraft_data.altitude;
  if (s_.FirstTrackerPass) {
    s_.AircraftTitle = title;
    BuildViewTable(p_.files, s_.paths, {s_.AircraftTitle, s_.CurrentCameraId}, s_.ActiveViewTitle,
                   s_.view_table);
    s_.AircraftTitle.clear();
    s_.CameraTitle.clear();
    s_.FirstTrackerPass = false;
  }

  if (title != s_.AircraftTitle) {
    LeaveAircraft();
    // The simulator can only tell the current camera through a saved flight. Without one this
    // time the aircraft stays unknown, and a later tick tries again.
    const auto snapshot = TakeFlightSnapshot();
    if (!snapshot || !Wait(kSnapshotReadDelayMs)) return;
    ReadSnapshot(*snapshot);
    DeleteSnapshot(*snapshot);
    s_.AircraftTitle = title;
    BuildViewTable(p_.files, s_.paths, {s_.AircraftTitle, s_.CurrentCameraId}, s_.ActiveViewTitle,
                   s_.view_table);
    s_.PoseOwner = s_.ActiveViewTitle;
    s_.ActiveViewTitle = FindActiveViewTitle();
    s_.LastViewTitle = s_.ActiveViewTitle;
    LoadCameraPose(s_.PoseOwner);
    s_.MouseLookOn = true;
    s_.CameraTitle = s_.LastViewTitle;
  }

  s_.ActiveViewTitle = FindActiveViewTitle();
  const std::string view = s_.ActiveViewTitle;
  if (view == s_.LastViewTitle) return;
  const std::string& titles = s_.view_table.camera_titles;
  const bool known = view.empty() ? !titles.empty() : Contains(titles, view);
  if (known) {
    if (view.empty()) {
      // No view window in front: the pose is saved on every tick until one comes back.
      SavePoseToSidecar(s_.PoseOwner);
      return;
    }
    if (view != s_.CameraTitle) {
      s_.LastViewTitle = kLeftViewMarker;
      SavePoseToSidecar(s_.PoseOwner);
      LoadCameraPose(view);
    }
    s_.CameraTitle = view;
    s_.PoseOwner = view;
  } else if (s_.LastViewTitle != kLeftViewMarker) {
    SavePoseToSidecar(s_.PoseOwner);
    s_.LastViewTitle = kLeftViewMarker;
  }
}

void Controller::LeaveAircraft() {
  // The camera the pilot leaves keeps its pose, in its own aircraft's sidecar.
  if (!s_.PoseOwner.empty()) SavePoseToSidecar(s_.PoseOwner);
  // Until the new aircraft is loaded no camera is known: nothing moves, nothing is saved, and
  // the next tick takes the change again, whichever aircraft is flown by then.
  s_.AircraftTitle.clear();
  s_.CameraTitle.clear();
  s_.PoseOwner.clear();
  s_.AdjustMode = 0;
  s_.view_table.aircraft_file.clear();
  s_.view_table.sidecar_file.clear();
}

bool Controller::ReadAircraftData() {
  SimulatorLink::Handle handle = 0;
  // Without a connection the previous data stand, as if they had just come.
  if (p_.link.Open(handle, kDataClient) != 0) return false;
  RequestAircraftData(p_.link, handle);
  const std::int64_t deadline = p_.loop.NowMs() + kDataTimeoutMs;
  bool taken = false;
  // Each round sleeps until a window message comes or the look is due, and then takes what the
  // link holds.
  for (int wait_ms = kFirstLookMs; !taken; wait_ms = kPollMs) {
    p_.loop.LetMessagesThrough(wait_ms);
    if (Ended()) break;
    const std::uint8_t* message = nullptr;
    std::uint32_t size = 0;
    while (!taken && p_.link.GetNextDispatch(handle, message, size) == 0) {
      taken = ReadAircraftDataMessage(message, size, s_.aircraft_data);
    }
    if (p_.loop.NowMs() >= deadline) break;
  }
  if (taken) {
    const std::uint8_t* message = nullptr;
    std::uint32_t size = 0;
    p_.link.GetNextDispatch(handle, message, size);
  }
  p_.link.Close(handle);
  return !taken;
}

std::optional<std::string> Controller::TakeFlightSnapshot() {
  // Answers that came after their snapshot was over go now.
  for (const std::string& late : s_.UnansweredSnapshots) DeleteSnapshot(late);
  // A file of its own: the simulator may answer an earlier request at any time, and that answer
  // must never stand in for this one.
  const std::string path =
      SimulatorFile(kSnapshotStem + std::to_string(++s_.SnapshotsTaken) + ".FLT");
  DeleteSnapshot(path);  // left by an earlier run of the program
  int requests = 0;
  for (; requests < kSnapshotRequests; ++requests) {
    SimulatorLink::Handle handle = 0;
    // Without a connection no snapshot can come (the simulator is closing): waiting for one
    // would only keep the simulator watch out.
    if (p_.link.Open(handle, kSnapshotClient) != 0) break;
    p_.link.FlightSave(handle, path, kSnapshotTitle, kSnapshotDescription, 0);
    p_.link.Close(handle);
    const std::int64_t deadline = p_.loop.NowMs() + kSnapshotWaitMs;
    while (p_.loop.NowMs() < deadline) {
      p_.loop.LetMessagesThrough(kPollMs);
      if (Ended()) return std::nullopt;
      if (FileLengthReadable(p_.files, path)) {
        // The file answers one of the requests; the others may still be answered.
        if (requests > 0) KeepUnanswered(path);
        return path;
      }
    }
  }
  if (requests > 0) KeepUnanswered(path);
  return std::nullopt;
}

void Controller::KeepUnanswered(const std::string& path) {
  std::vector<std::string>& unanswered = s_.UnansweredSnapshots;
  unanswered.push_back(path);
  if (unanswered.size() > kUnansweredSnapshotsKept) unanswered.erase(unanswered.begin());
}

void Controller::DeleteSnapshot(const std::string& path) {
  const std::string base = path.substr(0, path.size() - 4);
  for (const char* extension : {".FLT", ".WX", ".FSSAVE"}) {
    p_.files.DeleteFile(base + extension);  // one that is missing is simply not there
  }
}

void Controller::ReadSnapshot(const std::string& path) {
  std::string bytes;
  if (p_.files.ReadFile(path, bytes) != FsError::Ok) return;
  std::string id;
  bool found = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (!Contains(line, "CurrentCamera")) return true;
    found = true;
    const auto brace = line.find('{');
    if (brace != std::string_view::npos) id = TrimRight(line.substr(brace));
    return false;
  });
  // Without such a line, or without an identifier in it, the previous one stands.
  if (found && !id.empty()) s_.CurrentCameraId = id;
}

std::string Controller::FindActiveViewTitle() {
  std::string result;
  for (std::string text : p_.desktop.ForegroundDescendantTexts()) {
    if (text.empty()) continue;
    if (text.size() > kLongestWindowText) text.resize(kLongestWindowText - 1);
    if (Contains(text, " - ") && Contains(text, " 00")) result = text.substr(0, text.find(" - "));
  }
  return Trim(result);
}

void Controller::LoadCameraPose(const std::string& title) {
  s_.pose = CameraPose{};
  s_.initial_pose = InitialPose{};
  std::string bytes;
  if (!s_.view_table.sidecar_file.empty() &&
      p_.files.ReadFile(s_.view_table.sidecar_file, bytes) == FsError::Ok) {
    ForEachLine(bytes, [&](std::string_view line) {
      if (line.find(';') == std::string_view::npos) return true;  // not a record
      if (TrimView(FirstField(line)) != title) return true;
      const SidecarRecord record = SidecarRecord::Parse(std::string(line));
      const auto& [x, y, z, pitch, bank, heading] = record.pose;
      s_.pose = CameraPose{x, y, z, bank, heading, pitch};
      s_.MoveRate = record.move_rate;
      return true;
    });
  }
  s_.AdjustMode = 0;
  bytes.clear();
  if (p_.files.ReadFile(SimulatorFile(kViewTableFileName), bytes) == FsError::Ok) {
    ForEachLine(bytes, [&](std::string_view line) {
      if (FirstField(line) != title) return true;
      const ViewRecord record = ViewRecord::Parse(std::string(line));
      const auto& [ix, iy, iz, ip, ib, ih] = record.initial_pose;
      s_.initial_pose = InitialPose{ix, iy, iz, ib, ih, ip};
      s_.AdjustMode = static_cast<std::int16_t>(record.adjust_mode);
      s_.DefinitionSource = record.definition_source;
      s_.CockpitFlag = record.cockpit_flag;
      return false;
    });
  }
  if (s_.AdjustMode == 2) {
    const CameraPose& pose = s_.pose;
    SendCameraCommand(p_.link, pose.x, pose.y, pose.z, pose.pitch, pose.bank, pose.heading);
  }
}

void Controller::SavePoseToSidecar(const std::string& title) {
  // No camera named, no record to store into: the records of other cameras stay as they are.
  if (s_.view_table.sidecar_file.empty() || title.empty()) return;
  CameraPose& pose = s_.pose;
  for (float* value : {&pose.x, &pose.y, &pose.z, &pose.pitch, &pose.bank, &pose.heading}) {
    *value = static_cast<float>(RoundToSixPlaces(*value));
  }
  SidecarRecord record;
  record.title = title;
  record.pose = {pose.x, pose.y, pose.z, pose.pitch, pose.bank, pose.heading};
  record.move_rate = s_.MoveRate;
  const std::string line = record.Format();
  // A sidecar file that cannot be rewritten keeps its old records; nothing is reported.
  // Titles are compared as the loading compares them, without blanks around them: a record an
  // earlier camera editor wrote as " Front " is the camera's, loaded and stored alike.
  RewriteEachLine(p_.files, s_.view_table.sidecar_file, [&](std::string_view old) {
    if (old.find(';') == std::string_view::npos || TrimView(FirstField(old)) != title) {
      return KeepLine();
    }
    return ReplaceLine(line);
  });
}

}  // namespace gv
