#include "simenv/sim_folders.h"

#include <gtest/gtest.h>

#include "simenv/testing/fake_installation.h"

namespace gv {
namespace {

TEST(LocateInstallations, FindsTheFoldersAndFiles) {
  FakeInstallation sim;
  for (const char* setup : {"C:\\FSX", "C:\\FSX\\", "  C:\\FSX  "}) {
    sim.registry.SetText(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", setup);
    const auto found =
        LocateInstallations(SimProgram::Controller, sim.registry, sim.files, sim.dialogs);
    ASSERT_EQ(found.size(), 1u) << setup;
    const SimPaths* paths = &found[0];
    EXPECT_EQ(paths->edition, Edition::Boxed);
    EXPECT_EQ(paths->simulator_folder, "C:\\FSX\\");
    EXPECT_EQ(paths->app_data_folder, FakeInstallation::kAppData);
    EXPECT_EQ(paths->cameras_cfg_path, FakeInstallation::kCamerasCfg);
    EXPECT_EQ(paths->fsx_cfg_path, FakeInstallation::kFsxCfg);
  }
  EXPECT_TRUE(sim.dialogs.shown.empty());
}

TEST(LocateInstallations, TheDatabaseCheckEndsItsDataFolderWithABackslashAndNeedsNoCamerasCfg) {
  FakeInstallation sim;
  sim.files.DeleteFile(FakeInstallation::kCamerasCfg);
  const auto found = LocateInstallations(SimProgram::DbCheck, sim.registry, sim.files, sim.dialogs);
  ASSERT_EQ(found.size(), 1u);
  const SimPaths* paths = &found[0];
  EXPECT_EQ(paths->app_data_folder, std::string(FakeInstallation::kAppData) + "\\");
  EXPECT_EQ(paths->fsx_cfg_path, FakeInstallation::kFsxCfg);
}

TEST(LocateInstallations, AMissingValueOrFileShowsItsMessageAndEnds) {
  struct Case {
    const char* what;
    std::function<void(FakeInstallation&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"no setuppath",
       [](FakeInstallation& s) { s.registry.Remove(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath"); },
       "FSX path not found in registry !"},
      {"setuppath of NULs and blanks",
       [](FakeInstallation& s) {
         s.registry.SetText(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", std::string("\0  \0", 4));
       },
       "FSX path not found in registry !"},
      {"setuppath of another type",
       [](FakeInstallation& s) { s.registry.SetDword(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", 7); },
       "FSX path not found in registry !"},
      {"no appdata",
       [](FakeInstallation& s) { s.registry.Remove(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata"); },
       "Fsx.cfg path not found in registry !"},
      {"blank appdata",
       [](FakeInstallation& s) { s.registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata", "   "); },
       "Fsx.cfg path not found in registry !"},
      {"no cameras.cfg", [](FakeInstallation& s) { s.files.DeleteFile(FakeInstallation::kCamerasCfg); },
       "cameras.cfg not found !"},
      {"no fsx.cfg", [](FakeInstallation& s) { s.files.DeleteFile(FakeInstallation::kFsxCfg); },
       "fsx.cfg not found !"},
      {"hidden fsx.cfg", [](FakeInstallation& s) { s.files.SetHidden(FakeInstallation::kFsxCfg); },
       "fsx.cfg not found !"},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    c.damage(sim);
    EXPECT_TRUE(
        LocateInstallations(SimProgram::Editor, sim.registry, sim.files, sim.dialogs).empty())
        << c.what;
    ASSERT_EQ(sim.dialogs.shown.size(), 1u) << c.what;
    EXPECT_EQ(sim.dialogs.shown[0].title, "Error");
    EXPECT_EQ(sim.dialogs.shown[0].text, c.message) << c.what;
    EXPECT_EQ(sim.dialogs.shown[0].icon, MessageIcon::Warning);
  }
}

// A user name in another script than the system's code page's (C:\Users\Иван on a Western
// Windows) comes as "?" in every folder under it: the message names the folder as the system
// gave it, rather than calling a file in it missing.
TEST(LocateInstallations, AFolderOutsideTheCodePageIsNamed) {
  struct Case {
    const char* what;
    const char* root_key;
    RegistryRoot root;
    const char* value;
    const char* folder;
  };
  const Case cases[] = {
      {"the application data", kShellFoldersKey, RegistryRoot::CurrentUser, "appdata",
       "C:\\Users\\????\\AppData\\Roaming"},
      {"the local application data", kShellFoldersKey, RegistryRoot::CurrentUser, "Local AppData",
       "C:\\Users\\????\\AppData\\Local"},
      {"the simulator's folder", kSimulatorKey, RegistryRoot::LocalMachine, "setuppath",
       "C:\\Spiele\\?????\\FSX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeInstallation sim;
    sim.registry.SetText(c.root, c.root_key, c.value, c.folder);
    EXPECT_TRUE(
        LocateInstallations(SimProgram::Controller, sim.registry, sim.files, sim.dialogs).empty());
    ASSERT_EQ(sim.dialogs.shown.size(), 1u);
    const std::string named = std::string(c.folder) +
                              (std::string(c.value) == "Local AppData" ? "\\GondiVar" : "") +
                              (std::string(c.value) == "setuppath" ? "\\" : "");
    EXPECT_EQ(sim.dialogs.shown[0].text, OutsideCodePageMessage(named));
    EXPECT_NE(sim.dialogs.shown[0].text.find(named), std::string::npos);
  }
  EXPECT_FALSE(OutsideCodePage(R"(\\?\C:\Users\Pilot)"));
}

// Every SIMOBJECTPATHS.N entry of [Main] is a root, in the order of N;
// absolute paths as they are, relative ones under the simulator folder; blanks and tabs around
// the key, "=" and the value ignored; missing folders and other sections' entries left out.
TEST(ReadAircraftRoots, EveryEntryOfTheMainSectionWhoseFolderExists) {
  struct Case {
    const char* fsx_cfg;
    std::vector<std::string> roots;  // path, as_written, number, ...
  };
  const Case cases[] = {
      {"[Main]\r\nSimObjectPaths.0=SimObjects\\Airplanes\r\n",
       {"C:\\FSX\\SIMOBJECTS\\AIRPLANES\\", "C:\\FSX\\SimObjects\\Airplanes\\", "1"}},
      {"[main]\nsimobjectpaths.1=SimObjects\\Rotorcraft  \n[SIM]\nSimObjectPaths.0=A\n",
       {"C:\\FSX\\SIMOBJECTS\\ROTORCRAFT\\", "C:\\FSX\\SimObjects\\Rotorcraft\\", "2"}},
      {"[Main]\n  SimObjectPaths.6 \t= \tD:\\Addons\\Aircraft\\ \r\n"
       "SimObjectPaths.0 = SimObjects\\Airplanes\r\nSimObjectPaths.2=Nowhere\r\n"
       "SimObjectPaths.6=SimObjects\\Rotorcraft\r\nSimObjectPaths.x=A\r\n"
       "SimObjectPaths.3=\\\\Server\\Planes\r\nSimObjectPaths.4=\r\n",
       {"C:\\FSX\\SIMOBJECTS\\AIRPLANES\\", "C:\\FSX\\SimObjects\\Airplanes\\", "1",
        "\\\\SERVER\\PLANES\\", "\\\\Server\\Planes\\", "4",
        "D:\\ADDONS\\AIRCRAFT\\", "D:\\Addons\\Aircraft\\", "7"}},
      {"SimObjectPaths.0=SimObjects\\Airplanes\r\n", {}},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    sim.files.AddFolder("D:\\Addons\\Aircraft");
    sim.files.AddFolder("\\\\Server\\Planes");
    sim.files.AddFile(FakeInstallation::kFsxCfg, c.fsx_cfg);
    std::vector<std::string> roots;
    for (const AircraftRoot& root : ReadAircraftRoots(sim.files, sim.Paths())) {
      roots.insert(roots.end(), {root.path, root.as_written, std::to_string(root.number)});
    }
    EXPECT_EQ(roots, c.roots) << c.fsx_cfg;
  }
}

TEST(ReadAircraftRoots, NoneWithoutFsxCfg) {
  FakeInstallation sim;
  sim.files.DeleteFile(FakeInstallation::kFsxCfg);
  EXPECT_TRUE(ReadAircraftRoots(sim.files, sim.Paths()).empty());
}

// The working files go where the pilot's account can always write: "GondiVar" under the
// local application-data folder, made by the first program that needs it; never the
// simulator's folder.
TEST(FindWorkingFolder, IsGondiVarUnderTheLocalApplicationDataFolderAndIsMadeWhenMissing) {
  FakeInstallation sim;
  sim.registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData",
                       " D:\\Profiles\\Pilot\\Local\\ ");
  sim.files.AddFolder("D:\\Profiles\\Pilot\\Local");
  EXPECT_EQ(FindWorkingFolder(sim.registry, sim.files), "D:\\Profiles\\Pilot\\Local\\GondiVar\\");
  FileAttributes attributes;
  ASSERT_EQ(sim.files.GetAttributes("D:\\Profiles\\Pilot\\Local\\GondiVar", attributes), FsError::Ok);
  EXPECT_TRUE(attributes.directory);
  // There already: the same folder.
  EXPECT_EQ(FindWorkingFolder(sim.registry, sim.files), "D:\\Profiles\\Pilot\\Local\\GondiVar\\");

  for (const SimProgram program : {SimProgram::Controller, SimProgram::Editor}) {
    const auto found = LocateInstallations(program, sim.registry, sim.files, sim.dialogs);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].working_folder, "D:\\Profiles\\Pilot\\Local\\GondiVar\\");
  }
}

TEST(FindWorkingFolder, NothingWithoutTheRegistryValueOrWhenTheFolderCannotBeMade) {
  FakeInstallation sim;
  FsError error = FsError::Ok;
  sim.files.AddFile(std::string(FakeInstallation::kLocalAppData) + "\\Other\\x", "");
  sim.registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData",
                       std::string(FakeInstallation::kLocalAppData) + "\\Other");
  sim.files.RefuseNewFiles(std::string(FakeInstallation::kLocalAppData) + "\\Other");
  EXPECT_FALSE(FindWorkingFolder(sim.registry, sim.files, &error));
  EXPECT_EQ(error, FsError::AccessDenied);

  sim.registry.Remove(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData");
  EXPECT_FALSE(FindWorkingFolder(sim.registry, sim.files, &error));
  EXPECT_EQ(error, FsError::NotFound);
  EXPECT_TRUE(
      LocateInstallations(SimProgram::Editor, sim.registry, sim.files, sim.dialogs).empty());
  ASSERT_EQ(sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(sim.dialogs.shown[0].text, "GondiVar working folder not found !");
  // The database check needs none.
  EXPECT_EQ(
      LocateInstallations(SimProgram::DbCheck, sim.registry, sim.files, sim.dialogs).size(), 1u);
}

}  // namespace
}  // namespace gv

namespace gv {
namespace {

std::vector<Edition> EditionsOf(const std::vector<SimPaths>& found) {
  std::vector<Edition> editions;
  for (const SimPaths& paths : found) editions.push_back(paths.edition);
  return editions;
}

// The Steam edition beside the boxed one keeps its own folder, configuration and working files;
// an edition whose folder or configuration file is missing is not installed.
TEST(LocateInstallations, TheSteamEditionBesideTheBoxedOneIsASecondInstallation) {
  struct Case {
    const char* what;
    std::function<void(FakeInstallation&)> set_up;
    std::vector<Edition> found;
  };
  const Case cases[] = {
      {"the boxed edition alone (also the Steam edition installed alone)", [](FakeInstallation&) {},
       {Edition::Boxed}},
      {"both", [](FakeInstallation& s) { s.AddSteamEdition(); }, {Edition::Boxed, Edition::Steam}},
      {"the Steam edition's folder only under the local machine",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.registry.Remove(RegistryRoot::CurrentUser, kSteamEditionKey, kSteamEditionValue);
         s.registry.SetText(RegistryRoot::LocalMachine, kSteamPublisherKey, kSteamPublisherValue,
                            "C:\\Steam\\steamapps\\common\\FSX");
       },
       {Edition::Boxed, Edition::Steam}},
      {"the Steam edition's folder in the publisher's other key, a stale one in its own",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.registry.SetText(RegistryRoot::CurrentUser, kSteamEditionKey, kSteamEditionValue,
                            "C:\\Program Files (x86)\\Dovetail Games - Flight\\FSX SE");
         s.registry.SetText(RegistryRoot::LocalMachine, kSteamPublisherOtherKey, "Install_Path",
                            "C:\\Steam\\steamapps\\common\\FSX\\");
       },
       {Edition::Boxed, Edition::Steam}},
      {"the Steam edition beside a boxed edition removed since",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.RemoveBoxedEdition();
       },
       {Edition::Steam}},
      {"the boxed edition's folder gone, its registry value and fsx.cfg left",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.registry.SetText(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", "D:\\Gone");
       },
       {Edition::Steam}},
      {"the Steam edition's folder gone",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.registry.SetText(RegistryRoot::CurrentUser, kSteamEditionKey, kSteamEditionValue,
                            "D:\\Gone\\");
       },
       {Edition::Boxed}},
      {"the Steam edition never started: no fsx_se.cfg",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.files.DeleteFile(FakeInstallation::kSteamFsxCfg);
       },
       {Edition::Boxed}},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    c.set_up(sim);
    for (const SimProgram program :
         {SimProgram::Controller, SimProgram::Editor, SimProgram::DbCheck}) {
      const auto found = LocateInstallations(program, sim.registry, sim.files, sim.dialogs);
      EXPECT_EQ(EditionsOf(found), c.found) << c.what;
      for (const SimPaths& paths : found) {
        if (paths.edition != Edition::Steam) continue;
        const SimPaths steam = sim.SteamPaths();
        EXPECT_EQ(paths.simulator_folder, steam.simulator_folder) << c.what;
        EXPECT_EQ(paths.fsx_cfg_path, steam.fsx_cfg_path) << c.what;
        if (program == SimProgram::DbCheck) continue;
        EXPECT_EQ(paths.cameras_cfg_path, steam.cameras_cfg_path) << c.what;
        EXPECT_EQ(paths.working_folder, steam.working_folder) << c.what;
      }
    }
    EXPECT_TRUE(sim.dialogs.shown.empty()) << c.what;
  }
  // The Steam edition's working folder is made beside the boxed one's files, inside its folder.
  FakeInstallation sim;
  sim.AddSteamEdition();
  ASSERT_EQ(
      LocateInstallations(SimProgram::Editor, sim.registry, sim.files, sim.dialogs).size(), 2u);
  FileAttributes attributes;
  ASSERT_EQ(sim.files.GetAttributes(FakeInstallation::kSteamWork, attributes), FsError::Ok);
  EXPECT_TRUE(attributes.directory);
}

// With two installations a message says which one it is about; with one it is as ever.
TEST(LocateInstallations, AMessageNamesTheInstallationOnlyWhenThereAreTwo) {
  struct Case {
    const char* what;
    std::function<void(FakeInstallation&)> set_up;
    const char* message;
  };
  const Case cases[] = {
      {"both, no cameras.cfg of the Steam edition's",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.files.DeleteFile(FakeInstallation::kSteamCamerasCfg);
       },
       "FSX Steam Edition: cameras.cfg not found !"},
      {"both, no cameras.cfg of the boxed edition's",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.files.DeleteFile(FakeInstallation::kCamerasCfg);
       },
       "FSX: cameras.cfg not found !"},
      {"the Steam edition alone, no cameras.cfg",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.RemoveBoxedEdition();
         s.files.DeleteFile(FakeInstallation::kSteamCamerasCfg);
       },
       "cameras.cfg not found !"},
      {"the Steam edition's files but no application-data folder in the registry",
       [](FakeInstallation& s) {
         s.AddSteamEdition();
         s.registry.Remove(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata");
       },
       "Fsx.cfg path not found in registry !"},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    c.set_up(sim);
    EXPECT_TRUE(
        LocateInstallations(SimProgram::Controller, sim.registry, sim.files, sim.dialogs).empty())
        << c.what;
    ASSERT_EQ(sim.dialogs.shown.size(), 1u) << c.what;
    EXPECT_EQ(sim.dialogs.shown[0].text, c.message) << c.what;
  }
}

TEST(InstallationMark, NamesTheEditionOnlyBesideAnother) {
  FakeInstallation sim;
  EXPECT_EQ(InstallationMark(sim.Paths(), 1), "");
  EXPECT_EQ(InstallationMark(sim.SteamPaths(), 1), "");
  EXPECT_EQ(InstallationMark(sim.Paths(), 2), " (FSX)");
  EXPECT_EQ(InstallationMark(sim.SteamPaths(), 2), " (FSX Steam Edition)");
}

}  // namespace
}  // namespace gv
