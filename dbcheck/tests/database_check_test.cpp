#include "database_check.h"

#include <gtest/gtest.h>

#include "fake_installation.h"

namespace gv {
namespace {

using Items = std::vector<std::string>;

const std::string kRuler(151, '-');
const Items kHeading = {" ", " ", "The following airplanes were seen by GONDIVAR :", " "};

struct RecordingList : CheckList {
  void AddItem(const std::string& text) override { items.push_back(text); }
  Items items;
};

Items Concat(std::initializer_list<Items> parts) {
  Items out;
  for (const Items& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct DbCheckTest : ::testing::Test {
  FakeInstallation sim;
  RecordingList list;

  // An aircraft folder with a panel, so that the check looks at it.
  std::string AddPlane(const std::string& root, const std::string& name, const std::string& content,
                       const std::string& file = "aircraft.cfg") {
    sim.files.AddFile(root + name + "\\panel\\panel.cfg", "[Window Titles]\r\n");
    return sim.AddAircraft(root, name, content, file);
  }

  std::optional<int> Check() { return RunDatabaseCheck(sim.registry, sim.files, sim.dialogs, list); }
};

TEST_F(DbCheckTest, WritableAircraftPassAndLoseTheirTitleQuotes) {
  const auto cub = AddPlane(FakeInstallation::kRoot1, "Cub",
                            "[fltsim.0]\n  title = \"Piper Cub\"  \ndescription=A \"title\" here\n"
                            "[fltsim.1]\ntitle=Cub Floats\n[General]\ntitle=\"Not a title\"\n");
  const auto heli = AddPlane(FakeInstallation::kRoot2, "Heli", "[fltsim.0]\ntitle=Heli\n", "sim.cfg");
  // A first section that is not FLTSIM: no title, but still tested and rewritten.
  const auto odd = AddPlane(FakeInstallation::kRoot1, "Odd", "[General]\n[fltsim.0]\nTitle=\"Odd\"\n");

  EXPECT_EQ(Check(), 0);

  EXPECT_EQ(list.items, Concat({{"No errors found in the database"}, kHeading,
                                {" Piper Cub", "Cub Floats", "Heli"}}));
  EXPECT_EQ(sim.files.Content(cub),
            "[fltsim.0]\r\ntitle = Piper Cub\r\ndescription=A \"title\" here\r\n"
            "[fltsim.1]\r\ntitle=Cub Floats\r\n[General]\r\ntitle=Not a title\r\n");
  EXPECT_EQ(sim.files.Content(odd), "[General]\r\n[fltsim.0]\r\nTitle=Odd\r\n");
  EXPECT_EQ(sim.files.Content(heli), "[fltsim.0]\r\ntitle=Heli\r\n");
  for (const std::string& config : {cub, heli, odd}) {
    EXPECT_FALSE(sim.files.Exists(config.substr(0, config.rfind('\\')) + "\\Test.dat"))
        << sim.files.ToString();
  }
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kSim) + "Tarvo.tmp"));
}

TEST_F(DbCheckTest, WriteProtectedFoldersAndReadOnlyFilesAreListedWithTheirReason) {
  const std::string three = "[fltsim.0]\r\ntitle=\"A\"\r\n[fltsim.1]\r\ntitle=B\r\n[fltsim.2]\r\ntitle=C\r\n";
  const auto locked = AddPlane(FakeInstallation::kRoot1, "Locked", three);
  sim.files.RefuseNewFiles(std::string(FakeInstallation::kRoot1) + "Locked");
  const auto ro = AddPlane(FakeInstallation::kRoot2, "ReadOnly", "[fltsim.0]\r\ntitle=\"R\"\r\n");
  sim.files.SetReadOnly(ro);
  AddPlane(FakeInstallation::kRoot2, "Writable", "[fltsim.0]\r\ntitle=W\r\n");

  EXPECT_EQ(Check(), 4);

  const std::string protected_reason = " Aircraft directory is write protected";
  EXPECT_EQ(list.items, Concat({{" \"A\"", " " + locked, protected_reason, kRuler},
                                {" B", " " + locked, protected_reason, kRuler},
                                {" C", " " + locked, protected_reason, kRuler},
                                {" \"R\"", " " + ro, " Aircraft.cfg is read only !", kRuler},
                                kHeading,
                                {"W"}}));
  EXPECT_EQ(kRuler.size(), 151u);
  EXPECT_EQ(sim.files.Content(locked), three);
  EXPECT_EQ(sim.files.Content(ro), "[fltsim.0]\r\ntitle=\"R\"\r\n");
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kRoot2) + "ReadOnly\\Test.dat"))
      << sim.files.ToString();
}

TEST_F(DbCheckTest, OnlyFoldersWithAPanelAndAConfigurationFileAreChecked) {
  sim.AddAircraft(FakeInstallation::kRoot1, "NoPanel", "[fltsim.0]\ntitle=\"NoPanel\"\n");
  sim.files.AddFile(std::string(FakeInstallation::kRoot1) + "Normal\\panel.normal\\panel.cfg", "");
  sim.AddAircraft(FakeInstallation::kRoot1, "Normal", "[fltsim.0]\ntitle=Normal\n");
  AddPlane(FakeInstallation::kRoot1, "SimCfgInFirstRoot", "[fltsim.0]\ntitle=Skipped\n", "sim.cfg");
  sim.files.AddFile(std::string(FakeInstallation::kRoot1) + "Empty\\panel\\panel.cfg", "");

  EXPECT_EQ(Check(), 0);

  EXPECT_EQ(list.items, Concat({{"No errors found in the database"}, kHeading, {"Normal"}}));
  EXPECT_EQ(sim.files.Content(std::string(FakeInstallation::kRoot1) + "NoPanel\\aircraft.cfg"),
            "[fltsim.0]\ntitle=\"NoPanel\"\n");
}

TEST_F(DbCheckTest, WithNoAircraftTheListSaysSo) {
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(list.items,
            Concat({{"No errors found in the database"}, kHeading, {" No aircraft passed the check"}}));
}

TEST_F(DbCheckTest, FileErrorsAreListedWithTheReasonAndTheCheckGoesOn) {
  const auto gone = AddPlane(FakeInstallation::kRoot1, "Gone", "[fltsim.0]\ntitle=Gone\n");
  const auto busy = AddPlane(FakeInstallation::kRoot1, "Busy", "[fltsim.0]\ntitle=Busy\n");
  AddPlane(FakeInstallation::kRoot1, "Fine", "[fltsim.0]\ntitle=Fine\n");
  sim.files.FailAlways(FsOp::Read, "Busy\\aircraft.cfg", FsError::InUse);
  // The configuration file vanishes after it was found.
  sim.files.before_call_for_testing = [&](FsOp op, const std::string& path) {
    if (op == FsOp::Read && path == gone) sim.files.before_call_for_testing = nullptr, sim.files.DeleteFile(gone);
  };

  EXPECT_EQ(Check(), 2);

  EXPECT_EQ(list.items,
            Concat({{" Busy", " " + busy, " aircraft.cfg cannot be read: file is in use", kRuler},
                    {" Gone", " " + gone, " aircraft.cfg cannot be read: file or folder not found", kRuler},
                    kHeading,
                    {"Fine"}}));
}

TEST_F(DbCheckTest, AFailedReplaceKeepsTheConfigurationFileAndLeavesNoTestFile) {
  const auto plane = AddPlane(FakeInstallation::kRoot1, "P", "[fltsim.0]\ntitle=\"P\"\n");
  sim.files.FailAlways(FsOp::Replace, "Test.dat", FsError::InUse);

  EXPECT_EQ(Check(), 1);

  EXPECT_EQ(list.items[2], " aircraft.cfg could not be replaced: file is in use");
  EXPECT_EQ(sim.files.Content(plane), "[fltsim.0]\ntitle=\"P\"\n");
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kRoot1) + "P\\Test.dat"));
}

TEST_F(DbCheckTest, AMissingFsxCfgShowsTheMessageAndEnds) {
  sim.files.DeleteFile(FakeInstallation::kFsxCfg);
  EXPECT_FALSE(Check());
  ASSERT_EQ(sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(sim.dialogs.shown[0].text, "fsx.cfg not found !");
  EXPECT_TRUE(list.items.empty());
}

TEST(StripTitleQuotes, TrimsTitleLinesAndRemovesAllTheirQuotes) {
  EXPECT_EQ(StripTitleQuotes("  Title = \"Piper \"Cub\"\"  "), "Title = Piper Cub");
  EXPECT_EQ(StripTitleQuotes("  Title = Piper Cub  "), "  Title = Piper Cub  ");
  EXPECT_EQ(StripTitleQuotes("description=\"title\""), "description=\"title\"");
}

}  // namespace
}  // namespace gv
