#pragma once
// Enters the camera controller into the simulator's add-on launch list "exe.xml".
#include <string>

#include "dialogs.h"
#include "file_system.h"
#include "registry.h"

namespace gv {

// The argument text of a command line: what follows the program's own name (quoted or not)
// and the blanks after it.
std::string ArgumentText(const std::string& command_line);

// Runs the registration for the controller folder given as `argument` (the argument text of
// the command line). Returns the program's exit code: 0 when the launch list holds the entry.
int RunAutostart(const std::string& argument, Registry& registry, FileSystem& files,
                 Dialogs& dialogs);

}  // namespace gv
