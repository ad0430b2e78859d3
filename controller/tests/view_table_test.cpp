#include "view_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "simenv/camera_files.h"
#include "simenv/catalogue.h"
#include "simenv/testing/fake_installation.h"
#include "simenv/testing/utf16_text.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

using Lines = std::vector<std::string>;

const std::string kCubFolder = std::string(FakeInstallation::kRoot1) + "Cub";
const std::string kCub = kCubFolder + "\\aircraft.cfg";
const std::string kCubSidecar = kCubFolder + "\\aircraft.gv";
const std::string kCubBackup = kCub + ".bak";
const std::string kTable = std::string(FakeInstallation::kWork) + kViewTableFileName;

// An installation whose catalogue knows the Piper Cub.
struct Hangar {
  FakeInstallation sim;
  ViewTableState state;
  std::string matched = "before";

  explicit Hangar(const Lines& aircraft_cfg = {}, const Lines& cameras_cfg = {}) {
    sim.files.AddFile(FakeInstallation::kCamerasCfg, JoinLines(cameras_cfg));
    sim.files.AddFile(kCub, JoinLines(aircraft_cfg));
    sim.files.AddFile(std::string(FakeInstallation::kWork) + kCatalogueFileName,
                      JoinLines({"Other", "C:\\Elsewhere\\aircraft.cfg",
                                 " Piper Cub ", kCub + " "}));
  }

  void Build(const std::string& title = "Piper Cub", const std::string& camera_id = "{NONE}") {
    BuildViewTable(sim.files, sim.Paths(), {title, camera_id}, matched, state);
  }
  std::optional<Lines> Read(const std::string& path) const {
    const auto content = sim.files.Content(path);
    if (!content) return std::nullopt;
    return SplitLines(*content);
  }
  std::optional<Lines> Table() const { return Read(kTable); }
  std::optional<Lines> Sidecar() const { return Read(kCubSidecar); }

  // From now on, the paths of the calls that would change a file in the Cub's folder.
  const Lines& RecordWritesBesideTheCub() {
    sim.files.before_call_for_testing = [this](FsOp op, const std::string& path) {
      const bool changes = op != FsOp::List && op != FsOp::GetAttributes && op != FsOp::Read;
      if (changes && path.rfind(kCubFolder + "\\", 0) == 0) writes_beside_the_cub.push_back(path);
    };
    return writes_beside_the_cub;
  }
  Lines writes_beside_the_cub;
};

// Each case is one build for the Cub; the table holds the records of the cameras handled.
TEST(BuildViewTable, ScansTheCameraSections) {
  struct Case {
    const char* name;
    Lines cameras_cfg;
    Lines aircraft_cfg;
    Lines table;
    std::string titles;
  };
  const Case cases[] = {
      {"cameras.cfg first, each with its source",
       {"[CameraDefinition.0]", "Title=Spot", "XyzAdjust=True"},
       {"[fltsim.0]", "title=Piper Cub",
        "[CameraDefinition.0]", "Title = \"Pilot\"", "XyzAdjust=Yes"},
       {"Spot;0;0;0;0;0;0;2;1;0", "Pilot;0;0;0;0;0;0;2;2;0"},
       "SpotPilot"},
      {"lines before the Title line are not looked at",
       {},
       {"[CameraDefinition.0]", "Origin=Cockpit", "XyzAdjust=False",
        "Title=Pilot", "XyzAdjust=True"},
       {"Pilot;0;0;0;0;0;0;2;2;0"},
       "Pilot"},
      {"adjust points",
       {},
       {"[CameraDefinition.0]", "Title=Xyz", "XyzAdjust=True",
        "[CameraDefinition.1]", "Title=PbhFalse", "XyzAdjust=True", "AllowPbhAdjust=False",
        "[CameraDefinition.2]", "Title=Both", "XyzAdjust=TRUE", "AllowPbhAdjust=Yes",
        "[CameraDefinition.3]", "Title=Neither",
        "[CameraDefinition.4]", "Title=PbhOnly", "AllowPbhAdjust=True",
        "[CameraDefinition.5]", "Title=TwoXyz", "XyzAdjust=True", "XyzAdjust=yes",
        "[CameraDefinition.6]", "Title=Fixed", "XyzAdjust=False",
        "[CameraDefinition.7]", "Title=Last", "XyzAdjust = True"},
       {"Xyz;0;0;0;0;0;0;2;2;0", "PbhFalse;0;0;0;0;0;0;0;2;0", "Both;0;0;0;0;0;0;2;2;0",
        "Neither;0;0;0;0;0;0;0;2;0", "PbhOnly;0;0;0;0;0;0;0;2;0", "TwoXyz;0;0;0;0;0;0;0;2;0",
        "Last;0;0;0;0;0;0;2;2;0"},
       "XyzPbhFalseBothNeitherPbhOnlyTwoXyzFixedLast"},
      {"initial values",
       {"[CameraDefinition.0]", "Title=Global", "InitialXyz=7,8,9"},
       {"[CameraDefinition.0]", "Title=Inherits",
        "[CameraDefinition.1]", "Title=Set", "InitialXyz = 1.5, -2, 3", "InitialPbh=10, 190, 270",
        "[CameraDefinition.2]", "Title=Kept",
        "[CameraDefinition.3]", "Title=Short", "InitialXyz=4", "InitialPbh=5,6",
        "[CameraDefinition.4]", "Title=Rounded", "InitialXyz=0.1234564,x,1,2",
        "InitialPbh=12.3456789,180,-200"},
       {"Global;7;8;9;0;0;0;0;1;0", "Inherits;7;8;9;0;0;0;0;2;0", "Set;1.5;-2;3;10;-170;-90;0;2;0",
        "Kept;1.5;-2;3;10;-170;-90;0;2;0", "Short;4;0;0;5;6;0;0;2;0",
        "Rounded;.123456;0;1;12.345679;-180;-200;0;2;0"},
       "GlobalInheritsSetKeptShortRounded"},
      {"tabs around the numbers, as pilots' editors leave them",
       {},
       {"[CameraDefinition.0]", "Title=Tabbed", "InitialXyz =\t0.5,\t1, -52",
        "InitialPbh=\t5,\t0,\t190"},
       {"Tabbed;.5;1;-52;5;0;-170;0;2;0"},
       "Tabbed"},
      {"cameras the controller leaves alone",
       {},
       {"[CameraDefinition.0]", "Title=Chase", "Track=FlatChase",
        "[CameraDefinition.1]", "Title=2D Cockpit", "Origin=Cockpit",
        "[CameraDefinition.2]", "Title=T", "Category=Tower",
        "[CameraDefinition.3]", "Title=R", "Category = Runway",
        "[CameraDefinition.4]", "Title=A", "Category=AirTraffic",
        "[CameraDefinition.5]", "Title=M", "Category=MultiPlayer",
        "[CameraDefinition.6]", "Title=Tower View", "Category=Outside", "XyzAdjust=True"},
       {"Tower View;0;0;0;0;0;0;2;2;0"},
       "Chase2D CockpitTRAMTower View"},
      {"a skipped camera before another section ends the file",
       {},
       {"[CameraDefinition.0]", "Title=Pilot", "[Other]", "x=1",
        "[CameraDefinition.1]", "Title=Tower", "Category=Tower", "[Views]", "x=1",
        "[CameraDefinition.2]", "Title=Never"},
       {"Pilot;0;0;0;0;0;0;0;2;0"},
       "PilotTower"},
      {"the virtual cockpit mark holds for the rest of its file",
       {"[CameraDefinition.0]", "Title=Global VC", "Origin=Virtual Cockpit",
        "[CameraDefinition.1]", "Title=Global Next"},
       {"[CameraDefinition.0]", "Title=Outside",
        "[CameraDefinition.1]", "Title=VC", "Origin = Virtual Cockpit", "XyzAdjust=True",
        "[CameraDefinition.2]", "Title=After VC", "Origin=Center"},
       {"Global VC;0;0;0;0;0;0;0;1;1", "Global Next;0;0;0;0;0;0;0;1;1", "Outside;0;0;0;0;0;0;0;2;0",
        "VC;0;0;0;0;0;0;2;2;1", "After VC;0;0;0;0;0;0;0;2;1"},
       "Global VCGlobal NextOutsideVCAfter VC"},
      {"a camera header on the last line ends the scan",
       {},
       {"[fltsim.0]", "title=Piper Cub", "[CameraDefinition.0]", "Title=A", "[CameraDefinition.1]"},
       {"A;0;0;0;0;0;0;0;2;0"},
       "A"},
      {"a Title line on the last line completes its camera",
       {"[CameraDefinition.0]", "Title=Tower"},
       {"  [CameraDefinition.0]  ", "  Title=Only  "},
       {"Tower;0;0;0;0;0;0;0;1;0", "Only;0;0;0;0;0;0;0;2;0"},
       "TowerOnly"},
      {"a section between header and Title",
       {},
       {"[CameraDefinition.0]", "Guid={X}", "[Other]", "Title=Not a camera",
        "[CameraDefinition.1]", "Title=B"},
       {"B;0;0;0;0;0;0;0;2;0"},
       "B"},
      {"a title that cannot be stored in a record",
       {},
       {"[CameraDefinition.0]", "Title=\"Left;Wing\"", "XyzAdjust=True", "[CameraDefinition.1]",
        "Title=Tail"},
       {"Tail;0;0;0;0;0;0;0;2;0"},
       "Left;WingTail"},
  };
  for (const Case& c : cases) {
    Hangar hangar(c.aircraft_cfg, c.cameras_cfg);
    hangar.Build();
    EXPECT_EQ(hangar.Table(), c.table) << c.name;
    EXPECT_EQ(hangar.state.camera_titles, c.titles) << c.name;
    EXPECT_EQ(hangar.state.aircraft_file, kCub);
    EXPECT_EQ(hangar.state.sidecar_file, kCubSidecar);
  }
}

// cameras.cfg and the aircraft's file in UTF-16 LE read as in the code page: each camera by the
// title the simulator's windows show. Neither file is written, and the copy is the file's bytes.
TEST(BuildViewTable, ReadsCameraFilesInUTF16) {
  Hangar hangar;
  const std::string cameras = Utf16Le(u"[CameraDefinition.0]\r\nTitle=Spot\r\nXyzAdjust=True\r\n");
  const std::string cub = Utf16Le(
      u"[fltsim.0]\ntitle=Piper Cub\n[CameraDefinition.0]\nTitle = \"Caf\u00e9 \u0416\"\n"
      u"Guid={A1}\nOrigin=Virtual Cockpit\nXyzAdjust=Yes\nInitialXyz=1, 2, 3\n");
  hangar.sim.files.AddFile(FakeInstallation::kCamerasCfg, cameras);
  hangar.sim.files.AddFile(kCub, cub);

  hangar.Build("Piper Cub", "{a1}");

  EXPECT_EQ(hangar.Table(), (Lines{"Spot;0;0;0;0;0;0;2;1;0", "Caf\xE9 ?;1;2;3;0;0;0;2;2;1"}));
  EXPECT_EQ(hangar.matched, "Caf\xE9 ?");
  EXPECT_EQ(hangar.state.camera_titles, "SpotCaf\xE9 ?");
  EXPECT_EQ(hangar.Sidecar(), (Lines{"Spot;0;0;0;0;0;0;1.0", "Caf\xE9 ?;0;0;0;0;0;0;0.1"}));
  EXPECT_EQ(hangar.sim.files.Content(kCub), cub);
  EXPECT_EQ(hangar.sim.files.Content(kCubBackup), cub);
  EXPECT_EQ(hangar.sim.files.Content(FakeInstallation::kCamerasCfg), cameras);
}

TEST(BuildViewTable, MatchesTheCurrentCameraByItsGuidLine) {
  const Lines cameras_cfg = {"[CameraDefinition.0]", "Title=Global", "Guid={EEEE}"};
  const Lines aircraft_cfg = {
      "[CameraDefinition.0]", "Guid={AAAA}", "Title=Guid before Title",
      "[CameraDefinition.1]", "Title=First", "Guid = {BBBB}",
      "[CameraDefinition.2]", "Title=Second", "Guid={bbbb}",
      "[CameraDefinition.3]", "Title=Tower", "Guid={CCCC}", "Category=Tower",
      "[CameraDefinition.4]", "Title=No Guid", "Origin={DDDD}"};
  struct Case {
    const char* camera_id;
    const char* matched;
  };
  const Case cases[] = {
      {"{BBBB}", "Second"},  // a later match wins, letter case aside
      {"{bbbb}", "Second"},
      {"{EEEE}", "Global"},
      {"{CCCC}", "Tower"},   // met before the camera is skipped
      {"{AAAA}", "before"},  // not looked at before the Title line
      {"{DDDD}", "before"},  // not a Guid line
      {"{FFFF}", "before"},
      {"", "Tower"},         // in every Guid line: the last one wins
  };
  for (const Case& c : cases) {
    Hangar hangar(aircraft_cfg, cameras_cfg);
    hangar.Build("Piper Cub", c.camera_id);
    EXPECT_EQ(hangar.matched, c.matched) << c.camera_id;
  }
}

// The sidecar keeps the pilot's stored poses: a build only ever adds a missing one, with a
// default record for each camera in the table.
TEST(BuildViewTable, CreatesAMissingSidecarAndNeverTouchesAnExistingOne) {
  const Lines cameras_cfg = {"[CameraDefinition.0]", "Title=Spot",
                             "[CameraDefinition.1]", "Title=Tower", "Category=Tower"};
  const Lines aircraft_cfg = {"[CameraDefinition.0]", "Title=Wing",
                              "[CameraDefinition.1]", "Title=VC", "Origin=Virtual Cockpit",
                              "[CameraDefinition.2]", "Title=After",
                              "[CameraDefinition.3]", "Title=A;B"};
  const std::string stored = "Wing;1;2;3;4;5;6;.5\r\n";
  struct Case {
    const char* name;
    std::optional<FileAttributes> existing;  // the sidecar before the build
    Lines sidecar;
  };
  const Case cases[] = {
      {"missing", std::nullopt,
       {"Spot;0;0;0;0;0;0;1.0", "Wing;0;0;0;0;0;0;1.0", "VC;0;0;0;0;0;0;0.1",
        "After;0;0;0;0;0;0;0.1"}},
      {"there", FileAttributes{}, SplitLines(stored)},
      {"hidden", FileAttributes{.hidden = true}, SplitLines(stored)},
      {"hidden and system", FileAttributes{.hidden = true, .system = true}, SplitLines(stored)},
      {"read-only", FileAttributes{.read_only = true}, SplitLines(stored)},
  };
  for (const Case& c : cases) {
    Hangar hangar(aircraft_cfg, cameras_cfg);
    if (c.existing) hangar.sim.files.AddFile(kCubSidecar, stored, *c.existing);
    hangar.sim.files.AddFile(kCubBackup, "copy");
    const Lines& writes = hangar.RecordWritesBesideTheCub();
    hangar.Build();
    // A sidecar that is there, hidden or not, is not even tried.
    EXPECT_EQ(writes.empty(), c.existing.has_value())
        << c.name << ": " << ::testing::PrintToString(writes);
    EXPECT_EQ(hangar.Sidecar(), c.sidecar) << c.name << "\n" << hangar.sim.files.ToString();
    EXPECT_EQ(hangar.Table()->size(), 4u) << c.name;
    EXPECT_EQ(hangar.sim.files.Names(kCubFolder),
              (Lines{"aircraft.cfg", "aircraft.cfg.bak", "aircraft.gv"}))
        << c.name << "\n" << hangar.sim.files.ToString();
    if (c.existing) {
      FileAttributes after;
      ASSERT_EQ(hangar.sim.files.GetAttributes(kCubSidecar, after), FsError::Ok);
      EXPECT_EQ(after.hidden, c.existing->hidden) << c.name;
    }
  }
}

// Records are only ever replaced, never added later: a sidecar made while a file could not be
// read would lack that file's cameras for good.
TEST(BuildViewTable, MakesNoSidecarWhileAFileCannotBeRead) {
  for (const char* unreadable : {"cameras.cfg", "aircraft.cfg"}) {
    Hangar hangar({"[CameraDefinition.0]", "Title=Wing"}, {"[CameraDefinition.0]", "Title=Spot"});
    hangar.sim.files.FailAlways(FsOp::Read, unreadable, FsError::InUse);
    hangar.Build();
    EXPECT_FALSE(hangar.sim.files.Exists(kCubSidecar)) << unreadable;
    EXPECT_EQ(hangar.Table()->size(), 1u) << unreadable;
    hangar.sim.files.ClearFaults();
    hangar.Build();
    EXPECT_EQ(hangar.Sidecar(), (Lines{"Spot;0;0;0;0;0;0;1.0", "Wing;0;0;0;0;0;0;1.0"}))
        << unreadable;
  }
}

TEST(BuildViewTable, CopiesTheAircraftFileOnceAndNeverReplacesTheCopy) {
  const std::string original = JoinLines({"[CameraDefinition.0]", "Title=Wing"});
  struct Case {
    const char* name;
    std::optional<FileAttributes> existing;  // a copy before the first build
    std::string copy;
  };
  const Case cases[] = {
      {"no copy yet", std::nullopt, original},
      {"a copy", FileAttributes{}, "older copy"},
      {"a hidden copy", FileAttributes{.hidden = true}, "older copy"},
  };
  for (const Case& c : cases) {
    Hangar hangar({"[CameraDefinition.0]", "Title=Wing"});
    if (c.existing) hangar.sim.files.AddFile(kCubBackup, "older copy", *c.existing);
    hangar.Build();
    EXPECT_EQ(hangar.sim.files.Content(kCubBackup), c.copy) << c.name;
    hangar.sim.files.AddFile(kCub, "[CameraDefinition.0]\r\nTitle=Changed\r\n");
    const Lines& writes = hangar.RecordWritesBesideTheCub();
    hangar.Build("Other");
    hangar.Build();
    EXPECT_EQ(hangar.sim.files.Content(kCubBackup), c.copy) << c.name;
    // A copy that is there, hidden or not, is not even tried.
    EXPECT_EQ(writes, Lines{}) << c.name;
    EXPECT_EQ(hangar.sim.files.Names(kCubFolder).size(), 3u)
        << c.name << "\n" << hangar.sim.files.ToString();
  }
}

// An aircraft added after the start is not in the catalogue: its files are unknown, and the
// last aircraft's files are neither scanned again nor given to it.
TEST(BuildViewTable, AnAircraftMissingFromTheCatalogueHasNoFiles) {
  Hangar hangar({"[CameraDefinition.0]", "Title=Plain", "[CameraDefinition.1]", "Title=Placed",
                 "InitialXyz=1,2,3"});
  hangar.Build();
  ASSERT_EQ(hangar.Table(), Lines({"Plain;0;0;0;0;0;0;0;2;0", "Placed;1;2;3;0;0;0;0;2;0"}));
  hangar.sim.files.DeleteFile(kCubSidecar);

  hangar.Build("Added Later");
  EXPECT_EQ(hangar.state.aircraft_file, "");
  EXPECT_EQ(hangar.state.sidecar_file, "");
  EXPECT_EQ(hangar.Table(), Lines{});
  EXPECT_EQ(hangar.state.camera_titles, "");
  EXPECT_FALSE(hangar.sim.files.Exists(kCubSidecar));
  EXPECT_EQ(hangar.matched, "before");
}

TEST(BuildViewTable, WithNoAircraftFileKnownWritesAnEmptyTable) {
  Hangar hangar({"[CameraDefinition.0]", "Title=Wing"}, {"[CameraDefinition.0]", "Title=Spot"});
  hangar.sim.files.AddFile(kTable, "Old;0;0;0;0;0;0;2;2;0\r\n");
  hangar.Build("Added Later", "");
  EXPECT_EQ(hangar.sim.files.Content(kTable), "");
  EXPECT_EQ(hangar.state.aircraft_file, "");
  EXPECT_EQ(hangar.state.sidecar_file, "");
  EXPECT_EQ(hangar.state.camera_titles, "");
  EXPECT_EQ(hangar.matched, "before");
  EXPECT_EQ(hangar.sim.files.Names(kCubFolder), Lines{"aircraft.cfg"});
}

// Whatever step fails, the sidecar and the copy are either missing or whole, a stored sidecar
// keeps every pose, and the simulator's files stay as they were. The next build completes what
// is missing.
TEST(BuildViewTable, AFaultAtAnyStepLeavesNoFileHalfWritten) {
  const Lines cameras_cfg = {"[CameraDefinition.0]", "Title=Spot"};
  const Lines aircraft_cfg = {"[CameraDefinition.0]", "Title=Wing", "[CameraDefinition.1]",
                              "Title=VC", "Origin=Virtual Cockpit"};
  const Lines defaults = {"Spot;0;0;0;0;0;0;1.0", "Wing;0;0;0;0;0;0;1.0", "VC;0;0;0;0;0;0;0.1"};
  const Lines table = {"Spot;0;0;0;0;0;0;0;1;0", "Wing;0;0;0;0;0;0;0;2;0", "VC;0;0;0;0;0;0;0;2;1"};
  const std::string stored = "Wing;1;2;3;4;5;6;.5\r\n";

  for (const bool with_stored_sidecar : {false, true}) {
    const auto arrange = [&](Hangar& hangar) {
      if (with_stored_sidecar) hangar.sim.files.AddFile(kCubSidecar, stored, {.hidden = true});
    };
    Hangar counting(aircraft_cfg, cameras_cfg);
    arrange(counting);
    const int before = counting.sim.files.CallCount();
    counting.Build();
    const int steps = counting.sim.files.CallCount() - before;
    ASSERT_GT(steps, 5);

    for (int step = 0; step < steps; ++step) {
      for (FsError fault : {FsError::Failed, FsError::InUse, FsError::NotFound}) {
        Hangar hangar(aircraft_cfg, cameras_cfg);
        arrange(hangar);
        hangar.sim.files.FailCallNumber(step, fault);
        hangar.Build();
        const std::string where =
            "step " + std::to_string(step) + "\n" + hangar.sim.files.ToString();
        const auto sidecar = hangar.sim.files.Content(kCubSidecar);
        if (with_stored_sidecar) {
          EXPECT_EQ(sidecar, stored) << where;
        } else if (sidecar) {
          EXPECT_EQ(SplitLines(*sidecar), defaults) << where;
        }
        const auto copy = hangar.sim.files.Content(kCubBackup);
        if (copy) {
          EXPECT_EQ(*copy, JoinLines(aircraft_cfg)) << where;
        }
        EXPECT_EQ(hangar.sim.files.Content(kCub), JoinLines(aircraft_cfg)) << where;
        EXPECT_EQ(hangar.sim.files.Content(FakeInstallation::kCamerasCfg), JoinLines(cameras_cfg));

        hangar.sim.files.ClearFaults();
        hangar.Build();
        EXPECT_EQ(hangar.Table(), table) << where;
        EXPECT_EQ(hangar.Sidecar(), with_stored_sidecar ? SplitLines(stored) : defaults) << where;
        EXPECT_EQ(hangar.sim.files.Content(kCubBackup), JoinLines(aircraft_cfg)) << where;
      }
    }
  }
}

}  // namespace
}  // namespace gv
