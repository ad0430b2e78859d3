#pragma once
// The camera controller: its start and end beside the simulator, the simulator watch, and the
// tracker that follows the user's aircraft and the active view. Everything runs on the thread
// of the event loop; handlers that wait let other handlers run inside them, and the busy mark
// keeps the watch and the tracker out of each other.
#include <cstdint>
#include <string>

#include "controller_form.h"
#include "desktop.h"
#include "dialogs.h"
#include "event_loop.h"
#include "file_system.h"
#include "pose.h"
#include "program.h"
#include "registry.h"
#include "settings.h"
#include "sim_folders.h"
#include "sim_link.h"
#include "simulator_link.h"
#include "view_table.h"

namespace gv {

// The timers of `Form1`: identifiers and intervals.
inline constexpr int kTimerFsTest = 1;
inline constexpr int kTimerAircraft = 2;
inline constexpr int kTimer3 = 3;
inline constexpr int kTimerEnde = 4;
inline constexpr int kFsTestIntervalMs = 5000;
inline constexpr int kAircraftIntervalMs = 100;
inline constexpr int kEndeIntervalMs = 3000;

inline constexpr char kLeftViewMarker[] = "$&$&$";
inline constexpr char kSnapshotFileName[] = "AircraftX.FLT";

enum class Phase {
  Waiting,  // for the simulator: a watch tick tries the start gate every five seconds
  Running,  // awake or asleep (Awake)
  Ending,   // the simulator's window has gone; the program ends when Timer_ende ticks
  Ended,    // Form1 has unloaded
};

struct ControllerPorts {
  EventLoop& loop;
  Desktop& desktop;
  Program& program;
  SimulatorLink& link;
  FileSystem& files;
  Registry& registry;
  Dialogs& dialogs;
  ControllerForm& form;
};

// The controller's program-wide values, under their own names; all flags clear, numbers 0
// and texts empty at the start unless stated.
struct ControllerState {
  Phase phase = Phase::Waiting;

  bool SimStarted = false;
  bool ControllerBusy = false;
  bool HandlersReady = false;
  bool Awake = false;
  bool FirstTrackerPass = false;
  bool MouseLookOn = false;
  Settings settings;

  int ScreenWidth = 0;
  int ScreenHeight = 0;
  SimPaths paths;  // SimulatorFolder, FsxCfgPath, CamerasCfgPath

  // The camera being moved.
  CameraPose pose;            // CameraPose
  double MoveRate = 0.1;
  InitialPose initial_pose;   // InitialPose
  std::int16_t AdjustMode = 0;
  int DefinitionSource = 0;
  int CockpitFlag = 0;
  double GroundLimit = 0;

  // The tracker's view of the aircraft and its cameras.
  std::string AircraftTitle;
  std::string CameraTitle;
  std::string PoseOwner;
  std::string LastViewTitle;
  std::string CurrentCameraId;
  std::string ActiveViewTitle;
  AircraftData aircraft_data;  // AircraftData
  ViewTableState view_table;   // AircraftFile, SidecarFile, CameraTitles
};

class Controller {
 public:
  explicit Controller(const ControllerPorts& ports) : p_(ports) {}

  ControllerState& state() { return s_; }

  // Form load: false when another copy runs, and the program ends at once.
  bool FormLoad();
  // The "Quit" button.
  void ClickQuit() { Unload(); }

  // --- lifecycle ---
  void WatchSimulator();
  // False when the program has to end (the simulator's folders cannot be found).
  bool StartController();
  void ReadSettings();
  std::string FindSimulatorWindow();
  std::string FindViewWindow();
  // The unload of Form1, after which the program ends.
  void Unload();

  // --- tracker ---
  void TrackAircraft();
  // True when the data request got no answer in time.
  bool ReadAircraftData();
  // True once the snapshot file exists; false when it has not come after a few requests.
  bool TakeFlightSnapshot();
  std::string FindActiveViewTitle();
  void LoadCameraPose(const std::string& title);
  void SavePoseToSidecar(const std::string& title);

 private:
  void TickFsTest();
  void StartTracker();
  // One tick of the tracker between its busy mark and its restart.
  void TrackOnce();
  void ReadSnapshot(const std::string& path);
  // Waits `ms` on the loop's clock, letting messages through; returns early when the form has
  // unloaded meanwhile, and then false.
  bool Wait(int ms);
  bool Ended() const { return s_.phase == Phase::Ended; }
  std::string SimulatorFile(const char* name) const { return s_.paths.simulator_folder + name; }

  ControllerPorts p_;
  ControllerState s_;
};

}  // namespace gv
