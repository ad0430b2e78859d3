#pragma once
// The tracker: every 100 ms it asks the simulator for the user's aircraft, notices a new
// aircraft and a new active view, stores the pose of the camera the pilot leaves in that
// aircraft's sidecar file and loads the pose of the camera the pilot enters into the camera. It
// keeps what it knows of the aircraft: its titles, its files (from the view table build) and
// the simulator's flight snapshots, which the zoom save asks for too.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera.h"
#include "run_log.h"
#include "ports/desktop.h"
#include "ports/event_loop.h"
#include "ports/file_system.h"
#include "ports/simulator_link.h"
#include "sim_link.h"
#include "simenv/sim_folders.h"
#include "view_table.h"

namespace gv {

inline constexpr char kLeftViewMarker[] = "$&$&$";
// Each flight snapshot is saved as "AircraftX" and its number, ".FLT" (with ".WX" and ".FSSAVE").
// They are asked of the simulator by their full path in the working folder.
inline constexpr char kSnapshotStem[] = "AircraftX";
// A snapshot for an aircraft that has not come is asked for again after this pause, which
// doubles with each request up to the longest.
inline constexpr int kFirstSnapshotPauseMs = 2000;
inline constexpr int kLongestSnapshotPauseMs = 60000;

// Waits `ms` on the loop's clock, letting messages through; returns early, with false, once
// `ended` tells that the program has ended meanwhile.
inline bool WaitLettingMessagesThrough(EventLoop& loop, int ms,
                                       const std::function<bool()>& ended) {
  const std::int64_t until = loop.NowMs() + ms;
  while (!ended() && loop.NowMs() < until) {
    loop.LetMessagesThrough(static_cast<int>(until - loop.NowMs()));
  }
  return !ended();
}

// What the tracker knows, by the names the rest of the system knows it by.
struct TrackerValues {
  std::string AircraftTitle;    // the aircraft whose view table is loaded
  std::string CameraTitle;      // the camera the keypad and the mouse move
  std::string PoseOwner;        // the title the camera's pose is stored under
  std::string LastViewTitle;    // the view handled last, or kLeftViewMarker
  std::string CurrentCameraId;  // the simulator's current camera, from the last snapshot
  std::string ActiveViewTitle;  // the view in front; empty when none
  bool FirstTrackerPass = true;
  AircraftData aircraft_data;  // AircraftData
  ViewTableState view_table;   // AircraftFile, SidecarFile, CameraTitles
  // Flight snapshots: how many were taken, and the latest of those that may still be answered,
  // whose files are deleted whenever they have come.
  int SnapshotsTaken = 0;
  std::vector<std::string> UnansweredSnapshots;
  // The snapshot that the tracker waits for to load an aircraft: the aircraft, its file, when
  // it may be asked for again and the pause after that request, which doubles with each
  // request that brings nothing. An empty path: none asked for.
  struct SnapshotWait {
    std::string title;
    std::string path;
    std::string view;  // the view in front at the last request
    std::int64_t next_request_ms = 0;
    int pause_ms = 0;
    int requests = 0;
  } snapshot_wait;
  std::string LoggedAircraft;  // the aircraft whose files the log named last
  bool DataLate = false;       // the last data request went unanswered (the simulator loads)
  // Poses that their sidecar file has not stored (another program held it longer than the
  // waits, or it cannot be written): each stays its camera's pose, loaded from here, and is
  // stored with the next save into that file, or at the end.
  struct UnstoredPose {
    std::string sidecar;
    std::string title;
    std::string record;  // the sidecar's line
    bool may_add;        // a camera of its view table: added when the file has no record of it
  };
  std::vector<UnstoredPose> UnstoredPoses;
  std::vector<std::string> SidecarsFailing;  // whose failure the log has told
  // A camera loaded while its sidecar could not be read, and the record it had then: stored
  // unchanged it would replace the pose the file keeps for it.
  std::string UnreadTitle;
  std::string UnreadRecord;
};

struct TrackerPorts {
  EventLoop& loop;
  Desktop& desktop;
  SimulatorLink& link;
  FileSystem& files;
};

class Tracker {
 public:
  // `ended` tells when the program has ended inside a wait.
  // `log` takes the failures that keep the tracker from working.
  Tracker(const TrackerPorts& ports, Camera& camera, std::function<bool()> ended, RunLog& log)
      : p_(ports), camera_(camera), ended_(std::move(ended)), log_(log) {}

  // The simulator's folders and the working folder, found at the start.
  void SetPaths(const SimPaths& paths) { paths_ = paths; }
  // The start: no aircraft and no camera known.
  void ForgetAircraft();

  // One tick, run while the busy mark is set. True when it has loaded the camera of a new
  // aircraft: the mouse may move the camera from then on.
  bool Tick();
  // Stores the pose of the camera the pilot is in, when an aircraft's files are known (going to
  // sleep, the simulator gone, Quit), and every pose that could not be stored before.
  void SaveCurrentPose();
  // Waking: the pose was stored on going to sleep, as when a view is left; the next tick loads
  // the active view's camera, even when the view is still the one it handled last.
  void ReloadOnNextTick();

  const std::string& ActiveViewTitle() const { return v_.ActiveViewTitle; }
  const std::string& AircraftTitle() const { return v_.AircraftTitle; }
  const std::string& CameraTitle() const { return v_.CameraTitle; }
  // The current aircraft's configuration file; empty while none is known.
  const std::string& AircraftFile() const { return v_.view_table.aircraft_file; }

  // The path of a new snapshot file once the simulator has written it; nothing when it has not
  // come after a few requests. No file of an earlier snapshot is ever taken for it.
  std::optional<std::string> TakeFlightSnapshot();
  // The snapshot that tells the camera of the aircraft `title`, which the tick loads: one
  // request and its wait on a tick, and when nothing comes, nothing more until the pause
  // (kFirstSnapshotPauseMs, doubling up to kLongestSnapshotPauseMs) is over, or until the
  // simulator shows that it is back from a load (another view window, data answers again); an
  // answer that comes meanwhile is taken by the next tick. Nothing while it has not come.
  std::optional<std::string> SnapshotForAircraft(const std::string& title);
  // Deletes a snapshot file and its companions.
  void DeleteSnapshot(const std::string& path);
  // Deletes the files of the snapshots answered after they were over and of the one waited
  // for (at the end).
  void DeleteLateSnapshots();

  // True when the data request got no answer in time.
  bool ReadAircraftData();
  std::string FindActiveViewTitle();
  // The process of the window in front at the last look for the view since the last take;
  // nothing when there was none.
  std::optional<std::uint32_t> TakeFrontLook() { return std::exchange(front_look_, std::nullopt); }
  void LoadCameraPose(const std::string& title);
  void SavePoseToSidecar(const std::string& title);

  TrackerValues& ValuesForTesting() { return v_; }

 private:
  // The aircraft has changed: stores the pose of the camera left and forgets its aircraft.
  void LeaveAircraft();
  void ReadSnapshot(const std::string& path);
  // Whether the view table holds a record of `title`: a camera the controller handles.
  bool InViewTable(const std::string& title) const;
  // Writes the unstored poses of `sidecar` into it; those it stores are unstored no more.
  void StoreUnstored(const std::string& sidecar);
  // The unstored pose of the camera `title` of the current aircraft; none when it is stored.
  TrackerValues::UnstoredPose* UnstoredPoseOf(const std::string& title);
  // A snapshot whose requests may still be answered: its files are deleted when they come.
  void KeepUnanswered(const std::string& path);
  void DeleteUnanswered();
  bool Wait(int ms) { return WaitLettingMessagesThrough(p_.loop, ms, ended_); }
  // The path of the next snapshot file, from which any file an earlier run left is deleted.
  std::string NewSnapshotPath();
  // The snapshot waited for has come: its path, and no snapshot is waited for any more.
  std::string TakeSnapshotWaitedFor();
  // A sign that the simulator has come back from a load (`sign` says which): a snapshot that
  // is waited for is asked for again at once, and then after the shortest pause.
  void SimulatorIsBack(const char* sign);
  enum class Answer { Came, NotCome, NoConnection };
  // Asks for a snapshot into `path` and waits up to kSnapshotWaitMs for it.
  Answer RequestSnapshot(const std::string& path);
  // BuildViewTable for the aircraft and camera known, a failure to write the table logged.
  void BuildTable();
  // Logs the aircraft's files once for each change of aircraft.
  void LogAircraft(const std::string& title);
  std::string WorkingFile(const std::string& name) const {
    return paths_.working_folder + name;
  }

  TrackerPorts p_;
  Camera& camera_;
  std::function<bool()> ended_;
  RunLog& log_;
  SimPaths paths_;
  TrackerValues v_;
  std::optional<std::uint32_t> front_look_;
};

}  // namespace gv
