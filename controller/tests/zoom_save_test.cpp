#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controller_rig.h"
#include "simenv/testing/utf16_text.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;

// The Cub with an InitialZoom line in each of its first two cameras, and a snapshot that holds
// the zoom of both.
struct ZoomRig : ControllerRig {
  ZoomRig() {
    std::vector<std::string> config = kCubConfig;
    config.insert(config.begin() + 9, "InitialZoom = 0.5");   // Virtual Cockpit
    config.insert(config.begin() + 16, "InitialZoom=1.0");    // Locked Spot
    sim.files.AddFile(kCubFile, JoinLines(config));
    simulator.zooms = {{kCockpitGuid, "0.70000000000000"}, {kSpotGuid, "2.5"}};
    StartAndTrack();
    before = Lines(kCubFile);
  }
  std::vector<std::string> before;
};

TEST(SaveZoom, WritesTheZoomOfEachCameraIntoItsInitialZoomLine) {
  ZoomRig rig;
  ASSERT_EQ(rig.before[9], "InitialZoom = 0.5");
  rig.Press(Key::NumPadMultiply, Modifiers::None, 2000);
  Strings expected = rig.before;
  expected[9] = "InitialZoom=0.70000000000000";
  expected[16] = "InitialZoom=2.5";
  EXPECT_EQ(rig.Lines(kCubFile), expected);
  EXPECT_EQ(rig.program.played, Strings({"C:\\Gondivar\\save.wav"}));
  EXPECT_EQ(rig.SnapshotFiles(), Strings{});
  EXPECT_FALSE(rig.presses.ControllerBusy);
  EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));
}

// The aircraft's file is written back in its own form: UTF-16 LE stays UTF-16 LE, each line
// that the save does not change keeps its bytes and line end, and the file ends as it ended.
TEST(SaveZoom, WritesTheFileBackInItsOwnForm) {
  struct Case {
    const char* name;
    bool utf16;
    std::u16string line_end;
    bool last_line_end;
  };
  const Case cases[] = {
      {"UTF-16 LE", true, u"\r\n", true},
      {"UTF-16 LE, LF, no last line end", true, u"\n", false},
      {"LF line ends", false, u"\n", true},
  };
  for (const Case& c : cases) {
    ControllerRig rig;
    std::vector<std::u16string> config;
    for (const std::string& line : kCubConfig) config.emplace_back(line.begin(), line.end());
    config.insert(config.begin() + 9, u"InitialZoom = 0.5");
    config.insert(config.begin() + 16, u"InitialZoom=1.0");
    // Characters that the code page cannot hold.
    if (c.utf16) config.push_back(u"// \u0416 \U0001F6E9");
    auto bytes = [&c](const std::vector<std::u16string>& lines) {
      std::u16string text;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || c.last_line_end) text += c.line_end;
      }
      return c.utf16 ? Utf16Le(text) : std::string(text.begin(), text.end());
    };
    rig.sim.files.AddFile(kCubFile, bytes(config));
    rig.simulator.zooms = {{kCockpitGuid, "0.7"}, {kSpotGuid, "2.5"}};
    rig.StartAndTrack();

    rig.Press(Key::NumPadMultiply, Modifiers::None, 2000);

    config[9] = u"InitialZoom=0.7";
    config[16] = u"InitialZoom=2.5";
    EXPECT_EQ(rig.sim.files.Content(kCubFile), bytes(config)) << c.name;
    EXPECT_EQ(rig.program.played, Strings({"C:\\Gondivar\\save.wav"})) << c.name;
  }
}

TEST(SaveZoom, HoldingTheKeyGivesOneSave) {
  ZoomRig rig;
  const auto saves = rig.simulator.ClientsOf("FlightSave").size();
  for (int i = 0; i < 8; ++i) {
    rig.messages.PressKey(Modifiers::None, Key::NumPadMultiply, rig.loop.NowMs());
  }
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.simulator.ClientsOf("FlightSave").size(), saves + 1);
  EXPECT_EQ(rig.program.played.size(), 1u);
}

// A camera section without an InitialZoom line changes no later camera's line.
TEST(SaveZoom, ASectionWithoutInitialZoomLeavesTheNextCameraAlone) {
  ZoomRig rig;
  rig.simulator.zooms = {{kCockpitGuid, "3.0"}};
  std::vector<std::string> config = rig.before;
  config.erase(config.begin() + 9);
  rig.sim.files.AddFile(kCubFile, JoinLines(config));
  rig.Press(Key::NumPadMultiply, Modifiers::None, 2000);
  EXPECT_EQ(rig.Lines(kCubFile), config);
}

TEST(SaveZoom, WithoutASnapshotNothingIsWrittenAndNoSoundPlays) {
  ZoomRig rig;
  rig.simulator.save_after_ms.reset();
  rig.Press(Key::NumPadMultiply, Modifiers::None, 10000);
  EXPECT_EQ(rig.Lines(kCubFile), rig.before);
  EXPECT_TRUE(rig.program.played.empty());
  EXPECT_FALSE(rig.presses.ControllerBusy);
  EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));
}

// A simulator that answers late: the first press's own answer comes after it asked a second
// time, and the answer to that second request comes while the next press waits for its own.
// Each press writes the zoom the simulator had when it was pressed, and once the controller has
// ended no snapshot file of either is left.
TEST(SaveZoom, ALateSnapshotOfAnEarlierPressIsNeverTakenForALaterOne) {
  ZoomRig rig;
  rig.simulator.save_after_ms = 2500;
  rig.Press(Key::NumPadMultiply, Modifiers::None, 3300);
  ASSERT_EQ(rig.Lines(kCubFile)[9], "InitialZoom=0.70000000000000");
  rig.simulator.zooms = {{kCockpitGuid, "1.5"}, {kSpotGuid, "3"}};
  rig.Press(Key::NumPadMultiply, Modifiers::None, 8000);
  EXPECT_EQ(rig.Lines(kCubFile)[9], "InitialZoom=1.5");
  EXPECT_EQ(rig.Lines(kCubFile)[16], "InitialZoom=3");
  EXPECT_EQ(rig.program.played, Strings(2, "C:\\Gondivar\\save.wav"));

  rig.CloseSimulator();
  rig.loop.RunFor(10000);
  ASSERT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.SnapshotFiles(), Strings{});
}

// The sound tells the pilot that the aircraft's file holds the zoom: it plays when the lines
// were written or held these values already, and only then.
TEST(SaveZoom, TheSoundPlaysOnlyWhenTheFileHoldsTheZoom) {
  struct Case {
    const char* name;
    std::function<void(ZoomRig&)> arrange;
    bool holds_zoom;
  };
  const Case cases[] = {
      {"written", [](ZoomRig&) {}, true},
      {"held already",
       [](ZoomRig& rig) { rig.Press(Key::NumPadMultiply, Modifiers::None, 2000); }, true},
      {"held already by a read-only file",
       [](ZoomRig& rig) {
         rig.Press(Key::NumPadMultiply, Modifiers::None, 2000);
         rig.sim.files.SetReadOnly(kCubFile);
       },
       true},
      {"a read-only file", [](ZoomRig& rig) { rig.sim.files.SetReadOnly(kCubFile); }, false},
      {"a failed rewrite",
       [](ZoomRig& rig) {
         rig.sim.files.FailAlways(FsOp::Replace, "aircraft.cfg", FsError::InUse);
       },
       false},
      {"an unreadable snapshot",
       [](ZoomRig& rig) { rig.sim.files.FailAlways(FsOp::Read, "AircraftX", FsError::InUse); },
       false},
      {"a snapshot naming no camera of the aircraft",
       [](ZoomRig& rig) {
         rig.simulator.zooms = {{"{00000000-0000-0000-0000-000000000000}", "2"}};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoomRig rig;
    c.arrange(rig);
    rig.program.played.clear();
    rig.Press(Key::NumPadMultiply, Modifiers::None, 2000);
    const Strings lines = rig.Lines(kCubFile);
    const bool holds_zoom =
        lines[9] == "InitialZoom=0.70000000000000" && lines[16] == "InitialZoom=2.5";
    EXPECT_EQ(holds_zoom, c.holds_zoom);
    EXPECT_EQ(rig.program.played, c.holds_zoom ? Strings{"C:\\Gondivar\\save.wav"} : Strings{});
    EXPECT_FALSE(rig.presses.ControllerBusy);
    EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));
  }
}

TEST(SaveZoom, BeforeAnyAircraftIsKnownTheKeyDoesNothing) {
  ControllerRig rig;
  rig.simulator.reply_after_polls.reset();  // the tracker never learns the aircraft
  rig.StartUp();
  rig.Press(Key::NumPadMultiply, Modifiers::None, 10);
  EXPECT_TRUE(rig.simulator.ClientsOf("FlightSave").empty());
  EXPECT_TRUE(rig.program.played.empty());
}

}  // namespace
}  // namespace gv
