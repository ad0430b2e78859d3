#pragma once
// Where the simulator is installed, where the user's simulator configuration lives, the folders
// in which the simulator and the pilot keep aircraft (the SIMOBJECTPATHS.N entries), and the
// folder of the system's own working files, which the pilot's account can always write.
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

struct SimPaths {
  std::string simulator_folder;  // always ends in "\"
  std::string app_data_folder;
  std::string cameras_cfg_path;
  std::string fsx_cfg_path;
  std::string working_folder;  // ends in "\"; empty for the database check
};

// The folder of the working files, ending in "\\", made when it is missing. Nothing when the
// registry names no local application-data folder or the folder cannot be made (`error` then
// tells why, NotFound for the registry).
std::optional<std::string> FindWorkingFolder(Registry& registry, FileSystem& files,
                                             FsError* error = nullptr);

// Finds the folders and checks the files that `program` needs (the controller and the editor:
// the working folder too). When one is missing it shows
// the message for it and returns nothing: the program then ends.
std::optional<SimPaths> LocateSimulator(SimProgram program, Registry& registry,
                                        FileSystem& files, Dialogs& dialogs);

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
