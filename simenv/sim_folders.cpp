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

const EditionFiles& FilesOf(Edition edition) {
  static const EditionFiles kBoxed{"FSX", "Microsoft\\FSX", "fsx.cfg", ""};
  static const EditionFiles kSteam{"FSX Steam Edition", "Microsoft\\FSX-SE", "fsx_se.cfg",
                                   "FSX-SE"};
  return edition == Edition::Steam ? kSteam : kBoxed;
}

namespace {

// Makes `folder` when it is missing: Ok when a folder stands there afterwards.
FsError MakeFolder(FileSystem& files, const std::string& folder) {
  // One that is there already is refused with Exists: it is the folder.
  const FsError made = files.CreateFolder(folder);
  if (made != FsError::Ok && made != FsError::Exists) return made;
  FileAttributes attributes;
  if (const FsError e = files.GetAttributes(folder, attributes); e != FsError::Ok) return e;
  return attributes.directory ? FsError::Ok : FsError::Exists;
}

bool FolderExists(FileSystem& files, const std::string& folder) {
  FileAttributes attributes;
  return files.GetAttributes(folder, attributes) == FsError::Ok && attributes.directory;
}

// A registry value that names a folder, ending in "\\"; empty when it names none. A value that
// holds only NUL characters or blanks names none.
std::string FolderValue(Registry& registry, RegistryRoot root, const char* key,
                        const char* name) {
  RegistryValue value;
  GetValue(registry, root, key, name, value);
  std::string folder = CleanRegistryText(value.text);
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

std::string BoxedEditionFolder(Registry& registry) {
  return FolderValue(registry, RegistryRoot::LocalMachine, kSimulatorKey, "setuppath");
}

std::string ConfigFilePath(Edition edition, const std::string& app_data_folder) {
  return ConfigFolderOf(edition, app_data_folder) + "\\" + FilesOf(edition).config_file;
}

// The folders and files of one edition installed in `simulator_folder` (empty when the registry
// names none), checked as `program` needs them. `named`: another installation is there too, so a
// message says which one it is about.
std::optional<SimPaths> LocateEdition(SimProgram program, Edition edition,
                                      const std::string& simulator_folder, bool named,
                                      Registry& registry, FileSystem& files, Dialogs& dialogs) {
  const EditionFiles& edition_files = FilesOf(edition);
  auto fail = [&](const std::string& message) -> std::optional<SimPaths> {
    dialogs.ShowMessage("Error", named ? edition_files.name + (": " + message) : message,
                        MessageIcon::Warning);
    return std::nullopt;
  };
  SimPaths paths;
  paths.edition = edition;
  paths.simulator_folder = simulator_folder;
  if (paths.simulator_folder.empty()) return fail("FSX path not found in registry !");
  if (OutsideCodePage(simulator_folder)) return fail(OutsideCodePageMessage(simulator_folder));

  const std::string app_data = ReadAppDataFolder(registry);
  if (app_data.empty()) return fail("Fsx.cfg path not found in registry !");
  if (OutsideCodePage(app_data)) return fail(OutsideCodePageMessage(app_data));
  // The database check keeps the folder with a "\\" at its end; the paths are the same.
  paths.app_data_folder = program == SimProgram::DbCheck ? app_data + '\\' : app_data;
  const std::string config_folder = ConfigFolderOf(edition, app_data);
  paths.cameras_cfg_path = config_folder + "\\cameras.cfg";
  paths.fsx_cfg_path = config_folder + "\\" + edition_files.config_file;
  if (program != SimProgram::DbCheck && !FileExists(files, paths.cameras_cfg_path)) {
    return fail("cameras.cfg not found !");
  }
  if (!FileExists(files, paths.fsx_cfg_path)) {
    return fail(std::string(edition_files.config_file) + " not found !");
  }
  if (program != SimProgram::DbCheck) {
    const auto working = FindWorkingFolder(registry, files, nullptr, edition);
    const std::string parent = WorkingFolderParent(registry);
    if (!working && OutsideCodePage(parent)) return fail(OutsideCodePageMessage(parent));
    if (!working) return fail("GondiVar working folder not found !");
    paths.working_folder = *working;
  }
  return paths;
}

}  // namespace

std::string WorkingFolderParent(Registry& registry) {
  const std::string local =
      FolderValue(registry, RegistryRoot::CurrentUser, kShellFoldersKey, kLocalAppDataName);
  return local.empty() ? local : local + kWorkingFolderName;
}

bool OutsideCodePage(const std::string& folder) {
  // "\\?\" before a path is the system's own prefix, and no name of the folder's.
  const std::size_t names = StartsWith(folder, R"(\\?\)") ? 4 : 0;
  return folder.find('?', names) != std::string::npos;
}

std::string OutsideCodePageMessage(const std::string& folder) {
  return "The name of the folder " + folder +
         " holds letters that the system's code page cannot hold (shown as ?): GondiVar cannot "
         "reach it. Set the language for non-Unicode programs (Region settings) to the language "
         "of the name, or use a folder named in Latin letters !";
}

std::optional<std::string> FindWorkingFolder(Registry& registry, FileSystem& files,
                                             FsError* error, Edition edition) {
  std::string folder = WorkingFolderParent(registry);
  if (folder.empty()) {
    if (error) *error = FsError::NotFound;
    return std::nullopt;
  }
  if (const std::string own = FilesOf(edition).working_folder; !own.empty()) {
    if (const FsError made = MakeFolder(files, folder); made != FsError::Ok) {
      if (error) *error = made;
      return std::nullopt;
    }
    folder += "\\" + own;
  }
  if (const FsError made = MakeFolder(files, folder); made != FsError::Ok) {
    if (error) *error = made;
    return std::nullopt;
  }
  return folder + '\\';
}

std::string ReadAppDataFolder(Registry& registry) {
  RegistryValue appdata;
  GetValue(registry, RegistryRoot::CurrentUser, kShellFoldersKey, "appdata", appdata);
  return CleanRegistryText(appdata.text);
}

std::string ConfigFolderOf(Edition edition, const std::string& app_data_folder) {
  return app_data_folder + "\\" + FilesOf(edition).config_folder;
}

std::optional<std::string> FindSteamEditionBeside(Registry& registry, FileSystem& files,
                                                  const std::string& app_data_folder) {
  if (app_data_folder.empty() ||
      !FileExists(files, ConfigFilePath(Edition::Steam, app_data_folder))) {
    return std::nullopt;
  }
  // A value may outlive the installation it names: the first that names a folder counts.
  for (const std::string& folder :
       {FolderValue(registry, RegistryRoot::CurrentUser, kSteamEditionKey, kSteamEditionValue),
        FolderValue(registry, RegistryRoot::LocalMachine, kSteamPublisherKey,
                    kSteamPublisherValue),
        FolderValue(registry, RegistryRoot::LocalMachine, kSteamPublisherOtherKey,
                    kSteamPublisherValue)}) {
    if (!folder.empty() && FolderExists(files, folder)) return folder;
  }
  return std::nullopt;
}

bool BoxedEditionInstalled(Registry& registry, FileSystem& files,
                           const std::string& app_data_folder) {
  const std::string folder = BoxedEditionFolder(registry);
  return !folder.empty() && !app_data_folder.empty() && FolderExists(files, folder) &&
         FileExists(files, ConfigFilePath(Edition::Boxed, app_data_folder));
}

std::vector<SimPaths> LocateInstallations(SimProgram program, Registry& registry,
                                          FileSystem& files, Dialogs& dialogs) {
  const std::string app_data = ReadAppDataFolder(registry);
  const auto steam = FindSteamEditionBeside(registry, files, app_data);
  std::vector<SimPaths> found;
  // Without the Steam edition beside it, the boxed edition is looked for as ever, with each
  // message; beside it, a boxed edition that is not installed is no installation.
  const bool boxed = !steam || BoxedEditionInstalled(registry, files, app_data);
  if (boxed) {
    const auto paths = LocateEdition(program, Edition::Boxed, BoxedEditionFolder(registry),
                                     steam.has_value(), registry, files, dialogs);
    if (!paths) return {};
    found.push_back(*paths);
  }
  if (steam) {
    const auto paths =
        LocateEdition(program, Edition::Steam, *steam, boxed, registry, files, dialogs);
    if (!paths) return {};
    found.push_back(*paths);
  }
  return found;
}

std::string InstallationMark(const SimPaths& paths, std::size_t installations) {
  if (installations < 2) return {};
  return std::string(" (") + FilesOf(paths.edition).name + ")";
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
