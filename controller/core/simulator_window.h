#pragma once
// The simulator as the controller sees it on the desktop: its own main window, the window of
// class "FS98MAIN" in a process that runs "fsx.exe" (a window of another program whose title
// names the simulator, a folder window or a browser page about it, is not the simulator); the
// simulator that started the controller; whether a window of it is in front; the edges of its
// picture; and the installation whose fsx.exe it runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/desktop.h"
#include "screen_edges.h"
#include "simenv/sim_folders.h"

namespace gv {

inline constexpr char kSimulatorWindowClass[] = "FS98MAIN";
inline constexpr char kSimulatorProgram[] = "fsx.exe";

// The topmost such window; none while the simulator does not run.
std::optional<TopLevelWindow> FindSimulatorMainWindow(Desktop& desktop);

// Whether process `process_id` runs "fsx.exe"; false once it has ended.
bool RunsSimulator(Desktop& desktop, std::uint32_t process_id);

// The installation whose fsx.exe process `process_id` runs: the one whose simulator folder
// holds that program file. None when the process runs no installation's fsx.exe, or the system
// does not tell its program's path.
const SimPaths* InstallationOfProcess(Desktop& desktop, std::uint32_t process_id,
                                      const std::vector<SimPaths>& installations);

class SimulatorWindow {
 public:
  explicit SimulatorWindow(Desktop& desktop) : desktop_(desktop) {}

  // --- which simulator ---
  // The start gate: the simulator's main window, when a window of it shows the view of a flight
  // ("<camera> - 001"); from then on the controller works beside it.
  std::optional<TopLevelWindow> FindShowingFlight();
  // The main window in front of the others now, when there is one: the one to work beside.
  void TakeTopmost();
  // While the controller works beside it: whether it still runs. Its main window is there (one
  // cheap question), or another main window of the same process (then taken); false once it
  // has gone, or when the main window found is another process's (the pilot restarted it).
  bool StillRuns();
  WindowHandle Window() const { return window_; }
  std::uint32_t Process() const { return process_; }

  // --- the simulator that started the controller from its launch list ---
  // Whether `parent`, the controller's parent process, runs the simulator; kept when it does.
  bool NoteLauncher(std::uint32_t parent);
  // It started the controller and has ended since.
  bool LauncherEnded() { return launcher_ != 0 && !RunsSimulator(desktop_, launcher_); }

  // --- in front ---
  // Whether a window of the simulator's process is in front now.
  bool InFront() { return process_ != 0 && desktop_.ForegroundProcess() == process_; }
  // Looks again, or takes `front_process`, the process of the window in front that a look of
  // the caller's found just now; true when whether the simulator is in front has changed
  // since, which KeptInFront tells.
  bool FollowFront(std::optional<std::uint32_t> front_process = std::nullopt);
  bool KeptInFront() const { return in_front_; }

  // --- its picture ---
  // The main screen, whose edges stand in for the window's while it is unknown.
  void SetMainScreen(ScreenSize size) { main_screen_ = {size.width, size.height}; }
  ScreenEdges MainScreen() const { return main_screen_; }
  // Its main window's on its monitor (the monitor itself when it runs full screen).
  ScreenEdges Edges();
  // Whether a press at `point` is the simulator's: a window of it in front and the point inside
  // its edges, which `edges` then holds.
  bool Under(ScreenPoint point, ScreenEdges& edges);

  // --- its installation ---
  // With two installations, the one whose fsx.exe started the controller (`parent`), else runs
  // the main window; `how` says which. None when neither is one's.
  const SimPaths* Installation(const std::vector<SimPaths>& installations, std::uint32_t parent,
                               std::string& how);

 private:
  void Take(const TopLevelWindow& window) {
    window_ = window.handle;
    process_ = window.process_id;
  }

  Desktop& desktop_;
  WindowHandle window_ = 0;  // 0 while none is known
  std::uint32_t process_ = 0;
  std::uint32_t launcher_ = 0;  // 0: the controller was started otherwise (by hand, a tool)
  bool in_front_ = false;       // at the last look: the keys are held only then
  ScreenEdges main_screen_;
};

}  // namespace gv
