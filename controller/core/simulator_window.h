#pragma once
// The simulator's own main window: the window of class "FS98MAIN" in a process that runs
// "fsx.exe". A window of another program whose title names the simulator (a folder window, a
// browser page about it) is not the simulator.
#include <optional>
#include <vector>

#include "ports/desktop.h"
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

}  // namespace gv
