#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller_rig.h"
#include "pilot_keys.h"
#include "simenv/testing/utf16_text.h"

// The pilot's own keys: "Gondivar-keys.ini" puts an action on a key of the pilot's choice, with
// any of Ctrl, Shift and Alt; the key then acts exactly as the keypad's key it replaces. A line
// that cannot be used is logged by its number and reason, and its action keeps its key; a key
// another program holds is logged by name, and its action takes its default instead.
namespace gv {
namespace {

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;
using Chord = std::pair<Modifiers, Key>;

constexpr Modifiers kCtrlAlt = Modifiers::Ctrl | Modifiers::Alt;
const std::string kPath = "C:\\Gondivar\\Gondivar-keys.ini";

std::string ReadShipped(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped sample with the ";" taken off its lines of keys, as the README tells the pilot.
std::string ReadyForAKeyboardWithoutKeypad() {
  std::string text;
  for (const std::string& line : SplitLines(ReadShipped(GV_SHIPPED_KEYS_FILE))) {
    // ";NAME=KEY": a name of capitals and "_" right after the ";".
    const auto equals = line.find('=');
    const bool key_line =
        line.size() > 1 && line[0] == ';' && equals != std::string::npos &&
        line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", 1) == equals;
    text += (key_line ? line.substr(1) : line) + "\r\n";
  }
  return text;
}

// Every chord the fake Windows has registered for the controller.
std::set<Chord> RegisteredChords(const ControllerRig& rig) {
  std::set<Chord> chords;
  for (int m = 0; m < 8; ++m) {
    for (int k = 0; k < kKeyCount; ++k) {
      const Chord chord{static_cast<Modifiers>(m), static_cast<Key>(k)};
      if (rig.messages.Registered(chord.first, chord.second)) chords.insert(chord);
    }
  }
  return chords;
}

std::set<Chord> TodaysChords() {
  std::set<Chord> chords;
  for (const HotkeyRow& row : kHotkeyRows) chords.insert({row.modifiers, row.key});
  return chords;
}

Strings LogLines(const ControllerRig& rig, const std::string& part) {
  Strings found;
  for (const std::string& line : rig.Lines(kLog)) {
    if (line.find(part) != std::string::npos) found.push_back(line.substr(line.find("s  ") + 3));
  }
  return found;
}

TEST(ChordOfName, NamesAKeyWithItsModifiers) {
  struct Case {
    const char* text;
    std::optional<KeyChord> chord;
  };
  const Case cases[] = {
      {"Ctrl+Alt+J", KeyChord{kCtrlAlt, Key::J}},
      {" alt + ctrl + j ", KeyChord{kCtrlAlt, Key::J}},
      {"Shift+Ctrl+Alt+F11", KeyChord{kCtrlAlt | Modifiers::Shift, Key::F11}},
      {"NumPad 4", KeyChord{Modifiers::None, Key::NumPad4}},
      {"numpad4", KeyChord{Modifiers::None, Key::NumPad4}},
      {"NumPad+", KeyChord{Modifiers::None, Key::NumPadPlus}},
      {"Ctrl+NumPad +", KeyChord{Modifiers::Ctrl, Key::NumPadPlus}},
      {"Shift+Tab", KeyChord{Modifiers::Shift, Key::Tab}},
      {"7", KeyChord{Modifiers::None, Key::Digit7}},
      {"PageDown", KeyChord{Modifiers::None, Key::PageDown}},
      {"Ctrl+LeftBracket", KeyChord{Modifiers::Ctrl, Key::LeftBracket}},
      {"", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"Ctrl", std::nullopt},
      {"Ctrl+Ctrl+J", std::nullopt},
      {"J+Ctrl", std::nullopt},
      {"Win+J", std::nullopt},
      {"F12", std::nullopt},  // the system's debugger's
      {"NumPad", std::nullopt},
      {"NumPad 10", std::nullopt},
      {"Ctrl+Alt+JK", std::nullopt},
      {";", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto chord = ChordOfName(c.text);
    ASSERT_EQ(chord.has_value(), c.chord.has_value());
    if (chord) {
      EXPECT_TRUE(*chord == *c.chord) << ChordName(*chord);
    }
  }
  // Every key reads back from the name it is shown by, with every set of modifiers.
  for (int m = 0; m < 8; ++m) {
    for (int k = 0; k < kKeyCount; ++k) {
      const KeyChord chord{static_cast<Modifiers>(m), static_cast<Key>(k)};
      const auto read = ChordOfName(ChordName(chord));
      EXPECT_TRUE(read && *read == chord) << ChordName(chord);
    }
  }
}

TEST(ReadPilotKeys, EachLineSetsItsActionOrSaysWhyNot) {
  struct Chosen {
    KeyAction action;
    KeyChord chord;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<Chosen> chosen;  // every other action keeps its default
    Strings problems;
  };
  const Case cases[] = {
      {"nothing", "", {}, {}},
      {"notes and empty lines", "; TURN_LEFT=Ctrl+Alt+J\r\n\r\n   \r\n;\r\n", {}, {}},
      {"one key", "TURN_LEFT=Ctrl+Alt+J\r\n", {{KeyAction::PanLeft, {kCtrlAlt, Key::J}}}, {}},
      {"letter case, blanks and a note",
       "  turn_left = ctrl + alt + j   ; my own\nTilt_Up=F5",
       {{KeyAction::PanLeft, {kCtrlAlt, Key::J}}, {KeyAction::TiltUp, {Modifiers::None, Key::F5}}},
       {}},
      {"no action of that name",
       "TRUN_LEFT=Ctrl+Alt+J\r\nNUMPAD=0",
       {},
       {"failed: " + kPath + " line 1: \"TRUN_LEFT\" is the name of no action",
        "failed: " + kPath + " line 2: \"NUMPAD\" is the name of no action"}},
      {"no line of the form NAME=KEY",
       "TURN_LEFT Ctrl+Alt+J",
       {},
       {"failed: " + kPath + " line 1: \"TURN_LEFT Ctrl+Alt+J\" is no line of the form NAME=KEY"}},
      {"no key",
       "FASTER=Ctrl+Alt+J\r\nFASTER=Ctrl+Q9\r\nSLOWER=",
       {{KeyAction::Faster, {kCtrlAlt, Key::J}}},
       {"failed: " + kPath + " line 2: \"Ctrl+Q9\" is no key: FASTER keeps Ctrl+Alt+J",
        "failed: " + kPath + " line 3: \"\" is no key: SLOWER keeps NumPad -"}},
      {"a key of Windows'",
       "SLEEP_TOGGLE=Alt+Tab\r\nZOOM_SAVE=Alt+F4\r\nDIRECTION_SWITCH=Ctrl+F4",
       {{KeyAction::DirectionSwitch, {Modifiers::Ctrl, Key::F4}}},
       {"failed: " + kPath + " line 1: Alt+Tab is Windows' (Alt with Tab is Windows' switch "
                             "between programs): SLEEP_TOGGLE keeps Shift+Tab",
        "failed: " + kPath + " line 2: Alt+F4 is Windows' (Alt+F4 closes the window in front): "
                             "ZOOM_SAVE keeps NumPad *"}},
      {"set twice: the later line counts",
       "TURN_LEFT=Ctrl+Alt+J\r\nTURN_LEFT=Ctrl+Alt+H",
       {{KeyAction::PanLeft, {kCtrlAlt, Key::H}}},
       {"failed: " + kPath + " line 2: TURN_LEFT was set on line 1 already: this line counts"}},
      {"one key for two actions: the earlier line keeps it",
       "TURN_LEFT=Ctrl+Alt+J\r\nTURN_RIGHT=Ctrl+Alt+J",
       {{KeyAction::PanLeft, {kCtrlAlt, Key::J}}},
       {"failed: " + kPath + " line 2: Ctrl+Alt+J of TURN_RIGHT is the key of TURN_LEFT "
                             "(line 1): TURN_RIGHT keeps NumPad 6"}},
      {"another action's default key, which it keeps",
       "TURN_LEFT=NumPad 6",
       {},
       {"failed: " + kPath + " line 1: NumPad 6 of TURN_LEFT is the key of TURN_RIGHT by "
                             "default: TURN_LEFT keeps NumPad 4"}},
      {"the default given back is another's choice, which then gives way in turn",
       "FASTER=NumPad 4\r\nTURN_LEFT=NumPad 6",
       {},
       {"failed: " + kPath + " line 2: NumPad 6 of TURN_LEFT is the key of TURN_RIGHT by "
                             "default: TURN_LEFT keeps NumPad 4",
        "failed: " + kPath + " line 1: NumPad 4 of FASTER is the key of TURN_LEFT by default: "
                             "FASTER keeps NumPad +"}},
      {"two actions swap their keys",
       "TURN_LEFT=NumPad6\r\nTURN_RIGHT=NumPad4",
       {{KeyAction::PanLeft, {Modifiers::None, Key::NumPad6}},
        {KeyAction::PanRight, {Modifiers::None, Key::NumPad4}}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PilotKeys keys = ReadPilotKeys(c.text, kPath);
    EXPECT_EQ(keys.problems, c.problems);
    for (const HotkeyRow& row : kHotkeyRows) {
      const ActionKeys& action = keys.keys[static_cast<int>(row.action)];
      const auto chosen = std::find_if(c.chosen.begin(), c.chosen.end(),
                                       [&](const Chosen& x) { return x.action == row.action; });
      SCOPED_TRACE(ActionName(row.action));
      EXPECT_EQ(action.chosen, chosen != c.chosen.end());
      EXPECT_EQ(ChordName(action.chord),
                ChordName(chosen != c.chosen.end() ? chosen->chord : row.Default()));
    }
    EXPECT_EQ(keys.AnyChosen(), !c.chosen.empty());
  }
}

// While another program holds a chosen key, its action takes its default: unless another action
// has that key, or it is the chosen key.
TEST(ReadPilotKeys, AChosenKeyFallsBackToItsDefaultWhenNoOtherActionHasIt) {
  const auto fallback = [](const PilotKeys& keys, KeyAction action) {
    const auto& chord = keys.keys[static_cast<int>(action)].fallback;
    return chord ? ChordName(*chord) : std::string("none");
  };
  const PilotKeys one = ReadPilotKeys("TURN_LEFT=Ctrl+Alt+J", kPath);
  EXPECT_EQ(fallback(one, KeyAction::PanLeft), "NumPad 4");
  EXPECT_EQ(fallback(one, KeyAction::PanRight), "none");  // not chosen
  const PilotKeys taken =
      ReadPilotKeys("TURN_LEFT=Ctrl+Alt+J\r\nTURN_RIGHT=NumPad4\r\nSLEEP_TOGGLE=Shift+Tab", kPath);
  EXPECT_EQ(fallback(taken, KeyAction::PanLeft), "none");
  EXPECT_EQ(fallback(taken, KeyAction::PanRight), "NumPad 6");
  EXPECT_EQ(fallback(taken, KeyAction::SleepToggle), "none");
}

// The sample that ships beside the program changes nothing as it ships; with the ";" taken off
// its lines of keys it is the README's set for a keyboard without a keypad, every line used.
TEST(ReadPilotKeys, TheShippedSampleIsTodaysKeysAndTheReadySetOnceItsLinesAreTakenIn) {
  const PilotKeys shipped = ReadPilotKeys(ReadShipped(GV_SHIPPED_KEYS_FILE), kPath);
  EXPECT_TRUE(shipped.problems.empty());
  EXPECT_FALSE(shipped.AnyChosen());
  const PilotKeys ready = ReadPilotKeys(ReadyForAKeyboardWithoutKeypad(), kPath);
  EXPECT_EQ(ready.problems, Strings{});
  for (const HotkeyRow& row : kHotkeyRows) {
    const ActionKeys& keys = ready.keys[static_cast<int>(row.action)];
    SCOPED_TRACE(ActionName(row.action));
    EXPECT_TRUE(keys.chosen);
    // No key of the keypad: none needs NumLock.
    EXPECT_FALSE(keys.chord.key >= Key::NumPad0 && keys.chord.key <= Key::NumPadDecimal);
  }
  EXPECT_EQ(ChordName(ready.keys[static_cast<int>(KeyAction::PanLeft)].chord), "Ctrl+Alt+J");
}

// Without a keys file, with the shipped settings file, an old one, one that names keys of the
// pilot's or the shipped keys sample: exactly today's keys.
TEST(PilotKeys, WithoutChosenKeysTheControllerTakesExactlyTodaysKeys) {
  struct Case {
    const char* name;
    std::optional<std::string> settings;
    std::optional<std::string> keys;
  };
  const Case cases[] = {
      {"no settings file and no keys file", std::nullopt, std::nullopt},
      {"the shipped settings file", ReadShipped(GV_SHIPPED_SETTINGS_FILE), std::nullopt},
      {"an old settings file", "NUMPAD=1\r\nSLEEPMODUS=0\r\nKEY_PANRATE=1\r\nSPOTMOVERATE=1\r\n",
       std::nullopt},
      // Its loose rule takes no key from lines that belong into the keys file.
      {"keys' lines in the settings file", "TURN_LEFT=Ctrl+Alt+J\r\nFASTER=NumPad 1\r\n",
       std::nullopt},
      {"the shipped keys sample", ReadShipped(GV_SHIPPED_SETTINGS_FILE),
       ReadShipped(GV_SHIPPED_KEYS_FILE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    if (c.settings) rig.sim.files.AddFile(kSettingsFile, *c.settings);
    if (c.keys) rig.sim.files.AddFile(kKeysFile, *c.keys);
    rig.StartAndTrack();
    EXPECT_EQ(RegisteredChords(rig), TodaysChords());
    EXPECT_EQ(rig.s.settings.NumpadKeys, 1);
    EXPECT_EQ(LogLines(rig, "keys of the pilot's own"), Strings{});
    EXPECT_EQ(LogLines(rig, "failed: "), Strings{});
  }
}

// As Notepad saves it: in the code page, in UTF-16 ("Unicode"), in UTF-8 with its mark.
TEST(PilotKeys, TheKeysFileReadsInEachFormNotepadSavesIt) {
  const std::string line = "TURN_LEFT=Ctrl+Alt+J\r\n";
  const std::pair<const char*, std::string> forms[] = {
      {"code page", line},
      {"UTF-16 LE", Utf16Le(std::u16string(line.begin(), line.end()))},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + line},
  };
  for (const auto& [name, bytes] : forms) {
    SCOPED_TRACE(name);
    ControllerRig rig;
    rig.sim.files.AddFile(kKeysFile, bytes);
    rig.StartAndTrack();
    EXPECT_TRUE(rig.messages.Registered(kCtrlAlt, Key::J));
    EXPECT_EQ(LogLines(rig, "failed: "), Strings{});
  }
}

// The keys file names no setting of the settings file: a value like "NumPad0" there leaves
// NUMPAD as the settings give it.
TEST(PilotKeys, AKeyOfTheKeypadInTheKeysFileSetsNoSetting) {
  ControllerRig rig;
  rig.sim.files.AddFile(kSettingsFile, "NUMPAD=0\r\n");
  rig.sim.files.AddFile(kKeysFile, "FASTER=NumPad1\r\nSLOWER=NumPad0\r\n");
  rig.StartAndTrack();
  EXPECT_EQ(rig.s.settings.NumpadKeys, 0);
  EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad4));
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad1));
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad0));
}

// --- A chosen key acts as the keypad's key it replaces -----------------------------------------

// The Cub with an InitialZoom line in its cockpit, and a snapshot that holds a new zoom.
struct KeysRig : ControllerRig {
  // `before`: what is set up before the start.
  explicit KeysRig(const std::string& keys,
                   const std::function<void(ControllerRig&)>& before = nullptr) {
    std::vector<std::string> config = kCubConfig;
    config.insert(config.begin() + 9, "InitialZoom = 0.5");
    sim.files.AddFile(kCubFile, JoinLines(config));
    simulator.zooms = {{kCockpitGuid, "0.70000000000000"}};
    if (!keys.empty()) sim.files.AddFile(kKeysFile, keys);
    if (before) before(*this);
    StartAndTrack();
  }
  // Presses `chord` `times` at once; `in_tick`: while a tracker tick waits for the simulator,
  // looked for every millisecond from inside the loop, where the tick's waits run.
  void PressTimes(const KeyChord& chord, int times, bool in_tick) {
    if (!in_tick) {
      for (int i = 1; i < times; ++i) messages.PressKey(chord.modifiers, chord.key, loop.NowMs());
      return PressChord(chord, 1500);
    }
    simulator.reply_after_ms = 300;
    PressWhenBusy(chord, times);
    loop.RunFor(1500);
  }
  void PressWhenBusy(const KeyChord& chord, int times) {
    loop.PostAt(loop.NowMs() + 1, [this, chord, times] {
      if (!presses.ControllerBusy) return PressWhenBusy(chord, times);
      busy_at_press = true;
      for (int i = 0; i < times; ++i) messages.PressKey(chord.modifiers, chord.key, loop.NowMs());
    });
  }
  bool busy_at_press = false;
};

// What the pilot and the simulator see of a press.
struct Seen {
  std::vector<Floats> commands;
  Strings sounds;
  double rate;
  int move_xz;
  bool awake;
  int longest_wait_ms;  // the procedure's wait before it returns
  Strings config;
  Strings sidecar;
  std::size_t to_others;
  bool busy_at_press;
};

Seen See(KeysRig& rig, std::size_t commands_before) {
  Seen seen;
  const auto& commands = rig.simulator.camera_commands;
  for (std::size_t i = commands_before; i < commands.size(); ++i) {
    const auto& c = commands[i];
    seen.commands.push_back({c.x, c.y, c.z, c.pitch, c.bank, c.heading});
  }
  seen.sounds = rig.program.played;
  seen.rate = rig.cam.MoveRate;
  seen.move_xz = rig.s.settings.MoveXZ;
  seen.awake = rig.presses.Awake;
  seen.longest_wait_ms = rig.loop.longest_sleep_ms;
  seen.config = rig.Lines(kCubFile);
  seen.sidecar = rig.Lines(kCubSidecar);
  seen.to_others = rig.messages.keys_to_others.size();
  seen.busy_at_press = rig.busy_at_press;
  return seen;
}

TEST(PilotKeys, AChosenKeyActsAsTheKeypadKeyItReplaces) {
  struct Case {
    const char* name;
    KeyAction action;
    KeyChord chord;
    int times = 1;
    bool in_tick = false;
    std::function<void(KeysRig&)> arrange = [](KeysRig&) {};
  };
  const auto rate = [](double r) { return [r](KeysRig& rig) { rig.cam.MoveRate = r; }; };
  const auto cursor = [](int x, int y) {
    return [x, y](KeysRig& rig) { rig.mouse.cursor = {x, y}; };
  };
  const auto holding = [](int code) {
    return [code](KeysRig& rig) { rig.keyboard.held = {code}; };
  };
  const Case cases[] = {
      {"turn left", KeyAction::PanLeft, {kCtrlAlt, Key::J}},
      {"turn right", KeyAction::PanRight, {kCtrlAlt, Key::L}},
      {"tilt up", KeyAction::TiltUp, {kCtrlAlt, Key::I}},
      {"tilt down", KeyAction::TiltDown, {kCtrlAlt, Key::K}},
      {"tilt down, held", KeyAction::TiltDown, {kCtrlAlt, Key::K}, 5},
      // Its own Ctrl or Shift is no modifier of the move: along the line of sight.
      {"step forward", KeyAction::StepForward, {kCtrlAlt, Key::O}},
      {"step forward, Shift", KeyAction::StepForward, {Modifiers::Shift, Key::PageUp}},
      {"step forward at the top edge", KeyAction::StepForward, {kCtrlAlt, Key::O}, 1, false,
       cursor(960, 10)},
      {"step forward with Space held", KeyAction::StepForward, {kCtrlAlt, Key::O}, 1, false,
       holding(kKeySpace)},
      {"step back", KeyAction::StepBack, {kCtrlAlt, Key::U}},
      {"step back, no modifier", KeyAction::StepBack, {Modifiers::None, Key::F5}},
      {"step back at the right edge", KeyAction::StepBack, {kCtrlAlt, Key::U}, 1, false,
       cursor(1910, 900)},
      {"look at the aircraft", KeyAction::AimAtAircraft, {kCtrlAlt, Key::H}},
      {"faster", KeyAction::Faster, {kCtrlAlt, Key::F}},
      {"faster to the limit", KeyAction::Faster, {kCtrlAlt, Key::F}, 1, false, rate(64)},
      {"faster, held", KeyAction::Faster, {kCtrlAlt, Key::F}, 5},
      {"slower to the limit", KeyAction::Slower, {kCtrlAlt, Key::S}, 1, false, rate(0.004)},
      {"direction switch", KeyAction::DirectionSwitch, {kCtrlAlt, Key::X}},
      {"zoom save", KeyAction::ZoomSave, {kCtrlAlt, Key::Z}},
      {"zoom save, held", KeyAction::ZoomSave, {kCtrlAlt, Key::Z}, 4},
      {"zoom save while the controller is busy", KeyAction::ZoomSave, {kCtrlAlt, Key::Z}, 1,
       true},
      {"sleep", KeyAction::SleepToggle, {kCtrlAlt, Key::Q}},
      {"sleep while the controller is busy", KeyAction::SleepToggle, {kCtrlAlt, Key::Q}, 1,
       true},
      {"sleep twice while the controller is busy", KeyAction::SleepToggle, {kCtrlAlt, Key::Q}, 2,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = std::string(ActionName(c.action)) + "=" + ChordName(c.chord);
    Seen seen[2];
    for (const bool chosen : {false, true}) {
      KeysRig rig(chosen ? line : "");
      c.arrange(rig);
      const std::size_t commands = rig.simulator.camera_commands.size();
      rig.loop.longest_sleep_ms = 0;
      rig.PressTimes(chosen ? c.chord : RowOf(c.action).Default(), c.times, c.in_tick);
      seen[chosen] = See(rig, commands);
    }
    const Seen& keypad = seen[0];
    const Seen& own = seen[1];
    EXPECT_EQ(own.commands, keypad.commands);
    EXPECT_EQ(own.sounds, keypad.sounds);
    EXPECT_EQ(own.rate, keypad.rate);
    EXPECT_EQ(own.move_xz, keypad.move_xz);
    EXPECT_EQ(own.awake, keypad.awake);
    EXPECT_EQ(own.longest_wait_ms, keypad.longest_wait_ms);
    EXPECT_EQ(own.config, keypad.config);
    EXPECT_EQ(own.sidecar, keypad.sidecar);
    EXPECT_EQ(own.to_others, 0u);
    EXPECT_EQ(keypad.to_others, 0u);
    EXPECT_EQ(own.busy_at_press, c.in_tick);
  }
}

// The keypad's key of an action on a key of the pilot's own reaches the simulator, and the
// chosen key is held only while the simulator is in front.
TEST(PilotKeys, TheReplacedKeypadKeyReachesTheSimulatorAndTheChosenOneIsHeldOnlyInFront) {
  KeysRig rig("TURN_LEFT=Ctrl+Alt+J");
  const std::size_t commands = rig.simulator.camera_commands.size();
  rig.PressChord({kCtrlAlt, Key::J});
  ASSERT_EQ(rig.simulator.camera_commands.size(), commands + 1);
  rig.Press(Key::NumPad4);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 1);
  EXPECT_EQ(rig.messages.keys_to_others, (std::vector<Chord>{{Modifiers::None, Key::NumPad4}}));

  rig.ShowOtherProgram();
  rig.loop.RunFor(300);
  EXPECT_FALSE(rig.messages.Registered(kCtrlAlt, Key::J));
  rig.PressChord({kCtrlAlt, Key::J});
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 1);
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(300);
  EXPECT_TRUE(rig.messages.Registered(kCtrlAlt, Key::J));
  // NUMPAD and SLEEPMODUS rule the actions they always did, on whichever key.
  rig.PressChord({Modifiers::Shift, Key::Tab});
  EXPECT_FALSE(rig.messages.Registered(kCtrlAlt, Key::J));
  EXPECT_TRUE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
}

TEST(PilotKeys, NumpadAndSleepmodusRuleTheActionsTheyAlwaysDid) {
  ControllerRig rig;
  rig.sim.files.AddFile(kSettingsFile, "NUMPAD=0\r\nSLEEPMODUS=1\r\n");
  rig.sim.files.AddFile(kKeysFile, ReadyForAKeyboardWithoutKeypad());
  rig.StartAndTrack();
  EXPECT_EQ(RegisteredChords(rig), (std::set<Chord>{{Modifiers::Shift, Key::Tab}}));
  rig.PressChord({Modifiers::Shift, Key::Tab}, 500);
  ASSERT_TRUE(rig.presses.Awake);
  // Awake with NUMPAD=0: the rate keys, the zoom save and the direction switch, not the moves.
  EXPECT_EQ(RegisteredChords(rig),
            (std::set<Chord>{{Modifiers::Shift, Key::Tab}, {kCtrlAlt, Key::F},
                             {kCtrlAlt, Key::S}, {kCtrlAlt, Key::Z}, {kCtrlAlt, Key::X}}));
}

// --- Faults: each logged by name with its reason, and the rest works ---------------------------

// Every action but `except` acts on its key: a press sends a command, plays a sound or changes
// the sleep state.
void ExpectTheOthersWork(const std::string& keys, std::optional<KeyAction> except,
                         const std::function<void(ControllerRig&)>& before = nullptr) {
  const PilotKeys chosen = ReadPilotKeys(keys, kKeysFile);
  for (const HotkeyRow& row : kHotkeyRows) {
    if (row.action == except) continue;
    SCOPED_TRACE(ActionName(row.action));
    KeysRig rig(keys, before);
    // At the limits, the rate keys play its sound.
    rig.cam.MoveRate = row.action == KeyAction::Slower ? 0.003125 : 100;
    const KeyChord chord = chosen.keys[static_cast<int>(row.action)].chord;
    const std::size_t commands = rig.simulator.camera_commands.size();
    rig.PressChord(chord, 1000);
    EXPECT_TRUE(rig.simulator.camera_commands.size() > commands || !rig.program.played.empty())
        << ChordName(chord);
  }
}

TEST(PilotKeys, ABadLineIsLoggedAndItsActionKeepsItsKey) {
  struct Case {
    const char* name;
    std::string keys;
    std::optional<KeyAction> keeps;  // the action that keeps its default
    std::string logged;
  };
  const std::string base = "FASTER=Ctrl+Alt+F\r\nZOOM_SAVE=Ctrl+Alt+Z\r\n";
  const Case cases[] = {
      {"a key name that is no key", base + "TURN_LEFT=Ctrl+Alt+Jay", KeyAction::PanLeft,
       "line 3: \"Ctrl+Alt+Jay\" is no key: TURN_LEFT keeps NumPad 4"},
      {"the same key for two actions", base + "SLOWER=Ctrl+Alt+F", KeyAction::Slower,
       "line 3: Ctrl+Alt+F of SLOWER is the key of FASTER (line 1): SLOWER keeps NumPad -"},
      {"an action of no name", base + "TURN_LEFTT=Ctrl+Alt+G", std::nullopt,
       "line 3: \"TURN_LEFTT\" is the name of no action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeysRig rig(c.keys);
    EXPECT_EQ(LogLines(rig, "failed: "), Strings{"failed: " + kKeysFile + " " + c.logged});
    if (c.keeps) {
      EXPECT_TRUE(rig.messages.Registered(Modifiers::None, RowOf(*c.keeps).key));
    }
    EXPECT_EQ(RegisteredChords(rig).size(), std::size(kHotkeyRows));
    ExpectTheOthersWork(c.keys, c.keeps);
  }
}

// A chosen key that Windows or another program holds: logged once by name with the system's
// error, its action on its default key meanwhile, and the chosen key taken once it is free.
TEST(PilotKeys, AKeyAnotherProgramHoldsIsLoggedOnceAndItsActionTakesItsDefault) {
  const std::string ready = ReadyForAKeyboardWithoutKeypad();
  ControllerRig rig;
  rig.messages.keys_of_other_programs = {{kCtrlAlt, Key::J}};
  rig.sim.files.AddFile(kKeysFile, ready);
  rig.StartAndTrack();
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad4));
  const std::size_t commands = rig.simulator.camera_commands.size();
  rig.Press(Key::NumPad4);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 1);
  for (int i = 0; i < 3; ++i) {
    rig.ShowOtherProgram();
    rig.loop.RunFor(300);
    rig.ShowView("Virtual Cockpit");
    rig.loop.RunFor(300);
  }
  EXPECT_EQ(LogLines(rig, "failed: "),
            Strings{"failed: the key Ctrl+Alt+J of TURN_LEFT is held by Windows or another "
                    "program (system error 1409): TURN_LEFT takes NumPad 4 instead"});
  rig.messages.keys_of_other_programs.clear();
  rig.ShowOtherProgram();
  rig.loop.RunFor(300);
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(300);
  EXPECT_TRUE(rig.messages.Registered(kCtrlAlt, Key::J));
  EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad4));
  rig.controller.ClickQuit();
  EXPECT_EQ(rig.messages.AtomReferences(), 0);

  ExpectTheOthersWork(ready, KeyAction::PanLeft, [](ControllerRig& r) {
    r.messages.keys_of_other_programs = {{kCtrlAlt, Key::J}};
  });
}

TEST(PilotKeys, AKeyHeldElsewhereWithoutADefaultToTakeLeavesTheActionWithoutAKey) {
  struct Case {
    const char* name;
    std::string keys;
    std::set<Chord> held_elsewhere;
    std::string logged;
  };
  const Case cases[] = {
      {"its default is another action's", "TURN_LEFT=Ctrl+Alt+J\r\nFASTER=NumPad 4\r\n",
       {{kCtrlAlt, Key::J}},
       "failed: the key Ctrl+Alt+J of TURN_LEFT is held by Windows or another program (system "
       "error 1409): TURN_LEFT has no key"},
      {"its default is held too", "TURN_LEFT=Ctrl+Alt+J\r\n",
       {{kCtrlAlt, Key::J}, {Modifiers::None, Key::NumPad4}},
       "failed: the key Ctrl+Alt+J of TURN_LEFT is held by Windows or another program (system "
       "error 1409): so is NumPad 4: TURN_LEFT has no key"},
      {"a default key", "",
       {{Modifiers::None, Key::NumPad5}},
       "failed: the key NumPad 5 of LOOK_AT_AIRCRAFT is held by Windows or another program "
       "(system error 1409): LOOK_AT_AIRCRAFT has no key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    rig.messages.keys_of_other_programs = c.held_elsewhere;
    if (!c.keys.empty()) rig.sim.files.AddFile(kKeysFile, c.keys);
    rig.StartAndTrack();
    EXPECT_EQ(LogLines(rig, "failed: "), Strings{c.logged});
    EXPECT_EQ(RegisteredChords(rig).size(), std::size(kHotkeyRows) - 1);
  }
}

}  // namespace
}  // namespace gv
