#pragma once
// Where the simulator is installed, where the user's simulator configuration lives, the folders
// in which the simulator and the pilot keep aircraft (the SIMOBJECTPATHS.N entries), and the
// folder of the system's own working files, which the pilot's account can always write. The
// simulator may be installed twice: the boxed edition and the Steam edition beside it, each with
// its own folders and files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/dialogs.h"
#include "ports/file_system.h"
#include "ports/registry.h"

namespace gv {

inline constexpr char kSimulatorKey[] =
    "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
inline constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr char kRootKeyStem[] = "SIMOBJECTPATHS.";
// The Steam edition installed beside the boxed one records its folder here: "AppPath" under the
// current user, else its publisher's "install_path" under the local machine (some installations
// have the publisher's key as "Dovetail Games\\FSX\\10.0"). Installed alone, it records itself
// as the boxed edition does.
inline constexpr char kSteamEditionKey[] =
    "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0";
inline constexpr char kSteamEditionValue[] = "AppPath";
inline constexpr char kSteamPublisherKey[] = "SOFTWARE\\DovetailGames\\FSX";
inline constexpr char kSteamPublisherOtherKey[] = "SOFTWARE\\Dovetail Games\\FSX\\10.0";
inline constexpr char kSteamPublisherValue[] = "install_path";
// The working files (catalogue, view table, flight snapshots, the controller's log) live in this
// folder under the user's local application-data folder ("Local AppData" of kShellFoldersKey),
// never in the simulator's folder, where a normal account may not write.
inline constexpr char kLocalAppDataName[] = "Local AppData";
inline constexpr char kWorkingFolderName[] = "GondiVar";

struct RegistryValue {
  std::string text;          // a text value as stored, NUL characters included
  std::uint32_t number = 0;  // a 32-bit value
};

// Reads one registry value into `result`; false (and `result` unchanged) when the key cannot
// be opened or the value cannot be read. Values of other types leave `result` unchanged.
bool GetValue(Registry& registry, RegistryRoot root, const std::string& key,
              const std::string& name, RegistryValue& result);

// A registry text with every NUL character removed and blanks trimmed.
std::string CleanRegistryText(const std::string& text);

enum class SimProgram { Controller, Editor, DbCheck };

// An installation of the simulator: the boxed edition (also the Steam edition installed alone,
// which takes the boxed edition's keys and folders) or the Steam edition beside it.
enum class Edition { Boxed, Steam };

// How an edition names itself to the pilot and where it keeps the pilot's configuration.
struct EditionFiles {
  const char* name;              // in lists and messages: "FSX", "FSX Steam Edition"
  const char* config_folder;     // under the application-data folder: "Microsoft\\FSX", ...
  const char* config_file;       // in it: "fsx.cfg", "fsx_se.cfg"
  const char* working_folder;    // the working files' own folder in the working folder: "", ...
};
const EditionFiles& FilesOf(Edition edition);

struct SimPaths {
  std::string simulator_folder;  // always ends in "\"
  std::string app_data_folder;
  std::string cameras_cfg_path;
  std::string fsx_cfg_path;      // the edition's configuration file (fsx_se.cfg for Steam's)
  std::string working_folder;  // ends in "\"; empty for the database check
  Edition edition = Edition::Boxed;
};

// The folder of the working files, ending in "\\", made when it is missing: GondiVar under the
// local application-data folder, and for the Steam edition beside the boxed one a folder of its
// own in it, so that neither program ever reads the other installation's catalogue. Nothing when
// the registry names no local application-data folder or a folder cannot be made (`error` then
// tells why, NotFound for the registry).
std::optional<std::string> FindWorkingFolder(Registry& registry, FileSystem& files,
                                             FsError* error = nullptr,
                                             Edition edition = Edition::Boxed);

// The user's application-data folder ("appdata" of the shell folders): NUL characters removed,
// trimmed; empty when the registry names none.
std::string ReadAppDataFolder(Registry& registry);

// The local application-data folder's GondiVar folder (without a "\" at its end), where
// FindWorkingFolder makes the working folder; empty when the registry names none.
std::string WorkingFolderParent(Registry& registry);

// Whether a folder that the system gave in its code page holds characters that the code page
// cannot hold (a user name in another script): each came as "?", which no real name holds, and
// no path through it can be opened.
bool OutsideCodePage(const std::string& folder);
// The message that names such a folder, as the system gave it, instead of calling a file in it
// missing.
std::string OutsideCodePageMessage(const std::string& folder);

// The folder ending in "\\" of the Steam edition when it is installed beside the boxed one: its
// registry value names a folder that exists, and its configuration file stands in its own
// folder under `app_data_folder`. Nothing otherwise.
std::optional<std::string> FindSteamEditionBeside(Registry& registry, FileSystem& files,
                                                  const std::string& app_data_folder);

// Whether the boxed edition is installed: its registry value names a folder that exists and
// fsx.cfg stands under `app_data_folder`.
bool BoxedEditionInstalled(Registry& registry, FileSystem& files,
                           const std::string& app_data_folder);

// The edition's configuration folder under `app_data_folder`, without a "\\" at its end.
std::string ConfigFolderOf(Edition edition, const std::string& app_data_folder);

// Every installation that `program` works on, each with the folders and files it needs (the
// controller and the editor: cameras.cfg and the working folder too), the boxed edition first.
// Without the Steam edition beside it this is the boxed edition alone, found as ever. With it, an
// edition whose folder or configuration file is missing is not installed and is left out. When
// something that an installation needs is missing, the message for it is shown (naming the
// installation when there are two) and nothing is returned: the program then ends.
std::vector<SimPaths> LocateInstallations(SimProgram program, Registry& registry,
                                          FileSystem& files, Dialogs& dialogs);

// How the programs name an installation in their lists: "" while it is the only one, else
// " (FSX)" or " (FSX Steam Edition)", to follow a title.
std::string InstallationMark(const SimPaths& paths, std::size_t installations);

// The number of an aircraft root: 1 + N for the entry SIMOBJECTPATHS.N of fsx.cfg. Root 1
// (the simulator's airplanes) takes only aircraft.cfg files; every later root takes sim.cfg
// when a folder has no aircraft.cfg (root 2 holds the simulator's rotorcraft). From root 3 on,
// the roots also hold the simulator's boats, vehicles and animals: folders of a category that
// is not an aircraft are left out there.
using RootNumber = int;
inline constexpr RootNumber kFirstRootWithOtherObjects = 3;

// An aircraft root, ending in "\".
struct AircraftRoot {
  // As the programs name it in their files and lists: the value upper-cased, after the
  // simulator folder unless it is an absolute path.
  std::string path;
  // The same folder in fsx.cfg's own letter case, for opening files: Windows makes no
  // difference, but wine looks up every name not spelled as on the disk by scanning its folder.
  std::string as_written;
  RootNumber number = 1;
};

// Every aircraft root of fsx.cfg, in the order of their numbers: each entry
// SIMOBJECTPATHS.N=value of its [Main] section, letter case ignored, blanks and tabs around the
// key, the "=" and the value ignored. A value that is an absolute path ("D:\Addons",
// "\\server\share") is taken as it is, any other one under the simulator folder. An entry
// whose folder is missing, or whose number came before, is left out. None when fsx.cfg
// cannot be read.
std::vector<AircraftRoot> ReadAircraftRoots(FileSystem& files, const SimPaths& paths);

}  // namespace gv
