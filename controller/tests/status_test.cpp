#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller_rig.h"

// The controller's window says what it does, above its "Quit" button: waiting for the
// simulator, the installation, aircraft and camera it works on, asleep and how to wake it, the
// keys it holds and those it could not take, NumLock off, and the last problem of its log. The
// window is told only when the text changes.
namespace gv {
namespace {

using Strings = std::vector<std::string>;

const std::string kReadyKeys =
    "TURN_LEFT=Ctrl+Alt+J\r\nTURN_RIGHT=Ctrl+Alt+L\r\nTILT_UP=Ctrl+Alt+I\r\n"
    "TILT_DOWN=Ctrl+Alt+K\r\nSTEP_FORWARD=Ctrl+Alt+O\r\nSTEP_BACK=Ctrl+Alt+U\r\n"
    "LOOK_AT_AIRCRAFT=Ctrl+Alt+H\r\nFASTER=Ctrl+Alt+F\r\nSLOWER=Ctrl+Alt+S\r\n"
    "ZOOM_SAVE=Ctrl+Alt+Z\r\nDIRECTION_SWITCH=Ctrl+Alt+X\r\n";
const std::string kTracking = "FSX: Piper Cub, Virtual Cockpit";
const std::string kKeypad = "Keys: the keypad and Shift+Tab";

int LogCount(const ControllerRig& rig, const std::string& part) {
  int count = 0;
  for (const std::string& line : rig.Lines(kLog)) count += line.find(part) != std::string::npos;
  return count;
}

TEST(ControllerWindow, SaysWhatTheControllerDoesInEachState) {
  struct Case {
    const char* name;
    std::function<void(ControllerRig&)> before;  // the start
    std::function<void(ControllerRig&)> after;   // StartAndTrack
    std::string text;
  };
  const auto none = [](ControllerRig&) {};
  const auto files = [](std::string settings, std::string keys) {
    return [settings, keys](ControllerRig& rig) {
      if (!settings.empty()) rig.sim.files.AddFile(kSettingsFile, settings);
      if (!keys.empty()) rig.sim.files.AddFile(kKeysFile, keys);
    };
  };
  const auto sleep = [](ControllerRig& rig) { rig.Press(Key::Tab, Modifiers::Shift, 300); };
  const Case cases[] = {
      {"tracking", none, none, kTracking + "\r\n" + kKeypad},
      {"a camera that may not be moved", none,
       [](ControllerRig& rig) {
         rig.ShowView("Fixed View");
         rig.loop.RunFor(300);
       },
       "FSX: Piper Cub, Fixed View (may not be moved)\r\n" + kKeypad},
      {"asleep", none, sleep,
       "Asleep: Shift+Tab wakes it\r\nKeys: all the simulator's but Shift+Tab"},
      {"asleep, woken by a key of the pilot's", files("", "SLEEP_TOGGLE=Ctrl+Alt+Q"),
       [](ControllerRig& rig) { rig.PressChord({Modifiers::Ctrl | Modifiers::Alt, Key::Q}, 300); },
       "Asleep: Ctrl+Alt+Q wakes it\r\nKeys: all the simulator's but Ctrl+Alt+Q"},
      {"NUMPAD=0", files("NUMPAD=0\r\n", ""), none,
       kTracking + "\r\nKeys: the keypad's + - * / and Shift+Tab (NUMPAD=0)"},
      {"the pilot's own keys", files("", kReadyKeys), none,
       kTracking + "\r\nKeys: your own from Gondivar-keys.ini"},
      {"some of the pilot's own keys", files("", "TURN_LEFT=Ctrl+Alt+J"), none,
       kTracking + "\r\nKeys: your own from Gondivar-keys.ini and the keypad"},
      {"a key another program holds",
       [](ControllerRig& rig) {
         rig.messages.keys_of_other_programs = {{Modifiers::None, Key::NumPad5}};
       },
       none,
       kTracking + "\r\n" + kKeypad +
           "; another program holds NumPad 5 (LOOK_AT_AIRCRAFT)\r\n"
           "Last problem: the key NumPad 5 of LOOK_AT_AIRCRAFT is held by Windows or another "
           "program (system error 1409): LOOK_AT_AIRCRAFT has no key"},
      {"a chosen key another program holds",
       [](ControllerRig& rig) {
         rig.sim.files.AddFile(kKeysFile, "TURN_LEFT=Ctrl+Alt+J");
         rig.messages.keys_of_other_programs = {{Modifiers::Ctrl | Modifiers::Alt, Key::J}};
       },
       none,
       kTracking +
           "\r\nKeys: your own from Gondivar-keys.ini and the keypad; another program holds "
           "Ctrl+Alt+J (TURN_LEFT, on NumPad 4 instead)\r\n"
           "Last problem: the key Ctrl+Alt+J of TURN_LEFT is held by Windows or another program "
           "(system error 1409): TURN_LEFT takes NumPad 4 instead"},
      {"NumLock off", [](ControllerRig& rig) { rig.keyboard.num_lock = false; }, none,
       kTracking + "\r\n" + kKeypad + "; NumLock is off: the keypad's digits do nothing"},
      {"a line of the keys file that cannot be used", files("", "TURN_LEFT=Ctrl+Alt+Jay"), none,
       kTracking + "\r\n" + kKeypad + "\r\nLast problem: " + kKeysFile +
           " line 1: \"Ctrl+Alt+Jay\" is no key: TURN_LEFT keeps NumPad 4"},
      {"an aircraft not in the catalogue", none,
       [](ControllerRig& rig) {
         rig.simulator.aircraft_title = "Zlin";
         rig.loop.RunFor(1000);
       },
       "FSX: Zlin, not in the catalogue: the keys do nothing\r\n" + kKeypad +
           "\r\nLast problem: aircraft \"Zlin\" is not in the catalogue (installed after the "
           "start, or its file cannot be read)"},
      {"waiting for the aircraft's snapshot",
       [](ControllerRig& rig) { rig.simulator.save_after_ms.reset(); }, none,
       "FSX: waiting for the aircraft\r\n" + kKeypad + "\r\nLast problem: flight snapshot " +
           std::string(FakeInstallation::kWork) +
           "AircraftX1.FLT not written 2 s after request 1; asked again in 2 s"},
      {"the simulator has ended", none,
       [](ControllerRig& rig) {
         rig.CloseSimulator();
         while (rig.s.phase == Phase::Running) rig.loop.RunFor(100);
       },
       "The simulator has ended: the controller ends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    c.before(rig);
    rig.StartAndTrack();
    c.after(rig);
    EXPECT_EQ(rig.form.status_text, c.text);
  }
}

TEST(ControllerWindow, WaitingForTheSimulatorAndWhyItCannotConnect) {
  ControllerRig rig;
  rig.simulator.refused_clients = {"show_aircraft"};
  rig.controller.FormLoad();
  EXPECT_EQ(rig.form.status_text, "Waiting for the simulator");
  rig.loop.RunUntil(7000);
  EXPECT_EQ(rig.form.status_text,
            "Waiting for the simulator\r\nLast problem: connection to the simulator "
            "(SimConnect_Open 0x80004005): the client library SimConnect.dll did not load or "
            "the simulator refuses");
}

// The text costs the simulator nothing while nothing changes: the window is told only when it
// says something else.
TEST(ControllerWindow, IsToldOnlyWhenTheTextChanges) {
  ControllerRig rig;
  rig.StartAndTrack();
  const int sets = rig.form.status_sets;
  rig.loop.RunFor(5000);
  EXPECT_EQ(rig.form.status_sets, sets);
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(5000);
  EXPECT_EQ(rig.form.status_text, "FSX: Piper Cub, Locked Spot\r\n" + kKeypad);
  EXPECT_EQ(rig.form.status_sets, sets + 1);
  // Another program in front: the keys are let go, and the text stays what they do in front.
  rig.ShowOtherProgram();
  rig.loop.RunFor(5000);
  EXPECT_EQ(rig.form.status_sets, sets + 1);
}

// With NumLock off the keypad's digit keys send the arrow and page keys: the log says so once,
// the window shows it while it lasts, and the controller takes none of those keys instead.
TEST(NumLock, OffWhileTheKeypadsDigitsAreTheControllersIsLoggedAndShownOnce) {
  ControllerRig rig;
  rig.keyboard.num_lock = false;
  const std::int64_t start = 7000;
  rig.StartAndTrack();
  rig.loop.RunFor(9000);
  EXPECT_EQ(LogCount(rig, "NumLock is off:"), 1);
  const int sets = rig.form.status_sets;
  rig.loop.RunFor(5000);
  EXPECT_EQ(rig.form.status_sets, sets);
  // A look every two seconds at most: one cheap question.
  EXPECT_LE(rig.keyboard.num_lock_looks, (rig.loop.NowMs() - start) / kNumLockLookMs + 1);
  for (int m = 0; m < 8; ++m) {
    for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::PageUp,
                          Key::PageDown, Key::Home, Key::End, Key::Insert, Key::Delete}) {
      EXPECT_FALSE(rig.messages.Registered(static_cast<Modifiers>(m), key));
    }
  }
  rig.keyboard.num_lock = true;
  rig.loop.RunFor(kNumLockLookMs + 500);
  EXPECT_EQ(LogCount(rig, "NumLock is on:"), 1);
  EXPECT_EQ(rig.form.status_text, kTracking + "\r\n" + kKeypad);
  EXPECT_EQ(LogCount(rig, "NumLock is off:"), 1);
}

TEST(NumLock, IsNotLookedAtWhileTheKeypadsDigitsAreNotTheControllers) {
  struct Case {
    const char* name;
    std::string settings;
    std::string keys;
  };
  const Case cases[] = {
      {"NUMPAD=0", "NUMPAD=0\r\n", ""},
      {"asleep", "SLEEPMODUS=1\r\n", ""},
      {"the pilot's own keys", "", kReadyKeys},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    rig.keyboard.num_lock = false;
    if (!c.settings.empty()) rig.sim.files.AddFile(kSettingsFile, c.settings);
    if (!c.keys.empty()) rig.sim.files.AddFile(kKeysFile, c.keys);
    rig.StartAndTrack();
    rig.loop.RunFor(5000);
    EXPECT_EQ(rig.keyboard.num_lock_looks, 0);
    EXPECT_EQ(LogCount(rig, "NumLock"), 0);
    EXPECT_EQ(rig.form.status_text.find("NumLock"), std::string::npos);
  }
}

}  // namespace
}  // namespace gv
