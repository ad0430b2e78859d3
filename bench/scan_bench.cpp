// Measures the catalogue scan that runs at every start of the simulator against its floors,
// on one generated hangar found through fsx.cfg as the programs find it:
//   first start   every Title line in quotes, so the scan rewrites every aircraft.cfg; its
//                 floor lists the root and then reads each aircraft.cfg, writes the bytes into
//                 a new file beside it, flushes that and renames it over the original;
//   later starts  the hangar as a scan left it, nothing to change; its floor lists the root
//                 and reads each aircraft.cfg.
// The floors use the plain API and nothing else. Scan and floor alternate in the same process,
// so that they see the same disk, caches and wine; each round times each side twice, mirrored
// (the later starts' short passes five times over), and takes the median. Before each
// first-start run the hangar is put back in quotes, outside the time taken.
//
// Usage: scan_bench FOLDER [COUNT=2000] [ROUNDS=3]
//   FOLDER  where the simulator installation is laid out (an empty or earlier bench folder)
// Prints one line per round and start, and then the medians:
//   first_start_floor_ms_per_aircraft, first_start_scan_ms_per_aircraft, first_start_ratio
//   later_start_floor_ms_per_aircraft, later_start_scan_ms_per_aircraft, later_start_ratio
//   (ratio: scan / floor), the scan's file system calls per aircraft, and sanity=ok, or
//   sanity=FAILED with what did not hold (exit code 1).
#include <array>
#include <optional>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench_setup.h"
#include "simenv/catalogue.h"
#include "simenv/patient_file_system.h"
#include "simenv/safe_rewrite.h"
#include "simenv/sim_folders.h"
#include "simenv/text_lines.h"
#include "win32/win32_file_system.h"

namespace {

using gv::FsError;

// Passes every call on and counts it by kind, so that the output shows what the scan asks of
// the file system per aircraft. An increment beside a system call costs nothing measurable.
class CountingFileSystem : public gv::FileSystem {
 public:
  enum Kind { kList, kAttributes, kRead, kWrite, kWriteNew, kAppend, kDelete, kReplace, kMove,
              kCreateFolder, kKinds };
  static constexpr std::array<const char*, kKinds> kNames = {
      "list", "attributes", "read", "write", "write_new", "append", "delete", "replace", "move",
      "create_folder"};

  explicit CountingFileSystem(gv::FileSystem& inner) : inner_(inner) {}

  FsError List(const std::string& pattern, std::vector<gv::DirEntry>& entries) override {
    return Count(kList, inner_.List(pattern, entries));
  }
  FsError GetAttributes(const std::string& path, gv::FileAttributes& attributes) override {
    return Count(kAttributes, inner_.GetAttributes(path, attributes));
  }
  FsError ReadFile(const std::string& path, std::string& bytes) override {
    return Count(kRead, inner_.ReadFile(path, bytes));
  }
  FsError WriteFile(const std::string& path, const std::string& bytes) override {
    return Count(kWrite, inner_.WriteFile(path, bytes));
  }
  FsError WriteNewFile(const std::string& path, const std::string& bytes) override {
    return Count(kWriteNew, inner_.WriteNewFile(path, bytes));
  }
  FsError AppendFile(const std::string& path, const std::string& bytes) override {
    return Count(kAppend, inner_.AppendFile(path, bytes));
  }
  FsError DeleteFile(const std::string& path) override {
    return Count(kDelete, inner_.DeleteFile(path));
  }
  FsError ReplaceFile(const std::string& source, const std::string& target) override {
    return Count(kReplace, inner_.ReplaceFile(source, target));
  }
  FsError MoveFile(const std::string& source, const std::string& target) override {
    return Count(kMove, inner_.MoveFile(source, target));
  }
  FsError CreateFolder(const std::string& path) override {
    return Count(kCreateFolder, inner_.CreateFolder(path));
  }
  // No call of the system's file system: not counted.
  std::string TextFromUtf16(std::u16string_view text) override {
    return inner_.TextFromUtf16(text);
  }
  std::u16string TextToUtf16(std::string_view text) override { return inner_.TextToUtf16(text); }

  const std::array<long, kKinds>& calls() const { return calls_; }
  void Reset() { calls_.fill(0); }

 private:
  FsError Count(Kind kind, FsError result) {
    ++calls_[kind];
    return result;
  }

  gv::FileSystem& inner_;
  std::array<long, kKinds> calls_{};
};

// Every Title line with its value in quotes, as a hangar that no scan has seen has them.
std::string QuoteEveryTitle(gv::FileSystem& files, const std::string& config) {
  return gv::ChangeEachLine(files, gv::FileText(config), [](std::string_view line) {
    const auto eq = line.find('=');
    if (!gv::IsTitleLine(line) || gv::QuotedTitleValue(line) || eq == std::string_view::npos) {
      return gv::KeepLine();
    }
    return gv::ReplaceLine(std::string(line.substr(0, eq + 1)) + "\"" +
                           gv::Trim(line.substr(eq + 1)) + "\"");
  });
}

// The aircraft folders of the root, listed as a floor lists them: the plain API.
std::vector<std::string> ListFolders(const std::string& root_as_written) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((root_as_written + "*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = data.cFileName;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..") {
      names.push_back(name);
    }
  } while (FindNextFileA(find, &data));
  FindClose(find);
  return names;
}

// A later start's passes are short (a read per aircraft) and a busy machine shows in them at
// once: their mirrored pair runs several times in each round.
constexpr int kLaterStartRepeats = 5;

// One start's figures. In a round each side counts with the median of its runs: one run that
// something else on the machine slowed down does not move it.
struct Start {
  explicit Start(const char* start_name) : name(start_name) {}

  const char* name;
  std::array<long, CountingFileSystem::kKinds> calls{};  // of the scans, over all rounds
  long scans = 0;                                         // over all rounds
  std::vector<double> floor_runs_ms, scan_runs_ms;        // this round's
  std::vector<double> floor_per_aircraft, scan_per_aircraft, ratios;  // one per round

  void BeginRound() {
    floor_runs_ms.clear();
    scan_runs_ms.clear();
  }
  // Prints the round's line and keeps its figures.
  void EndRound(long round, const char* order, long count) {
    const double floor = gv::bench::Median(floor_runs_ms) / static_cast<double>(count);
    const double scan = gv::bench::Median(scan_runs_ms) / static_cast<double>(count);
    std::printf("round=%ld %s order=%s runs=%zu floor_ms_per_aircraft=%.3f "
                "scan_ms_per_aircraft=%.3f ratio=%.3f\n",
                round, name, order, scan_runs_ms.size(), floor, scan, scan / floor);
    floor_per_aircraft.push_back(floor);
    scan_per_aircraft.push_back(scan);
    ratios.push_back(scan / floor);
  }
  long Writes() const {
    return calls[CountingFileSystem::kWrite] + calls[CountingFileSystem::kWriteNew] +
           calls[CountingFileSystem::kReplace];
  }
};

std::string CallsPerAircraft(const std::array<long, CountingFileSystem::kKinds>& calls,
                             long runs, long count) {
  std::string text;
  for (std::size_t kind = 0; kind < calls.size(); ++kind) {
    if (calls[kind] == 0) continue;
    char figure[64];
    std::snprintf(figure, sizeof figure, " %s=%.4f", CountingFileSystem::kNames[kind],
                  static_cast<double>(calls[kind]) / static_cast<double>(runs * count));
    text += figure;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  gv::bench::Arguments arguments;
  if (!gv::bench::ParseArguments(argc, argv, "scan_bench FOLDER [COUNT=2000] [ROUNDS=3]",
                                 arguments)) {
    return 2;
  }
  const long count = arguments.count;
  gv::Win32FileSystem win32_files;
  gv::bench::Installation sim;
  if (!gv::bench::LayOutInstallation(win32_files, arguments, sim)) return 2;
  // The root as the programs find it: named as in their lists, opened as fsx.cfg writes it.
  const auto roots = gv::ReadAircraftRoots(win32_files, sim.paths);
  const auto root = roots.empty() ? std::nullopt : std::optional<gv::AircraftRoot>(roots[0]);
  if (!root) {
    std::printf("error: fsx.cfg names no aircraft root\n");
    return 2;
  }
  const std::string catalogue = sim.paths.simulator_folder + gv::kCatalogueFileName;

  // The hangar's two states: before the first start and after it.
  std::vector<std::string> configs;
  std::vector<std::string> quoted;
  std::vector<std::string> unquoted;
  for (int index = 0; index < static_cast<int>(count); ++index) {
    configs.push_back(root->as_written + gv::GeneratedAircraftName(index) + "\\aircraft.cfg");
    quoted.push_back(QuoteEveryTitle(win32_files, gv::GenerateAircraftConfig(index, {})));
    unquoted.push_back(
        gv::ChangeEachLine(win32_files, gv::FileText(quoted.back()), gv::UnquoteTitle));
    if (unquoted.back() == quoted.back()) {
      std::printf("error: aircraft %d has no quoted title\n", index);
      return 2;
    }
  }
  // Written through with a flush each, so that the timed part starts on a settled disk.
  auto put_hangar = [&](const std::vector<std::string>& contents) {
    for (std::size_t i = 0; i < configs.size(); ++i) {
      if (win32_files.WriteFile(configs[i], contents[i]) != FsError::Ok) return false;
    }
    return true;
  };
  auto hangar_is = [&](const std::vector<std::string>& contents) {
    std::string bytes;
    for (std::size_t i = 0; i < configs.size(); ++i) {
      if (win32_files.ReadFile(configs[i], bytes) != FsError::Ok || bytes != contents[i]) {
        return false;
      }
    }
    return true;
  };

  // As the programs scan: a file another program holds for a moment is waited for.
  gv::PatientFileSystem patient(win32_files, [](int ms) { Sleep(static_cast<DWORD>(ms)); });
  CountingFileSystem files(patient);
  Start first{"first_start"};
  Start later{"later_start"};
  std::string failures;
  std::string bytes;
  for (long round = 1; round <= arguments.rounds; ++round) {
    long floor_failed = 0;
    bool set_up = true;
    bool catalogued = true;
    bool rewritten = true;
    if (static_cast<long>(ListFolders(root->as_written).size()) != count) ++floor_failed;

    auto run_scan = [&](Start& start) {
      set_up = set_up && win32_files.WriteFile(catalogue, "") == FsError::Ok;
      files.Reset();
      gv::bench::Stopwatch watch;
      gv::ScanAircraftRoot(files, gv::CataloguePath(sim.paths.simulator_folder), *root);
      start.scan_runs_ms.push_back(watch.Milliseconds());
      ++start.scans;
      for (std::size_t kind = 0; kind < start.calls.size(); ++kind) {
        start.calls[kind] += files.calls()[kind];
      }
      const auto entries = gv::ReadCatalogue(win32_files, sim.paths.simulator_folder);
      catalogued = catalogued && static_cast<long>(entries.size()) == sim.titles;
    };
    auto run_floor = [&](Start& start, bool rewrite) {
      gv::bench::Stopwatch watch;
      for (const std::string& name : ListFolders(root->as_written)) {
        const std::string config = root->as_written + name + "\\aircraft.cfg";
        const bool ok = rewrite ? gv::bench::RewriteOnce(config, root->as_written + name +
                                                                     "\\Floor.tmp", bytes)
                                : gv::bench::ReadWhole(config, bytes);
        if (!ok) ++floor_failed;
      }
      start.floor_runs_ms.push_back(watch.Milliseconds());
    };
    // Each side twice, mirrored (a b b a, then b a a b in the next round): the disk's pace
    // drifts over seconds, and a mirrored pair cancels a steady drift and gives each side its
    // turn after the other's writes.
    const bool floor_first = round % 2 == 1;
    const char* order = floor_first ? "floor,scan,scan,floor" : "scan,floor,floor,scan";
    auto mirrored = [&](auto&& floor, auto&& scan) {
      for (int turn = 0; turn < 4; ++turn) {
        const bool floor_turn = (turn == 0 || turn == 3) == floor_first;
        floor_turn ? floor() : scan();
      }
    };

    first.BeginRound();
    mirrored(
        [&] {
          set_up = set_up && put_hangar(quoted);
          run_floor(first, true);
        },
        [&] {
          set_up = set_up && put_hangar(quoted);
          run_scan(first);
          rewritten = rewritten && hangar_is(unquoted);
        });
    first.EndRound(round, order, count);

    later.BeginRound();
    set_up = set_up && put_hangar(unquoted);
    const long writes_before = later.Writes();
    for (int repeat = 0; repeat < kLaterStartRepeats; ++repeat) {
      mirrored([&] { run_floor(later, false); }, [&] { run_scan(later); });
    }
    const bool wrote_later = later.Writes() != writes_before || !hangar_is(unquoted);
    later.EndRound(round, order, count);
    std::fflush(stdout);

    std::string failed;
    if (!set_up) failed += " set-up";
    if (floor_failed != 0) failed += " floor(" + std::to_string(floor_failed) + ")";
    if (!catalogued) failed += " catalogue";
    if (!rewritten) failed += " first-start-files";
    if (wrote_later) failed += " later-start-wrote";
    if (!failed.empty()) failures += " round " + std::to_string(round) + ":" + failed;
  }

  for (const Start* start : {&first, &later}) {
    using gv::bench::Median;
    std::printf("%s_floor_ms_per_aircraft=%.3f\n", start->name,
                Median(start->floor_per_aircraft));
    std::printf("%s_scan_ms_per_aircraft=%.3f\n", start->name, Median(start->scan_per_aircraft));
    // The median of the rounds' own ratios: each pair ran back to back on the same disk state.
    std::printf("%s_ratio=%.3f (target 1.2)\n", start->name, Median(start->ratios));
  }
  for (const Start* start : {&first, &later}) {
    std::printf("%s_scan_calls_per_aircraft:%s\n", start->name,
                CallsPerAircraft(start->calls, start->scans, count).c_str());
  }
  if (failures.empty()) {
    std::printf("sanity=ok\n");
  } else {
    std::printf("sanity=FAILED in%s\n", failures.c_str());
  }
  std::fflush(stdout);
  return failures.empty() ? 0 : 1;
}
