#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "editor_rig.h"

namespace gv {
namespace {

constexpr char kFirstId[] = "9F0E8D7C-6B5A-4C3D-AE1F-000000000001";
// The Cub's General section, after its three cameras.
constexpr std::size_t kCubGeneral = 16;

TEST(NewCamera, EachTemplateIsWrittenLineForLineAfterTheLastCamera) {
  struct Case {
    EditorControl button;
    const char* caption;
    Lines section;
    const char* record;
  };
  const Case cases[] = {
      {EditorControl::new_aircraftcam, "New aircraft camera",
       {"[CameraDefinition.3]", "Title = Spot", std::string("Guid = {") + kFirstId + "}",
        "Description = Gondivar camera", "Origin = Center", "SnapPbhAdjust = Swivel",
        "SnapPbhReturn = False", "PanPbhAdjust = Swivel", "PanPbhReturn = False", "Track = None",
        "ShowAxis = False", "AllowZoom = True", "InitialZoom = 1.0", "ShowWeather = Yes",
        "InitialXyz = 0, 0, -52.0", "InitialPbh = 0, 0, 0", "XyzAdjust = True",
        "Category = Aircraft", "MomentumEffect = FALSE", "ClipMode = Minimum", ""},
       "Spot;0;0;0;0;0;0;1.0"},
      {EditorControl::new_vc, "New virtual cockpit camera",
       {"[CameraDefinition.3]", "Title = Spot", std::string("Guid = {") + kFirstId + "}",
        "Description = Gondivar camera", "Origin = Virtual Cockpit", "SnapPbhAdjust = Swivel",
        "SnapPbhReturn = False", "PanPbhAdjust = Swivel", "PanPbhReturn = False", "Track = None",
        "ShowAxis = YES", "AllowZoom = True", "InitialZoom = 0.7", "SmoothZoomTime = 2.0",
        "ZoomPanScalar=1.0", "ShowWeather = Yes", "InitialXyz = 0, 0, 0.0",
        "InitialPbh = 0, 0, 0", "XyzAdjust = True", "ShowLensFlare=FALSE", "Category = Cockpit",
        "MomentumEffect = FALSE", "PitchPanRate = 30", "HeadingPanRate = 75",
        "PanAcceleratorTime = 0", ""},
       "Spot;0;0;0;0;0;0;0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EditorRig rig;
    // Empty lines of the sidecar stay where they are; the new line is the last.
    const Lines records = Inserted(kCubRecords, 1, {""});
    rig.sim.files.AddFile(kCubSidecar, JoinLines(records));
    rig.StartWithCub();
    ASSERT_TRUE(rig.form.ClickItem(EditorControl::cameras, "Wing"));
    rig.name_dialog.Type("Spot");

    ASSERT_TRUE(rig.form.Click(c.button));

    ASSERT_EQ(rig.name_dialog.shown.size(), 1u);
    EXPECT_EQ(rig.name_dialog.shown[0].caption, c.caption);
    EXPECT_EQ(rig.name_dialog.shown[0].name, "");
    EXPECT_EQ(rig.FileLines(kCubFile), Inserted(kCubConfig, kCubGeneral, c.section));
    EXPECT_EQ(rig.FileLines(kCubSidecar), Inserted(records, records.size(), {c.record}));
    EXPECT_EQ(rig.form.cameras.items, (Lines{"Virtual Cockpit", "Wing", "Tail", "Spot"}));
    EXPECT_EQ(rig.form.cameras.selected, 1);
    EXPECT_TRUE(rig.sim.dialogs.shown.empty());
    EXPECT_EQ(rig.sim.files.Names(kCubFolder), (Lines{"aircraft.cfg", "aircraft.gv"}))
        << rig.sim.files.ToString();
  }
}

// Every camera header is renumbered in file order, and the new camera follows the last one.
TEST(NewCamera, RenumbersTheCamerasAndInsertsAfterTheLast) {
  Lines long_file = {"[fltsim.0]", "title=Piper Cub"};
  for (int i = 0; i < 3500; ++i) {
    long_file.push_back("[CameraDefinition." + std::to_string(i) + "]");
  }
  struct Case {
    const char* name;
    Lines config;
    Lines renumbered;
    std::size_t at;
    int number;  // of the new camera
  };
  const Case cases[] = {
      {"numbered 1, 5, 9 before another section",
       {"[fltsim.0]", "title=Piper Cub", "[CameraDefinition.1]", "Title=A", "",
        "[CameraDefinition.5]", "Title=B", "[CameraDefinition.9]", "Title=C", "[General]", "x=1"},
       {"[fltsim.0]", "title=Piper Cub", "[CameraDefinition.0]", "Title=A", "",
        "[CameraDefinition.1]", "Title=B", "[CameraDefinition.2]", "Title=C", "[General]", "x=1"},
       9, 3},
      {"headers of every form, cameras at the end",
       {"[fltsim.0]", "title=Piper Cub", " [cameradefinition] ; old", "Title=A", "[General]",
        "[CAMERADEFINITION.007]x", "Title=B", ""},
       {"[fltsim.0]", "title=Piper Cub", "[CameraDefinition.0]", "Title=A", "[General]",
        "[CameraDefinition.1]", "Title=B", ""},
       8, 2},
      // At the end, never before the liveries.
      {"no camera section", {"[fltsim.0]", "title=Piper Cub"},
       {"[fltsim.0]", "title=Piper Cub"}, 2, 0},
      {"beyond any line limit", long_file, long_file, long_file.size(), 3500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    rig.sim.files.AddFile(kCubFile, JoinLines(c.config));
    Lines records(250, "Other;0;0;0;0;0;0;1.0");
    rig.sim.files.AddFile(kCubSidecar, JoinLines(records));
    rig.StartWithCub();
    rig.name_dialog.Type("Spot");

    ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));

    EXPECT_EQ(rig.FileLines(kCubFile),
              Inserted(c.renumbered, c.at,
                       NewCameraSection(CameraTemplate::Aircraft, c.number, "Spot", kFirstId)));
    records.push_back("Spot;0;0;0;0;0;0;1.0");
    EXPECT_EQ(rig.FileLines(kCubSidecar), records);
  }
}

// Names are compared, letter case ignored, with every sidecar title joined without separator.
TEST(NewCamera, NamesInUseOrThatCannotBeStoredAreRefused) {
  constexpr char kExists[] = "Name already exists";
  constexpr char kUnstorable[] = "Name must not contain \";\" or \"[\"";
  struct Case {
    std::optional<std::string> typed;  // nothing: Abbrechen
    const char* message;               // nullptr: none
    bool added;
  };
  const Case cases[] = {
      {"gta", kExists, false},            // across Wing and Tail
      {"virtual cockpit", kExists, false},
      {"Cockpit", kExists, false},
      {"TOWER", kExists, false},          // defined by cameras.cfg only, but in the sidecar
      {"Virtual Cockpit 2", nullptr, true},
      {"Front;Left", kUnstorable, false},
      {"[Front", kUnstorable, false},
      {"   ", nullptr, false},            // trimmed, no name at all
      {"", nullptr, false},
      {std::nullopt, nullptr, false},
      {"  Front  ", nullptr, true},       // stored trimmed, as the controller matches it
      {" Wing ", kExists, false},         // trimmed, it is a second Wing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(Abbrechen)"));
    EditorRig rig;
    rig.StartWithCub();
    rig.name_dialog.answers.push_back(c.typed);

    ASSERT_TRUE(rig.form.Click(EditorControl::new_vc));

    if (c.message) {
      ASSERT_EQ(rig.Messages(), Lines{c.message});
      EXPECT_EQ(rig.sim.dialogs.shown[0].title, "Error");
    } else {
      EXPECT_TRUE(rig.sim.dialogs.shown.empty());
    }
    if (c.added) {
      const std::string title = Trim(*c.typed);
      EXPECT_EQ(rig.FileLines(kCubSidecar).back(), title + ";0;0;0;0;0;0;0.1");
      EXPECT_EQ(rig.FileLines(kCubFile)[kCubGeneral + 1], "Title = " + title);
      // Listed as the files hold it, also after the next click.
      EXPECT_EQ(rig.form.cameras.items.back(), title);
      ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Piper Cub"));
      EXPECT_EQ(rig.form.cameras.items.back(), title);
    } else {
      EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
      EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
      EXPECT_EQ(rig.form.cameras.items.size(), 3u);
    }
  }
}

TEST(NewCamera, WithoutAnIdentifierTheGuidLineHoldsEmptyBraces) {
  EditorRig rig;
  rig.identifiers.fail = true;
  rig.StartWithCub();
  rig.name_dialog.Type("Spot");
  ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));
  EXPECT_EQ(rig.FileLines(kCubFile)[kCubGeneral + 2], "Guid = {}");
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
}

TEST(NewGuidText, IsTheSystemsIdentifierInUpperCase) {
  FakeIdentifiers identifiers;
  EXPECT_EQ(NewGuidText(identifiers), kFirstId);
  identifiers.fail = true;
  EXPECT_EQ(NewGuidText(identifiers), "");
}

// Either both files change or neither does: a sidecar written before its configuration file
// failed gets its old bytes back.
TEST(NewCamera, AFileThatCannotBeWrittenLeavesBothAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> break_it;
    std::string message;
  };
  const Case cases[] = {
      {"read-only configuration file", [](FakeFileSystem& f) { f.SetReadOnly(kCubFile); },
       kCubFile + " could not be written: access denied"},
      {"configuration file in use",
       [](FakeFileSystem& f) { f.FailAlways(FsOp::Replace, "aircraft.cfg", FsError::InUse); },
       kCubFile + " could not be written: file is in use"},
      {"read-only sidecar", [](FakeFileSystem& f) { f.SetReadOnly(kCubSidecar); },
       kCubSidecar + " could not be written: access denied"},
      {"configuration file refused, and the sidecar's way back",
       [](FakeFileSystem& f) {
         f.SetReadOnly(kCubFile);
         // Once the new sidecar is in place, another program holds the sidecar.
         f.before_call_for_testing = [&f, replaces = 0](FsOp op, const std::string&) mutable {
           if (op == FsOp::Replace && ++replaces == 2) {
             f.FailAlways(FsOp::Replace, "aircraft.gv", FsError::InUse);
           }
         };
       },
       kCubFile + " could not be written: access denied\r" + kCubSidecar +
           " could not be put back: file is in use\r" + kCubSidecar + " holds the change, " +
           kCubFile + " does not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    const std::string sidecar_bytes = "Wing;1;2;3;4;5;6;1.0\nTail;0;0;0;0;0;0;1.0";
    rig.sim.files.AddFile(kCubSidecar, sidecar_bytes);
    rig.StartWithCub();
    c.break_it(rig.sim.files);
    rig.name_dialog.Type("Spot");

    ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));

    EXPECT_EQ(rig.Messages(), Lines{c.message});
    EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
    EXPECT_EQ(rig.form.cameras.items, (Lines{"Wing", "Tail"}));
    if (!Contains(c.message, "put back")) {
      EXPECT_EQ(rig.sim.files.Content(kCubSidecar), sidecar_bytes);
    }
    EXPECT_EQ(rig.sim.files.Names(kCubFolder), (Lines{"aircraft.cfg", "aircraft.gv"}))
        << rig.sim.files.ToString();
  }
}

}  // namespace
}  // namespace gv
