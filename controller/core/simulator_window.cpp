#include "simulator_window.h"

#include <cctype>
#include <string>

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
    if (SameProgram(desktop.ProgramOfProcess(window.process_id), kSimulatorProgram)) return window;
  }
  return std::nullopt;
}

}  // namespace gv
