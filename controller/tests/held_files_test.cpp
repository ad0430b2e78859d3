// The controller's files while other programs hold them for a moment (a virus scanner, the
// search indexer, a sync tool): no pose the pilot set is lost, and the keys act in the flown
// aircraft's cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;
using Sharing = FakeFileSystem::Sharing;

constexpr char kMovedCockpit[] = "Virtual Cockpit;1;2;3;4;5;5;.5";  // NumPad 4 once

bool LogHolds(const ControllerRig& rig, const std::string& text) {
  const auto log = rig.sim.files.Content(kLog);
  return log && log->find(text) != std::string::npos;
}

const std::string kCubScratch = kCubFolder + "\\Tarvo.tmp";

// The pilot turns the cockpit, then switches view just as another program holds the sidecar,
// or the scratch file the new sidecar is written into: the pose is stored once it is free.
TEST(HeldFiles, APoseStoredAtAViewSwitchWaitsForTheHeldSidecar) {
  struct Case {
    const char* name;
    void (*hold)(FakeFileSystem& files);
  };
  const Case cases[] = {
      {"the sidecar, without sharing", [](FakeFileSystem& f) { f.Hold(kCubSidecar, 300); }},
      {"the sidecar, read shared",
       [](FakeFileSystem& f) { f.Hold(kCubSidecar, 300, Sharing::Reading); }},
      {"the scratch file", [](FakeFileSystem& f) { f.HoldNextCreated(kCubScratch, 300); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    rig.StartAndTrack();
    rig.Press(Key::NumPad4);
    c.hold(rig.sim.files);
    rig.ShowView("Locked Spot");
    rig.loop.RunFor(1000);
    EXPECT_EQ(rig.Lines(kCubSidecar)[0], kMovedCockpit) << rig.sim.files.ToString();
    EXPECT_FALSE(rig.sim.files.Exists(kCubScratch)) << rig.sim.files.ToString();
    EXPECT_TRUE(LogHolds(rig, "held by another program (system error ")) << *rig.sim.files.Content(kLog);
  }
}

// Held longer than the waits, the sidecar keeps its old record for now; the pose stays the
// camera's, comes back with its view and is stored with the next save once the file is free.
TEST(HeldFiles, APoseThatCouldNotBeStoredStaysTheCamerasAndIsStoredLater) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  rig.sim.files.Hold(kCubSidecar, 4000);
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(2500);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;6;0.5");
  EXPECT_TRUE(LogHolds(rig, "failed: storing the pilot's poses in " + kCubSidecar));
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(2500);
  EXPECT_EQ(rig.cam.pose.heading, 5.0f);
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], kMovedCockpit);
  EXPECT_TRUE(rig.tracked.UnstoredPoses.empty());
  EXPECT_TRUE(LogHolds(rig, "the pilot's poses are stored in " + kCubSidecar + " after all"));
}

// A read-only sidecar never stores the pose, but the flight keeps it: the camera the pilot left
// comes back where the pilot left it.
TEST(HeldFiles, AReadOnlySidecarLosesNoPoseWithinTheFlight) {
  ControllerRig rig;
  rig.sim.files.SetReadOnly(kCubSidecar);
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(500);
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.cam.pose.heading, 5.0f);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;6;0.5");
}

// A sidecar held without sharing beyond the waits when a camera is loaded: the camera comes at
// its definition, and unless the pilot moves it, its record in the file stays as it is.
TEST(HeldFiles, ACameraWhoseRecordCouldNotBeReadOverwritesItOnlyWhenMoved) {
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "not moved");
    ControllerRig rig;
    rig.StartAndTrack();
    rig.ShowView("Locked Spot");
    rig.loop.RunFor(500);
    // Over both of the switch's waits: storing Locked Spot, then loading the cockpit.
    rig.sim.files.Hold(kCubSidecar, 6000);
    rig.ShowView("Virtual Cockpit");
    rig.loop.RunFor(5000);
    ASSERT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
    EXPECT_EQ(rig.cam.pose.x, 0.0f);
    if (moved) rig.Press(Key::NumPad4);
    rig.loop.RunFor(1000);
    rig.ShowView("Locked Spot");
    rig.loop.RunFor(500);
    EXPECT_EQ(rig.Lines(kCubSidecar)[0],
              moved ? "Virtual Cockpit;0;0;0;0;0;-1;2" : "Virtual Cockpit;1;2;3;4;5;6;.5");
  }
}

// The pilot changes aircraft while the view table is held, for a moment or for longer than the
// waits: the new aircraft's cameras are the ones the keys move, with its own eye points.
TEST(HeldFiles, TheKeysActInTheNewAircraftWhileTheViewTableIsHeld) {
  for (const int held_ms : {700, 5000}) {
    SCOPED_TRACE(held_ms);
    ControllerRig rig;
    rig.sim.AddAircraft(FakeInstallation::kRoot1, "Beaver", BeaverConfig("InitialXyz=0, 1, 2\r\n"));
    rig.sim.files.AddFile(std::string(FakeInstallation::kRoot1) + "Beaver\\aircraft.gv",
                          "Virtual Cockpit;9;9;9;0;0;0;1\r\n");
    rig.StartAndTrack();
    rig.sim.files.Hold(kViewTable, held_ms);
    rig.simulator.aircraft_title = "Beaver";
    rig.simulator.current_camera_id = kBeaverCockpitGuid;
    rig.loop.RunFor(3000);
    ASSERT_EQ(rig.tracked.AircraftTitle, "Beaver");
    EXPECT_EQ(rig.cam.pose.x, 9.0f);
    const auto commands = rig.simulator.camera_commands.size();
    rig.Press(Key::NumPad4);
    EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 1);
    EXPECT_EQ(rig.cam.pose.heading, -1.0f);
  }
}

// The start-up scan meets an aircraft file held by another program: a moment's hold is waited
// for; one longer than the waits leaves out that aircraft alone, named in the log, and every
// other aircraft of the root is catalogued.
TEST(HeldFiles, TheScanLeavesOutOnlyTheHeldAircraft) {
  for (const int held_ms : {300, 60000}) {
    SCOPED_TRACE(held_ms);
    ControllerRig rig;
    const std::string alpha = rig.sim.AddAircraft(FakeInstallation::kRoot1, "Alpha",
                                                  "[fltsim.0]\r\ntitle=\"Alpha\"\r\n");
    rig.sim.AddAircraft(FakeInstallation::kRoot1, "Zulu", "[fltsim.0]\r\ntitle=Zulu\r\n");
    // A scanner reads it as the scan comes to it: the rewrite's replace is refused.
    rig.sim.files.before_call_for_testing = [&, held = false](FsOp op,
                                                              const std::string& path) mutable {
      if (held || op != FsOp::Read || FakePathKey(path) != FakePathKey(alpha)) return;
      held = true;
      rig.sim.files.Hold(alpha, held_ms, Sharing::Reading);
    };
    rig.StartUp();
    const Strings catalogue = rig.Lines(kCatalogue);
    const Strings all = {"Alpha", alpha, "Piper Cub", kCubFile, "Zulu",
                         std::string(FakeInstallation::kRoot1) + "Zulu\\aircraft.cfg"};
    if (held_ms < 2000) {
      EXPECT_EQ(catalogue, all);
    } else {
      EXPECT_EQ(catalogue, Strings(all.begin() + 2, all.end()));
      const std::string opened = FakeInstallation::FirstRoot().as_written + "Alpha\\aircraft.cfg";
      EXPECT_TRUE(
          LogHolds(rig, "failed: cataloguing " + opened + ": access denied (system error 5)"))
          << *rig.sim.files.Content(kLog);
    }
  }
}

// A scanner that opens the scratch file as it is written makes its delete wait: no Tarvo.tmp
// stays beside a sidecar that could not be replaced.
TEST(HeldFiles, AScratchFileIsDeletedOnceTheScannerLetsItGo) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  // Read shared: the sidecar's new content goes into the scratch file, whose replace fails.
  rig.sim.files.Hold(kCubSidecar, 5000, Sharing::Reading);
  rig.sim.files.HoldNextCreated(kCubScratch, 200);
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(3000);
  EXPECT_FALSE(rig.sim.files.Exists(kCubScratch)) << rig.sim.files.ToString();
}

// Scratch files that an earlier run left (the power went) go at the next start: in the working
// folder at once, in an aircraft's folder when its files are first used. Files of other names
// stay.
TEST(HeldFiles, ScratchFilesOfAnEarlierRunAreRemoved) {
  ControllerRig rig;
  const std::string work = FakeInstallation::kWork;
  for (const std::string& path : {work + "Tarvo.tmp", work + "Tarvo3.tmp", kCubScratch,
                                  kCubFolder + "\\Tarvo12.tmp"}) {
    rig.sim.files.AddFile(path, "left");
  }
  for (const std::string& path : {work + "Tarvo.txt", kCubFolder + "\\Tarvo-old.tmp",
                                  kCubFolder + "\\MyTarvo.tmp"}) {
    rig.sim.files.AddFile(path, "the pilot's");
  }
  rig.StartAndTrack();
  for (const std::string& path : {work + "Tarvo.tmp", work + "Tarvo3.tmp", kCubScratch,
                                  kCubFolder + "\\Tarvo12.tmp"}) {
    EXPECT_FALSE(rig.sim.files.Exists(path)) << path;
  }
  for (const std::string& path : {work + "Tarvo.txt", kCubFolder + "\\Tarvo-old.tmp",
                                  kCubFolder + "\\MyTarvo.tmp"}) {
    EXPECT_EQ(rig.sim.files.Content(path), "the pilot's") << path;
  }
}

// Quit while the controller waits for a held file: the unload comes when that work has ended,
// and leaves neither a working file nor a scratch file behind.
TEST(HeldFiles, QuitInsideAWaitUnloadsWhenTheWorkHasEnded) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  rig.sim.files.Hold(kCubSidecar, 600);
  rig.ShowView("Locked Spot");
  rig.loop.PostAt(rig.loop.NowMs() + 150, [&] { rig.controller.ClickQuit(); });
  rig.loop.RunFor(2000);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], kMovedCockpit);
  EXPECT_FALSE(rig.sim.files.Exists(kViewTable)) << rig.sim.files.ToString();
  EXPECT_FALSE(rig.sim.files.Exists(kCubScratch)) << rig.sim.files.ToString();
}

}  // namespace
}  // namespace gv
