// The controller in the Windows session a pilot has: a simulator closed from its menu before any
// flight, and a flight that takes minutes to load.
#include <gtest/gtest.h>

#include <string>

#include "controller_rig.h"

namespace gv {
namespace {

bool Logged(const ControllerRig& rig, const std::string& text) {
  const auto log = rig.sim.files.Content(kLog);
  return log && log->find(text) != std::string::npos;
}

// The pilot starts the simulator and quits from its menu (or it crashes while loading): the
// controller that the simulator started ends with it and says why; one started by hand, with
// no simulator yet, still waits for one.
TEST(Session, AControllerTheSimulatorStartedEndsWithItBeforeAnyFlight) {
  constexpr std::uint32_t kExplorer = 1200;
  for (const bool started_by_simulator : {true, false}) {
    SCOPED_TRACE(started_by_simulator ? "started by the simulator" : "started by hand");
    ControllerRig rig;
    rig.ShowMenu();
    rig.desktop.process_programs[kExplorer] = "explorer.exe";
    rig.program.parent_process_id = started_by_simulator ? kSimulatorProcess : kExplorer;
    rig.controller.FormLoad();
    rig.loop.RunFor(20000);
    ASSERT_FALSE(rig.s.SimStarted);
    ASSERT_FALSE(rig.loop.QuitRequested());
    rig.CloseSimulator();
    rig.desktop.process_programs[kExplorer] = "explorer.exe";
    rig.loop.RunFor(10 * 60 * 1000);
    EXPECT_EQ(rig.loop.QuitRequested(), started_by_simulator);
    EXPECT_EQ(Logged(rig, "the simulator that started the controller has ended before a flight"
                          " was shown: the controller ends"),
              started_by_simulator)
        << *rig.sim.files.Content(kLog);
  }
}

// The pilot picks another aircraft and the simulator loads it for two minutes, saving no flight
// snapshot meanwhile, so that the controller asks for one less and less often (at last once a
// minute). Once the flight shows (another view window, or its data answers come back after the
// simulator was too busy to give them), the keys act within seconds.
TEST(Session, AfterALongLoadTheKeysActWithinSecondsOfTheFlight) {
  for (const bool view_changes : {true, false}) {
    SCOPED_TRACE(view_changes ? "another view when the flight shows" : "the data answers again");
    ControllerRig rig;
    rig.sim.AddAircraft(FakeInstallation::kRoot1, "Beaver", BeaverConfig());
    rig.StartAndTrack();
    rig.simulator.save_after_ms.reset();
    rig.simulator.aircraft_title = "Beaver";
    rig.simulator.current_camera_id = kBeaverCockpitGuid;
    if (view_changes) rig.desktop.foreground_texts = {};  // the load's screen
    rig.loop.RunFor(115000);
    // Its last seconds the load takes the simulator's every frame.
    if (!view_changes) rig.simulator.reply_after_polls.reset();
    rig.loop.RunFor(5000);

    const std::int64_t ready = rig.loop.NowMs();
    rig.simulator.save_after_ms = 150;
    rig.simulator.reply_after_polls = 1;
    rig.ShowView("Virtual Cockpit");
    while (rig.tracked.AircraftTitle != "Beaver" && rig.loop.NowMs() < ready + 60000) {
      rig.loop.RunFor(100);
    }
    EXPECT_LE(rig.loop.NowMs() - ready, 5000) << *rig.sim.files.Content(kLog);
    EXPECT_TRUE(Logged(rig, view_changes ? "the simulator is back (another view is shown)"
                                         : "the simulator is back (its data answers have come"))
        << *rig.sim.files.Content(kLog);
    const auto commands = rig.simulator.camera_commands.size();
    rig.Press(Key::NumPad4);
    EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 1);
  }
}

}  // namespace
}  // namespace gv
