#include "simenv/sim_folders.h"

#include <vector>

#include "simenv/file_checks.h"
#include "simenv/text_lines.h"

namespace gv {

bool GetValue(Registry& registry, RegistryRoot root, const std::string& key,
              const std::string& name, RegistryValue& result) {
  RegistryData data;
  if (!registry.QueryValue(root, key, name, data)) return false;
  if (data.type == RegistryData::Type::Text) result.text = data.text;
  if (data.type == RegistryData::Type::Dword) result.number = data.dword;
  return true;
}

std::string CleanRegistryText(const std::string& text) {
  std::string without_nul;
  for (char c : text) {
    if (c != '\0') without_nul += c;
  }
  return Trim(without_nul);
}

std::optional<std::string> FindWorkingFolder(Registry& registry, FileSystem& files,
                                             FsError* error) {
  RegistryValue local;
  GetValue(registry, RegistryRoot::CurrentUser, kShellFoldersKey, kLocalAppDataName, local);
  std::string folder = CleanRegistryText(local.text);
  if (folder.empty()) {
    if (error) *error = FsError::NotFound;
    return std::nullopt;
  }
  if (folder.back() != '\\') folder += '\\';
  folder += kWorkingFolderName;
  // One that is there already is refused with Exists: it is the folder.
  const FsError made = files.CreateFolder(folder);
  if (made != FsError::Ok && made != FsError::Exists) {
    if (error) *error = made;
    return std::nullopt;
  }
  FileAttributes attributes;
  if (const FsError e = files.GetAttributes(folder, attributes); e != FsError::Ok ||
                                                                  !attributes.directory) {
    if (error) *error = e != FsError::Ok ? e : FsError::Exists;
    return std::nullopt;
  }
  return folder + '\\';
}

std::optional<SimPaths> LocateSimulator(SimProgram program, Registry& registry,
                                        FileSystem& files, Dialogs& dialogs) {
  auto fail = [&](const char* message) -> std::optional<SimPaths> {
    dialogs.ShowMessage("Error", message, MessageIcon::Warning);
    return std::nullopt;
  };
  SimPaths paths;

  // A value that holds only NUL characters or blanks names no folder: it counts as missing.
  RegistryValue setup;
  GetValue(registry, RegistryRoot::LocalMachine, kSimulatorKey, "setuppath", setup);
  paths.simulator_folder = CleanRegistryText(setup.text);
  if (paths.simulator_folder.empty()) return fail("FSX path not found in registry !");
  if (paths.simulator_folder.back() != '\\') paths.simulator_folder += '\\';

  RegistryValue appdata;
  GetValue(registry, RegistryRoot::CurrentUser, kShellFoldersKey, "appdata", appdata);
  paths.app_data_folder = CleanRegistryText(appdata.text);
  if (paths.app_data_folder.empty()) return fail("Fsx.cfg path not found in registry !");

  if (program == SimProgram::DbCheck) {
    paths.app_data_folder += '\\';
    paths.cameras_cfg_path = paths.app_data_folder + "Microsoft\\FSX\\cameras.cfg";
    paths.fsx_cfg_path = paths.app_data_folder + "Microsoft\\FSX\\fsx.cfg";
  } else {
    paths.cameras_cfg_path = paths.app_data_folder + "\\Microsoft\\FSX\\cameras.cfg";
    paths.fsx_cfg_path = paths.app_data_folder + "\\Microsoft\\FSX\\fsx.cfg";
    if (!FileExists(files, paths.cameras_cfg_path)) return fail("cameras.cfg not found !");
  }
  if (!FileExists(files, paths.fsx_cfg_path)) return fail("fsx.cfg not found !");
  if (program != SimProgram::DbCheck) {
    const auto working = FindWorkingFolder(registry, files);
    if (!working) return fail("GondiVar working folder not found !");
    paths.working_folder = *working;
  }
  return paths;
}

std::optional<AircraftRoot> ReadAircraftRoot(FileSystem& files, const SimPaths& paths,
                                             const std::string& key_text) {
  std::string bytes;
  if (files.ReadFile(paths.fsx_cfg_path, bytes) != FsError::Ok) return std::nullopt;
  for (const std::string& raw : SplitLines(bytes)) {
    const std::string line = Trim(raw);
    if (!StartsWithUpper(line, key_text)) continue;
    const std::string value = TrimRight(line.substr(key_text.size()));
    return AircraftRoot{paths.simulator_folder + UpperCase(value) + "\\",
                        paths.simulator_folder + value + "\\"};
  }
  return std::nullopt;
}

}  // namespace gv
