#include "simenv/sim_folders.h"

#include <gtest/gtest.h>

#include "simenv/testing/fake_installation.h"

namespace gv {
namespace {

TEST(LocateSimulator, FindsTheFoldersAndFiles) {
  FakeInstallation sim;
  for (const char* setup : {"C:\\FSX", "C:\\FSX\\", "  C:\\FSX  "}) {
    sim.registry.SetText(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", setup);
    const auto paths = LocateSimulator(SimProgram::Controller, sim.registry, sim.files, sim.dialogs);
    ASSERT_TRUE(paths) << setup;
    EXPECT_EQ(paths->simulator_folder, "C:\\FSX\\");
    EXPECT_EQ(paths->app_data_folder, FakeInstallation::kAppData);
    EXPECT_EQ(paths->cameras_cfg_path, FakeInstallation::kCamerasCfg);
    EXPECT_EQ(paths->fsx_cfg_path, FakeInstallation::kFsxCfg);
  }
  EXPECT_TRUE(sim.dialogs.shown.empty());
}

TEST(LocateSimulator, TheDatabaseCheckEndsItsDataFolderWithABackslashAndNeedsNoCamerasCfg) {
  FakeInstallation sim;
  sim.files.DeleteFile(FakeInstallation::kCamerasCfg);
  const auto paths = LocateSimulator(SimProgram::DbCheck, sim.registry, sim.files, sim.dialogs);
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths->app_data_folder, std::string(FakeInstallation::kAppData) + "\\");
  EXPECT_EQ(paths->fsx_cfg_path, FakeInstallation::kFsxCfg);
}

TEST(LocateSimulator, AMissingValueOrFileShowsItsMessageAndEnds) {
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
    EXPECT_FALSE(LocateSimulator(SimProgram::Editor, sim.registry, sim.files, sim.dialogs)) << c.what;
    ASSERT_EQ(sim.dialogs.shown.size(), 1u) << c.what;
    EXPECT_EQ(sim.dialogs.shown[0].title, "Error");
    EXPECT_EQ(sim.dialogs.shown[0].text, c.message) << c.what;
    EXPECT_EQ(sim.dialogs.shown[0].icon, MessageIcon::Warning);
  }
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
    const auto paths = LocateSimulator(program, sim.registry, sim.files, sim.dialogs);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->working_folder, "D:\\Profiles\\Pilot\\Local\\GondiVar\\");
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
  EXPECT_FALSE(LocateSimulator(SimProgram::Editor, sim.registry, sim.files, sim.dialogs));
  ASSERT_EQ(sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(sim.dialogs.shown[0].text, "GondiVar working folder not found !");
  // The database check needs none.
  EXPECT_TRUE(LocateSimulator(SimProgram::DbCheck, sim.registry, sim.files, sim.dialogs));
}

}  // namespace
}  // namespace gv
