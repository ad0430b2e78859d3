#include "simulator_window.h"

#include <cctype>
#include <string>

#include <algorithm>

#include "simenv/config_sections.h"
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

std::optional<TopLevelWindow> SimulatorWindow::FindShowingFlight() {
  const auto window = FindSimulatorMainWindow(desktop_);
  if (!window) return std::nullopt;
  for (const std::string& title : desktop_.TopLevelTitles()) {
    if (ViewTitleOfWindowText(title)) {
      Take(*window);
      return window;
    }
  }
  return std::nullopt;
}

void SimulatorWindow::TakeTopmost() {
  if (const auto window = FindSimulatorMainWindow(desktop_)) Take(*window);
}

bool SimulatorWindow::StillRuns() {
  ScreenRect rect;
  if (desktop_.WindowRect(window_, rect)) return true;
  const auto window = FindSimulatorMainWindow(desktop_);
  if (!window || window->process_id != process_) return false;
  window_ = window->handle;
  return true;
}

bool SimulatorWindow::NoteLauncher(std::uint32_t parent) {
  if (!RunsSimulator(desktop_, parent)) return false;
  launcher_ = parent;
  return true;
}

bool SimulatorWindow::FollowFront(std::optional<std::uint32_t> front_process) {
  const bool in_front =
      front_process ? process_ != 0 && *front_process == process_ : InFront();
  if (in_front == in_front_) return false;
  in_front_ = in_front;
  return true;
}

ScreenEdges SimulatorWindow::Edges() {
  ScreenRect window;
  ScreenRect monitor;
  if (window_ == 0 || !desktop_.WindowRect(window_, window) ||
      !desktop_.MonitorRectOf(window_, monitor)) {
    return main_screen_;
  }
  // A window that fills its monitor (full screen, or maximised with its borders beyond the
  // monitor's) has the monitor's edges.
  const int left = std::max(window.left, monitor.left);
  const int top = std::max(window.top, monitor.top);
  const int right = std::min(window.right, monitor.right);
  const int bottom = std::min(window.bottom, monitor.bottom);
  if (right <= left || bottom <= top) return main_screen_;
  return {right - left, bottom - top, left, top};
}

bool SimulatorWindow::Under(ScreenPoint point, ScreenEdges& edges) {
  if (!InFront()) return false;
  edges = Edges();
  return edges.Inside(point);
}

const SimPaths* SimulatorWindow::Installation(const std::vector<SimPaths>& installations,
                                              std::uint32_t parent, std::string& how) {
  if (installations.size() == 1) return &installations.front();
  // The simulator that started the controller from its launch list, else the one whose main
  // window the start gate found: the whole flight works on that installation's files.
  struct Candidate {
    std::uint32_t process_id;
    const char* what;
  };
  for (const Candidate& candidate : {Candidate{parent, "started the controller"},
                                     Candidate{process_, "runs the simulator's main window"}}) {
    if (const SimPaths* own = InstallationOfProcess(desktop_, candidate.process_id,
                                                    installations)) {
      how = candidate.what;
      return own;
    }
  }
  return nullptr;
}

}  // namespace gv
