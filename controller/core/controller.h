#pragma once
// The camera controller: its start and end beside the simulator, the simulator watch, and the
// tracker that follows the user's aircraft and the active view. Everything runs on the thread
// of the event loop; handlers that wait let other handlers run inside them, and the busy mark
// keeps the watch and the tracker out of each other.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ports/controller_form.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/event_loop.h"
#include "ports/file_system.h"
#include "ports/keyboard.h"
#include "ports/mouse.h"
#include "pose.h"
#include "ports/program.h"
#include "ports/registry.h"
#include "settings.h"
#include "simenv/sim_folders.h"
#include "sim_link.h"
#include "ports/simulator_link.h"
#include "view_table.h"
#include "ports/window_messages.h"

namespace gv {

// The timers of `Form1`: identifiers and intervals.
inline constexpr int kTimerFsTest = 1;
inline constexpr int kTimerAircraft = 2;
inline constexpr int kTimer3 = 3;
inline constexpr int kTimerEnde = 4;
inline constexpr int kFsTestIntervalMs = 5000;
inline constexpr int kAircraftIntervalMs = 100;
inline constexpr int kEndeIntervalMs = 3000;

inline constexpr int kTimer3IntervalMs = 1;

inline constexpr char kLeftViewMarker[] = "$&$&$";
inline constexpr char kProgramTitle[] = "GondiVar";
// Each flight snapshot is saved as "AircraftX" and its number, ".FLT" (with ".WX" and ".FSSAVE").
inline constexpr char kSnapshotStem[] = "AircraftX";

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
  WindowMessages& messages;
  Mouse& mouse;
  Keyboard& keyboard;
};

// A slot of the hotkey table: the window that owns the hotkey, its identifier (a global atom;
// 0 when the slot holds no hotkey) and the window procedure the slot's procedure replaced.
struct HotkeySlot {
  WindowHandle window = 0;
  std::uint16_t id = 0;
  ProcedureHandle previous = 0;
};
inline constexpr int kHotkeySlots = 13;
// Every slot's hotkey identifier is an atom of this text; the slots hold the same number and
// are told apart by the windows that own them.
inline constexpr char kHotkeyAtomText[] = "-16385";
inline constexpr int kSleepSlot = 1;
inline constexpr int kZoomSlot = 11;
inline constexpr int kUnusedSlot = 12;

// The most recent scroll entries the diagnostic list keeps.
inline constexpr std::size_t kAusgabeEntries = 300;

enum class MoveTrigger { Scroll, Key };

// After a side move, the offset change of a forward side move; repeated while not zero.
struct SideStepValue {
  double dx = 0;
  double dz = 0;
  bool Stored() const { return dx != 0 || dz != 0; }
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
  // Flight snapshots: how many were taken, and the latest of those that may still be answered,
  // whose files are deleted whenever they have come.
  int SnapshotsTaken = 0;
  std::vector<std::string> UnansweredSnapshots;

  // Keys and mouse.
  std::array<HotkeySlot, kHotkeySlots + 1> HotkeyTable{};  // slots 1 to 13
  bool MiddleButtonDown = false;
  bool LeftButtonDown = false;
  bool RecenterPending = false;
  double LookOffsetHeading = 0;
  double LookOffsetPitch = 0;
  bool PendingMouseAction = false;
  MouseMessage PendingMouseMessage = MouseMessage::Other;
  MouseEvent ScrollEvent;
  ScreenPoint CursorPos;
  std::deque<std::string> Ausgabe;
  SideStepValue SideStep;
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

  // --- keypad hotkeys ---
  void RegisterKeypadHotkeys();
  void UnregisterKeypadHotkeys();
  std::intptr_t ToggleSleepMode(const WindowMessage& message);
  std::intptr_t KeypadProcedure(int slot, const WindowMessage& message);
  std::intptr_t SaveZoom(const WindowMessage& message);

  // --- keyboard ---
  bool OpenKeyboard() { return p_.keyboard.Open(p_.form.Window()); }
  // A fresh snapshot of every key, for each key a caller tests.
  KeyboardState ReadKeyboardState() { return p_.keyboard.ReadState(); }
  bool CloseKeyboard() { return p_.keyboard.Close(); }

  // --- mouse ---
  bool InstallMouseHook();
  void RemoveMouseHook();
  std::intptr_t MouseHookProc(int code, const MouseEvent& event);
  void RunMouseAction();

  // --- stepped moves ---
  int ModifierCode();
  void StepMove(int direction, MoveTrigger trigger, ScreenPoint cursor, bool left_button_down);

  // --- tracker ---
  void TrackAircraft();
  // True when the data request got no answer in time.
  bool ReadAircraftData();
  // The path of a new snapshot file once the simulator has written it; nothing when it has not
  // come after a few requests. No file of an earlier snapshot is ever taken for it.
  std::optional<std::string> TakeFlightSnapshot();
  // Deletes a snapshot file and its companions.
  void DeleteSnapshot(const std::string& path);
  // A snapshot whose requests may still be answered: its files are deleted when they come.
  void KeepUnanswered(const std::string& path);
  std::string FindActiveViewTitle();
  void LoadCameraPose(const std::string& title);
  void SavePoseToSidecar(const std::string& title);

 private:
  void TickFsTest();
  // Gives back the hotkeys, window procedures, atoms, keyboard and mouse hook.
  void GiveBack();
  void ShowFailure(const char* call);
  bool TakeSlotHotkey(int slot, Modifiers modifiers, Key key, WindowProcedure procedure);
  void RegisterSlotRange(int first, int last);
  void UnregisterSlotRange(int first, int last);
  void SendPose();
  void PlaySound(const char* name);
  // What the hook does with an event while the mouse may move the camera.
  void HandleMouseEvent(const MouseEvent& event);
  void LiftMove(int d, ScreenPoint cursor);
  void SideMove(int d, ScreenPoint cursor);
  void RollMove(int d);
  void ViewMove(int d);
  void AxisMove(int d, bool of_x);
  // Writes the zoom of each camera of the snapshot into its InitialZoom line of the aircraft's
  // file; true when the file holds them afterwards, written now or there already.
  bool ApplyZoomLines(const std::string& snapshot_path);
  void StartTracker();
  // One tick of the tracker between its busy mark and its restart.
  void TrackOnce();
  // The aircraft has changed: stores the pose of the camera left and forgets its aircraft.
  void LeaveAircraft();
  void ReadSnapshot(const std::string& path);
  // Waits `ms` on the loop's clock, letting messages through; returns early when the form has
  // unloaded meanwhile, and then false.
  bool Wait(int ms);
  bool Ended() const { return s_.phase == Phase::Ended; }
  std::string SimulatorFile(const std::string& name) const {
    return s_.paths.simulator_folder + name;
  }

  ControllerPorts p_;
  ControllerState s_;
};

}  // namespace gv
