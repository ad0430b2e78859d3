// The controller's working files (catalogue, view table, snapshots) and its log live in the
// working folder, which the pilot's account can always write: a simulator under Program Files,
// whose folder the account may not write, works all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;

// Looks for the part exactly as spelled, letter case included, so expected paths must be written
// the way the log writes them.
bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(WorkingFiles, ASimulatorFolderThatRefusesWritesChangesNothing) {
  ControllerRig rig;
  // Has to come before StartAndTrack, so that the refusal already holds while the controller
  // creates its first files.
  rig.sim.files.RefuseNewFiles(FakeInstallation::kSim);
  rig.StartAndTrack();
  EXPECT_EQ(rig.Lines(kCatalogue),
            Strings({"Piper Cub", "C:\\FSX\\SIMOBJECTS\\AIRPLANES\\Cub\\aircraft.cfg"}));
  EXPECT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
  // The snapshot was asked for by its full path in the working folder.
  Strings saved;
  // Gathers the first text of each FlightSave call, which is the path asked for. Comparing the
  // whole list afterwards also shows that a single snapshot was requested.
  for (const FakeSimulator::Call& call : rig.simulator.calls) {
    if (call.op == "FlightSave") saved.push_back(call.texts.front());
  }
  EXPECT_EQ(saved, Strings{kFirstSnapshot});
  // The count before the key press is the baseline, as starting and tracking may already have sent
  // camera commands.
  const std::size_t commands = rig.simulator.camera_commands.size();
  rig.Press(Key::NumPad4);
  EXPECT_GT(rig.simulator.camera_commands.size(), commands);
  rig.CloseSimulator();
  // The loop needs time after the simulator closes: the quit request and the stored pose are
  // checked once it has run.
  rig.loop.RunFor(10000);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;5;.5");
  // Nothing of the controller's in the simulator's folder.
  EXPECT_EQ(rig.sim.files.Names(FakeInstallation::kSim), Strings({"SIMOBJECTS"}));
}

TEST(WorkingFiles, AWorkingFileThatCannotBeWrittenIsLoggedWithItsSystemErrorAndNoMessage) {
  ControllerRig rig;
  // The fault hits the temporary file, yet the log line expected below names the catalogue, the
  // file that the write was meant for.
  rig.sim.files.FailAlways(FsOp::Write, "pfade.tmp", FsError::AccessDenied);
  rig.StartAndTrack();
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
  const std::string log = *rig.sim.files.Content(kLog);
  EXPECT_TRUE(Holds(log, "failed: writing " + kCatalogue + ": access denied (system error 5)"))
      << log;
}

TEST(WorkingFiles, AViewTableThatCannotBeWrittenIsLogged) {
  ControllerRig rig;
  // Here writing the temporary file works and putting it in place of the table fails. The log
  // reports this step as a failed writing of the table too.
  rig.sim.files.FailAlways(FsOp::Replace, "Sichten_org.tmp", FsError::InUse);
  rig.StartAndTrack();
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
  const std::string log = *rig.sim.files.Content(kLog);
  EXPECT_TRUE(Holds(log, "failed: writing " + kViewTable + ": file is in use (system error 32)"))
      << log;
}

TEST(RunLog, TellsTheStartTheFoldersAndTheCatalogue) {
  ControllerRig rig;
  rig.StartAndTrack();
  const Strings lines = rig.Lines(kLog);
  // Ends the test before lines[0] is read if the log is too short.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "       0.000 s  start: C:\\Gondivar, working folder " +
                          std::string(FakeInstallation::kWork));
  const std::string log = *rig.sim.files.Content(kLog);
  EXPECT_TRUE(Holds(log, "simulator folder C:\\FSX\\, fsx.cfg ")) << log;
  // The line end is part of the expected text, so nothing may follow the folder on its line.
  EXPECT_TRUE(Holds(log, "aircraft root 1 C:\\FSX\\SimObjects\\Airplanes\\\r\n")) << log;
  EXPECT_TRUE(Holds(log, "1 aircraft titles catalogued")) << log;
  EXPECT_TRUE(Holds(log, "aircraft \"Piper Cub\": " + kCubFile)) << log;
}

TEST(RunLog, TellsAnAircraftMissingFromTheCatalogueAndARefusedConnection) {
  ControllerRig rig;
  rig.simulator.refused_clients = {"show_aircraft"};
  rig.controller.FormLoad();
  // The connection is refused during this whole stretch. It is allowed again, with an uncatalogued
  // title, before the loop goes on to 20000.
  rig.loop.RunUntil(13000);
  rig.simulator.refused_clients.clear();
  rig.simulator.aircraft_title = "Zlin";
  rig.loop.RunUntil(20000);
  const std::string log = *rig.sim.files.Content(kLog);
  EXPECT_TRUE(Holds(log, "failed: connection to the simulator (SimConnect_Open 0x80004005)"))
      << log;
  EXPECT_TRUE(Holds(log, "the simulator accepts the connection")) << log;
  EXPECT_TRUE(Holds(log, "failed: aircraft \"Zlin\" is not in the catalogue")) << log;
  // Each change once, not each look.
  EXPECT_EQ(log.find("failed: connection"), log.rfind("failed: connection"));
}

TEST(RunLog, ThePreviousRunIsKeptOnceAndALogStopsGrowingAtItsLimit) {
  ControllerRig rig;
  // Both logs exist before the start, so the older one has to give way to the last run's text.
  rig.sim.files.AddFile(kOldLog, "the run before the last\r\n");
  rig.sim.files.AddFile(kLog, "the last run\r\n");
  rig.controller.FormLoad();
  EXPECT_EQ(rig.sim.files.Content(kOldLog), "the last run\r\n");
  RunLog& log = rig.controller.LogForTesting();
  const std::string line(1000, 'x');
  // Writes at least 400 x 1000 = 400000 characters, and the notice checked below proves that this
  // reached the limit.
  for (int i = 0; i < 400; ++i) log.Line(line);
  const std::string text = *rig.sim.files.Content(kLog);
  // The closing notice counts towards the limit, so room for it must be kept free.
  EXPECT_LE(text.size(), kLogLimitBytes);
  EXPECT_TRUE(Holds(text, "log full: later lines are left out\r\n"));
  // The notice has 34 characters and its line end 2, which makes the 36 cut off here: nothing may
  // be logged after it.
  EXPECT_EQ(text.substr(text.size() - 36), "log full: later lines are left out\r\n");
}

}  // namespace
}  // namespace gv
