#include "tracker.h"

#include <algorithm>
#include <string>

#include "simenv/camera_files.h"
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
// A snapshot not written this long is asked for again: for the zoom save at once, at most
// kSnapshotRequests times; for an aircraft's camera after a pause (SnapshotForAircraft).
constexpr int kSnapshotWaitMs = 2000;
constexpr int kSnapshotRequests = 3;
constexpr int kSnapshotReadDelayMs = 200;
// Snapshots whose late answers are looked for: an answer later than this many snapshots after
// its own (a minute and more) stays under its own name, which nothing of this run reads again.
constexpr std::size_t kUnansweredSnapshotsKept = 10;
constexpr char kSnapshotTitle[] = "Kamera ermitteln";
constexpr char kSnapshotDescription[] = "Temporaere Datei";

constexpr std::size_t kLongestWindowText = 256;

}  // namespace

bool Tracker::Tick() {
  if (ReadAircraftData()) {
    v_.DataLate = true;
    Wait(kAfterTimeoutMs);
    return false;
  }
  if (ended_()) return false;
  if (v_.DataLate) {
    v_.DataLate = false;
    SimulatorIsBack("its data answers have come back");
  }
  const std::string title = v_.aircraft_data.title;
  bool loaded_aircraft = false;
  camera_.SetGroundLimit(v_.aircraft_data.ground_altitude - v_.aircraft_data.altitude);
  if (v_.FirstTrackerPass) {
    v_.AircraftTitle = title;
    BuildTable();
    v_.AircraftTitle.clear();
    v_.CameraTitle.clear();
    v_.FirstTrackerPass = false;
  }

  if (title != v_.AircraftTitle) {
    LeaveAircraft();
    // The simulator can only tell the current camera through a saved flight. Without one this
    // time the aircraft stays unknown, and a later tick tries again.
    const auto snapshot = SnapshotForAircraft(title);
    if (!snapshot || !Wait(kSnapshotReadDelayMs)) return false;
    ReadSnapshot(*snapshot);
    DeleteSnapshot(*snapshot);
    v_.AircraftTitle = title;
    BuildTable();
    LogAircraft(title);
    v_.PoseOwner = v_.ActiveViewTitle;
    v_.ActiveViewTitle = FindActiveViewTitle();
    v_.LastViewTitle = v_.ActiveViewTitle;
    LoadCameraPose(v_.PoseOwner);
    v_.CameraTitle = v_.LastViewTitle;
    loaded_aircraft = true;
  }

  v_.ActiveViewTitle = FindActiveViewTitle();
  const std::string view = v_.ActiveViewTitle;
  if (view == v_.LastViewTitle) return loaded_aircraft;
  const std::string& titles = v_.view_table.camera_titles;
  const bool known = view.empty() ? !titles.empty() : Contains(titles, view);
  if (known) {
    if (view.empty()) {
      // No view window in front: the pose is saved on every tick until one comes back.
      SavePoseToSidecar(v_.PoseOwner);
      return loaded_aircraft;
    }
    if (view != v_.CameraTitle) {
      v_.LastViewTitle = kLeftViewMarker;
      SavePoseToSidecar(v_.PoseOwner);
      LoadCameraPose(view);
    }
    v_.CameraTitle = view;
    v_.PoseOwner = view;
  } else if (v_.LastViewTitle != kLeftViewMarker) {
    SavePoseToSidecar(v_.PoseOwner);
    v_.LastViewTitle = kLeftViewMarker;
  }
  return loaded_aircraft;
}

void Tracker::ForgetAircraft() {
  v_.AircraftTitle.clear();
  v_.CameraTitle.clear();
  v_.snapshot_wait = {};
}

void Tracker::BuildTable() {
  const FsError error = BuildViewTable(p_.files, paths_, {v_.AircraftTitle, v_.CurrentCameraId},
                                       v_.ActiveViewTitle, v_.view_table);
  if (error != FsError::Ok) log_.Failure("writing", WorkingFile(kViewTableFileName), error);
}

void Tracker::LogAircraft(const std::string& title) {
  if (title == v_.LoggedAircraft) return;
  v_.LoggedAircraft = title;
  if (v_.view_table.aircraft_file.empty()) {
    log_.Line({"failed: aircraft \"", title, "\" is not in the catalogue",
               " (installed after the start, or its file cannot be read)"});
  } else {
    log_.Line({"aircraft \"", title, "\": ", v_.view_table.aircraft_file});
  }
}

void Tracker::SaveCurrentPose() {
  // Only once an aircraft is loaded is there a sidecar file to store into.
  if (!v_.PoseOwner.empty()) SavePoseToSidecar(v_.PoseOwner);
  // Poses that other aircraft's files have not stored yet are tried once more.
  std::vector<std::string> sidecars;
  for (const TrackerValues::UnstoredPose& pose : v_.UnstoredPoses) {
    if (std::find(sidecars.begin(), sidecars.end(), pose.sidecar) == sidecars.end()) {
      sidecars.push_back(pose.sidecar);
    }
  }
  for (const std::string& sidecar : sidecars) StoreUnstored(sidecar);
}

void Tracker::ReloadOnNextTick() {
  v_.CameraTitle.clear();
  v_.LastViewTitle = kLeftViewMarker;
}

void Tracker::LeaveAircraft() {
  // The camera the pilot leaves keeps its pose, in its own aircraft's sidecar.
  if (!v_.PoseOwner.empty()) SavePoseToSidecar(v_.PoseOwner);
  // Until the new aircraft is loaded no camera is known: nothing moves, nothing is saved, and
  // the next tick takes the change again, whichever aircraft is flown by then.
  v_.AircraftTitle.clear();
  v_.CameraTitle.clear();
  v_.PoseOwner.clear();
  camera_.ForbidMoves();
  v_.view_table.aircraft_file.clear();
  v_.view_table.sidecar_file.clear();
}

bool Tracker::ReadAircraftData() {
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
    if (ended_()) break;
    const std::uint8_t* message = nullptr;
    std::uint32_t size = 0;
    while (!taken && p_.link.GetNextDispatch(handle, message, size) == 0) {
      taken = ReadAircraftDataMessage(message, size, v_.aircraft_data);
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

void Tracker::SimulatorIsBack(const char* sign) {
  TrackerValues::SnapshotWait& wait = v_.snapshot_wait;
  if (wait.path.empty() || wait.requests == 0) return;
  if (p_.loop.NowMs() < wait.next_request_ms) {
    log_.Line({"the simulator is back (", sign, "): flight snapshot ", wait.path,
               " asked for again now"});
  }
  wait.next_request_ms = 0;
  wait.pause_ms = kFirstSnapshotPauseMs;
}

std::string Tracker::TakeSnapshotWaitedFor() {
  TrackerValues::SnapshotWait& wait = v_.snapshot_wait;
  const std::string path = wait.path;
  if (wait.requests > 1) {
    log_.Line({"flight snapshot ", path, " came at request ", std::to_string(wait.requests),
               ": the aircraft's camera is known"});
    // The others of several requests may still be answered.
    KeepUnanswered(path);
  }
  wait = {};
  return path;
}

std::string Tracker::NewSnapshotPath() {
  // Answers that came after their snapshot was over go now.
  DeleteUnanswered();
  // A file of its own: the simulator may answer an earlier request at any time, and that answer
  // must never stand in for this one.
  const std::string path =
      WorkingFile(kSnapshotStem + std::to_string(++v_.SnapshotsTaken) + ".FLT");
  DeleteSnapshot(path);  // left by an earlier run of the program
  return path;
}

Tracker::Answer Tracker::RequestSnapshot(const std::string& path) {
  SimulatorLink::Handle handle = 0;
  // Without a connection no snapshot can come (the simulator is closing): waiting for one
  // would only keep the simulator watch out.
  if (p_.link.Open(handle, kSnapshotClient) != 0) return Answer::NoConnection;
  p_.link.FlightSave(handle, path, kSnapshotTitle, kSnapshotDescription, 0);
  p_.link.Close(handle);
  const std::int64_t deadline = p_.loop.NowMs() + kSnapshotWaitMs;
  while (p_.loop.NowMs() < deadline) {
    p_.loop.LetMessagesThrough(kPollMs);
    if (ended_()) return Answer::NotCome;
    if (FileLengthReadable(p_.files, path)) return Answer::Came;
  }
  return Answer::NotCome;
}

std::optional<std::string> Tracker::TakeFlightSnapshot() {
  const std::string path = NewSnapshotPath();
  int requests = 0;
  for (; requests < kSnapshotRequests; ++requests) {
    const Answer answer = RequestSnapshot(path);
    if (ended_()) return std::nullopt;
    if (answer == Answer::NoConnection) break;
    if (answer == Answer::Came) {
      // The file answers one of the requests; the others may still be answered.
      if (requests > 0) KeepUnanswered(path);
      return path;
    }
  }
  if (requests > 0) KeepUnanswered(path);
  return std::nullopt;
}

std::optional<std::string> Tracker::SnapshotForAircraft(const std::string& title) {
  TrackerValues::SnapshotWait& wait = v_.snapshot_wait;
  if (wait.path.empty() || wait.title != title) {
    // Another aircraft since the last request: its snapshot may still come, and is deleted.
    if (!wait.path.empty() && wait.requests > 0) KeepUnanswered(wait.path);
    wait = {title, NewSnapshotPath(), {}, 0, kFirstSnapshotPauseMs, 0};
  }
  const std::string view = FindActiveViewTitle();
  if (wait.requests > 0 && view != wait.view) {
    // Another view since the last request: after a load, a sign that the simulator shows a
    // flight again. An answer to that request may tell another camera: it is deleted when it
    // has come, and the snapshot asked for anew, now.
    SimulatorIsBack("another view is shown");
    KeepUnanswered(wait.path);
    wait.path = NewSnapshotPath();
    wait.requests = 0;
  } else if (wait.requests > 0 && FileLengthReadable(p_.files, wait.path)) {
    return TakeSnapshotWaitedFor();  // the answer to a request of an earlier tick
  }
  if (p_.loop.NowMs() < wait.next_request_ms) return std::nullopt;  // paused: no wait
  wait.view = view;
  const Answer answer = RequestSnapshot(wait.path);
  if (ended_() || answer == Answer::NoConnection) return std::nullopt;
  ++wait.requests;
  if (answer == Answer::Came) return TakeSnapshotWaitedFor();
  const std::string path = wait.path;
  log_.Line({"failed: flight snapshot ", path, " not written ",
             std::to_string(kSnapshotWaitMs / 1000), " s after request ",
             std::to_string(wait.requests), "; asked again in ",
             std::to_string(wait.pause_ms / 1000), " s"});
  wait.next_request_ms = p_.loop.NowMs() + wait.pause_ms;
  wait.pause_ms = std::min(wait.pause_ms * 2, kLongestSnapshotPauseMs);
  return std::nullopt;
}

void Tracker::KeepUnanswered(const std::string& path) {
  std::vector<std::string>& unanswered = v_.UnansweredSnapshots;
  unanswered.push_back(path);
  if (unanswered.size() > kUnansweredSnapshotsKept) unanswered.erase(unanswered.begin());
}

void Tracker::DeleteUnanswered() {
  for (const std::string& late : v_.UnansweredSnapshots) DeleteSnapshot(late);
}

void Tracker::DeleteLateSnapshots() {
  DeleteUnanswered();
  if (v_.snapshot_wait.requests > 0) DeleteSnapshot(v_.snapshot_wait.path);
}

void Tracker::DeleteSnapshot(const std::string& path) {
  const std::string base = path.substr(0, path.size() - 4);
  for (const char* extension : {".FLT", ".WX", ".FSSAVE"}) {
    p_.files.DeleteFile(base + extension);  // one that is missing is simply not there
  }
}

void Tracker::ReadSnapshot(const std::string& path) {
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
  if (found && !id.empty()) v_.CurrentCameraId = id;
}

std::string Tracker::FindActiveViewTitle() {
  std::string result;
  Desktop::ForegroundLook look = p_.desktop.LookAtForeground();
  front_look_ = look.process_id;
  for (std::string& text : look.texts) {
    if (text.empty()) continue;
    if (text.size() > kLongestWindowText) text.resize(kLongestWindowText - 1);
    if (auto title = ViewTitleOfWindowText(text)) result = std::move(*title);
  }
  return result;
}

void Tracker::LoadCameraPose(const std::string& title) {
  camera_.Clear();
  v_.UnreadTitle.clear();
  std::string bytes;
  if (const auto* unstored = UnstoredPoseOf(title)) {
    // The pose the pilot left is the camera's, whatever the file still holds.
    camera_.LoadPose(SidecarRecord::Parse(unstored->record));
  } else if (!v_.view_table.sidecar_file.empty()) {
    if (p_.files.ReadFile(v_.view_table.sidecar_file, bytes) == FsError::Ok) {
      ForEachLine(bytes, [&](std::string_view line) {
        if (!IsSidecarRecordLine(line) || SidecarTitle(line) != title) return true;
        camera_.LoadPose(SidecarRecord::Parse(std::string(line)));
        return true;
      });
    } else {
      v_.UnreadTitle = title;
      v_.UnreadRecord = camera_.RoundedRecord(title).Format();
    }
  }
  camera_.ForbidMoves();
  ForEachLine(v_.view_table.records, [&](std::string_view line) {
    if (SidecarTitle(line) != title) return true;
    camera_.LoadDefinition(ViewRecord::Parse(std::string(line)));
    return false;
  });
  if (camera_.Movable()) camera_.Send();
}

TrackerValues::UnstoredPose* Tracker::UnstoredPoseOf(const std::string& title) {
  for (TrackerValues::UnstoredPose& pose : v_.UnstoredPoses) {
    if (pose.sidecar == v_.view_table.sidecar_file && pose.title == title) return &pose;
  }
  return nullptr;
}

void Tracker::SavePoseToSidecar(const std::string& title) {
  // No camera named, no record to store into: the records of other cameras stay as they are.
  if (v_.view_table.sidecar_file.empty() || title.empty()) return;
  // The pose is the camera's until the file holds it; a later one of the same camera replaces
  // it.
  std::string record = camera_.RoundedRecord(title).Format();
  // A camera whose record could not be read and which the pilot has not moved knows nothing
  // the file does not.
  const bool unread_unmoved = title == v_.UnreadTitle && record == v_.UnreadRecord;
  if (TrackerValues::UnstoredPose* unstored = UnstoredPoseOf(title)) {
    unstored->record = std::move(record);
  } else if (!unread_unmoved) {
    v_.UnstoredPoses.push_back(
        {v_.view_table.sidecar_file, title, std::move(record), InViewTable(title)});
  }
  StoreUnstored(v_.view_table.sidecar_file);
}

void Tracker::StoreUnstored(const std::string& sidecar) {
  std::vector<TrackerValues::UnstoredPose>& unstored = v_.UnstoredPoses;
  const auto of_sidecar = [&](const auto& pose) { return pose.sidecar == sidecar; };
  if (std::none_of(unstored.begin(), unstored.end(), of_sidecar)) return;
  // Titles are compared by the one camera title rule, as the loading compares them: a record an
  // earlier camera editor wrote as " Front " is the camera's, loaded and stored alike.
  const FsError error = RewriteLines(p_.files, sidecar, [&](std::vector<std::string>& lines) {
    for (const TrackerValues::UnstoredPose& pose : unstored) {
      if (pose.sidecar != sidecar) continue;
      bool stored = false;
      for (std::string& old : lines) {
        if (!IsSidecarRecordLine(old) || SidecarTitle(old) != pose.title) continue;
        old = pose.record;
        stored = true;
      }
      // A camera added to the aircraft after its sidecar was made (a camera pack, an update,
      // the pilot's own edit) gets its record now; a view that is no camera of the table gets
      // none.
      if (!stored && pose.may_add) lines.push_back(pose.record);
    }
  });
  std::vector<std::string>& failing = v_.SidecarsFailing;
  const auto logged = std::find(failing.begin(), failing.end(), sidecar);
  if (error != FsError::Ok) {
    // Told once until the file stores them: the pose is saved on every tick while no view is
    // in front.
    if (logged == failing.end()) {
      log_.Failure("storing the pilot's poses in", sidecar, error);
      failing.push_back(sidecar);
    }
    return;
  }
  if (logged != failing.end()) {
    log_.Line({"the pilot's poses are stored in ", sidecar, " after all"});
    failing.erase(logged);
  }
  unstored.erase(std::remove_if(unstored.begin(), unstored.end(), of_sidecar), unstored.end());
}

bool Tracker::InViewTable(const std::string& title) const {
  bool found = false;
  ForEachLine(v_.view_table.records, [&](std::string_view record) {
    found = SidecarTitle(record) == title;
    return !found;
  });
  return found;
}

}  // namespace gv
