// The controller with the simulator installed twice: the boxed edition and the Steam edition
// beside it, both with a Piper Cub. The flight works on the files of the installation whose
// fsx.exe started the controller or runs the simulator, and never on the other's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;

const std::string kSteamCubFolder = std::string(FakeInstallation::kSteamRoot1) + "Cub";
const std::string kSteamCubFile = kSteamCubFolder + "\\aircraft.cfg";
const std::string kSteamCubSidecar = kSteamCubFolder + "\\aircraft.gv";
const std::string kSteamProgram = std::string(FakeInstallation::kSteamSim) + "fsx.exe";
const std::string kBoxedProgram = std::string(FakeInstallation::kSim) + "fsx.exe";
constexpr std::uint32_t kOtherProcess = 5150;

// The rig's installation and the Steam edition beside it, each with a Piper Cub whose cockpit
// has an eye point of its own; `simulator` is the program of the simulator's process.
struct TwoInstallations : ControllerRig {
  explicit TwoInstallations(const std::string& simulator) {
    sim.AddSteamEdition();
    sim.files.AddFile(kSteamCubFile, JoinLines(kCubConfig));
    sim.files.AddFile(kSteamCubSidecar, JoinLines({"Virtual Cockpit;9;9;9;0;0;0;0.5",
                                                   "Locked Spot;0;0;-10;0;0;0;2"}));
    desktop.process_paths[kSimulatorProcess] = simulator;
  }

  // The files of both installations that the controller may write.
  Strings Files() const {
    Strings contents;
    for (const std::string& path : {kCubFile, kCubSidecar, kSteamCubFile, kSteamCubSidecar}) {
      contents.push_back(sim.files.Content(path).value_or("<missing>"));
    }
    return contents;
  }
};

TEST(TwoInstallations, TheFlightWorksOnTheFilesOfTheSimulatorThatStartedTheController) {
  struct Case {
    const char* what;
    std::string simulator;   // the program of the simulator's process
    std::uint32_t parent;    // the process that started the controller
    std::string parent_program;
    Edition edition;
  };
  const Case cases[] = {
      {"started by the Steam edition's fsx.exe", kSteamProgram, kSimulatorProcess, "",
       Edition::Steam},
      {"started by the Steam edition, its start not known", kSteamProgram, 0, "", Edition::Steam},
      {"started by hand beside the Steam edition", kSteamProgram, kOtherProcess,
       "C:\\Windows\\explorer.exe", Edition::Steam},
      {"started by the boxed edition's fsx.exe, written in capitals", "C:\\FSX\\FSX.EXE",
       kSimulatorProcess, "", Edition::Boxed},
      // Both run: the launch list that started it tells.
      {"started by the boxed edition while the Steam edition's window is found", kSteamProgram,
       kOtherProcess, kBoxedProgram, Edition::Boxed},
  };
  for (const Case& c : cases) {
    TwoInstallations rig(c.simulator);
    rig.program.parent_process_id = c.parent;
    if (!c.parent_program.empty()) rig.desktop.process_paths[kOtherProcess] = c.parent_program;
    const bool steam = c.edition == Edition::Steam;
    const std::string own_file = steam ? kSteamCubFile : kCubFile;
    const std::string own_sidecar = steam ? kSteamCubSidecar : kCubSidecar;
    const std::string own_work = steam ? FakeInstallation::kSteamWork : FakeInstallation::kWork;
    const std::string other_work = steam ? FakeInstallation::kWork : FakeInstallation::kSteamWork;
    const Strings before = rig.Files();

    rig.StartAndTrack();
    ASSERT_EQ(rig.s.phase, Phase::Running) << c.what;
    EXPECT_EQ(rig.s.paths.edition, c.edition) << c.what;
    EXPECT_EQ(rig.tracked.view_table.aircraft_file, own_file) << c.what;
    EXPECT_EQ(rig.Lines(own_work + "pfade.tmp"), Strings({"Piper Cub", own_file})) << c.what;
    EXPECT_FALSE(rig.sim.files.Exists(other_work + "pfade.tmp")) << c.what;
    EXPECT_FALSE(rig.sim.files.Exists(other_work + "Sichten_org.tmp")) << c.what;
    // The cockpit comes with its own installation's eye point.
    ASSERT_FALSE(rig.simulator.camera_commands.empty()) << c.what;
    EXPECT_EQ(rig.simulator.camera_commands.back().x, steam ? 9 : 1) << c.what;
    // Its flight snapshots are asked for in its own working folder.
    for (const auto& call : rig.simulator.calls) {
      if (call.op != "FlightSave") continue;
      EXPECT_TRUE(StartsWith(call.texts[0], own_work)) << c.what << ": " << call.texts[0];
    }

    rig.Press(Key::NumPad4);
    rig.CloseSimulator();
    rig.loop.RunFor(9000);
    ASSERT_EQ(rig.s.phase, Phase::Ended) << c.what;
    // The turned cockpit is stored beside its own installation's Cub; the other's files and
    // working folder stay as they were.
    const Strings after = rig.Files();
    const int own = steam ? 2 : 0;
    const int other = steam ? 0 : 2;
    EXPECT_NE(after[own + 1], before[own + 1]) << c.what;
    EXPECT_TRUE(StartsWith(rig.Lines(own_sidecar)[0], steam ? "Virtual Cockpit;9;9;9;0;0;-1;"
                                                            : "Virtual Cockpit;1;2;3;4;5;5;"))
        << c.what << ": " << after[own + 1];
    EXPECT_EQ(after[other], before[other]) << c.what;
    EXPECT_EQ(after[other + 1], before[other + 1]) << c.what;
    for (const std::string& name : rig.sim.files.Names(other_work)) {
      // The log is the controller's, whichever the installation; the Steam edition's own
      // working folder is made inside the boxed one's.
      EXPECT_TRUE(StartsWith(name, "Gondivar") || name == "FSX-SE") << c.what << ": " << name;
    }
    const std::string log = rig.sim.files.Content(kLog).value_or("");
    EXPECT_TRUE(Contains(log, std::string("installation ") + FilesOf(c.edition).name + ": "))
        << c.what << ": " << log;
  }
}

// When neither the controller's parent nor the simulator's process runs an installation's
// fsx.exe, the controller cannot tell whose files are the flight's: it touches neither and
// ends, and the log says why.
TEST(TwoInstallations, ASimulatorOfNoInstallationEndsTheControllerWithoutTouchingAFile) {
  for (const std::string& simulator : {std::string("D:\\Other\\fsx.exe"), std::string()}) {
    TwoInstallations rig(simulator);
    const Strings before = rig.Files();
    rig.StartAndTrack();
    EXPECT_EQ(rig.s.phase, Phase::Ended) << simulator;
    EXPECT_TRUE(rig.loop.QuitRequested()) << simulator;
    EXPECT_TRUE(rig.simulator.camera_commands.empty()) << simulator;
    EXPECT_EQ(rig.Files(), before) << simulator;
    EXPECT_FALSE(rig.sim.files.Exists(kCatalogue)) << simulator;
    EXPECT_TRUE(rig.sim.files.Names(FakeInstallation::kSteamWork).empty()) << simulator;
    EXPECT_TRUE(rig.sim.dialogs.shown.empty()) << simulator;
    EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad4)) << simulator;
    const std::string log = rig.sim.files.Content(kLog).value_or("");
    EXPECT_TRUE(Contains(log, "failed: the simulator's program " +
                                  (simulator.empty() ? "(not known)" : simulator) +
                                  " is the fsx.exe of no installation (FSX C:\\FSX\\, "
                                  "FSX Steam Edition C:\\Steam\\steamapps\\common\\FSX\\): "
                                  "the controller ends"))
        << log;
  }
}

// The Steam edition alone beside a boxed edition removed since: its files, without a question
// about the simulator's program.
TEST(TwoInstallations, TheSteamEditionAloneIsTheFlightsWhateverStartedTheController) {
  TwoInstallations rig("");
  rig.sim.RemoveBoxedEdition();
  const Strings before = rig.Files();
  rig.StartAndTrack();
  ASSERT_EQ(rig.s.phase, Phase::Running);
  EXPECT_EQ(rig.s.paths.edition, Edition::Steam);
  EXPECT_EQ(rig.tracked.view_table.aircraft_file, kSteamCubFile);
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
  EXPECT_EQ(rig.Files()[0], before[0]);
  EXPECT_EQ(rig.Files()[1], before[1]);
}

}  // namespace
}  // namespace gv
