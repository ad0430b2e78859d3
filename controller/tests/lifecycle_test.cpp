#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "controller_rig.h"
#include "settings.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;

TEST(FormLoad, ASecondCopyEndsWithoutAWindowOrMessage) {
  ControllerRig rig;
  rig.program.another_copy_running = true;
  EXPECT_FALSE(rig.controller.FormLoad());
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_FALSE(rig.form.shown);
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerFsTest));
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
  EXPECT_TRUE(rig.simulator.calls.empty());
}

TEST(FormLoad, ShowsTheFormAndTriesTheSimulatorSevenSecondsAfterTheStart) {
  ControllerRig rig;
  ASSERT_TRUE(rig.controller.FormLoad());
  EXPECT_EQ(rig.loop.NowMs(), 2000);  // the thread slept before the form was shown
  EXPECT_TRUE(rig.form.shown);
  EXPECT_TRUE(rig.form.quit_enabled);
  EXPECT_EQ(rig.loop.TimerInterval(kTimerFsTest), 5000);
  rig.loop.RunUntil(6999);
  EXPECT_TRUE(rig.simulator.calls.empty());
  rig.loop.RunUntil(7000);
  EXPECT_EQ(rig.simulator.ClientsOf("Open"), Strings({"show_aircraft"}));
  EXPECT_TRUE(rig.s.SimStarted);
}

// The start gate needs the client accepted, the simulator's window and a view window; while one
// is missing it is tried every five seconds, without a word, and nothing is taken or written.
TEST(WatchSimulator, WaitsQuietlyUntilTheWholeGatePasses) {
  struct Case {
    const char* name;
    void (*hide)(ControllerRig&);
  };
  const Case cases[] = {
      {"client refused", [](ControllerRig& r) { r.simulator.refused_clients = {"show_aircraft"}; }},
      {"no simulator window",
       [](ControllerRig& r) {
         r.desktop.top_level_titles = {"Virtual Cockpit - 001"};
         r.desktop.windows.erase(r.desktop.windows.begin() + 1);
       }},
      {"only a window titled like the simulator",
       [](ControllerRig& r) {
         r.CloseSimulator();
         r.simulator.running = true;
         r.OpenWindowTitledLikeTheSimulator();
         r.desktop.top_level_titles.push_back("Virtual Cockpit - 001");
       }},
      {"the simulator's window in another program",
       [](ControllerRig& r) { r.desktop.process_programs[kSimulatorProcess] = "explorer.exe"; }},
      {"no view window", [](ControllerRig& r) { r.desktop.top_level_titles = {kSimulatorTitle}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    c.hide(rig);
    rig.controller.FormLoad();
    rig.loop.RunUntil(17000);
    EXPECT_EQ(rig.simulator.ClientsOf("Open").size(), 3u);  // at 7, 12 and 17 s
    EXPECT_EQ(rig.simulator.OpenConnections(), 0);
    EXPECT_FALSE(rig.s.SimStarted);
    EXPECT_EQ(rig.s.phase, Phase::Waiting);
    EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
    EXPECT_TRUE(rig.sim.dialogs.shown.empty());

    rig.simulator.refused_clients.clear();
    rig.ShowSimulator("Virtual Cockpit");
    rig.loop.RunUntil(22000);
    EXPECT_TRUE(rig.s.SimStarted);
  }
}

TEST(StartController, ScansTheAircraftAndStartsTheTracker) {
  ControllerRig rig;
  rig.sim.files.AddFile(kViewTable, "left over\r\n");
  rig.desktop.monitors = {{0, 0, 1280, 1024}};
  rig.StartUp();
  EXPECT_EQ(rig.s.phase, Phase::Running);
  EXPECT_TRUE(rig.presses.HandlersReady);
  EXPECT_TRUE(rig.presses.Awake);
  EXPECT_EQ(rig.s.paths.simulator_folder, FakeInstallation::kSim);
  EXPECT_EQ(rig.Lines(kCatalogue), Strings({"Piper Cub", "C:\\FSX\\SIMOBJECTS\\AIRPLANES\\Cub\\aircraft.cfg"}));
  EXPECT_EQ(rig.sim.files.Content(kViewTable), "");
  EXPECT_EQ(rig.controller.SimulatorForTesting().MainScreen().width, 1280);
  EXPECT_EQ(rig.controller.SimulatorForTesting().MainScreen().height, 1024);
  EXPECT_EQ(rig.loop.TimerInterval(kTimerAircraft), 100);
  EXPECT_EQ(rig.loop.TimerInterval(kTimerFsTest), 5000);
}

// The start-up scan rewrites aircraft files and its waits let no message through while it works:
// the hook comes after, so that nothing of the mouse's runs inside that work.
TEST(StartController, InstallsTheMouseHookAfterTheStartUpFileWork) {
  ControllerRig rig;
  rig.sim.AddAircraft(FakeInstallation::kRoot1, "Beaver", "[fltsim.0]\ntitle=\"Beaver\"\n");
  Strings changed_while_hooked;
  rig.sim.files.before_call_for_testing = [&](FsOp op, const std::string& path) {
    const bool changes = op != FsOp::List && op != FsOp::GetAttributes && op != FsOp::Read;
    if (changes && rig.mouse.HookInstalled()) changed_while_hooked.push_back(path);
  };
  rig.StartUp();
  EXPECT_TRUE(rig.mouse.HookInstalled());
  EXPECT_EQ(rig.sim.files.Content(FakeInstallation::kRoot1 + std::string("Beaver\\aircraft.cfg")),
            "[fltsim.0]\nTitle=Beaver\n");
  EXPECT_EQ(changed_while_hooked, Strings{});
}

TEST(StartController, InSleepModeLeavesTheTrackerStopped) {
  ControllerRig rig;
  rig.sim.files.AddFile(kSettingsFile, "SleepModus = 1\r\n");
  rig.StartUp();
  EXPECT_TRUE(rig.s.SimStarted);
  EXPECT_FALSE(rig.presses.Awake);
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerAircraft));
  EXPECT_EQ(rig.program.played, Strings({"C:\\Gondivar\\off.wav"}));
}

TEST(StartController, WithoutTheSimulatorsFoldersShowsWhyAndEnds) {
  ControllerRig rig;
  rig.sim.files.DeleteFile(FakeInstallation::kCamerasCfg);
  rig.StartUp();
  ASSERT_EQ(rig.sim.dialogs.shown.size(), 1u);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerFsTest));
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerAircraft));
}

TEST(ReadSettings, EachLineSetsItsKey) {
  struct Case {
    std::string file;
    std::int16_t numpad;
    bool sleep;
    float pan_step;
    std::int16_t move_xz;
    std::int16_t spot;
    Strings sounds;
  };
  const Case cases[] = {
      {"", 1, false, 1, 0, 0, {}},
      {"numpad=0", 0, false, 1, 0, 0, {}},
      {"NUMPAD = 10", 1, false, 1, 0, 0, {}},
      {"NumPad=0\r\nNUMPAD=2", 0, false, 1, 0, 0, {}},
      {"SLEEPMODUS=1", 1, true, 1, 0, 0, {"\\off.wav"}},
      {"SLEEPMODUS=1\r\nsleepmodus=0", 1, false, 1, 0, 0, {"\\off.wav", "\\on.wav"}},
      {"SLEEPMODUS=", 1, false, 1, 0, 0, {}},
      {"KEY_PANRATE=2.5", 1, false, 2.5f, 0, 0, {}},
      {"key_panrate = 2.5 ", 1, false, 2.5f, 0, 0, {}},
      {"KEY_PANRATE=2,5", 1, false, 2, 0, 0, {}},
      {"KEY_PANRATE 2.5", 1, false, 0, 0, 0, {}},
      {"KEY_PANRATE=1e300", 1, false, 3.40282347e38f, 0, 0, {}},
      {"MOVEXZ=1.5", 1, false, 1, 2, 0, {}},
      {"MOVEXZ=2.5", 1, false, 1, 2, 0, {}},
      {"MOVEXZ=-3.5", 1, false, 1, -4, 0, {}},
      {"MOVEXZ=99999", 1, false, 1, 32767, 0, {}},
      {"SPOTMOVERATE=7", 1, false, 1, 0, 7, {}},
      // The keys after a numeric one look at its value text only.
      {"MOVEXZ=1 KEY_PANRATE=3", 1, false, 1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Settings settings;
    Strings sounds;
    ReadSettingsText(c.file, settings, [&](const char* sound) { sounds.push_back(sound); });
    EXPECT_EQ(settings.NumpadKeys, c.numpad);
    EXPECT_EQ(settings.SleepMode, c.sleep);
    EXPECT_FLOAT_EQ(settings.PanStep, c.pan_step);
    EXPECT_EQ(settings.MoveXZ, c.move_xz);
    EXPECT_EQ(settings.SpotMoveRate, c.spot);
    EXPECT_EQ(sounds, c.sounds);
  }
}

// The sample file that ships beside the program, as a pilot edits it: each key's line set to
// another value, and only that key changes. Its comments set nothing.
TEST(ReadSettings, TheShippedFileTakesEachValueThePilotGivesIt) {
  std::ifstream in(GV_SHIPPED_SETTINGS_FILE, std::ios::binary);
  ASSERT_TRUE(in) << GV_SHIPPED_SETTINGS_FILE;
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  struct Case {
    std::string line;  // the key's line as shipped
    std::string edited;
    std::function<bool(const Settings&)> took_it;
  };
  const Case cases[] = {
      {"NUMPAD=1", "NUMPAD=0", [](const Settings& s) { return s.NumpadKeys == 0; }},
      {"SLEEPMODUS=0", "SLEEPMODUS=1", [](const Settings& s) { return s.SleepMode; }},
      {"KEY_PANRATE=1", "KEY_PANRATE=2.5", [](const Settings& s) { return s.PanStep == 2.5f; }},
      {"MOVEXZ=0", "MOVEXZ=1", [](const Settings& s) { return s.MoveXZ == 1; }},
      {"SPOTMOVERATE=0", "SPOTMOVERATE=3", [](const Settings& s) { return s.SpotMoveRate == 3; }},
  };
  const auto read = [](const std::string& text) {
    Settings settings;
    ReadSettingsText(text, settings, [](const char*) {});
    return settings;
  };
  const Settings as_shipped = read(shipped);
  EXPECT_EQ(as_shipped.NumpadKeys, 1);
  EXPECT_FALSE(as_shipped.SleepMode);
  EXPECT_EQ(as_shipped.PanStep, 1);
  EXPECT_EQ(as_shipped.MoveXZ, 0);
  EXPECT_EQ(as_shipped.SpotMoveRate, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited);
    std::string edited = shipped;
    const auto at = edited.find("\n" + c.line + "\r\n");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at + 1, c.line.size(), c.edited);
    EXPECT_TRUE(c.took_it(read(edited)));
    // The other keys keep their shipped values.
    for (const Case& other : cases) {
      if (&other == &c) continue;
      EXPECT_FALSE(other.took_it(read(edited))) << other.edited;
    }
  }
}

TEST(Unload, ClosingTheSimulatorSavesThePoseAndEndsThreeSecondsLater) {
  ControllerRig rig;
  rig.StartAndTrack();
  ASSERT_EQ(rig.tracked.PoseOwner, "Virtual Cockpit");
  rig.cam.pose.x = 7.25f;
  const std::int64_t closed_at = rig.loop.NowMs();
  rig.CloseSimulator();
  while (rig.s.phase == Phase::Running) rig.loop.RunFor(100);
  EXPECT_LE(rig.loop.NowMs() - closed_at, 5000);
  EXPECT_EQ(rig.s.phase, Phase::Ending);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;7.25;2;3;4;5;6;.5");
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerAircraft));
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerFsTest));
  const std::int64_t noticed_at = rig.loop.NowMs();
  rig.loop.RunFor(10000);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.loop.NowMs(), noticed_at + 3000);
  EXPECT_EQ(rig.s.phase, Phase::Ended);
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
  EXPECT_FALSE(rig.sim.files.Exists(kViewTable));
  EXPECT_TRUE(rig.sim.files.Exists(kCubSidecar));
}

TEST(Unload, QuitBeforeTheSimulatorWasFoundTouchesNoFileButTheLog) {
  ControllerRig rig;
  rig.simulator.running = false;
  rig.controller.FormLoad();
  rig.loop.RunUntil(12000);
  Strings touched;
  rig.sim.files.before_call_for_testing = [&](FsOp, const std::string& path) {
    touched.push_back(path);
  };
  rig.controller.ClickQuit();
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.s.phase, Phase::Ended);
  EXPECT_EQ(touched, Strings{kLog});
}

// Quit (its button, the window's close box, the task bar's "Close window") and the end of the
// Windows session keep the pose of the camera the pilot is in, then unload as ever.
TEST(Unload, QuitOrTheSessionsEndWhileTheSimulatorRunsStoresThePose) {
  for (const bool session : {false, true}) {
    SCOPED_TRACE(session ? "the session ends" : "Quit");
    ControllerRig rig;
    rig.StartAndTrack();
    rig.cam.pose.x = 7.25f;
    session ? rig.controller.EndSession() : rig.controller.ClickQuit();
    EXPECT_TRUE(rig.loop.QuitRequested());
    EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;7.25;2;3;4;5;6;.5");
    EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
    EXPECT_FALSE(rig.sim.files.Exists(kViewTable));
  }
}

}  // namespace
}  // namespace gv
