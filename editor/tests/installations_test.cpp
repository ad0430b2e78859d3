#include <gtest/gtest.h>

#include <functional>

#include "camera_sections.h"
#include "editor_rig.h"

namespace gv {
namespace {

constexpr char kFirstId[] = "9F0E8D7C-6B5A-4C3D-AE1F-000000000001";
constexpr char kBoxedEntry[] = "Piper Cub (FSX)";
constexpr char kSteamEntry[] = "Piper Cub (FSX Steam Edition)";

// The Steam edition's Cub, as the scan names it: its root after the simulator folder in the
// registry's letter case.
const std::string kSteamCubFolder =
    std::string(FakeInstallation::kSteamSim) + "SIMOBJECTS\\AIRPLANES\\Cub";
const std::string kSteamCubFile = kSteamCubFolder + "\\aircraft.cfg";
const std::string kSteamCubSidecar = kSteamCubFolder + "\\aircraft.gv";
const std::string kSteamCatalogue = std::string(FakeInstallation::kSteamWork) + "pfade.tmp";

// Of the same title as the boxed edition's Cub, with cameras of its own.
const Lines kSteamCubConfig = {
    "[fltsim.0]",
    "title=Piper Cub",
    "[CameraDefinition.0]",
    "Title = Nose",
    "Guid = {12121212-3434-5656-7878-909090909090}",
    "InitialXyz = 0, 0, 2",
    "InitialPbh = 0, 0, 0",
    "[CameraDefinition.1]",
    "Title = Spot",
    "Guid = {21212121-4343-6565-8787-090909090909}",
    "InitialXyz = 0, 0, 2",
    "InitialPbh = 0, 0, 0",
    "[CameraDefinition.2]",
    "Title = Chase",
    "Guid = {31313131-5353-7575-9797-191919191919}",
    "InitialXyz = 0, 0, 2",
    "InitialPbh = 0, 0, 0",
    "[General]",
    "atc_type=Piper",
};
const Lines kSteamCubRecords = {
    "Nose;1;0;0;0;0;0;1.0",
    "Spot;0;0;0;0;0;0;1.0",
    "Chase;0;0;0;0;0;0;1.0",
    "Tower;1;2;3;4;5;6;1.0",
};

// Both installations, each with its Piper Cub and its sidecar. Each cameras.cfg defines a camera
// that the other does not: the boxed one Chase, the Steam edition's Spot.
struct TwoEditionsRig : EditorRig {
  TwoEditionsRig() {
    sim.AddSteamEdition();
    AddAircraft(FakeInstallation::kSteamRoot1, "Cub", kSteamCubConfig, kSteamCubRecords);
    sim.files.AddFile(FakeInstallation::kCamerasCfg,
                      "[CameraDefinition.001]\r\nTitle=Tower\r\n"
                      "[CameraDefinition.002]\r\nTitle=Chase\r\n");
    sim.files.AddFile(FakeInstallation::kSteamCamerasCfg,
                      "[CameraDefinition.001]\r\nTitle=Tower\r\n"
                      "[CameraDefinition.002]\r\nTitle=Spot\r\n");
  }

  void StartWithSteamCub() {
    ASSERT_TRUE(editor.Main());
    ASSERT_TRUE(form.ClickItem(EditorControl::aircrafts, kSteamEntry)) << form.ToString();
  }

  void ExpectBoxedCubUntouched() const {
    EXPECT_EQ(sim.files.Content(kCubFile), JoinLines(kCubConfig));
    EXPECT_EQ(sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
  }
};

// The mark follows the title only when there are two installations, and each installation's
// catalogue, in its own working folder, holds its own aircraft alone.
TEST(Installations, TheListNamesTheInstallationOnlyWhenThereAreTwo) {
  const Lines old = {"Old", "C:\\Old\\aircraft.cfg"};
  const Lines boxed_catalogue = {"Piper Cub", kCubFile};
  const Lines steam_catalogue = {"Piper Cub", kSteamCubFile};
  struct Case {
    const char* name;
    bool steam;
    bool boxed;
    Lines listed;
    Lines boxed_catalogue;
    Lines steam_catalogue;
  };
  const Case cases[] = {
      {"boxed alone", false, true, {"Piper Cub"}, boxed_catalogue, old},
      {"Steam alone", true, false, {"Piper Cub"}, old, steam_catalogue},
      {"both", true, true, {kBoxedEntry, kSteamEntry}, boxed_catalogue, steam_catalogue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    if (c.steam) {
      rig.sim.AddSteamEdition();
      rig.AddAircraft(FakeInstallation::kSteamRoot1, "Cub", kSteamCubConfig, kSteamCubRecords);
    }
    if (!c.boxed) rig.sim.RemoveBoxedEdition();
    rig.sim.files.AddFile(kCatalogue, JoinLines(old));
    rig.sim.files.AddFile(kSteamCatalogue, JoinLines(old));

    ASSERT_TRUE(rig.editor.Main());

    EXPECT_EQ(rig.form.aircrafts.items, c.listed);
    EXPECT_EQ(rig.s.aircrafts.items, rig.form.aircrafts.items);
    EXPECT_EQ(rig.FileLines(kCatalogue), c.boxed_catalogue);
    EXPECT_EQ(rig.FileLines(kSteamCatalogue), c.steam_catalogue);
    EXPECT_TRUE(rig.sim.dialogs.shown.empty());
  }
}

// Each entry works on its own installation: its files, its cameras.cfg, its catalogue.
TEST(Installations, ASelectedEntryWorksOnItsOwnInstallationsFiles) {
  TwoEditionsRig rig;
  rig.StartWithSteamCub();
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Nose", "Spot", "Chase"}));
  EXPECT_EQ(rig.s.config_path, kSteamCubFile);
  EXPECT_EQ(rig.s.sidecar_path, kSteamCubSidecar);
  EXPECT_EQ(rig.s.paths.cameras_cfg_path, FakeInstallation::kSteamCamerasCfg);
  EXPECT_EQ(rig.s.paths.working_folder, FakeInstallation::kSteamWork);

  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, kBoxedEntry));
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail"}));
  EXPECT_EQ(rig.s.config_path, kCubFile);
  EXPECT_EQ(rig.s.paths.cameras_cfg_path, FakeInstallation::kCamerasCfg);

  // The Steam entry is looked up in the Steam edition's catalogue alone; the message names the
  // aircraft by its title, as with one installation.
  rig.sim.files.AddFile(kSteamCatalogue, "");
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, kSteamEntry));
  EXPECT_EQ(rig.Messages(), Lines{"Aircraft \"Piper Cub\" is no longer in " + kSteamCatalogue});
  EXPECT_TRUE(rig.form.cameras.items.empty());
  EXPECT_FALSE(rig.form.Enabled(EditorControl::new_vc));
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, kBoxedEntry));
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail"}));
  EXPECT_EQ(rig.Messages().size(), 1u);
}

TEST(Installations, TheButtonsChangeOnlyTheSelectedInstallationsFiles) {
  Lines renamed = kSteamCubConfig;
  renamed[3] = "Title = Bow";
  Lines renamed_records = kSteamCubRecords;
  renamed_records[0] = "Bow;1;0;0;0;0;0;1.0";
  Lines converted = kSteamCubConfig;
  for (const std::size_t xyz : {5, 10, 15}) {
    converted[xyz] = xyz == 5 ? "InitialXYZ=1,0,2" : "InitialXYZ=0,0,2";
    converted[xyz + 1] = "Initialpbh=0,0,0";
  }
  struct Case {
    const char* name;
    std::function<void(TwoEditionsRig&)> act;
    Lines config;
    Lines sidecar;
    Lines listed;  // the aircraft afterwards
  };
  const Case cases[] = {
      {"rename",
       [](TwoEditionsRig& rig) {
         ASSERT_TRUE(rig.form.ClickItem(EditorControl::cameras, "Nose"));
         rig.name_dialog.Type("Bow");
         ASSERT_TRUE(rig.form.Click(EditorControl::rename));
       },
       renamed, renamed_records,
       {kBoxedEntry, kSteamEntry}},
      {"new camera",
       [](TwoEditionsRig& rig) {
         rig.name_dialog.Type("Extra");
         ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));
       },
       Inserted(kSteamCubConfig, 17,
                NewCameraSection(CameraTemplate::Aircraft, 3, "Extra", kFirstId)),
       Inserted(kSteamCubRecords, 4, {NewSidecarLine(CameraTemplate::Aircraft, "Extra")}),
       {kBoxedEntry, kSteamEntry}},
      // Tower's eye point stays in the sidecar: no section of the Cub's defines it.
      {"conversion",
       [](TwoEditionsRig& rig) { ASSERT_TRUE(rig.form.Click(EditorControl::convert)); },
       converted, {"Tower;1;2;3;4;5;6;1.0"}, {kBoxedEntry, kSteamEntry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoEditionsRig rig;
    rig.StartWithSteamCub();

    c.act(rig);

    EXPECT_EQ(rig.FileLines(kSteamCubFile), c.config);
    EXPECT_EQ(rig.FileLines(kSteamCubSidecar), c.sidecar);
    rig.ExpectBoxedCubUntouched();
    EXPECT_EQ(rig.form.aircrafts.items, c.listed);
  }
}

// A deleted camera's eye point stays while the installation's own cameras.cfg still defines
// its title; the other installation's cameras.cfg does not count.
TEST(Installations, DeleteReadsTheSelectedInstallationsCamerasCfg) {
  Lines without_spot = kSteamCubConfig;
  without_spot.erase(without_spot.begin() + 7, without_spot.begin() + 12);
  without_spot[7] = "[CameraDefinition.1]";
  Lines without_chase = kSteamCubConfig;
  without_chase.erase(without_chase.begin() + 12, without_chase.begin() + 17);
  struct Case {
    const char* title;
    Lines config;
    Lines sidecar;
  };
  const Case cases[] = {
      {"Spot", without_spot, kSteamCubRecords},  // the Steam edition's cameras.cfg defines it
      {"Chase", without_chase,                   // only the boxed one's does
       {"Nose;1;0;0;0;0;0;1.0", "Spot;0;0;0;0;0;0;1.0", "Tower;1;2;3;4;5;6;1.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TwoEditionsRig rig;
    rig.StartWithSteamCub();
    ASSERT_TRUE(rig.form.ClickItem(EditorControl::cameras, c.title));

    ASSERT_TRUE(rig.form.Click(EditorControl::del_cam));

    EXPECT_EQ(rig.FileLines(kSteamCubFile), c.config);
    EXPECT_EQ(rig.FileLines(kSteamCubSidecar), c.sidecar);
    rig.ExpectBoxedCubUntouched();
    EXPECT_EQ(rig.Messages(), Lines{"Delete camera \"" + std::string(c.title) + "\" ?"});
  }
}

}  // namespace
}  // namespace gv
