// Brantorel: enters the camera controller into the simulator's launch list. No window.
#include "autostart.h"
#include "win32_api.h"
#include "win32_dialogs.h"
#include "win32_file_system.h"
#include "win32_registry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  gv::Win32Registry registry;
  gv::Win32FileSystem files;
  gv::Win32Dialogs dialogs;
  // The whole command line, not lpCmdLine: the core takes the program's name off itself.
  return gv::RunAutostart(gv::ArgumentText(GetCommandLineA()), registry, files, dialogs);
}
