#pragma once
// The camera controller's lifecycle: its start beside the simulator, the simulator watch, the
// timers, the busy mark that keeps the watch, the tracker, the sleep toggle and the zoom save out
// of one another, and the end that gives everything back. It holds the owners of the rest: the
// camera (camera.h), the tracker (tracker.h), the hotkey table (hotkey_table.h) and the mouse's
// gestures (mouse_gestures.h), and connects them in the handlers of the keys (hotkeys.cpp,
// zoom_save.cpp), the mouse (mouse_look.cpp) and the stepped moves (stepped_moves.cpp).
// Everything runs on the thread of the event loop; handlers that wait let other handlers run
// inside them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "camera.h"
#include "hotkey_table.h"
#include "mouse_gestures.h"
#include "mouse_hook_watch.h"
#include "pilot_keys.h"
#include "presses.h"
#include "run_log.h"
#include "ports/controller_form.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/event_loop.h"
#include "ports/file_system.h"
#include "ports/keyboard.h"
#include "ports/mouse.h"
#include "ports/program.h"
#include "ports/registry.h"
#include "ports/simulator_link.h"
#include "ports/window_messages.h"
#include "screen_edges.h"
#include "settings.h"
#include "simenv/patient_file_system.h"
#include "simenv/sim_folders.h"
#include "simulator_window.h"
#include "status_text.h"
#include "stepped_moves.h"
#include "tracker.h"

namespace gv {

// The timers of `Form1`: identifiers and intervals.
inline constexpr int kTimerFsTest = 1;
inline constexpr int kTimerAircraft = 2;
inline constexpr int kTimer3 = 3;
inline constexpr int kTimerEnde = 4;
// While asleep the tracker does not tick: this timer looks at the window in front instead.
inline constexpr int kTimerFront = 5;
inline constexpr int kFsTestIntervalMs = 5000;
inline constexpr int kFsTestRetryMs = 100;  // a watch tick that found the controller busy
inline constexpr int kAircraftIntervalMs = 100;
inline constexpr int kEndeIntervalMs = 3000;
inline constexpr int kFrontIntervalMs = 100;

inline constexpr int kTimer3IntervalMs = 1;
// While the keypad's digits are the controller's, the tracker's tick looks at NumLock this
// often at most: a look is a question to the system, and two seconds are soon enough to tell.
inline constexpr int kNumLockLookMs = 2000;

// A copy that finds another one ending waits this long at most for it to end, looking every
// kOtherCopyLookMs; a copy that finds another one running looks as long whether it begins to
// end (its simulator has gone), and quits when it does not.
inline constexpr int kOtherCopyWaitMs = 15000;
inline constexpr int kOtherCopyLookMs = 250;

inline constexpr char kProgramTitle[] = "GondiVar";

enum class Phase {
  Waiting,  // for the simulator: a watch tick tries the start gate every five seconds
  Running,  // awake or asleep (Awake)
  Ending,   // the simulator has gone; the program ends when Timer_ende ticks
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

// The lifecycle's values, under their own names; all flags clear, numbers 0 and texts empty at
// the start unless stated.
struct ControllerState {
  Phase phase = Phase::Waiting;

  bool SimStarted = false;
  Settings settings;

  SimPaths paths;  // SimulatorFolder, FsxCfgPath, CamerasCfgPath, the working folder

  // The last answer of the watch client's connection, so that the log tells only a change.
  std::int32_t WatchOpenResult = 0;
  // The mouse hook is installed, and with it the start-up over: from then on a wait for a file
  // that another program holds lets the messages through (the keys, Quit, the mouse's events).
  bool MouseHookInstalled = false;

  // The keys file named keys of the pilot's own.
  bool OwnKeys = false;
  // The chords that another program held when they were to be taken, each logged once.
  std::vector<std::pair<KeyAction, KeyChord>> RefusedKeysLogged;
  // NumLock was off at the last look, while the keypad's digits were the controller's.
  bool NumLockOff = false;
  std::int64_t NextNumLockLookMs = 0;
  std::string Status;  // what the window says now
};

class Controller {
 public:
  explicit Controller(const ControllerPorts& ports) : p_(ports) {
    files_.SetReport([this](const HeldFileReport& report) { LogHeldFile(report); });
  }

  // The values of the lifecycle and of each owner, for tests.
  ControllerState& StateForTesting() { return s_; }
  CameraValues& CameraForTesting() { return camera_.ValuesForTesting(); }
  Tracker& TrackerForTesting() { return tracker_; }
  MouseValues& MouseForTesting() { return gestures_.ValuesForTesting(); }
  const HotkeyTable& HotkeysForTesting() const { return hotkeys_; }
  RunLog& LogForTesting() { return log_; }
  SimulatorWindow& SimulatorForTesting() { return sim_; }
  PressValues& PressesForTesting() { return presses_.ValuesForTesting(); }

  // Form load: false when another copy runs and does not begin to end within kOtherCopyWaitMs,
  // and the program ends. One that is ending is waited for, as long at most.
  bool FormLoad();
  // The "Quit" button, the window's close box and the task bar's "Close window": the unload,
  // after the pose of the camera the pilot is in has been stored.
  void ClickQuit();
  // The Windows session ends (log-off, shut-down): the pose is stored and the controller
  // unloads before the handler returns, for Windows ends the program then.
  void EndSession();

  // --- lifecycle ---
  void WatchSimulator();
  // False when the program has to end (the simulator's folders cannot be found).
  bool StartController();
  void ReadSettings();
  // The pilot's keys file beside the program, its problems logged; without one, the defaults.
  void ReadKeys();
  // The unload of Form1, after which the program ends.
  void Unload();

  // --- hotkeys ---
  // Holds the keys that the sleep state, the settings and the window in front want, and lets
  // go of the others.
  void HoldHotkeys();
  // Looks whether a window of the simulator is in front (or takes the process in front that a
  // look just found), and holds or lets go of the keys when that has changed.
  void FollowForeground(std::optional<std::uint32_t> front_process = std::nullopt);
  std::intptr_t ToggleSleepMode(const WindowMessage& message);
  std::intptr_t KeypadProcedure(const HotkeyRow& row, const WindowMessage& message);
  void KeypadAction(const HotkeyRow& row);
  // Every key's first question (Presses::Judge): an answer for the message when the press does
  // not act now, nothing when it does. `ours`: the key may act on the camera shown.
  std::optional<std::intptr_t> Preamble(const HotkeyRow& key, const WindowMessage& message,
                                        bool ours, bool waits_for_work);
  std::intptr_t SaveZoom(const WindowMessage& message);
  // Whether a digit key of the keypad is one the controller holds in the state it is in, when a
  // window of the simulator is in front.
  bool KeypadDigitsWanted() const;
  // A look at NumLock, when it is due and the keypad's digits are the controller's; a change is
  // logged and shown.
  void LookAtNumLock();

  // --- the window's text ---
  // Tells the window what the controller does, when that has changed.
  void ShowStatus();

  // --- keyboard ---
  bool OpenKeyboard() { return p_.keyboard.Open(p_.form.Window()); }
  // A fresh snapshot of every key, for each key a caller tests.
  KeyboardState ReadKeyboardState() { return p_.keyboard.ReadState(); }
  bool CloseKeyboard() { return p_.keyboard.Close(); }

  // --- mouse ---
  bool InstallMouseHook();
  void RemoveMouseHook();
  // An event the hook recorded, on the controller's thread as it lets messages through.
  void MouseHookProc(const MouseEvent& event);
  // Installs the hook again when the cursor has moved without a call of it (Windows removed it
  // silently); looks every two seconds at most, from the tracker's and the sleep's ticks.
  void WatchMouseHook();
  void RunMouseAction();

  // --- stepped moves ---
  // `pressed_with`: the modifiers of the chord that asked for the move, which are part of its
  // key and count as not held.
  int ModifierCode(Modifiers pressed_with = Modifiers::None);
  void StepMove(int direction, MoveTrigger trigger, ScreenPoint cursor, bool left_button_down,
                Modifiers pressed_with = Modifiers::None);

  // --- tracker ---
  // The tick of Timer_aircraft: the tracker's, under the busy mark.
  void TrackAircraft();

 private:
  void TickFsTest();
  // Asleep the tracker does not tick: this one follows the window in front and the mouse hook.
  void TickFront();
  // The work that set the busy mark has ended: the mark is cleared, and a press that found it
  // set is carried out now.
  void EndWork();
  void CarryOut(WaitingPress press);
  // Runs `work` with the tracker's timer stopped, and starts it again after when it ran before:
  // not inside a tracker tick, nor once the controller has unloaded.
  void WithTrackerStopped(const std::function<void()>& work);
  void RunSleepToggle();
  void RunZoomSave();
  // Whether the row's key is wanted while a window of the simulator is in front (the sleep
  // state and the settings); WantsHeld: and one is.
  bool WantedInFront(const HotkeyRow& row) const;
  bool WantsHeld(const HotkeyRow& row) const;
  // The chord the row holds, or would take first.
  KeyChord ChordOf(const HotkeyRow& row) const;
  // Gives back the hotkeys, window procedures, atoms, keyboard and mouse hook.
  void GiveBack();
  void ShowFailure(const char* call);
  void PlaySound(const char* name);
  // What the hook does with an event while the mouse may move the camera.
  void HandleMouseEvent(const MouseEvent& event, const ScreenEdges& edges);
  // Writes the zoom of each camera of the snapshot into its InitialZoom line of the aircraft's
  // file; true when the file holds them afterwards, written now or there already.
  bool ApplyZoomLines(const std::string& snapshot_path);
  void StartTracker();
  // Waits `ms` on the loop's clock, letting messages through; returns early when the form has
  // unloaded meanwhile, and then false.
  bool Wait(int ms) { return WaitLettingMessagesThrough(p_.loop, ms, [this] { return Ended(); }); }
  bool Ended() const { return s_.phase == Phase::Ended; }
  std::string WorkingFile(const std::string& name) const {
    return s_.paths.working_folder + name;
  }
  // The installation whose simulator the controller runs beside; with two, the one whose fsx.exe
  // started it or runs the simulator's main window, logged. None, logged, when neither is.
  const SimPaths* OwnInstallation(const std::vector<SimPaths>& installations);
  // The claim of the only copy, waiting for another copy that ends; false when another runs.
  bool ClaimOnlyCopy();
  // The start of the log and its first lines, with the simulator that started the controller.
  void OpenLog();
  void LogSimulatorConnection(std::int32_t result);
  // The aircraft roots and what the catalogue holds after the start-up scan, which `found`
  // aircraft titles in all.
  void LogCatalogue(std::size_t found, bool catalogue_written);
  // Empties a working file at the start; false, with the failure logged, when it cannot.
  bool EmptyWorkingFile(const char* name);
  // The wait before a file that another program holds is tried again.
  void WaitForHeldFile(int ms);
  void LogHeldFile(const HeldFileReport& report);
  void LogRefusedKey(const RefusedKey& refused);

  ControllerPorts p_;
  ControllerState s_;
  // Every file of the controller's goes through here: a file that another program holds for a
  // moment is waited for.
  PatientFileSystem files_{p_.files, [this](int ms) { WaitForHeldFile(ms); }};
  RunLog log_{files_, p_.loop};
  SimulatorWindow sim_{p_.desktop};
  Presses presses_;
  Camera camera_{p_.link};
  MouseGestures gestures_{p_.form};
  MouseHookWatch hook_watch_;
  bool hook_reinstall_failed_ = false;  // told in the log once
  HotkeyTable hotkeys_{p_.messages, p_.form, [this](const char* call) { ShowFailure(call); },
                      [this](const RefusedKey& refused) { LogRefusedKey(refused); }};
  Tracker tracker_{
      {p_.loop, p_.desktop, p_.link, files_}, camera_, [this] { return Ended(); }, log_};
};

}  // namespace gv
