#pragma once
// The simulator's own main window: the window of class "FS98MAIN" in a process that runs
// "fsx.exe". A window of another program whose title names the simulator (a folder window, a
// browser page about it) is not the simulator.
#include <optional>

#include "ports/desktop.h"

namespace gv {

inline constexpr char kSimulatorWindowClass[] = "FS98MAIN";
inline constexpr char kSimulatorProgram[] = "fsx.exe";

// The topmost such window; none while the simulator does not run.
std::optional<TopLevelWindow> FindSimulatorMainWindow(Desktop& desktop);

}  // namespace gv
