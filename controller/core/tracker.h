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
#include <vector>

#include "camera.h"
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
inline constexpr char kSnapshotStem[] = "AircraftX";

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
  Tracker(const TrackerPorts& ports, Camera& camera, std::function<bool()> ended)
      : p_(ports), camera_(camera), ended_(std::move(ended)) {}

  // The simulator's folders, found at the start.
  void SetPaths(const SimPaths& paths) { paths_ = paths; }
  // The start: no aircraft and no camera known.
  void ForgetAircraft();

  // One tick, run while the busy mark is set. True when it has loaded the camera of a new
  // aircraft: the mouse may move the camera from then on.
  bool Tick();
  // Stores the pose of the camera the pilot is in, when an aircraft's files are known (going to
  // sleep, the simulator gone).
  void SaveCurrentPose();
  // Waking: the pose was stored on going to sleep, as when a view is left; the next tick loads
  // the active view's camera, even when the view is still the one it handled last.
  void ReloadOnNextTick();

  const std::string& ActiveViewTitle() const { return v_.ActiveViewTitle; }
  // The current aircraft's configuration file; empty while none is known.
  const std::string& AircraftFile() const { return v_.view_table.aircraft_file; }

  // The path of a new snapshot file once the simulator has written it; nothing when it has not
  // come after a few requests. No file of an earlier snapshot is ever taken for it.
  std::optional<std::string> TakeFlightSnapshot();
  // Deletes a snapshot file and its companions.
  void DeleteSnapshot(const std::string& path);
  // Deletes the files of the snapshots answered after they were over (at the end).
  void DeleteLateSnapshots();

  // True when the data request got no answer in time.
  bool ReadAircraftData();
  std::string FindActiveViewTitle();
  void LoadCameraPose(const std::string& title);
  void SavePoseToSidecar(const std::string& title);

  TrackerValues& ValuesForTesting() { return v_; }

 private:
  // The aircraft has changed: stores the pose of the camera left and forgets its aircraft.
  void LeaveAircraft();
  void ReadSnapshot(const std::string& path);
  // Whether the view table holds a record of `title`: a camera the controller handles.
  bool InViewTable(const std::string& title);
  // A snapshot whose requests may still be answered: its files are deleted when they come.
  void KeepUnanswered(const std::string& path);
  bool Wait(int ms) { return WaitLettingMessagesThrough(p_.loop, ms, ended_); }
  std::string SimulatorFile(const std::string& name) const {
    return paths_.simulator_folder + name;
  }

  TrackerPorts p_;
  Camera& camera_;
  std::function<bool()> ended_;
  SimPaths paths_;
  TrackerValues v_;
};

}  // namespace gv
