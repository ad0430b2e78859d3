#include "simulator_window.h"

#include <cctype>
#include <string>

#include "simenv/text_lines.h"

namespace gv {
namespace {

// Windows compares file names without regard to letter case: "FSX.EXE" is the same program.
bool SameProgram(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<TopLevelWindow> FindSimulatorMainWindow(Desktop& desktop) {
  for (const TopLevelWindow& window : desktop.TopLevelWindows()) {
    if (window.class_name != kSimulatorWindowClass) continue;
    if (RunsSimulator(desktop, window.process_id)) return window;
  }
  return std::nullopt;
}

bool RunsSimulator(Desktop& desktop, std::uint32_t process_id) {
  return process_id != 0 && SameProgram(desktop.ProgramOfProcess(process_id), kSimulatorProgram);
}

const SimPaths* InstallationOfProcess(Desktop& desktop, std::uint32_t process_id,
                                      const std::vector<SimPaths>& installations) {
  if (process_id == 0) return nullptr;
  const std::string path = desktop.ProgramPathOfProcess(process_id);
  const auto slash = path.find_last_of('\\');
  if (slash == std::string::npos || !SameProgram(path.substr(slash + 1), kSimulatorProgram)) {
    return nullptr;
  }
  // Windows compares folder names without regard to letter case, too.
  const std::string folder = UpperCase(path.substr(0, slash + 1));
  for (const SimPaths& installation : installations) {
    if (UpperCase(installation.simulator_folder) == folder) return &installation;
  }
  return nullptr;
}

}  // namespace gv
