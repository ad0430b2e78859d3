/*
 * Sets up a benchmark run and supplies the plain Win32 file steps that serve as its floor. The
 * folder and counts taken from the command line decide where the installation goes and how many
 * aircraft it gets; after generating them, the setup lists the root again and refuses a count that
 * differs. The set-up functions print their own errors, while the file steps only return false and
 * leave counting failures to the caller.
 */
#include "bench_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gv::bench {
namespace {

// The whole text must be a number: "" and "12x" both fail, the first because nothing was consumed,
// the second because text is left over. On failure `value` is untouched.
bool ParseCount(const char* text, long low, long& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low) return false;
  value = parsed;
  return true;
}

}  // namespace

bool ParseArguments(int argc, char** argv, const char* usage, Arguments& arguments) {
  // Each count is parsed only when its argument is there, so a missing one keeps the default set
  // in Arguments. The lower bound of 1 matters later, when figures are divided by the hangar's
  // size.
  if (argc < 2 || argc > 4 || (argc > 2 && !ParseCount(argv[2], 1, arguments.count)) ||
      (argc > 3 && !ParseCount(argv[3], 1, arguments.rounds))) {
    std::printf("usage: %s\n", usage);
    return false;
  }
  char full[MAX_PATH];
  // On success the result is the length without the final zero; when the buffer is too small it is
  // the size needed. Both 0 and anything from MAX_PATH up therefore mean that `full` is not
  // usable.
  const DWORD length = GetFullPathNameA(argv[1], MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) {
    std::printf("error: cannot use the folder %s\n", argv[1]);
    return false;
  }
  arguments.folder = full;
  // Later code joins paths with its own "\", so "C:\bench\" is kept as "C:\bench".
  while (!arguments.folder.empty() && arguments.folder.back() == '\\') {
    arguments.folder.pop_back();
  }
  return true;
}

// Sorts its own copy, so the caller's order stays. {3, 1, 2} gives 2 and {4, 1, 2, 3} gives (2 +
// 3) / 2 = 2.5. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool LayOutInstallation(FileSystem& files, const Arguments& arguments, Installation& sim) {
  const std::string& folder = arguments.folder;
  sim.paths.simulator_folder = folder + "\\";
  sim.paths.app_data_folder = folder + "\\AppData\\";
  sim.paths.cameras_cfg_path = sim.paths.app_data_folder + "Microsoft\\FSX\\cameras.cfg";
  sim.paths.fsx_cfg_path = sim.paths.app_data_folder + "Microsoft\\FSX\\fsx.cfg";
  sim.root_folder = folder + "\\SimObjects\\Airplanes";

  Stopwatch generating;
  FsError error = CreateFolders(files, sim.paths.app_data_folder + "Microsoft\\FSX");
  if (error == FsError::Ok) {
    error = files.WriteFile(sim.paths.fsx_cfg_path,
                            "[Main]\r\nUser Objects=Airplane, Helicopter\r\n"
                            "SimObjectPaths.0=SimObjects\\Airplanes\r\n[Display]\r\n"
                            "TEXT_SCROLL=1\r\n");
  }
  if (error == FsError::Ok) {
    error = GenerateHangar(files, sim.root_folder, static_cast<int>(arguments.count), sim.hangar);
  }
  if (error != FsError::Ok) {
    std::printf("error: laying out the installation in %s: %s\n", folder.c_str(),
                DescribeFsError(error));
    return false;
  }
  const double generate_ms = generating.Milliseconds();

  // A folder left from a larger run would be seen by one side and not by the other.
  std::vector<DirEntry> entries;
  // If the listing yields nothing, this stays 0 and can't equal the count, which is at least 1, so
  // the run stops here.
  long folders = 0;
  files.List(sim.root_folder + "\\*.*", entries);
  for (const DirEntry& entry : entries) {
    if (entry.attributes.directory && entry.name != "." && entry.name != "..") ++folders;
  }
  if (folders != arguments.count) {
    std::printf("error: %s holds %ld aircraft folders, not %ld; use an empty folder\n",
                sim.root_folder.c_str(), folders, arguments.count);
    return false;
  }

  sim.titles = 0;
  std::size_t smallest = sim.hangar.front().config_bytes;
  std::size_t largest = 0;
  std::size_t total = 0;
  for (const GeneratedAircraft& plane : sim.hangar) {
    sim.titles += static_cast<long>(plane.titles.size());
    smallest = std::min(smallest, plane.config_bytes);
    largest = std::max(largest, plane.config_bytes);
    total += plane.config_bytes;
  }
  std::printf("aircraft=%ld titles=%ld config_bytes=%zu..%zu mean=%zu generated_s=%.1f\n",
              arguments.count, sim.titles, smallest, largest, total / sim.hangar.size(),
              generate_ms / 1000.0);
  std::fflush(stdout);
  return true;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  // One buffer shared by all calls keeps 64 KB off the stack, but two threads must not read at the
  // same time.
  static char chunk[64 * 1024];
  HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  bool read_ok = true;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(in, chunk, sizeof chunk, &got, nullptr)) {
      read_ok = false;
      break;
    }
    // A successful read of zero bytes is how ReadFile reports the end of the file.
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  CloseHandle(in);
  return read_ok;
}

bool RewriteOnce(const std::string& path, const std::string& fresh, std::string& bytes) {
  if (!ReadWhole(path, bytes)) return false;
  HANDLE out = CreateFileA(fresh.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // The flush comes before the rename, so the original is replaced only after the new bytes were
  // sent to the disk.
  const bool write_ok =
      ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(out);
  // The handle was opened without delete sharing, so it must be closed before the file can be
  // deleted or renamed.
  CloseHandle(out);
  if (!write_ok) {
    DeleteFileA(fresh.c_str());
    return false;
  }
  return MoveFileExA(fresh.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace gv::bench
