#include <gtest/gtest.h>

#include "editor_rig.h"

namespace gv {
namespace {

constexpr char kFsRunning[] = "FS is running, please finish the simulator ! ";
constexpr char kGondivarRunning[] = "Gondivar is running, please finish the program ! ";

TEST(EditorStart, RefusesToRunBesideItselfTheSimulatorOrTheController) {
  struct Case {
    const char* name;
    bool another_copy;
    std::vector<std::string> running;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"second copy", true, {}, nullptr},
      {"simulator", false, {"explorer.exe", "fsx.exe"}, kFsRunning},
      {"name merely containing fsx.exe", false, {"Old_FSX.EXE.bak"}, kFsRunning},
      {"controller", false, {"GONDIVAR.exe"}, kGondivarRunning},
      {"both: the simulator is named", false, {"Gondivar.exe", "fsx.exe"}, kFsRunning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    rig.program.another_copy_running = c.another_copy;
    rig.processes.running.insert(rig.processes.running.end(), c.running.begin(), c.running.end());

    EXPECT_FALSE(rig.editor.Main());

    if (c.message) {
      ASSERT_EQ(rig.sim.dialogs.shown.size(), 1u);
      EXPECT_EQ(rig.sim.dialogs.shown[0].title, "Break");
      EXPECT_EQ(rig.sim.dialogs.shown[0].text, c.message);
      EXPECT_EQ(rig.sim.dialogs.shown[0].icon, MessageIcon::None);
    } else {
      EXPECT_TRUE(rig.sim.dialogs.shown.empty());
    }
    EXPECT_FALSE(rig.form.shown);
    // Before any file is touched.
    EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
  }
}

TEST(EditorStart, WithoutAProcessListItStarts) {
  EditorRig rig;
  rig.processes.running.push_back("fsx.exe");
  rig.processes.no_snapshot = true;
  EXPECT_TRUE(rig.editor.Main());
  EXPECT_TRUE(rig.form.shown);
}

// Only folders with an aircraft.gv are taken, each with its first title; the others are not
// even rewritten.
TEST(EditorStart, ListsEachAircraftThatHasASidecarFileWithItsFirstTitle) {
  EditorRig rig;
  const std::string root1 = FakeInstallation::kRoot1;
  const std::string root2 = FakeInstallation::kRoot2;
  const Lines quoted = {"[fltsim.0]", "title = \"Untouched\""};
  const auto no_sidecar = rig.AddAircraft(root1, "NoSidecar", quoted, {});
  const auto sim_cfg_root1 = rig.AddAircraft(root1, "SimCfg", quoted, {"A;0;0;0;0;0;0;1.0"},
                                             "sim.cfg");
  const auto multi = rig.AddAircraft(root1, "Multi",
                                     {"[fltsim.0]", "title= Extra 300", "[fltsim.1]",
                                      "title=\"Extra Floats\""},
                                     {"A;0;0;0;0;0;0;1.0"});
  const auto heli = rig.AddAircraft(root2, "Heli", {"[fltsim.0]", "title=Bell"},
                                    {"A;0;0;0;0;0;0;1.0"}, "sim.cfg");
  const auto sim_gv_only = rig.AddAircraft(root2, "SimGvOnly", quoted, {}, "sim.cfg");
  rig.sim.files.AddFile(root2 + "SimGvOnly\\sim.gv", "A;0;0;0;0;0;0;1.0\r\n");
  const auto general_first = rig.AddAircraft(root2, "GeneralFirst",
                                             {"[General]", "[fltsim.0]", "title=Hidden"},
                                             {"A;0;0;0;0;0;0;1.0"});

  ASSERT_TRUE(rig.editor.Main());

  // Folders in listing order, the first root first.
  // A livery after another section counts.
  EXPECT_EQ(rig.form.aircrafts.items, (Lines{"Piper Cub", " Extra 300", "Hidden", "Bell"}));
  EXPECT_EQ(rig.s.aircrafts.items, rig.form.aircrafts.items);
  EXPECT_EQ(rig.FileLines(kCatalogue),
            (Lines{"Piper Cub", kCubFile, " Extra 300", root1 + "Multi\\aircraft.cfg", "Hidden",
                   root2 + "GeneralFirst\\aircraft.cfg", "Bell", root2 + "Heli\\sim.cfg"}));
  EXPECT_EQ(rig.sim.files.Content(multi),
            "[fltsim.0]\r\ntitle= Extra 300\r\n[fltsim.1]\r\nTitle=Extra Floats\r\n");
  for (const auto& untouched : {no_sidecar, sim_cfg_root1, sim_gv_only}) {
    EXPECT_EQ(rig.FileLines(untouched), quoted) << untouched;
    EXPECT_EQ(rig.sim.files.Content(untouched), JoinLines(quoted));
  }
  EXPECT_EQ(rig.FileLines(general_first), (Lines{"[General]", "[fltsim.0]", "title=Hidden"}));
  EXPECT_EQ(rig.FileLines(heli), (Lines{"[fltsim.0]", "title=Bell"}));

  EXPECT_TRUE(rig.form.shown);
  EXPECT_EQ(rig.form.focus, EditorControl::quit);
  for (int i = 0; i < kEditorControls; ++i) {
    const auto control = static_cast<EditorControl>(i);
    EXPECT_EQ(rig.form.Enabled(control), control == EditorControl::aircrafts ||
                                             control == EditorControl::cameras ||
                                             control == EditorControl::quit)
        << EditorControlName(control);
  }
}

TEST(EditorStart, AnEarlierCatalogueIsReplaced) {
  EditorRig rig;
  rig.sim.files.AddFile(kCatalogue, "Old\r\nC:\\Old\\aircraft.cfg\r\n");
  ASSERT_TRUE(rig.editor.Main());
  EXPECT_EQ(rig.FileLines(kCatalogue), (Lines{"Piper Cub", kCubFile}));
}

TEST(EditorStart, ASimulatorFileMissingShowsItsMessageAndEnds) {
  EditorRig rig;
  rig.sim.files.DeleteFile(FakeInstallation::kCamerasCfg);
  EXPECT_FALSE(rig.editor.Main());
  EXPECT_EQ(rig.Messages(), Lines{"cameras.cfg not found !"});
  EXPECT_FALSE(rig.form.shown);
  EXPECT_EQ(rig.FileLines(kCubFile), kCubConfig);
}

TEST(EditorStart, ACatalogueThatCannotBeWrittenIsReportedAndEnds) {
  EditorRig rig;
  rig.sim.files.FailAlways(FsOp::Write, "pfade.tmp", FsError::AccessDenied);
  EXPECT_FALSE(rig.editor.Main());
  EXPECT_EQ(rig.Messages(), Lines{kCatalogue + " could not be written: access denied"});
  EXPECT_FALSE(rig.form.shown);
}

TEST(EditorStart, QuitUnloadsTheWindow) {
  EditorRig rig;
  ASSERT_TRUE(rig.editor.Main());
  EXPECT_TRUE(rig.form.Click(EditorControl::quit));
  EXPECT_TRUE(rig.form.unloaded);
  EXPECT_FALSE(rig.s.loaded);
}

}  // namespace
}  // namespace gv
