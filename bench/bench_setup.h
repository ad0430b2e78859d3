#pragma once
// What the Windows benchmarks share: their arguments, a stopwatch and medians, a simulator
// installation of their own with a generated hangar on the real disk, and the floors' file
// steps in the plain Win32 API (none of the programs' code, so that a floor is what any
// program would have to do at the least).
#include <string>
#include <vector>

#include "ports/file_system.h"
#include "hangar.h"
#include "simenv/sim_folders.h"
#include "win32/win32_api.h"

namespace gv::bench {

struct Arguments {
  std::string folder;  // full path, without a final "\"
  long count = 2000;
  long rounds = 3;
};

// PROGRAM FOLDER [COUNT] [ROUNDS]. False when they do not parse; what is wrong is printed,
// `usage` among it.
bool ParseArguments(int argc, char** argv, const char* usage, Arguments& arguments);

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

double Median(std::vector<double> values);

// A simulator installation in the benchmark's folder: fsx.cfg naming one aircraft root, the
// paths given instead of read from the registry, and the generated aircraft in that root.
struct Installation {
  SimPaths paths;
  std::string root_folder;  // as fsx.cfg writes it, without a final "\"
  std::vector<GeneratedAircraft> hangar;
  long titles = 0;  // of all aircraft together
};

// Lays the installation out and prints the hangar's figures. False, with what went wrong
// printed, when it cannot be made or the root holds other aircraft folders too (the sides
// compared must see the same aircraft).
bool LayOutInstallation(FileSystem& files, const Arguments& arguments, Installation& sim);

// A floor's steps for one file, plain API; false at the first call that fails.
// Reads the whole file.
bool ReadWhole(const std::string& path, std::string& bytes);
// Reads the file, writes the bytes into `fresh` (a new file beside it), flushes, closes and
// renames it over the original.
bool RewriteOnce(const std::string& path, const std::string& fresh, std::string& bytes);

}  // namespace gv::bench
