#include <gtest/gtest.h>

#include <functional>

#include "simenv/camera_files.h"
#include "editor_rig.h"

namespace gv {
namespace {

using Controls = std::vector<EditorControl>;
const Controls kAircraftButtons = {EditorControl::new_vc, EditorControl::new_aircraftcam,
                                   EditorControl::convert};
const Controls kCameraButtons = {EditorControl::rename, EditorControl::del_cam};

void ExpectEnabled(const FakeEditorForm& form, const Controls& buttons, bool enabled) {
  for (const EditorControl button : buttons) {
    EXPECT_EQ(form.Enabled(button), enabled)
        << EditorControlName(button) << "\n" << form.ToString();
  }
}

TEST(AircraftList, AClickShowsTheCamerasWithASectionOfTheirOwnInSidecarOrder) {
  EditorRig rig;
  // A sidecar line names a camera by its whole title: Cam is not Cam 2. Empty lines, lines
  // without a ";" (no record, as the controller reads them: Wing) and cameras that only
  // cameras.cfg defines (Tower) are not listed.
  rig.sim.files.AddFile(kCubSidecar,
                        JoinLines({"Tail;0;0;0;0;0;0;1.0", "", "Tower;0;0;0;0;0;0;1.0",
                                   "Cam;0;0;0;0;0;0;1.0", "Wing", "Virtual Cockpit;0"}));
  Lines config = kCubConfig;
  config.insert(config.end() - 2, {"[CameraDefinition.3]", "Title=Cam 2"});
  rig.sim.files.AddFile(kCubFile, JoinLines(config));

  rig.StartWithCub();

  EXPECT_EQ(rig.form.cameras.items, (Lines{"Tail", "Virtual Cockpit"}));
  EXPECT_EQ(rig.s.cameras.items, rig.form.cameras.items);
  EXPECT_EQ(rig.form.cameras.selected, -1);
  EXPECT_EQ(rig.s.config_path, kCubFile);
  EXPECT_EQ(rig.s.sidecar_path, kCubSidecar);
  ExpectEnabled(rig.form, kAircraftButtons, true);
  ExpectEnabled(rig.form, kCameraButtons, false);
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
}

// A camera that both cameras.cfg and the aircraft's file define has a record for each: the
// controller keeps them in step and loads the last. Listed, it is one camera.
TEST(AircraftList, ATitleRecordedTwiceIsListedOnce) {
  EditorRig rig;
  rig.sim.files.AddFile(kCubSidecar,
                        JoinLines({"Virtual Cockpit;0;0;0;0;0;0;0.1", "Tower;0;0;0;0;0;0;1.0",
                                   "Wing;1;0;0;0;0;0;1.0", "Virtual Cockpit;0;0;0;0;0;0;0.1",
                                   "Tail;0;0;0;0;0;0;1.0", "Wing;1;0;0;0;0;0;1.0"}));
  rig.StartWithCub();
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail"}));
  EXPECT_EQ(rig.s.cameras.items, rig.form.cameras.items);
}

TEST(AircraftList, TheSidecarOfASimCfgIsSimGv) {
  EditorRig rig;
  // Listed for its aircraft.gv; its cameras are those of sim.gv.
  rig.AddAircraft(FakeInstallation::kRoot2, "Heli",
                  {"[fltsim.0]", "title=Bell", "[CameraDefinition.0]", "Title=Rotor"},
                  {"Unused;0;0;0;0;0;0;1.0"}, "sim.cfg");
  const std::string folder = std::string(FakeInstallation::kRoot2) + "Heli";
  rig.sim.files.AddFile(folder + "\\sim.gv", "Rotor;0;0;0;0;0;0;1.0\r\n");
  ASSERT_TRUE(rig.editor.Main());
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Bell"));
  EXPECT_EQ(rig.s.sidecar_path, std::string(FakeInstallation::kRoot2) + "Heli\\sim.gv");
  EXPECT_EQ(rig.form.cameras.items, Lines{"Rotor"});
}

// Two folders of one title, as a repainted copy of an aircraft often is: each entry works on
// the folder it was listed for.
TEST(AircraftList, OfTwoEqualTitlesEachEntryKeepsItsOwnFolder) {
  EditorRig rig;
  const std::string copy_file = rig.AddAircraft(
      FakeInstallation::kRoot2, "CubCopy",
      {"[fltsim.0]", "title=Piper Cub", "[CameraDefinition.0]", "Title=Copy"},
      {"Copy;0;0;0;0;0;0;1.0"});
  const std::string copy_sidecar = SidecarPath(copy_file);
  ASSERT_TRUE(rig.editor.Main());
  ASSERT_EQ(rig.form.aircrafts.items, (Lines{"Piper Cub", "Piper Cub"}));

  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, 1));
  EXPECT_EQ(rig.s.config_path, copy_file);
  EXPECT_EQ(rig.s.sidecar_path, copy_sidecar);
  EXPECT_EQ(rig.form.cameras.items, Lines{"Copy"});
  rig.name_dialog.Type("Spot");
  ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));
  EXPECT_EQ(rig.FileLines(copy_sidecar), (Lines{"Copy;0;0;0;0;0;0;1.0", "Spot;0;0;0;0;0;0;1.0"}));
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));

  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, 0));
  EXPECT_EQ(rig.s.config_path, kCubFile);
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail"}));

  // The converted copy leaves the list; the Cub's entry still works on the Cub.
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, 1));
  ASSERT_TRUE(rig.form.Click(EditorControl::convert));
  EXPECT_FALSE(rig.sim.files.Exists(copy_sidecar));
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
  EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
  ASSERT_EQ(rig.form.aircrafts.items, Lines{"Piper Cub"});
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, 0));
  EXPECT_EQ(rig.s.config_path, kCubFile);
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail"}));
  EXPECT_EQ(rig.Messages(), Lines{"Start converting ?"});
}

// The buttons follow the selection and the focus as a user meets them with mouse and keys.
TEST(AircraftList, ButtonsFollowTheSelectionAndTheFocus) {
  EditorRig rig;
  rig.AddAircraft(FakeInstallation::kRoot1, "Other",
                  {"[fltsim.0]", "title=Other", "[CameraDefinition.0]", "Title=X"},
                  {"X;0;0;0;0;0;0;1.0"});
  ASSERT_TRUE(rig.editor.Main());

  // Tabbing into the aircraft list while nothing is selected moves on to Quit.
  EXPECT_TRUE(rig.form.Focus(EditorControl::aircrafts));
  EXPECT_EQ(rig.form.focus, EditorControl::quit);
  ExpectEnabled(rig.form, kAircraftButtons, false);

  // A click on an aircraft while none was selected: the focus moves on, the click selects.
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Piper Cub"));
  EXPECT_EQ(rig.form.focus, EditorControl::quit);
  EXPECT_EQ(rig.form.aircrafts.selected, 0);
  ExpectEnabled(rig.form, kAircraftButtons, true);

  // A click on a camera: the list takes the focus before the camera is selected, and the
  // selection enables Rename and Delete.
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::cameras, "Wing"));
  ExpectEnabled(rig.form, kCameraButtons, true);

  // Leaving the list changes nothing; another aircraft disables them again.
  ASSERT_TRUE(rig.form.Focus(EditorControl::new_vc));
  ExpectEnabled(rig.form, kCameraButtons, true);
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Other"));
  EXPECT_EQ(rig.form.focus, EditorControl::aircrafts);
  EXPECT_EQ(rig.form.cameras.items, Lines{"X"});
  ExpectEnabled(rig.form, kCameraButtons, false);
  ExpectEnabled(rig.form, kAircraftButtons, true);

  // A selection made while the list has no focus waits for the focus.
  rig.editor.ItemSelected(EditorControl::cameras, 0);
  ExpectEnabled(rig.form, kCameraButtons, false);
  ASSERT_TRUE(rig.form.Focus(EditorControl::cameras));
  ExpectEnabled(rig.form, kCameraButtons, true);
}

// The files of a listed aircraft that vanish or cannot be read are named, and the aircraft
// offers nothing to do.
TEST(AircraftList, FilesThatCannotBeReadAtAClickAreReported) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> break_it;
    std::string message;
  };
  const Case cases[] = {
      {"catalogue gone", [](FakeFileSystem& f) { f.DeleteFile(kCatalogue); },
       kCatalogue + " could not be read: file or folder not found"},
      {"aircraft no longer catalogued", [](FakeFileSystem& f) { f.WriteFile(kCatalogue, ""); },
       "Aircraft \"Piper Cub\" is no longer in " + kCatalogue},
      {"sidecar gone", [](FakeFileSystem& f) { f.DeleteFile(kCubSidecar); },
       kCubSidecar + " could not be read: file or folder not found"},
      {"configuration file in use",
       [](FakeFileSystem& f) { f.FailAlways(FsOp::Read, "aircraft.cfg", FsError::InUse); },
       kCubFile + " could not be read: file is in use"},
      {"configuration file of big-endian UTF-16 text",
       [](FakeFileSystem& f) { f.AddFile(kCubFile, std::string("\xFE\xFF\0[", 4)); },
       kCubFile + " could not be read: UTF-16 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    rig.SelectCamera("Wing");  // every button enabled
    c.break_it(rig.sim.files);

    ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Piper Cub"));

    EXPECT_EQ(rig.Messages(), Lines{c.message});
    EXPECT_EQ(rig.sim.dialogs.shown[0].title, "Error");
    EXPECT_TRUE(rig.form.cameras.items.empty());
    ExpectEnabled(rig.form, kAircraftButtons, false);
    ExpectEnabled(rig.form, kCameraButtons, false);
  }
}

}  // namespace
}  // namespace gv
