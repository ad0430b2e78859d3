#include "database_check.h"

#include <gtest/gtest.h>

#include "fake/fake_check_list.h"
#include "simenv/patient_file_system.h"
#include "simenv/testing/fake_installation.h"
#include "simenv/testing/pilot_aircraft.h"
#include "simenv/testing/utf16_text.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

using Items = std::vector<std::string>;

// Spelled out again here, so that a changed ruler in the checker fails the comparisons.
const std::string kRuler(151, '-');
const Items kHeading = {" ", " ", "The following airplanes were seen by GONDIVAR :", " "};

Items Concat(std::initializer_list<Items> parts) {
  Items out;
  for (const Items& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct DbCheckRig {
  FakeInstallation sim;
  FakeCheckList list;

  // An aircraft folder with a panel, so that the check looks at it.
  std::string AddPlane(const std::string& root, const std::string& name, const std::string& content,
                       const std::string& file = "aircraft.cfg") {
    // Without this file the check would pass over the folder in silence, and a test expecting no
    // problems could succeed for the wrong reason.
    sim.files.AddFile(root + name + "\\panel\\panel.cfg", "[Window Titles]\r\n");
    return sim.AddAircraft(root, name, content, file);
  }

  std::optional<int> Check() { return RunDatabaseCheck(sim.registry, sim.files, sim.dialogs, list); }

  // The check as the program runs it: a file that another program holds is waited for, on a
  // virtual clock here.
  std::int64_t now = 0;
  int waited_ms = 0;
  DbCheckRig() { sim.files.SetClock([this] { return now; }); }
  std::optional<int> CheckPatiently() {
    PatientFileSystem files(sim.files, [this](int ms) {
      now += ms;
      waited_ms += ms;
    });
    return RunDatabaseCheck(sim.registry, files, sim.dialogs, list);
  }
};

struct DbCheckTest : ::testing::Test, DbCheckRig {};

TEST_F(DbCheckTest, WritableAircraftPassAndLoseTheirTitleQuotes) {
  const auto cub = AddPlane(FakeInstallation::kRoot1, "Cub",
                            "[fltsim.0]\n  title = \"Piper Cub\"  \ndescription=A \"title\" here\n"
                            "[fltsim.1]\ntitle=Cub Floats\n[General]\ntitle=\"Not a title\"\n");
  const auto heli = AddPlane(FakeInstallation::kRoot2, "Heli", "[fltsim.0]\ntitle=Heli\n", "sim.cfg");
  // A first section that is not FLTSIM: its liveries after it count all the same.
  const auto odd = AddPlane(FakeInstallation::kRoot1, "Odd", "[General]\n[fltsim.0]\nTitle=\"Odd\"\n");

  EXPECT_EQ(Check(), 0);

  EXPECT_EQ(list.items, Concat({{"No errors found in the database"}, kHeading,
                                {" Piper Cub", "Cub Floats", "Odd", "Heli"}}));
  EXPECT_EQ(sim.files.Content(cub),
            "[fltsim.0]\ntitle = Piper Cub\ndescription=A \"title\" here\n"
            "[fltsim.1]\ntitle=Cub Floats\n[General]\ntitle=Not a title\n");
  EXPECT_EQ(sim.files.Content(odd), "[General]\n[fltsim.0]\nTitle=Odd\n");
  EXPECT_EQ(sim.files.Content(heli), "[fltsim.0]\ntitle=Heli\n");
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

  // One problem per livery: three in the locked folder and one in the read-only file.
  EXPECT_EQ(Check(), 4);

  const std::string protected_reason = " Aircraft directory is write protected";
  // The titles still have their quotes because, when the rewrite did not take place, they are read
  // from the original bytes. With problems counted, the line about no errors is absent.
  EXPECT_EQ(list.items, Concat({{" \"A\"", " " + locked, protected_reason, kRuler},
                                {" B", " " + locked, protected_reason, kRuler},
                                {" C", " " + locked, protected_reason, kRuler},
                                {" \"R\"", " " + ro, " Aircraft.cfg is read only !", kRuler},
                                kHeading,
                                {"W"}}));
  EXPECT_EQ(kRuler.size(), 151u);
  EXPECT_EQ(sim.files.Content(locked), three);
  EXPECT_EQ(sim.files.Content(ro), "[fltsim.0]\r\ntitle=\"R\"\r\n");
  // Here the folder did accept the new file; it was the replace that was refused, after which the
  // check has to delete its test file.
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kRoot2) + "ReadOnly\\Test.dat"))
      << sim.files.ToString();
}

// An aircraft.cfg is written back in its own form: in UTF-16 LE, with the characters that the
// code page cannot hold, and with its own line ends, the line that lost its quotes with the
// line end that most lines have. Its titles are listed in the code page. The write test of a
// folder is made whether or not a title loses its quotes; a file without one keeps its bytes.
TEST(DbCheck, AircraftAreWrittenBackInTheirOwnForm) {
  const std::string config = std::string(FakeInstallation::kRoot1) + "Wide\\aircraft.cfg";
  const Items passed = Concat({{"No errors found in the database"}, kHeading});
  struct Case {
    const char* name;
    std::string content;
    std::string after;
    bool write_protected;
    Items items;
  };
  const Case cases[] = {
      {"UTF-16, titles in quotes",
       Utf16Le(u"[fltsim.0]\r\n  title = \"\u0422\u0443-154 \u00e9\"\r\n"),
       Utf16Le(u"[fltsim.0]\r\ntitle = \u0422\u0443-154 \u00e9\r\n"), false,
       Concat({passed, {" ?" "?-154 \xE9"}})},
      {"UTF-16, nothing to change", Utf16Le(u"[fltsim.0]\ntitle=\u0416\n"),
       Utf16Le(u"[fltsim.0]\ntitle=\u0416\n"), false, Concat({passed, {"?"}})},
      {"UTF-16 in a write-protected folder", Utf16Le(u"[fltsim.0]\r\ntitle=\"\u0416\"\r\n"),
       Utf16Le(u"[fltsim.0]\r\ntitle=\"\u0416\"\r\n"), true,
       Concat({{" \"?\"", " " + config, " Aircraft directory is write protected", kRuler},
               kHeading,
               {" No aircraft passed the check"}})},
      {"mixed line ends, nothing to change", "[fltsim.0]\r\ntitle=A\nsim=x\r",
       "[fltsim.0]\r\ntitle=A\nsim=x\r", false, Concat({passed, {"A"}})},
      {"mixed line ends, a title in quotes", "[fltsim.0]\ntitle=\"A\"\r\nsim=x\nui=y",
       "[fltsim.0]\ntitle=A\nsim=x\nui=y", false, Concat({passed, {"A"}})},
  };
  for (const Case& c : cases) {
    DbCheckRig rig;
    rig.AddPlane(FakeInstallation::kRoot1, "Wide", c.content);
    if (c.write_protected) {
      rig.sim.files.RefuseNewFiles(std::string(FakeInstallation::kRoot1) + "Wide");
    }
    int replaces = 0;
    rig.sim.files.before_call_for_testing = [&](FsOp op, const std::string&) {
      replaces += op == FsOp::Replace;
    };

    EXPECT_EQ(rig.Check(), c.write_protected ? 1 : 0) << c.name;

    EXPECT_EQ(rig.list.items, c.items) << c.name;
    EXPECT_EQ(rig.sim.files.Content(config), c.after) << c.name;
    EXPECT_EQ(replaces, c.write_protected ? 0 : 1) << c.name;
    EXPECT_EQ(rig.sim.files.Names(std::string(FakeInstallation::kRoot1) + "Wide"),
              (Items{"aircraft.cfg", "panel"}))
        << c.name;
  }
}

// Four ways through the early exits: a configuration without a panel, a panel only in
// panel.normal, a sim.cfg in the first root, where that name does not count, and a panel without
// any configuration. Only the second is an aircraft to check; the other three are no problems
// either.
TEST_F(DbCheckTest, OnlyFoldersWithAPanelAndAConfigurationFileAreChecked) {
  sim.AddAircraft(FakeInstallation::kRoot1, "NoPanel", "[fltsim.0]\ntitle=\"NoPanel\"\n");
  sim.files.AddFile(std::string(FakeInstallation::kRoot1) + "Normal\\panel.normal\\panel.cfg", "");
  sim.AddAircraft(FakeInstallation::kRoot1, "Normal", "[fltsim.0]\ntitle=Normal\n");
  AddPlane(FakeInstallation::kRoot1, "SimCfgInFirstRoot", "[fltsim.0]\ntitle=Skipped\n", "sim.cfg");
  sim.files.AddFile(std::string(FakeInstallation::kRoot1) + "Empty\\panel\\panel.cfg", "");

  EXPECT_EQ(Check(), 0);

  EXPECT_EQ(list.items, Concat({{"No errors found in the database"}, kHeading, {"Normal"}}));
  // The quotes and the bare LF line ends show that the folder was left before the rewrite.
  EXPECT_EQ(sim.files.Content(std::string(FakeInstallation::kRoot1) + "NoPanel\\aircraft.cfg"),
            "[fltsim.0]\ntitle=\"NoPanel\"\n");
}

TEST_F(DbCheckTest, WithNoAircraftTheListSaysSo) {
  // An empty database is no problem: the count stays 0, and the list has both the line about no
  // errors and the one about no aircraft.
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
    // The hook acts on the first read of this one file, which comes after the check has found its
    // path; any other call passes through.
    if (op != FsOp::Read || FakePathKey(path) != FakePathKey(gone)) return;
    sim.files.before_call_for_testing = nullptr;
    sim.files.DeleteFile(gone);
  };

  EXPECT_EQ(Check(), 2);

  // Neither file could be read, so the folder's name stands in for the titles, once per folder.
  // Busy comes first although Gone was added before it.
  EXPECT_EQ(list.items,
            Concat({{" Busy", " " + busy, " aircraft.cfg cannot be read: file is in use", kRuler},
                    {" Gone", " " + gone, " aircraft.cfg cannot be read: file or folder not found", kRuler},
                    kHeading,
                    {"Fine"}}));
}

TEST_F(DbCheckTest, AFailedReplaceKeepsTheConfigurationFileAndLeavesNoTestFile) {
  const auto plane = AddPlane(FakeInstallation::kRoot1, "P", "[fltsim.0]\ntitle=\"P\"\n");
  // InUse takes the path of a general file error; AccessDenied at the same step would be listed as
  // a read-only file, title by title.
  sim.files.FailAlways(FsOp::Replace, "Test.dat", FsError::InUse);

  EXPECT_EQ(Check(), 1);

  // Each problem is four items: title, path, reason, ruler. Index 2 is therefore the first
  // problem's reason.
  EXPECT_EQ(list.items[2], " aircraft.cfg could not be replaced: file is in use");
  EXPECT_EQ(sim.files.Content(plane), "[fltsim.0]\ntitle=\"P\"\n");
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kRoot1) + "P\\Test.dat"));
}

TEST_F(DbCheckTest, APilotsOwnFilesAndTitlesAreLeftAsTheyAre) {
  const std::string folder = std::string(FakeInstallation::kRoot1) + "Jumbo";
  const auto jumbo = AddPlane(FakeInstallation::kRoot1, "Jumbo",
                              "[fltsim.0]\r\nTitle=Boeing 747 \"Jumbo\"\r\n"
                              "[fltsim.1]\r\nTitle=Piper Cub\"\r\n");
  // The name is taken, so the write test has to move on to another one, such as Test1.dat, and
  // must neither overwrite nor delete this file.
  sim.files.AddFile(folder + "\\Test.dat", "the pilot's own");
  // A folder that links to another drive is checked like any other.
  const auto linked = AddPlane(FakeInstallation::kRoot2, "Linked", "[fltsim.0]\r\ntitle=\"L\"\r\n");
  // The new file is written in the aircraft's own folder, so the rename that follows stays on one
  // volume even here.
  sim.files.PutOnOtherVolume(std::string(FakeInstallation::kRoot2) + "Linked");

  EXPECT_EQ(Check(), 0);

  EXPECT_EQ(list.items, Concat({{"No errors found in the database"}, kHeading,
                                {"Boeing 747 \"Jumbo\"", "Piper Cub\"", "L"}}));
  // A quote inside a value or only at its end does not make a quoted value. With CR LF already in
  // place, the rewritten file equals the old one byte for byte.
  EXPECT_EQ(sim.files.Content(jumbo),
            "[fltsim.0]\r\nTitle=Boeing 747 \"Jumbo\"\r\n[fltsim.1]\r\nTitle=Piper Cub\"\r\n");
  EXPECT_EQ(sim.files.Content(folder + "\\Test.dat"), "the pilot's own");
  EXPECT_EQ(sim.files.Names(folder), (Items{"aircraft.cfg", "panel", "Test.dat"}))
      << sim.files.ToString();
  EXPECT_EQ(sim.files.Content(linked), "[fltsim.0]\r\ntitle=L\r\n");
}

// A configuration file that a scanner reads just then is waited for, and passes; a hangar of
// read-only files costs no wait at all.
TEST_F(DbCheckTest, AHeldFileIsWaitedForAndAReadOnlyOneIsNot) {
  const auto held = AddPlane(FakeInstallation::kRoot1, "Held", "[fltsim.0]\r\ntitle=\"Held\"\r\n");
  for (const char* name : {"R1", "R2", "R3"}) {
    sim.files.SetReadOnly(AddPlane(FakeInstallation::kRoot1, name,
                                   std::string("[fltsim.0]\r\ntitle=") + name + "\r\n"));
  }
  sim.files.Hold(held, 300, FakeFileSystem::Sharing::Reading);

  EXPECT_EQ(CheckPatiently(), 3);

  EXPECT_EQ(sim.files.Content(held), "[fltsim.0]\r\ntitle=Held\r\n");
  EXPECT_EQ(list.items.back(), "Held");
  EXPECT_EQ(waited_ms, 375);
}

// The write tests an earlier check left (it was ended between the copy and the rename) go when
// they hold what a check writes; a file of the same name with anything else stays.
TEST_F(DbCheckTest, WriteTestsOfAnEarlierCheckAreRemoved) {
  const std::string folder = std::string(FakeInstallation::kRoot1) + "P";
  AddPlane(FakeInstallation::kRoot1, "P", "[fltsim.0]\ntitle=\"P\"\n");
  sim.files.AddFile(folder + "\\Test.dat", "[fltsim.0]\ntitle=P\n");  // the rewrite
  sim.files.AddFile(folder + "\\Test1.dat", "[fltsim.0]\ntitle=\"P\"\n");  // the file as it was
  sim.files.AddFile(folder + "\\Test2.dat", "the pilot's own");
  sim.files.AddFile(std::string(FakeInstallation::kWork) + "Test.dat", "");

  EXPECT_EQ(Check(), 0);

  EXPECT_EQ(sim.files.Names(folder), (Items{"aircraft.cfg", "panel", "Test2.dat"}))
      << sim.files.ToString();
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kWork) + "Test.dat"));
}

// Whatever the check cannot look into is a problem with its reason, never a silent pass.
TEST_F(DbCheckTest, FoldersAndFilesItCannotHandleAreListed) {
  const std::string root = FakeInstallation::kRoot1;
  const std::string utf16 = Utf16Be(u"[fltsim.0]\r\ntitle=\"Wide\"\r\n");
  const auto wide = AddPlane(root, "A Wide", utf16);
  AddPlane(root, "B Caf?", "[fltsim.0]\r\ntitle=Cafe\r\n");
  const std::string long_name(220, 'L');
  AddPlane(root, long_name, "[fltsim.0]\r\ntitle=Long\r\n");
  AddPlane(root, "Z Fine", "[fltsim.0]\r\ntitle=Fine\r\n");

  EXPECT_EQ(Check(), 3);

  EXPECT_EQ(list.items,
            Concat({{" A Wide", " " + wide, " aircraft.cfg cannot be read: UTF-16 text", kRuler},
                    {" B Caf?", " " + root + "B Caf?",
                     " Aircraft folder name cannot be written in the system code page", kRuler},
                    {" " + long_name, " " + root + long_name,
                     " Aircraft folder cannot be checked: path too long", kRuler},
                    kHeading,
                    {"Fine"}}));
  EXPECT_EQ(sim.files.Content(wide), utf16);
  EXPECT_EQ(sim.files.Names(root + "A Wide"), (Items{"aircraft.cfg", "panel"}));
}

TEST_F(DbCheckTest, AMissingFsxCfgShowsTheMessageAndEnds) {
  sim.files.DeleteFile(FakeInstallation::kFsxCfg);
  // Tests for an empty optional; one holding 0 problems would count as true. The empty list below
  // shows that the working folder was not checked either.
  EXPECT_FALSE(Check());
  ASSERT_EQ(sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(sim.dialogs.shown[0].text, "fsx.cfg not found !");
  EXPECT_TRUE(list.items.empty());
}

// Every [fltsim.N] section counts, wherever it stands; a Title line counts
// only inside one.
TEST_F(DbCheckTest, RepaintsPastedAfterOtherSectionsAreListed) {
  // Three of the five titles stand outside an [fltsim.N] section and must not be listed: the one
  // before any section, the one under [General] and the camera's.
  AddPlane(FakeInstallation::kRoot1, "Cub",
           "title=Before any section\n[fltsim.0]\ntitle=Piper Cub\n[General]\ntitle=Not a title\n"
           "[CameraDefinition.0]\nTitle=Wing\n[fltsim.1]\ntitle=\"Cub Repaint\"\n");
  const auto locked = AddPlane(FakeInstallation::kRoot1, "Locked",
                               "[General]\n[fltsim.0]\ntitle=Locked Repaint\n");
  sim.files.RefuseNewFiles(locked.substr(0, locked.rfind('\\')));
  EXPECT_EQ(Check(), 1);
  // The path is in the catalogue's spelling of the root, not in the spelling under which the
  // folder was added.
  EXPECT_EQ(list.items,
            Concat({{" Locked Repaint", " C:\\FSX\\SIMOBJECTS\\AIRPLANES\\Locked\\aircraft.cfg",
                     " Aircraft directory is write protected", kRuler},
                    kHeading, {"Piper Cub", "Cub Repaint"}}));
}

// Every SIMOBJECTPATHS.N entry of [Main] is a root; beyond the first two,
// the simulator's vehicles, boats and animals are left out.
TEST_F(DbCheckTest, EveryRootOfFsxCfgIsCheckedWithoutTheSimulatorsVehicles) {
  // The numbers have gaps, one entry is indented, and one root does not exist; none of that may
  // end the reading or count as a problem. Relative paths are taken from the simulator's folder.
  // Entry 8 stands under [Display], so its aircraft Ghost must stay out.
  sim.files.AddFile(FakeInstallation::kFsxCfg,
                    "[Main]\r\nUser Objects=Airplane\r\nSimObjectPaths.0=SimObjects\\Airplanes\r\n"
                    "SimObjectPaths.1=SimObjects\\Rotorcraft\r\n"
                    "SimObjectPaths.2=SimObjects\\GroundVehicles\r\n"
                    "SimObjectPaths.3=SimObjects\\Missing\r\n"
                    "  simobjectpaths.6 =  D:\\Addons\\Aircraft  \r\n"
                    "SimObjectPaths.7=Addons\\More\r\n"
                    "[Display]\r\nSimObjectPaths.8=E:\\Not a root\r\n");
  AddPlane(FakeInstallation::kRoot1, "Cub", "[fltsim.0]\ntitle=Piper Cub\n");
  AddPlane("C:\\FSX\\SimObjects\\GroundVehicles\\", "Truck",
           "[fltsim.0]\ntitle=Fuel Truck\n[General]\ncategory = groundvehicle\n", "sim.cfg");
  AddPlane("C:\\FSX\\SimObjects\\GroundVehicles\\", "Boat",
           "[fltsim.0]\ntitle=Ferry\n[General]\nCategory=Boat\n");
  // It shares a root with the truck and the boat, which shows that the category decides and not
  // the folder. Extra and Dash below have no category at all and are still checked.
  AddPlane("C:\\FSX\\SimObjects\\GroundVehicles\\", "Glider",
           "[fltsim.0]\ntitle=Glider\n[General]\nCategory=Airplane\n");
  AddPlane("D:\\Addons\\Aircraft\\", "Extra", "[fltsim.0]\ntitle=Extra 300\n");
  AddPlane("C:\\FSX\\Addons\\More\\", "Dash", "[fltsim.0]\ntitle=Dash 8\n");
  AddPlane("E:\\Not a root\\", "Ghost", "[fltsim.0]\ntitle=Ghost\n");
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(list.items, Concat({{"No errors found in the database"}, kHeading,
                                {"Piper Cub", "Glider", "Extra 300", "Dash 8"}}));
}

// Aircraft files as pilots have them: every livery passes, without a fault.
TEST_F(DbCheckTest, ARealWorldAircraftFilePassesWithEveryLivery) {
  AddPlane(FakeInstallation::kRoot1, "Baron", PilotAircraftConfig());
  EXPECT_EQ(Check(), 0);
  Items expected = {"No errors found in the database"};
  expected.insert(expected.end(), kHeading.begin(), kHeading.end());
  // A value after "= " keeps its blank, as the catalogue's title text does: compared trimmed.
  for (const std::string& title : PilotAircraftTitles()) expected.push_back(title);
  const Items listed(list.items.begin(), list.items.end());
  // Stops the test on a different count, since the loop below indexes both lists together.
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Trim(listed[i]), Trim(expected[i])) << i;
  }
}

// Korvalen runs as the pilot's own account: it also tells when that account cannot write the
// working folder, where the controller and the editor keep their catalogue, view table,
// snapshots and log. The write test leaves nothing behind.
TEST_F(DbCheckTest, AWorkingFolderThatCannotBeWrittenIsListed) {
  AddPlane(FakeInstallation::kRoot1, "Cub", "[fltsim.0]\r\ntitle=Cub\r\n");
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(sim.files.Names(FakeInstallation::kWork), Items{});

  // Otherwise the items of the first, faultless run would stand before those compared below.
  list.items.clear();
  sim.files.RefuseNewFiles(FakeInstallation::kWork);
  EXPECT_EQ(Check(), 1);
  // The aircraft is still checked and passes, but the line about no errors is missing, because the
  // working folder's problem is counted in before the aircraft are.
  EXPECT_EQ(list.items, Concat({{" GondiVar working folder", std::string(" ") + FakeInstallation::kWork,
                                 " Working folder cannot be written: access denied", kRuler},
                                kHeading,
                                {"Cub"}}));
}

// A user name in another script than the code page's: the working folder is named as the system
// gives it, and why it cannot be reached.
TEST_F(DbCheckTest, AWorkingFolderOutsideTheCodePageIsNamed) {
  AddPlane(FakeInstallation::kRoot1, "Cub", "[fltsim.0]\r\ntitle=Cub\r\n");
  sim.registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData",
                       "C:\\Users\\????\\AppData\\Local");
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(list.items, Concat({{" GondiVar working folder",
                                 " C:\\Users\\????\\AppData\\Local\\GondiVar",
                                 " Working folder cannot be reached: its name holds letters that the"
                                 " system's code page cannot hold",
                                 kRuler},
                                kHeading,
                                {"Cub"}}));
}

// The folder in which the Steam edition's check shows an aircraft: its root as the programs name
// it, after the simulator folder in the registry's letter case.
std::string SteamShown(const std::string& folder_and_file) {
  return std::string(FakeInstallation::kSteamSim) + "SIMOBJECTS\\AIRPLANES\\" + folder_and_file;
}

// The same title in both installations, one of them not writable: every problem and every title
// that passed says which installation it is in, and each installation's own files are checked.
TEST(DbCheckInstallations, WithBothEachLineNamesItsInstallation) {
  struct Case {
    const char* name;
    Edition refused;
    bool read_only;  // else the folder refuses new files
    Items expected;
  };
  const std::string boxed_cub = std::string(FakeInstallation::kRoot1) + "Cub\\aircraft.cfg";
  const std::string steam_cub = SteamShown("Cub\\aircraft.cfg");
  const Case cases[] = {
      {"boxed folder write protected", Edition::Boxed, false,
       Concat({{" Piper Cub (FSX)", " " + boxed_cub, " Aircraft directory is write protected",
                kRuler},
               kHeading,
               {"Extra 300 (FSX)", "Piper Cub (FSX Steam Edition)", "Bell (FSX Steam Edition)"}})},
      {"Steam aircraft.cfg read only", Edition::Steam, true,
       Concat({{" Piper Cub (FSX Steam Edition)", " " + steam_cub,
                " Aircraft.cfg is read only !", kRuler},
               kHeading,
               {"Piper Cub (FSX)", "Extra 300 (FSX)", "Bell (FSX Steam Edition)"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbCheckRig rig;
    rig.sim.AddSteamEdition();
    const std::string cub = "[fltsim.0]\r\ntitle=Piper Cub\r\n";
    const auto boxed = rig.AddPlane(FakeInstallation::kRoot1, "Cub", cub);
    rig.AddPlane(FakeInstallation::kRoot2, "Extra", "[fltsim.0]\r\ntitle=Extra 300\r\n");
    const auto steam = rig.AddPlane(FakeInstallation::kSteamRoot1, "Cub", cub);
    const auto bell =
        rig.AddPlane(FakeInstallation::kSteamRoot2, "Heli", "[fltsim.0]\r\ntitle=\"Bell\"\r\n");
    const std::string& refused = c.refused == Edition::Steam ? steam : boxed;
    if (c.read_only) {
      rig.sim.files.SetReadOnly(refused);
    } else {
      rig.sim.files.RefuseNewFiles(refused.substr(0, refused.rfind('\\')));
    }

    EXPECT_EQ(rig.Check(), 1);

    EXPECT_EQ(rig.list.items, c.expected) << rig.sim.files.ToString();
    EXPECT_EQ(rig.sim.files.Content(bell), "[fltsim.0]\r\ntitle=Bell\r\n");
  }
}

// Alone, either edition is checked in its own folders, its own working folder too, and nothing
// names it.
TEST(DbCheckInstallations, EachEditionAloneIsListedWithoutMarks) {
  struct Case {
    const char* name;
    bool steam;
    const char* root;
    const char* work;
    std::string shown_root;
  };
  const Case cases[] = {
      {"boxed", false, FakeInstallation::kRoot1, FakeInstallation::kWork,
       FakeInstallation::kRoot1},
      {"Steam", true, FakeInstallation::kSteamRoot1, FakeInstallation::kSteamWork,
       SteamShown("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbCheckRig rig;
    if (c.steam) {
      rig.sim.AddSteamEdition();
      rig.sim.RemoveBoxedEdition();
      // The boxed edition's aircraft are not the Steam edition's.
      rig.AddPlane(FakeInstallation::kRoot1, "Boxed", "[fltsim.0]\r\ntitle=Boxed\r\n");
    }
    rig.AddPlane(c.root, "Cub", "[fltsim.0]\r\ntitle=Piper Cub\r\n");
    const auto locked = rig.AddPlane(c.root, "Locked", "[fltsim.0]\r\ntitle=Locked\r\n");
    rig.sim.files.RefuseNewFiles(locked.substr(0, locked.rfind('\\')));
    rig.sim.files.AddFolder(c.work);
    rig.sim.files.RefuseNewFiles(c.work);

    EXPECT_EQ(rig.Check(), 2);

    EXPECT_EQ(rig.list.items,
              Concat({{" GondiVar working folder", std::string(" ") + c.work,
                       " Working folder cannot be written: access denied", kRuler},
                      {" Locked", " " + c.shown_root + "Locked\\aircraft.cfg",
                       " Aircraft directory is write protected", kRuler},
                      kHeading,
                      {"Piper Cub"}}))
        << rig.sim.files.ToString();
  }
}

// Each installation has its own working folder: the one that cannot be written is named.
TEST(DbCheckInstallations, TheSteamEditionsWorkingFolderThatCannotBeWrittenIsNamed) {
  DbCheckRig rig;
  rig.sim.AddSteamEdition();
  rig.AddPlane(FakeInstallation::kRoot1, "Cub", "[fltsim.0]\r\ntitle=Piper Cub\r\n");
  rig.sim.files.AddFolder(FakeInstallation::kSteamWork);
  rig.sim.files.RefuseNewFiles(FakeInstallation::kSteamWork);

  EXPECT_EQ(rig.Check(), 1);

  EXPECT_EQ(rig.list.items,
            Concat({{" GondiVar working folder (FSX Steam Edition)",
                     std::string(" ") + FakeInstallation::kSteamWork,
                     " Working folder cannot be written: access denied", kRuler},
                    kHeading,
                    {"Piper Cub (FSX)"}}));
  EXPECT_EQ(rig.sim.files.Names(FakeInstallation::kWork), Items{"FSX-SE"})
      << rig.sim.files.ToString();
}

TEST(StripTitleQuotes, TrimsTitleLinesWhoseValueStandsInQuotes) {
  struct Case {
    const char* line;
    const char* written;
  };
  // Only the first line changes. The second shows that an unquoted title even keeps its outer
  // blanks, the fifth that a quoted value with further quotes inside is left whole, and the last
  // that other keys are not touched.
  const Case cases[] = {
      {"  Title = \"Piper Cub\"  ", "Title = Piper Cub"},
      {"  Title = Piper Cub  ", "  Title = Piper Cub  "},
      {"Title=Boeing 747 \"Jumbo\"", "Title=Boeing 747 \"Jumbo\""},
      {"Title=Piper Cub\"", "Title=Piper Cub\""},
      {"  Title = \"Piper \"Cub\"\"  ", "  Title = \"Piper \"Cub\"\"  "},
      {"description=\"title\"", "description=\"title\""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripTitleQuotes(c.line), c.written) << c.line;
}

}  // namespace
}  // namespace gv
