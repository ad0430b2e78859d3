#pragma once
// A generated hangar for the benchmarks: aircraft folders with a panel and an aircraft.cfg of
// the size and shape real ones have (several FLTSIM sections, half of the titles in quotes,
// then the flight model's sections), written through the FileSystem port, so that the same
// hangar fills a real disk or the in-memory fake. The same arguments give the same bytes on
// every run and every platform: no clock, no library random numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "ports/file_system.h"

namespace gv {

inline constexpr std::uint64_t kDefaultHangarSeed = 0x4b6f7276616c656eULL;

struct HangarOptions {
  std::uint64_t seed = kDefaultHangarSeed;
  // Each aircraft.cfg is made about this long, within the bounds a real one has.
  std::size_t min_config_bytes = 6 * 1024;
  std::size_t max_config_bytes = 10 * 1024;
};

struct GeneratedAircraft {
  std::string folder;       // the root folder and the aircraft's name, without a final "\"
  std::string config_path;  // its aircraft.cfg
  std::size_t config_bytes = 0;
  // As a check lists them: the text after "title=", without the quotes some of them stand in.
  std::vector<std::string> titles;
};

// The folder name of aircraft number `index`: "Generated 0042".
std::string GeneratedAircraftName(int index);

// The aircraft.cfg of aircraft number `index`; its titles are added to `titles` when given.
// The content depends on the index and the options only, not on the hangar's size.
std::string GenerateAircraftConfig(int index, const HangarOptions& options,
                                   std::vector<std::string>* titles = nullptr);

// Creates `path` and each missing folder on its way; folders already there are fine.
FsError CreateFolders(FileSystem& files, const std::string& path);

// Creates `root_folder` when missing, then aircraft 0 .. count-1 in it, each a folder with
// "panel\panel.cfg" and "aircraft.cfg"; files already there are overwritten. `aircraft`
// receives what was made, in index order. Stops at the first error and returns it.
FsError GenerateHangar(FileSystem& files, const std::string& root_folder, int count,
                       std::vector<GeneratedAircraft>& aircraft,
                       const HangarOptions& options = {});

}  // namespace gv
