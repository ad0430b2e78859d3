#pragma once
// A controller on the fake backend beside a stand-in simulator that flies the Piper Cub, whose
// aircraft file has three cameras: the virtual cockpit and a spot view that may be moved, and
// a fixed view that may not.
#include <set>
#include <string>
#include <vector>

#include "controller.h"
#include "fake/fake_controller_form.h"
#include "fake/fake_desktop.h"
#include "fake/fake_event_loop.h"
#include "simenv/testing/fake_installation.h"
#include "fake/fake_keyboard.h"
#include "fake/fake_mouse.h"
#include "fake/fake_program.h"
#include "fake/fake_simulator.h"
#include "fake/fake_window_messages.h"
#include "simenv/text_lines.h"

namespace gv {

inline const std::string kCubFolder = std::string(FakeInstallation::kRoot1) + "Cub";
inline const std::string kCubFile = kCubFolder + "\\aircraft.cfg";
inline const std::string kCubSidecar = kCubFolder + "\\aircraft.gv";
// The controller's working files, in the working folder.
inline const std::string kCatalogue = std::string(FakeInstallation::kWork) + "pfade.tmp";
inline const std::string kViewTable = std::string(FakeInstallation::kWork) + "Sichten_org.tmp";
inline const std::string kLog = std::string(FakeInstallation::kWork) + "Gondivar.log";
inline const std::string kOldLog = std::string(FakeInstallation::kWork) + "Gondivar.old.log";
// The file of the first flight snapshot; each one after it has the next number.
inline const std::string kFirstSnapshot = std::string(FakeInstallation::kWork) + "AircraftX1.FLT";
inline const std::string kSettingsFile = "C:\\Gondivar\\Gondivar.ini";
inline const std::string kKeysFile = "C:\\Gondivar\\Gondivar-keys.ini";

inline constexpr char kCockpitGuid[] = "{11111111-2222-3333-4444-555555555555}";
inline constexpr char kSpotGuid[] = "{66666666-7777-8888-9999-AAAAAAAAAAAA}";
// A second aircraft, in the Cub's root: the Beaver, with a movable virtual cockpit and the
// lines `more` after it.
inline constexpr char kBeaverCockpitGuid[] = "{BEBEBEBE-0000-0000-0000-000000000002}";
inline std::string BeaverConfig(const std::string& more = "") {
  return std::string("[fltsim.0]\r\ntitle=Beaver\r\n[CameraDefinition.0]\r\n"
                     "Title=Virtual Cockpit\r\nGuid=") +
         kBeaverCockpitGuid + "\r\nXyzAdjust=TRUE\r\n" + more;
}
inline const std::string kSimulatorTitle = "Microsoft Flight Simulator X";
// The simulator's main window and process, and another program's.
inline constexpr WindowHandle kSimulatorWindow = 0x5100;
inline constexpr std::uint32_t kSimulatorProcess = 4242;
inline constexpr WindowHandle kNotepadWindow = 0x7700;
inline constexpr std::uint32_t kNotepadProcess = 77;

inline const std::vector<std::string> kCubConfig = {
    "[fltsim.0]",
    "title=Piper Cub",
    "[CameraDefinition.0]",
    "Title = Virtual Cockpit",
    std::string("Guid = ") + kCockpitGuid,
    "Origin = Virtual Cockpit",
    "XyzAdjust = TRUE",
    "InitialXyz = 0, 0.5, 1",
    "InitialPbh = 5, 0, 0",
    "[CameraDefinition.1]",
    "Title = Locked Spot",
    std::string("Guid = ") + kSpotGuid,
    "Origin = Center",
    "XyzAdjust = TRUE",
    "AllowPbhAdjust = TRUE",
    "InitialXyz = 0, 2, -30",
    "[CameraDefinition.2]",
    "Title = Fixed View",
    "Origin = Center",
    "AllowPbhAdjust = FALSE",
    "XyzAdjust = TRUE",
};

struct ControllerRig {
  FakeInstallation sim;
  FakeEventLoop loop;
  FakeDesktop desktop;
  FakeProgram program{sim.files};
  FakeSimulator simulator{sim.files, loop};
  FakeControllerForm form;
  FakeWindowMessages messages{loop};
  FakeMouse mouse{loop, desktop};
  FakeKeyboard keyboard;
  Controller controller{{loop, desktop, program, simulator, sim.files, sim.registry, sim.dialogs,
                         form, messages, mouse, keyboard}};
  ControllerState& s = controller.StateForTesting();
  PressValues& presses = controller.PressesForTesting();
  CameraValues& cam = controller.CameraForTesting();
  TrackerValues& tracked = controller.TrackerForTesting().ValuesForTesting();
  MouseValues& gestures = controller.MouseForTesting();

  ControllerRig() {
    // Files that another program holds are let go on the loop's clock.
    sim.files.SetClock([this] { return loop.NowMs(); });
    sim.files.AddFile(kCubFile, JoinLines(kCubConfig));
    sim.files.AddFile(kCubSidecar, JoinLines({"Virtual Cockpit;1;2;3;4;5;6;0.5",
                                              "Locked Spot;0;0;-10;0;0;0;2"}));
    for (const char* sound : {"on", "off", "direction", "end", "save"}) {
      sim.files.AddFile(std::string("C:\\Gondivar\\") + sound + ".wav", "RIFF");
    }
    simulator.aircraft_title = "Piper Cub";
    simulator.current_camera_id = kCockpitGuid;
    ShowSimulator("Virtual Cockpit");
  }

  // The simulator's main window (class FS98MAIN, process fsx.exe) with the view `view` in
  // front, and the frame of its view; `process` is the simulator's process, which runs the
  // fsx.exe of the rig's installation. The main window fills the main screen.
  void ShowSimulator(const std::string& view, std::uint32_t process = kSimulatorProcess) {
    desktop.top_level_titles = {"Untitled - Notepad", kSimulatorTitle, view + " - 001"};
    desktop.foreground_texts = {"", view + " - 001"};
    const WindowHandle window = kSimulatorWindow + (process - kSimulatorProcess);
    desktop.windows = {{kNotepadWindow, "Untitled - Notepad", "Notepad", kNotepadProcess},
                       {window, kSimulatorTitle, "FS98MAIN", process},
                       {window + 1, view + " - 001", "FS98FLOAT", process}};
    desktop.process_programs = {{kNotepadProcess, "notepad.exe"}, {process, "fsx.exe"}};
    desktop.process_paths[process] = std::string(FakeInstallation::kSim) + "fsx.exe";
    desktop.foreground_process = process;
    desktop.window_rects = {{kNotepadWindow, {100, 100, 900, 700}},
                            {window, {0, 0, 1920, 1080}}, {window + 1, {0, 0, 1920, 1080}}};
  }
  // The simulator's menu: its main window, no view of a flight yet.
  void ShowMenu(std::uint32_t process = kSimulatorProcess) {
    ShowSimulator("Virtual Cockpit", process);
    desktop.top_level_titles = {kSimulatorTitle};
    desktop.foreground_texts = {};
    desktop.windows.resize(2);  // Notepad and the simulator's main window
  }
  void ShowView(const std::string& view) {
    desktop.foreground_process = kSimulatorProcess;
    desktop.foreground_texts = {view + " - 001"};
  }
  // Another program's window in front of the simulator.
  void ShowOtherProgram() {
    desktop.foreground_process = kNotepadProcess;
    desktop.foreground_texts = {"Text Editor"};
  }
  void CloseSimulator() {
    simulator.running = false;
    desktop.top_level_titles = {"Untitled - Notepad"};
    desktop.foreground_texts = {};
    desktop.windows = {{kNotepadWindow, "Untitled - Notepad", "Notepad", kNotepadProcess}};
    desktop.process_programs = {{kNotepadProcess, "notepad.exe"}};
    desktop.process_paths.clear();
    desktop.foreground_process = kNotepadProcess;
    desktop.window_rects = {{kNotepadWindow, {100, 100, 900, 700}}};
  }
  // An Explorer window on the simulator's folder, titled like the simulator, at the top.
  void OpenWindowTitledLikeTheSimulator() {
    const std::string title = kSimulatorTitle + " - Explorer";
    desktop.top_level_titles.insert(desktop.top_level_titles.begin(), title);
    desktop.windows.insert(desktop.windows.begin(), {0x8800, title, "CabinetWClass", 88});
    desktop.process_programs[88] = "explorer.exe";
  }

  // Form load and the first watch tick, which starts the controller seven seconds later.
  void StartUp() {
    controller.FormLoad();
    loop.RunUntil(7000);
  }
  // StartUp and the tracker's first tick, after which the Cub's cockpit is loaded.
  void StartAndTrack() {
    StartUp();
    loop.RunFor(1000);
  }

  // A key press now, and what follows within `ms`.
  void Press(Key key, Modifiers modifiers = Modifiers::None, std::int64_t ms = 50) {
    messages.PressKey(modifiers, key, loop.NowMs());
    loop.RunFor(ms);
  }

  // A press of `chord` now, with its modifier keys down while it is handled, and what follows
  // within `ms`.
  void PressChord(const KeyChord& chord, std::int64_t ms = 50) {
    constexpr int kLeftAlt = 56;
    const std::set<int> before = keyboard.held;
    if (Holds(chord.modifiers, Modifiers::Ctrl)) keyboard.held.insert(kKeyLeftCtrl);
    if (Holds(chord.modifiers, Modifiers::Shift)) keyboard.held.insert(kKeyLeftShift);
    if (Holds(chord.modifiers, Modifiers::Alt)) keyboard.held.insert(kLeftAlt);
    Press(chord.key, chord.modifiers, ms);
    keyboard.held = before;
  }

  // The names of the flight snapshots' files in the simulator's folder.
  std::vector<std::string> SnapshotFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : sim.files.Names(FakeInstallation::kSim)) {
      if (StartsWithUpper(name, "AIRCRAFTX")) names.push_back(name);
    }
    return names;
  }

  std::vector<std::string> Lines(const std::string& path) const {
    const auto content = sim.files.Content(path);
    return content ? SplitLines(*content) : std::vector<std::string>{};
  }
};

}  // namespace gv
