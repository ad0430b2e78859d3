// Measures the aircraft database check against its floor: the least that any check of the same
// aircraft must do, which is to read each aircraft.cfg, write the bytes into a new file beside
// it, flush that and rename it over the original, with the plain API and nothing else. Both run
// on one generated hangar in the same process, alternating, so that they see the same disk,
// caches and wine; each round times each side twice and takes the mean.
//
// Usage: dbcheck_bench FOLDER [COUNT=2000] [ROUNDS=3]
//   FOLDER  where the simulator installation is laid out (an empty or earlier bench folder)
// Prints one line per round and then the medians:
//   floor_ms_per_aircraft=...  check_ms_per_aircraft=...  ratio=... (check / floor)
//   sanity=ok, or sanity=FAILED with what did not hold (exit code 1).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "database_check.h"
#include "hangar.h"
#include "sim_folders.h"
#include "win32_api.h"
#include "win32_file_system.h"

namespace {

constexpr char kHeading[] = "The following airplanes were seen by GONDIVAR :";

// Counts the check's items and, after its heading and the blank line that follows it, the
// titles of the aircraft that passed; storing 10,000 strings would only add noise.
class CountingList : public gv::CheckList {
 public:
  void AddItem(const std::string& text) override {
    ++items_;
    switch (state_) {
      case State::BeforeHeading:
        if (text == kHeading) state_ = State::BlankAfterHeading;
        break;
      case State::BlankAfterHeading:
        state_ = State::Titles;
        break;
      case State::Titles:
        ++titles_;
        break;
    }
  }
  long items() const { return items_; }
  long titles() const { return titles_; }

 private:
  enum class State { BeforeHeading, BlankAfterHeading, Titles };
  State state_ = State::BeforeHeading;
  long items_ = 0;
  long titles_ = 0;
};

class Stopwatch {
 public:
  Stopwatch() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  double Milliseconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
           static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER start_;
};

// The floor for one file: read it whole, write the bytes into a new file in its folder, flush,
// close, rename over the original. False at the first call that fails.
bool RewriteOnce(const std::string& path, const std::string& fresh, std::string& bytes) {
  static char chunk[64 * 1024];
  HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  bool read_ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in, chunk, sizeof chunk, &got, nullptr)) {
      read_ok = false;
      break;
    }
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  CloseHandle(in);
  if (!read_ok) return false;

  HANDLE out = CreateFileA(fresh.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool write_ok =
      WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(out);
  CloseHandle(out);
  if (!write_ok) {
    DeleteFileA(fresh.c_str());
    return false;
  }
  return MoveFileExA(fresh.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

struct Round {
  double floor_ms = 0;
  double check_ms = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool ParseCount(const char* text, long low, long& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low) return false;
  value = parsed;
  return true;
}

int Usage() {
  std::printf("usage: dbcheck_bench FOLDER [COUNT=2000] [ROUNDS=3]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) return Usage();
  long count = 2000;
  long rounds = 3;
  if (argc > 2 && !ParseCount(argv[2], 1, count)) return Usage();
  if (argc > 3 && !ParseCount(argv[3], 1, rounds)) return Usage();
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(argv[1], MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) {
    std::printf("error: cannot use the folder %s\n", argv[1]);
    return 2;
  }
  std::string folder = full;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();

  gv::Win32FileSystem files;
  // A simulator installation of its own: one aircraft root, found through fsx.cfg as the
  // program finds it; the paths are given here instead of read from the registry.
  gv::SimPaths paths;
  paths.simulator_folder = folder + "\\";
  paths.app_data_folder = folder + "\\AppData\\";
  paths.cameras_cfg_path = paths.app_data_folder + "Microsoft\\FSX\\cameras.cfg";
  paths.fsx_cfg_path = paths.app_data_folder + "Microsoft\\FSX\\fsx.cfg";
  const std::string root = folder + "\\SimObjects\\Airplanes";

  Stopwatch generating;
  std::vector<gv::GeneratedAircraft> hangar;
  gv::FsError error = gv::CreateFolders(files, paths.app_data_folder + "Microsoft\\FSX");
  if (error == gv::FsError::Ok) {
    error = files.WriteFile(paths.fsx_cfg_path,
                            "[Main]\r\nUser Objects=Airplane, Helicopter\r\n"
                            "SimObjectPaths.0=SimObjects\\Airplanes\r\n[Display]\r\n"
                            "TEXT_SCROLL=1\r\n");
  }
  if (error == gv::FsError::Ok) {
    error = gv::GenerateHangar(files, root, static_cast<int>(count), hangar);
  }
  if (error != gv::FsError::Ok) {
    std::printf("error: laying out the installation in %s: %s\n", folder.c_str(),
                gv::DescribeFsError(error));
    return 2;
  }
  const double generate_ms = generating.Milliseconds();

  // The two sides must see the same aircraft: a folder left from a larger run would be
  // checked but not floored.
  std::vector<gv::DirEntry> entries;
  long folders = 0;
  files.List(root + "\\*.*", entries);
  for (const gv::DirEntry& entry : entries) {
    if (entry.attributes.directory && entry.name != "." && entry.name != "..") ++folders;
  }
  if (folders != count) {
    std::printf("error: %s holds %ld aircraft folders, not %ld; use an empty folder\n",
                root.c_str(), folders, count);
    return 2;
  }

  long expected_titles = 0;
  std::size_t smallest = hangar.front().config_bytes;
  std::size_t largest = 0;
  std::size_t total = 0;
  for (const gv::GeneratedAircraft& plane : hangar) {
    expected_titles += static_cast<long>(plane.titles.size());
    smallest = std::min(smallest, plane.config_bytes);
    largest = std::max(largest, plane.config_bytes);
    total += plane.config_bytes;
  }
  std::printf("aircraft=%ld titles=%ld config_bytes=%zu..%zu mean=%zu generated_s=%.1f\n", count,
              expected_titles, smallest, largest, total / hangar.size(), generate_ms / 1000.0);
  std::fflush(stdout);

  std::vector<Round> results;
  std::string failures;
  std::string bytes;
  for (long round = 1; round <= rounds; ++round) {
    Round result;
    long floor_failed = 0;
    int problems = 0;
    long titles = 0;
    bool titles_ok = true;
    auto run_floor = [&] {
      Stopwatch watch;
      for (const gv::GeneratedAircraft& plane : hangar) {
        if (!RewriteOnce(plane.config_path, plane.folder + "\\Floor.tmp", bytes)) ++floor_failed;
      }
      result.floor_ms += watch.Milliseconds() / 2;
    };
    auto run_check = [&] {
      CountingList list;
      Stopwatch watch;
      const int found = gv::CheckDatabase(files, paths, list);
      result.check_ms += watch.Milliseconds() / 2;
      problems = std::max(problems, found);
      titles = list.titles();
      titles_ok = titles_ok && titles == expected_titles;
    };
    // Each side runs twice, mirrored (a b b a, then b a a b in the next round): the disk's
    // pace drifts over seconds, and a mirrored pair cancels a steady drift and gives each side
    // its turn after the other's writes.
    const bool floor_first = round % 2 == 1;
    if (floor_first) {
      run_floor();
      run_check();
      run_check();
      run_floor();
    } else {
      run_check();
      run_floor();
      run_floor();
      run_check();
    }
    const double per = static_cast<double>(count);
    std::printf(
        "round=%ld order=%s floor_ms_per_aircraft=%.3f check_ms_per_aircraft=%.3f ratio=%.3f "
        "problems=%d titles=%ld/%ld floor_failures=%ld\n",
        round, floor_first ? "floor,check,check,floor" : "check,floor,floor,check",
        result.floor_ms / per, result.check_ms / per, result.check_ms / result.floor_ms, problems,
        titles, expected_titles, floor_failed);
    std::fflush(stdout);
    if (problems != 0 || !titles_ok || floor_failed != 0) {
      failures += " round " + std::to_string(round);
    }
    results.push_back(result);
  }

  std::vector<double> floor_ms;
  std::vector<double> check_ms;
  std::vector<double> ratios;
  for (const Round& result : results) {
    floor_ms.push_back(result.floor_ms / static_cast<double>(count));
    check_ms.push_back(result.check_ms / static_cast<double>(count));
    ratios.push_back(result.check_ms / result.floor_ms);
  }
  std::printf("floor_ms_per_aircraft=%.3f\n", Median(floor_ms));
  std::printf("check_ms_per_aircraft=%.3f\n", Median(check_ms));
  // The median of the rounds' own ratios: each pair ran back to back on the same disk state.
  std::printf("ratio=%.3f\n", Median(ratios));
  if (failures.empty()) {
    std::printf("sanity=ok\n");
  } else {
    std::printf("sanity=FAILED in%s (problems found, titles missing or floor failures)\n",
                failures.c_str());
  }
  std::fflush(stdout);
  return failures.empty() ? 0 : 1;
}
