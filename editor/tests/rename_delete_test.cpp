#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "editor_rig.h"

namespace gv {
namespace {

// The Cub's lines without those of [begin, end).
Lines Without(Lines lines, std::size_t begin, std::size_t end) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
              lines.begin() + static_cast<std::ptrdiff_t>(end));
  return lines;
}

TEST(RenameCamera, RenamesTheFirstRecordAndTheTitleLineOfItsSection) {
  EditorRig rig;
  Lines records = kCubRecords;
  records.push_back("Wing;9;9;9;9;9;9;2");
  rig.sim.files.AddFile(kCubSidecar, JoinLines(records));
  rig.SelectCamera("Wing");
  rig.name_dialog.Type("Left Wing");

  ASSERT_TRUE(rig.form.Click(EditorControl::rename));

  ASSERT_EQ(rig.name_dialog.shown.size(), 1u);
  EXPECT_EQ(rig.name_dialog.shown[0].caption, "Change camera name");
  EXPECT_EQ(rig.name_dialog.shown[0].name, "Wing");
  Lines config = kCubConfig;
  config[10] = "Title = Left Wing";  // its header and Guid stay
  EXPECT_EQ(rig.FileLines(kCubFile), config);
  records[2] = "Left Wing;.25;-1;2;5;190;-170;1.0";
  EXPECT_EQ(rig.FileLines(kCubSidecar), records);
  // The second record stays with the name Wing, as a camera of cameras.cfg of that name
  // would need it.
  EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Left Wing", "Tail"}));
  EXPECT_EQ(rig.form.cameras.selected, 1);
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
}

// A name is refused when it is another sidecar title as a whole, letter case ignored; the old
// title itself counts unless the name is exactly it.
TEST(RenameCamera, NamesOfOtherCamerasOrThatCannotBeStoredAreRefused) {
  constexpr char kExists[] = "Name already exists";
  struct Case {
    const char* selected;
    std::optional<std::string> typed;  // nothing: Abbrechen
    const char* message;               // nullptr: none
    bool renamed;
  };
  const Case cases[] = {
      {"cam", "Cam", kExists, false},
      {"Wing", "tail", kExists, false},
      {"Wing", "TOWER", kExists, false},  // defined by cameras.cfg only, but in the sidecar
      {"Wing", "Tail 2", nullptr, true},  // merely holds another title
      {"Wing", "Ta", nullptr, true},      // merely part of one
      {"Wing", "Wing", nullptr, true},    // its own title: written in the editor's form
      {"Wing", " Tail ", kExists, false}, // trimmed, it is a second Tail
      {"Wing", " Left ", nullptr, true},  // stored trimmed, as the controller matches it
      {"Wing", " Wing ", nullptr, true},  // trimmed, its own title
      {"Wing", "Left;Wing", "Name must not contain \";\" or \"[\"", false},
      {"Wing", " ", nullptr, false},      // trimmed, no name at all
      {"Wing", "", nullptr, false},
      {"Wing", std::nullopt, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selected) + " -> " + c.typed.value_or("(Abbrechen)"));
    EditorRig rig;
    Lines config = kCubConfig;
    config[10] = "Title=Wing";
    config.insert(config.begin() + 16, {"[CameraDefinition.3]", "Title=cam"});
    const Lines records = Inserted(kCubRecords, 4, {"cam;0;0;0;0;0;0;1.0"});
    rig.sim.files.AddFile(kCubFile, JoinLines(config));
    rig.sim.files.AddFile(kCubSidecar, JoinLines(records));
    rig.SelectCamera(c.selected);
    rig.name_dialog.answers.push_back(c.typed);

    ASSERT_TRUE(rig.form.Click(EditorControl::rename));

    EXPECT_EQ(rig.Messages(), c.message ? Lines{c.message} : Lines{});
    if (c.renamed) {
      const std::string title = Trim(*c.typed);
      EXPECT_EQ(rig.FileLines(kCubFile)[10], "Title = " + title);
      EXPECT_EQ(rig.FileLines(kCubSidecar)[2], title + ";.25;-1;2;5;190;-170;1.0");
      EXPECT_EQ(rig.form.cameras.items[1], title);
    } else {
      EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(config));
      EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(records));
      EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail", "cam"}));
    }
  }
}

// A camera that the controller leaves alone (here one it may not move) has a section but no
// record. A second section of its title would make a Delete remove either of the two.
TEST(NewAndRename, TheTitleOfEveryCameraSectionIsInUse) {
  struct Case {
    EditorControl button;
    const char* typed;
    bool refused;
  };
  const Case cases[] = {
      {EditorControl::new_aircraftcam, "Fixed View", true},
      {EditorControl::new_vc, "fixed view", true},
      {EditorControl::rename, "FIXED VIEW", true},
      {EditorControl::new_aircraftcam, "View", false},  // sections count by their whole title
      {EditorControl::rename, "Fixed View 2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EditorControlName(c.button)) + " " + c.typed);
    EditorRig rig;
    const Lines config = Inserted(kCubConfig, 16, {"[CameraDefinition.3]", "Title = Fixed View",
                                                   "XyzAdjust = False"});
    rig.sim.files.AddFile(kCubFile, JoinLines(config));
    rig.SelectCamera("Wing");
    rig.name_dialog.Type(c.typed);

    ASSERT_TRUE(rig.form.Click(c.button));

    if (c.refused) {
      EXPECT_EQ(rig.Messages(), Lines{"Name already exists"});
      EXPECT_EQ(rig.FileLines(kCubFile), config);
      EXPECT_EQ(rig.FileLines(kCubSidecar), kCubRecords);
    } else {
      EXPECT_TRUE(rig.Messages().empty());
      EXPECT_TRUE(FindSidecarLine(rig.FileLines(kCubSidecar), c.typed).has_value());
      EXPECT_TRUE(FindCameraSection(rig.FileLines(kCubFile), c.typed).has_value());
    }
  }
}

// Names are compared in the system code page: é and É, œ and Œ are one letter each.
TEST(NewAndRename, NamesAreComparedInTheSystemsLetterCase) {
  const std::string camera = "Cam" "\xE9" "ra";  // windows-1252: Caméra
  struct Case {
    EditorControl button;
    std::string typed;
    bool refused;
  };
  const Case cases[] = {
      {EditorControl::new_aircraftcam, "CAM" "\xC9" "RA", true},  // the sidecar's titles
      {EditorControl::rename, "cam" "\xC9" "ra", true},
      {EditorControl::new_vc, "\x8C" "IL", true},                 // a section's title: Œil
      {EditorControl::new_aircraftcam, "CAMERA", false},         // E is not É
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EditorControlName(c.button)) + " " + c.typed);
    EditorRig rig;
    const Lines config = Inserted(kCubConfig, 16, {"[CameraDefinition.3]", "Title = " + camera,
                                                   "[CameraDefinition.4]", "Title = \x9C" "il"});
    const Lines records = Inserted(kCubRecords, 4, {camera + ";0;0;0;0;0;0;1.0"});
    rig.sim.files.AddFile(kCubFile, JoinLines(config));
    rig.sim.files.AddFile(kCubSidecar, JoinLines(records));
    rig.SelectCamera("Wing");
    rig.name_dialog.Type(c.typed);

    ASSERT_TRUE(rig.form.Click(c.button));

    EXPECT_EQ(rig.Messages(), c.refused ? Lines{"Name already exists"} : Lines{});
    EXPECT_EQ(FindSidecarLine(rig.FileLines(kCubSidecar), c.typed).has_value(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(rig.FileLines(kCubFile), config);
    }
  }
}

// The section goes whole with its trailing lines, the others are renumbered, and the sidecar
// loses every record of the camera and every empty line.
TEST(DeleteCamera, RemovesTheSectionAndTheRecordsAndRenumbers) {
  struct Case {
    const char* title;
    Lines config;
  };
  Lines middle = Without(kCubConfig, 9, 13);
  middle[9] = "[CameraDefinition.1]";
  const Case cases[] = {
      {"Wing", middle},
      {"Tail", Without(kCubConfig, 13, 16)},  // the General section moves up
      {"Virtual Cockpit",
       {"[fltsim.0]", "title=Piper Cub", "[CameraDefinition.0]", "Title = Wing",
        "Guid = {66666666-7777-8888-9999-AAAAAAAAAAAA}", "InitialXyz = 2, 0, -3",
        "[CameraDefinition.1]", "Title = Tail", "Guid = {BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}",
        "[General]", "atc_type=Piper"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EditorRig rig;
    Lines records = {"", c.title + std::string(";1;1;1;1;1;1;1"), "Tower;0;0;0;0;0;0;1.0", ""};
    records.insert(records.end(), kCubRecords.begin(), kCubRecords.end());
    rig.sim.files.AddFile(kCubSidecar, JoinLines(records));
    rig.SelectCamera(c.title);
    Lines listed = rig.form.cameras.items;
    listed.erase(listed.begin() + rig.form.cameras.selected);

    ASSERT_TRUE(rig.form.Click(EditorControl::del_cam));

    ASSERT_EQ(rig.sim.dialogs.shown.size(), 1u);
    EXPECT_EQ(rig.sim.dialogs.shown[0].title, "Warning");
    EXPECT_EQ(rig.sim.dialogs.shown[0].text, "Delete camera \"" + std::string(c.title) + "\" ?");
    EXPECT_TRUE(rig.sim.dialogs.shown[0].ok_cancel);
    EXPECT_EQ(rig.FileLines(kCubFile), c.config);
    Lines kept = {"Tower;0;0;0;0;0;0;1.0"};
    for (const std::string& line : kCubRecords) {
      if (SidecarTitle(line) != c.title) kept.push_back(line);
    }
    EXPECT_EQ(rig.FileLines(kCubSidecar), kept);
    EXPECT_EQ(rig.form.cameras.items, listed);
    EXPECT_EQ(rig.form.cameras.selected, -1);
    EXPECT_FALSE(rig.form.Enabled(EditorControl::rename));
    EXPECT_FALSE(rig.form.Enabled(EditorControl::del_cam));
    EXPECT_EQ(rig.form.focus, EditorControl::quit);
  }
}

TEST(DeleteCamera, CancelChangesNothing) {
  EditorRig rig;
  rig.SelectCamera("Wing");
  rig.sim.dialogs.answers.push_back(false);
  ASSERT_TRUE(rig.form.Click(EditorControl::del_cam));
  EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
  EXPECT_EQ(rig.form.cameras.items.size(), 3u);
  EXPECT_TRUE(rig.form.Enabled(EditorControl::del_cam));
}

TEST(DeleteCamera, AConfigurationFileThatCannotBeWrittenLeavesBothAsTheyWere) {
  EditorRig rig;
  rig.SelectCamera("Wing");
  rig.sim.files.SetReadOnly(kCubFile);
  ASSERT_TRUE(rig.form.Click(EditorControl::del_cam));
  EXPECT_EQ(rig.Messages(), (Lines{"Delete camera \"Wing\" ?",
                                   kCubFile + " could not be written: access denied"}));
  EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
  EXPECT_EQ(rig.form.cameras.items.size(), 3u);
}

// Changed by another program since the list was filled: the camera is reported and no file is
// touched.
TEST(RenameAndDelete, ACameraWhoseSectionOrRecordHasVanishedIsReported) {
  struct Case {
    const char* name;
    EditorControl button;
    std::string file;  // loses the camera
    Lines without;
  };
  const Case cases[] = {
      {"rename, section gone", EditorControl::rename, kCubFile, Without(kCubConfig, 9, 13)},
      {"rename, record gone", EditorControl::rename, kCubSidecar, Without(kCubRecords, 2, 3)},
      {"delete, section gone", EditorControl::del_cam, kCubFile, Without(kCubConfig, 9, 13)},
      {"delete, record gone", EditorControl::del_cam, kCubSidecar, Without(kCubRecords, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    rig.SelectCamera("Wing");
    rig.sim.files.AddFile(c.file, JoinLines(c.without));
    rig.name_dialog.Type("Left Wing");

    ASSERT_TRUE(rig.form.Click(c.button));

    EXPECT_EQ(rig.Messages().back(), "Camera \"Wing\" is no longer in " + c.file);
    EXPECT_TRUE(rig.name_dialog.shown.empty());
    EXPECT_EQ(rig.FileLines(kCubFile), c.file == kCubFile ? c.without : kCubConfig);
    EXPECT_EQ(rig.FileLines(kCubSidecar), c.file == kCubSidecar ? c.without : kCubRecords);
  }
}

}  // namespace
}  // namespace gv
