#include "conversion.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor_rig.h"

namespace gv {
namespace {

TEST(ConversionNumber, RoundsToSixPlacesAHalfToTheEvenNeighbour) {
  struct Case {
    double value;
    const char* written;
  };
  const Case cases[] = {
      {0.25, ".25"},           {-0.5, "-.5"},          {0, "0"},
      {-52, "-52"},            {1.125, "1.125"},       {123.4568, "123.4568"},
      {0.1 + 0.2, ".3"},       {1.0000005, "1"},       {1.0000015, "1.000002"},
      {0.0000125, ".000012"},  {-0.0000135, "-.000014"}, {0.0078125, ".007812"},
      {1.00000051, "1.000001"}, {9.9999995, "10"},     {-0.0000001, "0"},
      {1234567.1234565, "1234567.123456"}, {0.00005, ".00005"}, {-0.000001, "-.000001"},
      {1e20, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConversionNumber(c.value), c.written) << c.value;
  }
}

// The conversion reads a record as the controller does, its offsets in 64 bits.
TEST(ConvertPass, ReadsTheOffsetsAs64BitNumbersAndMissingOnesAs0) {
  struct Case {
    const char* line;
    PoseValues<double> offsets;
  };
  const Case cases[] = {
      {" Wing ;123.4568;-1;2;5;190;-170;1.0",
       {.x = 123.4568, .y = -1, .z = 2, .pitch = 5, .bank = 190, .heading = -170}},
      {"Wing; 1.5 ;x;;3", {.x = 1.5, .pitch = 3}},
      {"Wing", {}},
  };
  for (const Case& c : cases) {
    const SidecarRecord record = SidecarRecord::Parse(c.line);
    EXPECT_EQ(record.pose, c.offsets) << c.line;
    // The title without the blanks around it names the camera.
    EXPECT_EQ(ConvertPass({"[CameraDefinition.0]", "Title=Wing"}, record).size(), 5u) << c.line;
  }
}

// Bank and heading: a file's value of 180 or more counts from -180, and the sum is brought back
// into -180..180 once.
TEST(ConvertPass, WrapsBankAndHeading) {
  struct Case {
    const char* in_file;
    const char* offset;
    const char* written;
  };
  const Case cases[] = {
      {"0", "200", "-160"},  {"0", "-200", "160"}, {"190", "0", "-170"}, {"190", "10", "-160"},
      {"170", "10", "180"},  {"-170", "-10", "-180"}, {"180", "0", "-180"}, {"359", "2", "1"},
  };
  for (const Case& c : cases) {
    const Lines section = {"[CameraDefinition.0]", "Title=Wing",
                           std::string("InitialPbh = 7, ") + c.in_file + ", " + c.in_file};
    const std::string record = std::string("Wing;0;0;0;0;") + c.offset + ";" + c.offset;
    EXPECT_EQ(ConvertPass(section, SidecarRecord::Parse(record))[2],
              std::string("Initialpbh=7,") + c.written + "," + c.written)
        << c.in_file << " + " << c.offset;
  }
}

TEST(ConvertPass, AddsTheOffsetsToTheLinesAfterTheMatchingTitle) {
  const std::string wing = "Wing;0.25;-1;2;5;190;-170;1.0";
  struct Case {
    const char* name;
    Lines in;
    std::string record;
    Lines out;
  };
  const Case cases[] = {
      {"both lines present",
       {"[CameraDefinition.0]", "Title = Wing", "InitialXyz = 0, 0, -52.0", "InitialPbh = 0, 0, 0",
        "[General]"},
       wing,
       {"[CameraDefinition.0]", "Title = Wing", "InitialXYZ=.25,-1,-50", "Initialpbh=5,-170,-170",
        "[General]"}},
      {"neither: three lines added at the end of the section, after its empty line",
       {"[CameraDefinition.0]", "Title=Wing", "Origin = Center", "", "[CameraDefinition.1]",
        "Title=Tail"},
       wing,
       {"[CameraDefinition.0]", "Title=Wing", "Origin = Center", "", "Initialpbh=5,-170,-170",
        "InitialXYZ=.25,-1,2", " ", "[CameraDefinition.1]", "Title=Tail"}},
      {"only InitialXyz, and the Title line that ends the file",
       {"[CameraDefinition.0]", "InitialXyz=1,1,1", "Title=Wing"},
       wing,
       {"[CameraDefinition.0]", "InitialXyz=1,1,1", "Title=Wing", "Initialpbh=5,-170,-170",
        "InitialXYZ=.25,-1,2", " "}},
      {"only InitialXyz after the Title line",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXyz=1,1,1"},
       wing,
       {"[CameraDefinition.0]", "Title=Wing", "InitialXYZ=1.25,0,3", "Initialpbh=5,-170,-170",
        " "}},
      {"only InitialPbh after the Title line",
       {"[CameraDefinition.0]", "InitialXyz=1,1,1", "Title=Wing", "InitialPbh=1,1,1"},
       wing,
       {"[CameraDefinition.0]", "InitialXyz=1,1,1", "Title=Wing", "Initialpbh=6,-169,-169",
        "InitialXYZ=.25,-1,2", " "}},
      {"a key twice: nothing added",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXyz=1,1,1", "initialxyz = 2,2,2"},
       wing,
       {"[CameraDefinition.0]", "Title=Wing", "InitialXYZ=1.25,0,3", "InitialXYZ=2.25,1,4"}},
      {"every section of the title, none of another title or kind",
       {"[fltsim.0]", "title=Wing", "InitialXyz=1,1,1", "[CameraDefinition.0]", "Title=Wing 2",
        "InitialXyz=1,1,1", "[CameraDefinition.1]", "Title=Wing", "InitialXyz=1,1,1",
        "InitialPbh=0,0,0", "[CameraDefinition.2]", "Title=Wing", "InitialXyz=0,0,0",
        "InitialPbh=0,0,0"},
       "Wing;1;1;1;1;1;1;1.0",
       {"[fltsim.0]", "title=Wing", "InitialXyz=1,1,1", "[CameraDefinition.0]", "Title=Wing 2",
        "InitialXyz=1,1,1", "[CameraDefinition.1]", "Title=Wing", "InitialXYZ=2,2,2",
        "Initialpbh=1,1,1", "[CameraDefinition.2]", "Title=Wing", "InitialXYZ=1,1,1",
        "Initialpbh=1,1,1"}},
      {"malformed lines and record: missing numbers read 0",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXyz = 1, 2", "InitialPbh", "Zoom=1"},
       "Wing;1;1",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXYZ=2,3,0", "Initialpbh=0,0,0", "Zoom=1"}},
      {"tabs around the numbers, as pilots' editors leave them",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXyz =\t0.5,\t1, -52",
        "InitialPbh=\t5,\t0,\t0"},
       wing,
       {"[CameraDefinition.0]", "Title=Wing", "InitialXYZ=.75,0,-50", "Initialpbh=10,-170,-170"}},
      {"small offsets, written without an exponent for the simulator to read",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXyz=0,0,0", "InitialPbh=0,0,0"},
       "Wing;.00005;-.000001;0;.00005;0;0;1.0",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXYZ=.00005,-.000001,0",
        "Initialpbh=.00005,0,0"}},
      {"64-bit offsets", {"[CameraDefinition.0]", "Title=Wing", "InitialXyz=0,0,0"},
       "Wing;123.4568;0;0;0;0;0;0.1",
       {"[CameraDefinition.0]", "Title=Wing", "InitialXYZ=123.4568,0,0", "Initialpbh=0,0,0", " "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertPass(c.in, SidecarRecord::Parse(c.record)), c.out) << c.name;
  }
}

// The Cub's files after its conversion: each camera of its own gets its offsets.
const Lines kCubConverted = {
    "[fltsim.0]",
    "title=Piper Cub",
    "[CameraDefinition.0]",
    "Title = Virtual Cockpit",
    "Guid = {11111111-2222-3333-4444-555555555555}",
    "Origin = Virtual Cockpit",
    "InitialXYZ=0,.5,1",
    "Initialpbh=5,0,0",
    "",
    "[CameraDefinition.1]",
    "Title = Wing",
    "Guid = {66666666-7777-8888-9999-AAAAAAAAAAAA}",
    "InitialXYZ=2.25,-1,-1",
    "Initialpbh=5,-170,-170",
    " ",
    "[CameraDefinition.2]",
    "Title = Tail",
    "Guid = {BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}",
    "Initialpbh=0,0,0",
    "InitialXYZ=0,0,0",
    " ",
    "[General]",
    "atc_type=Piper",
};

// The Cub's records without the Tower of cameras.cfg: every one is folded in.
const Lines kCubOwnRecords = {kCubRecords[0], kCubRecords[2], kCubRecords[3]};

TEST(ConvertSidecar, FoldsTheSidecarIntoTheConfigurationFileAndDeletesIt) {
  EditorRig rig;
  rig.sim.files.AddFile(kCubSidecar, JoinLines(kCubOwnRecords));
  rig.AddAircraft(FakeInstallation::kRoot1, "Other", {"[fltsim.0]", "title=Other"},
                  {"X;0;0;0;0;0;0;1.0"});
  rig.StartWithCub();
  // The window takes no input while the files are rewritten.
  std::vector<bool> enabled_while_writing;
  rig.sim.files.before_call_for_testing = [&](FsOp op, const std::string&) {
    if (op == FsOp::Replace || op == FsOp::Delete) {
      enabled_while_writing.push_back(rig.form.window_enabled);
    }
  };

  ASSERT_TRUE(rig.form.Click(EditorControl::convert));

  ASSERT_EQ(rig.sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.sim.dialogs.shown[0].title, "Question");
  EXPECT_EQ(rig.sim.dialogs.shown[0].text, "Start converting ?");
  EXPECT_TRUE(rig.sim.dialogs.shown[0].ok_cancel);
  EXPECT_EQ(rig.FileLines(kCubFile), kCubConverted);
  EXPECT_EQ(rig.sim.files.Names(kCubFolder), Lines{"aircraft.cfg"}) << rig.sim.files.ToString();
  EXPECT_EQ(enabled_while_writing, std::vector<bool>(4, false));

  EXPECT_EQ(rig.form.aircrafts.items, Lines{"Other"});
  EXPECT_EQ(rig.form.aircrafts.selected, -1);
  EXPECT_TRUE(rig.form.cameras.items.empty());
  EXPECT_TRUE(rig.form.window_enabled);
  for (const EditorControl button : {EditorControl::convert, EditorControl::new_vc,
                                     EditorControl::new_aircraftcam, EditorControl::rename,
                                     EditorControl::del_cam}) {
    EXPECT_FALSE(rig.form.Enabled(button)) << EditorControlName(button);
  }
  EXPECT_EQ(rig.form.focus, EditorControl::quit);
}

// A camera that both cameras.cfg and the aircraft's file define has a record for each. Its
// offsets are added once, those of its last record: the record the controller loads.
TEST(ConvertSidecar, ATitleRecordedTwiceIsConvertedOnceWithItsLastRecord) {
  struct Case {
    const char* name;
    Lines records;
    const char* xyz;  // the Virtual Cockpit's InitialXyz line after the conversion
  };
  const Case cases[] = {
      {"both records alike, as the controller keeps them",
       {"Virtual Cockpit;.5;0;0;0;0;0;0.1", "Virtual Cockpit;.5;0;0;0;0;0;0.1"},
       "InitialXYZ=.5,.5,1"},
      {"records that differ: the last counts",
       {"Virtual Cockpit;7;7;7;0;0;0;0.1", "Virtual Cockpit;.5;0;0;0;0;0;0.1"},
       "InitialXYZ=.5,.5,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    rig.sim.files.AddFile(kCubSidecar, JoinLines(c.records));
    rig.StartWithCub();
    int rewrites = 0;
    // The sidecar file is deleted, never replaced: each replacement is a pass.
    rig.sim.files.before_call_for_testing = [&](FsOp op, const std::string&) {
      if (op == FsOp::Replace) ++rewrites;
    };

    ASSERT_TRUE(rig.form.Click(EditorControl::convert));

    Lines config = kCubConfig;
    config[6] = c.xyz;
    config[7] = "Initialpbh=5,0,0";
    EXPECT_EQ(rig.FileLines(kCubFile), config);
    EXPECT_EQ(rewrites, 1);
    EXPECT_FALSE(rig.sim.files.Exists(kCubSidecar));
  }
}

// Without records to convert the configuration file stays as it is; the sidecar file keeps
// the records of the cameras that cameras.cfg defines, and is deleted when it holds
// none.
TEST(ConvertSidecar, WithoutRecordsToConvertTheSidecarKeepsTheOthersOrIsDeleted) {
  {
    EditorRig rig;
    rig.sim.files.AddFile(kCubSidecar, "Tower;1;1;1;1;1;1;1.0\r\n\r\n");
    rig.StartWithCub();
    ASSERT_TRUE(rig.form.Click(EditorControl::convert));
    EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
    EXPECT_EQ(rig.sim.files.Content(kCubSidecar), "Tower;1;1;1;1;1;1;1.0\r\n");
    EXPECT_EQ(rig.Messages().size(), 2u);
    EXPECT_EQ(rig.form.aircrafts.items, Lines{"Piper Cub"});
  }
  {
    EditorRig rig;
    rig.sim.files.AddFile(kCubSidecar, "\r\nno record\r\n");
    rig.StartWithCub();
    ASSERT_TRUE(rig.form.Click(EditorControl::convert));
    EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
    EXPECT_FALSE(rig.sim.files.Exists(kCubSidecar));
    EXPECT_EQ(rig.Messages(), Lines{"Start converting ?"});
    EXPECT_TRUE(rig.form.aircrafts.items.empty());
  }
}

TEST(ConvertSidecar, CancelChangesNothing) {
  EditorRig rig;
  rig.StartWithCub();
  rig.sim.dialogs.answers.push_back(false);
  ASSERT_TRUE(rig.form.Click(EditorControl::convert));
  EXPECT_EQ(rig.sim.files.Content(kCubFile), JoinLines(kCubConfig));
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
  EXPECT_EQ(rig.form.cameras.items.size(), 3u);
  EXPECT_TRUE(rig.form.Enabled(EditorControl::convert));
}

// A conversion that fails part way leaves no offset in both files, so that the next conversion
// adds none of them twice: a configuration file that fails keeps the offsets of the cameras
// done before, and the sidecar file loses their records; a sidecar file that fails keeps every
// record, and the configuration file is put back as it was. The aircraft stays listed and the
// window takes input again.
TEST(ConvertSidecar, AFailurePartWayLeavesNoOffsetInBothFiles) {
  const Lines after_first_pass = ConvertPass(kCubConfig, SidecarRecord::Parse(kCubRecords[0]));
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> break_it;
    std::string message;
    Lines config;
    std::optional<Lines> sidecar;  // nothing: as it was
  };
  const Case cases[] = {
      {"configuration file read-only after the first camera",
       [](FakeFileSystem& f) {
         f.before_call_for_testing = [&f, replaces = 0](FsOp op, const std::string&) mutable {
           if (op == FsOp::Replace && ++replaces == 2) f.SetReadOnly(kCubFile);
         };
       },
       kCubFile + " could not be rewritten: access denied", after_first_pass,
       Lines{"Tower;1;2;3;4;5;6;1.0", "Wing;.25;-1;2;5;190;-170;1.0", "Tail;0;0;0;0;0;0;1.0"}},
      {"configuration file read-only from the start",
       [](FakeFileSystem& f) { f.SetReadOnly(kCubFile); },
       kCubFile + " could not be rewritten: access denied", kCubConfig, std::nullopt},
      // The sidecar file is to go only when every record has been folded in: here the Cub's
      // records without the Tower of cameras.cfg.
      {"sidecar in use when it is to be deleted",
       [](FakeFileSystem& f) {
         f.AddFile(kCubSidecar, JoinLines(kCubOwnRecords));
         f.FailAlways(FsOp::Delete, "aircraft.gv", FsError::InUse);
       },
       kCubSidecar + " could not be deleted: file is in use", kCubConfig, kCubOwnRecords},
      {"sidecar read-only",
       [](FakeFileSystem& f) {
         f.AddFile(kCubSidecar, JoinLines(kCubOwnRecords));
         f.SetReadOnly(kCubSidecar);
       },
       kCubSidecar + " could not be deleted: access denied", kCubConfig, kCubOwnRecords},
      {"sidecar read-only with a record it keeps",
       [](FakeFileSystem& f) { f.SetReadOnly(kCubSidecar); },
       kCubSidecar + " could not be written: access denied", kCubConfig, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRig rig;
    rig.StartWithCub();
    c.break_it(rig.sim.files);

    ASSERT_TRUE(rig.form.Click(EditorControl::convert));

    EXPECT_EQ(rig.Messages(), (Lines{"Start converting ?", c.message}));
    EXPECT_EQ(rig.FileLines(kCubFile), c.config);
    EXPECT_EQ(rig.FileLines(kCubSidecar), c.sidecar.value_or(kCubRecords));
    EXPECT_TRUE(rig.form.window_enabled);
    EXPECT_EQ(rig.form.aircrafts.items, Lines{"Piper Cub"});
    EXPECT_TRUE(rig.form.cameras.items.empty());
    EXPECT_FALSE(rig.form.Enabled(EditorControl::convert));
    // A click on the aircraft shows its cameras as the files now hold them.
    EXPECT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Piper Cub"));
  }
}

TEST(ConvertSidecar, ACatalogueWithoutTheAircraftIsReportedAndTheWindowEnabledAgain) {
  EditorRig rig;
  rig.StartWithCub();
  rig.sim.files.WriteFile(kCatalogue, "");
  ASSERT_TRUE(rig.form.Click(EditorControl::convert));
  EXPECT_EQ(rig.Messages(), (Lines{"Start converting ?",
                                   "Aircraft \"Piper Cub\" is no longer in " + kCatalogue}));
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), JoinLines(kCubRecords));
  EXPECT_TRUE(rig.form.window_enabled);
}

}  // namespace
}  // namespace gv
