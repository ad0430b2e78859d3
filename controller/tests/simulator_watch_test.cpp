// The simulator is its own main window (class FS98MAIN) in its own process (fsx.exe): other
// windows titled like it do not count. A copy started while one ends waits for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;

TEST(WatchSimulator, KeepsTheSimulatorsMainWindowAndProcess) {
  ControllerRig rig;
  rig.StartUp();
  ASSERT_TRUE(rig.s.SimStarted);
  EXPECT_EQ(rig.controller.SimulatorForTesting().Window(), kSimulatorWindow);
  EXPECT_EQ(rig.controller.SimulatorForTesting().Process(), kSimulatorProcess);
  const std::string log = *rig.sim.files.Content(kLog);
  EXPECT_NE(log.find("simulator found: main window 0x5100, process 4242"), std::string::npos)
      << log;
}

// An Explorer window on the simulator's folder (or a browser page about it) stays open: the
// controller still stores the pose and ends after the simulator.
TEST(WatchSimulator, AWindowTitledLikeTheSimulatorDoesNotKeepTheControllerRunning) {
  ControllerRig rig;
  rig.OpenWindowTitledLikeTheSimulator();
  rig.StartAndTrack();
  ASSERT_EQ(rig.tracked.PoseOwner, "Virtual Cockpit");
  rig.cam.pose.x = 7.25f;
  rig.CloseSimulator();
  rig.OpenWindowTitledLikeTheSimulator();
  rig.loop.RunFor(9000);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.s.phase, Phase::Ended);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;7.25;2;3;4;5;6;.5");
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
}

// Such a window alone, with the simulator closed, never starts the controller.
TEST(WatchSimulator, AWindowTitledLikeTheSimulatorDoesNotStartTheController) {
  ControllerRig rig;
  rig.CloseSimulator();
  rig.simulator.running = true;
  rig.OpenWindowTitledLikeTheSimulator();
  rig.desktop.top_level_titles.push_back("Virtual Cockpit - 001");
  rig.controller.FormLoad();
  rig.loop.RunUntil(30000);
  EXPECT_FALSE(rig.s.SimStarted);
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
}

// The pilot closes the simulator and starts it again before the next look: the main window
// found then is another process's, and the controller of the first simulator ends all the same,
// giving up its claim as it begins to end.
TEST(WatchSimulator, ASimulatorRestartedBeforeTheNextLookEndsTheControllerOfTheFirst) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.cam.pose.x = 7.25f;
  rig.CloseSimulator();
  rig.loop.RunFor(800);
  rig.ShowSimulator("Virtual Cockpit", kSimulatorProcess + 1);
  rig.simulator.running = true;
  while (rig.s.phase == Phase::Running) rig.loop.RunFor(100);
  EXPECT_EQ(rig.s.phase, Phase::Ending);
  EXPECT_TRUE(rig.program.began_ending);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;7.25;2;3;4;5;6;.5");
  rig.loop.RunFor(4000);
  EXPECT_EQ(rig.s.phase, Phase::Ended);
}

TEST(FormLoad, ACopyThatFindsOneEndingWaitsForItAndThenRuns) {
  ControllerRig rig;
  rig.program.another_copy_ending_now = [&] { return rig.loop.NowMs() < 4000; };
  ASSERT_TRUE(rig.controller.FormLoad());
  // The ending copy was gone at 4 s; then the usual two seconds before the form shows.
  EXPECT_EQ(rig.loop.NowMs(), 4000 + 2000);
  EXPECT_TRUE(rig.form.shown);
  rig.loop.RunFor(5000);
  EXPECT_TRUE(rig.s.SimStarted);
}

TEST(FormLoad, TheWaitForAnEndingCopyIsBounded) {
  ControllerRig rig;
  rig.program.another_copy_ending = true;  // it never ends
  ASSERT_TRUE(rig.controller.FormLoad());
  EXPECT_EQ(rig.loop.NowMs(), kOtherCopyWaitMs + 2000);
  EXPECT_TRUE(rig.form.shown);
}

// A copy started by the new simulator before the running copy has noticed that its own has
// gone: it runs once that copy begins to end (the restart within a second).
TEST(FormLoad, ACopyThatFindsOneRunningRunsWhenThatOneBeginsToEndSoon) {
  ControllerRig rig;
  rig.program.another_copy_running_now = [&] { return rig.loop.NowMs() < 4000; };
  rig.program.another_copy_ending_now = [&] { return rig.loop.NowMs() < 7000; };
  ASSERT_TRUE(rig.controller.FormLoad());
  EXPECT_EQ(rig.loop.NowMs(), 7000 + 2000);
  EXPECT_TRUE(rig.form.shown);
}

TEST(FormLoad, ACopyThatFindsOneRunningAndNotEndingQuits) {
  ControllerRig rig;
  rig.program.another_copy_running = true;
  EXPECT_FALSE(rig.controller.FormLoad());
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_LE(rig.loop.NowMs(), kOtherCopyWaitMs + kOtherCopyLookMs);
  EXPECT_FALSE(rig.form.shown);
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
  // It writes nothing: the log is the running copy's.
  EXPECT_FALSE(rig.sim.files.Exists(kLog));
}

}  // namespace
}  // namespace gv
