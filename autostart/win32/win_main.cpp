// Brantorel: enters the camera controller into the simulator's launch list, or with "/remove"
// takes it out again. No window.
#include "autostart.h"
#include "win32/win32_api.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_file_system.h"
#include "win32/win32_registry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  gv::Win32Registry registry;
  gv::Win32FileSystem files;
  gv::Win32Dialogs dialogs;
  // The whole command line, not lpCmdLine: the core takes the program's name off itself.
  const std::string argument = gv::ArgumentText(GetCommandLineA());
  if (gv::IsRemovalArgument(argument)) return gv::RunAutostartRemoval(registry, files);
  return gv::RunAutostart(argument, registry, files, dialogs);
}
