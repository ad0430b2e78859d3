// Brantorel: enters the camera controller into the simulator's launch list, or with "/remove"
// takes it out again. No window.
#include "autostart.h"
#include "simenv/patient_file_system.h"
#include "win32/win32_api.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_file_system.h"
#include "win32/win32_registry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  gv::Win32Registry registry;
  gv::Win32FileSystem system_files;
  // A launch list that another program holds for a moment (a virus scanner) is waited for.
  gv::PatientFileSystem files(system_files, [](int ms) { Sleep(static_cast<DWORD>(ms)); });
  gv::Win32Dialogs dialogs;
  // The whole command line, not lpCmdLine: the core takes the program's name off itself.
  const std::string argument = gv::ArgumentText(GetCommandLineA());
  if (gv::IsRemovalArgument(argument)) return gv::RunAutostartRemoval(registry, files);
  return gv::RunAutostart(argument, registry, files, dialogs);
}
