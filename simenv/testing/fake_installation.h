#pragma once
// A simulator installation in the fake backend: the registry values, fsx.cfg with the two
// aircraft roots in its [Main] section, cameras.cfg, and helpers to add aircraft folders; and
// the Steam edition, installed beside it on request, with its own of each.
#include <string>

#include "fake/fake_dialogs.h"
#include "fake/fake_file_system.h"
#include "fake/fake_registry.h"
#include "simenv/sim_folders.h"

namespace gv {

struct FakeInstallation {
  static constexpr char kSim[] = "C:\\FSX\\";
  static constexpr char kAppData[] = "C:\\Users\\Pilot\\AppData\\Roaming";
  static constexpr char kFsxCfg[] = "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX\\fsx.cfg";
  static constexpr char kCamerasCfg[] =
      "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX\\cameras.cfg";
  static constexpr char kLocalAppData[] = "C:\\Users\\Pilot\\AppData\\Local";
  // The folder of the working files: catalogue, view table, snapshots, the controller's log.
  static constexpr char kWork[] = "C:\\Users\\Pilot\\AppData\\Local\\GondiVar\\";
  static constexpr char kRoot1[] = "C:\\FSX\\SIMOBJECTS\\AIRPLANES\\";
  static constexpr char kRoot2[] = "C:\\FSX\\SIMOBJECTS\\ROTORCRAFT\\";

  // The Steam edition beside the boxed one (AddSteamEdition).
  static constexpr char kSteamSim[] = "C:\\Steam\\steamapps\\common\\FSX\\";
  static constexpr char kSteamConfig[] = "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX-SE";
  static constexpr char kSteamFsxCfg[] =
      "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX-SE\\fsx_se.cfg";
  static constexpr char kSteamCamerasCfg[] =
      "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX-SE\\cameras.cfg";
  static constexpr char kSteamWork[] = "C:\\Users\\Pilot\\AppData\\Local\\GondiVar\\FSX-SE\\";
  static constexpr char kSteamRoot1[] =
      "C:\\Steam\\steamapps\\common\\FSX\\SIMOBJECTS\\AIRPLANES\\";
  static constexpr char kSteamRoot2[] =
      "C:\\Steam\\steamapps\\common\\FSX\\SIMOBJECTS\\ROTORCRAFT\\";

  FakeRegistry registry;
  FakeFileSystem files;
  FakeDialogs dialogs;

  FakeInstallation() {
    registry.SetText(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", "C:\\FSX");
    registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata", kAppData);
    registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData", kLocalAppData);
    files.AddFile(kFsxCfg,
                  "[Main]\r\nUser Objects=Airplane\r\n"
                  "SimObjectPaths.0=SimObjects\\Airplanes\r\n"
                  "SimObjectPaths.1=SimObjects\\Rotorcraft\r\n[SIM]\r\n");
    files.AddFile(kCamerasCfg, "[CameraDefinition.001]\r\nTitle=Tower\r\n");
    files.AddFolder(kWork);  // made by the first program that ran
    files.AddFolder(kRoot1);
    files.AddFolder(kRoot2);
  }

  // Adds `file` (e.g. "aircraft.cfg") with `content` in the folder `name` of `root`; returns its path.
  std::string AddAircraft(const std::string& root, const std::string& name,
                          const std::string& content, const std::string& file = "aircraft.cfg") {
    const std::string path = root + name + "\\" + file;
    files.AddFile(path, content);
    return path;
  }

  // The roots as ReadAircraftRoot finds them in this installation's fsx.cfg.
  static AircraftRoot FirstRoot() { return {kRoot1, "C:\\FSX\\SimObjects\\Airplanes\\"}; }
  static AircraftRoot SecondRoot() { return {kRoot2, "C:\\FSX\\SimObjects\\Rotorcraft\\", 2}; }

  SimPaths Paths() const {
    return {kSim, kAppData, kCamerasCfg, kFsxCfg, kWork};
  }

  // The Steam edition installed beside the boxed one: its folder in the registry (as the Steam
  // edition writes it, with a "\\" at its end), fsx_se.cfg with its two roots, cameras.cfg.
  void AddSteamEdition() {
    registry.SetText(RegistryRoot::CurrentUser, kSteamEditionKey, kSteamEditionValue, kSteamSim);
    files.AddFile(kSteamFsxCfg,
                  "[Main]\r\nUser Objects=Airplane\r\n"
                  "SimObjectPaths.0=SimObjects\\Airplanes\r\n"
                  "SimObjectPaths.1=SimObjects\\Rotorcraft\r\n[SIM]\r\n");
    files.AddFile(kSteamCamerasCfg, "[CameraDefinition.001]\r\nTitle=Tower\r\n");
    files.AddFolder(kSteamRoot1);
    files.AddFolder(kSteamRoot2);
  }
  // Only the Steam edition, installed beside a boxed edition that has been removed since: its
  // registry value and fsx.cfg are gone.
  void RemoveBoxedEdition() {
    registry.Remove(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath");
    files.DeleteFile(kFsxCfg);
  }

  SimPaths SteamPaths() const {
    return {kSteamSim, kAppData, kSteamCamerasCfg, kSteamFsxCfg, kSteamWork, Edition::Steam};
  }
};

}  // namespace gv
