#pragma once
// Enters the camera controller into the simulator's add-on launch list "exe.xml": the boxed
// edition's, and the Steam edition's own when it is installed beside the boxed one.
#include <string>

#include "ports/dialogs.h"
#include "ports/file_system.h"
#include "ports/registry.h"

namespace gv {

// The argument text of a command line: what follows the program's own name (quoted or not)
// and the blanks after it.
std::string ArgumentText(const std::string& command_line);

// Runs the registration for the controller folder given as `argument` (the argument text of
// the command line) in the launch list of each installation. Returns the program's exit code: 0
// when every list holds the entry, 1 when the registry names no application-data folder, 2 when
// a list could not be changed (one message names them, and each installation's when there are
// two; the other list is still registered).
int RunAutostart(const std::string& argument, Registry& registry, FileSystem& files,
                 Dialogs& dialogs);

// Whether the argument text asks for the removal mode: "/remove" in any letter case. No
// folder name begins with "/", so no folder is taken for it.
bool IsRemovalArgument(const std::string& argument);

// Takes the controller's entry out of the launch list of each installation, for the
// uninstaller. Shows nothing, so that a silent uninstall never waits for a message; the exit
// code tells: 0 when no list holds the entry any more (also when there was no entry or no
// list), 1 when the registry names no application-data folder, 2 when a list cannot be read
// (UTF-16 text) or written, the others cleaned all the same. A list is changed only by removing
// the entry; one that the registration appended to comes back as it was before, byte for byte.
int RunAutostartRemoval(Registry& registry, FileSystem& files);

}  // namespace gv
