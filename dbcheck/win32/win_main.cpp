// Korvalen: checks that every aircraft's folder and configuration file can be written, lists
// the ones that cannot and the titles of the ones that passed, in one window.
#include "check_form.h"
#include "database_check.h"
#include "simenv/patient_file_system.h"
#include "win32/win32_api.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_file_system.h"
#include "win32/win32_registry.h"

#include <commctrl.h>  // needs <windows.h> before it

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  // The manifest asks for common controls 6; the library must be loaded for the visual styles.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  gv::Win32Registry registry;
  gv::Win32FileSystem system_files;
  // A file that another program holds for a moment (a virus scanner) is waited for.
  gv::PatientFileSystem files(system_files, [](int ms) { Sleep(static_cast<DWORD>(ms)); });
  gv::Win32Dialogs dialogs;
  gv::CollectedList list;
  // The whole check runs before the window appears; without the simulator's folders the
  // message has been shown and there is nothing to show.
  if (!gv::RunDatabaseCheck(registry, files, dialogs, list)) return 0;

  gv::CheckForm form;
  if (!form.Create(instance, list.items())) return 1;
  form.Show(show_command);

  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    // Tab moves between the list and the button.
    if (form.window() && IsDialogMessageA(form.window(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}
