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
// then the check of the same hangar with every aircraft.cfg read-only, which the check must
// not find slower for waiting on files that another program might hold: the program's check
// against the same check without those waits, alternating as above:
//   readonly_plain_ms_per_aircraft=...  readonly_check_ms_per_aircraft=...  readonly_ratio=...
//   sanity=ok, or sanity=FAILED with what did not hold (exit code 1).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_setup.h"
#include "database_check.h"
#include "simenv/patient_file_system.h"
#include "win32/win32_file_system.h"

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

struct Round {
  double floor_ms = 0;
  double check_ms = 0;
};

}  // namespace

int main(int argc, char** argv) {
  gv::bench::Arguments arguments;
  if (!gv::bench::ParseArguments(argc, argv, "dbcheck_bench FOLDER [COUNT=2000] [ROUNDS=3]",
                                 arguments)) {
    return 2;
  }
  const long count = arguments.count;
  const long rounds = arguments.rounds;
  gv::Win32FileSystem system_files;
  // As the program checks: a file another program holds for a moment is waited for.
  gv::PatientFileSystem files(system_files, [](int ms) { Sleep(static_cast<DWORD>(ms)); });
  gv::bench::Installation sim;
  if (!gv::bench::LayOutInstallation(system_files, arguments, sim)) return 2;
  const gv::SimPaths& paths = sim.paths;
  const std::vector<gv::GeneratedAircraft>& hangar = sim.hangar;
  const long expected_titles = sim.titles;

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
      gv::bench::Stopwatch watch;
      for (const gv::GeneratedAircraft& plane : hangar) {
        if (!gv::bench::RewriteOnce(plane.config_path, plane.folder + "\\Floor.tmp", bytes)) {
          ++floor_failed;
        }
      }
      result.floor_ms += watch.Milliseconds() / 2;
    };
    auto run_check = [&] {
      CountingList list;
      gv::bench::Stopwatch watch;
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
  // A hangar of read-only files: each costs the check a refused rename, which must not be
  // waited on.
  for (const gv::GeneratedAircraft& plane : hangar) {
    SetFileAttributesA(plane.config_path.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  std::vector<double> plain_ms;
  std::vector<double> patient_ms;
  long read_only_problems = 0;
  for (long round = 1; round <= rounds; ++round) {
    for (const bool patient : {round % 2 == 1, round % 2 == 0}) {
      CountingList list;
      gv::bench::Stopwatch watch;
      const int found = gv::CheckDatabase(patient ? static_cast<gv::FileSystem&>(files)
                                                  : static_cast<gv::FileSystem&>(system_files),
                                          paths, list);
      (patient ? patient_ms : plain_ms).push_back(watch.Milliseconds() / count);
      read_only_problems = std::max<long>(read_only_problems, found);
    }
  }
  for (const gv::GeneratedAircraft& plane : hangar) {
    SetFileAttributesA(plane.config_path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  // Each title of a read-only aircraft is listed as a problem.
  if (read_only_problems != expected_titles) {
    failures += " read-only (" + std::to_string(read_only_problems) + " problems)";
  }

  std::printf("floor_ms_per_aircraft=%.3f\n", gv::bench::Median(floor_ms));
  std::printf("check_ms_per_aircraft=%.3f\n", gv::bench::Median(check_ms));
  // The median of the rounds' own ratios: each pair ran back to back on the same disk state.
  std::printf("ratio=%.3f\n", gv::bench::Median(ratios));
  std::printf("readonly_plain_ms_per_aircraft=%.3f\n", gv::bench::Median(plain_ms));
  std::printf("readonly_check_ms_per_aircraft=%.3f\n", gv::bench::Median(patient_ms));
  std::printf("readonly_ratio=%.3f\n",
              gv::bench::Median(patient_ms) / gv::bench::Median(plain_ms));
  if (failures.empty()) {
    std::printf("sanity=ok\n");
  } else {
    std::printf("sanity=FAILED in%s (problems found, titles missing or floor failures)\n",
                failures.c_str());
  }
  std::fflush(stdout);
  return failures.empty() ? 0 : 1;
}
