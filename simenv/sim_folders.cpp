#include "simenv/sim_folders.h"

#include <map>
#include <vector>

#include "simenv/config_sections.h"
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

namespace {

bool IsAbsolutePath(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || StartsWith(path, "\\");
}

// The N of a key "SIMOBJECTPATHS.N", or -1 for any other key.
int RootKeyIndex(std::string_view key) {
  const std::string upper = UpperCase(key);
  const std::string_view stem = kRootKeyStem;
  if (!StartsWith(upper, stem) || upper.size() == stem.size() || upper.size() > stem.size() + 4) {
    return -1;
  }
  int index = 0;
  for (const char c : upper.substr(stem.size())) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

}  // namespace

std::vector<AircraftRoot> ReadAircraftRoots(FileSystem& files, const SimPaths& paths) {
  std::string bytes;
  if (files.ReadFile(paths.fsx_cfg_path, bytes) != FsError::Ok) return {};
  std::map<int, std::string> values;  // by N, the first entry of each
  bool in_main = false;
  ForEachLine(bytes, [&](std::string_view line) {
    if (IsSectionHeader(line)) {
      in_main = ContainsUpper(line, "[MAIN]");
      return true;
    }
    const auto eq = line.find('=');
    if (!in_main || eq == std::string_view::npos) return true;
    const int index = RootKeyIndex(TrimBlanksAndTabs(line.substr(0, eq)));
    const std::string value(TrimBlanksAndTabs(line.substr(eq + 1)));
    if (index >= 0 && !value.empty()) values.emplace(index, value);
    return true;
  });
  std::vector<AircraftRoot> roots;
  for (const auto& [index, value] : values) {
    std::string folder = value;
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    const std::string base = IsAbsolutePath(folder) ? "" : paths.simulator_folder;
    FileAttributes attributes;
    if (files.GetAttributes(base + folder, attributes) != FsError::Ok || !attributes.directory) {
      continue;
    }
    roots.push_back({base + UpperCase(folder) + "\\", base + folder + "\\", index + 1});
  }
  return roots;
}

}  // namespace gv
