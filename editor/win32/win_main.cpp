// GondiVar Helper: the camera editor. It lists the aircraft that the controller has met and
// their cameras, and changes their camera definitions while the simulator is closed.
#include "editor.h"
#include "helper_gui_window.h"
#include "name_dialog_window.h"
#include "win32/win32_api.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_event_loop.h"
#include "win32/win32_file_system.h"
#include "win32/win32_identifiers.h"
#include "win32/win32_letter_case.h"
#include "win32/win32_process_list.h"
#include "win32/win32_program.h"
#include "win32/win32_registry.h"

#include <commctrl.h>  // needs <windows.h> before it

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The manifest asks for common controls 6; the library must be loaded for the visual styles.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  gv::Win32Program program("Local\\GondiVar Helper");
  gv::Win32ProcessList processes;
  gv::Win32Identifiers identifiers;
  gv::Win32Registry registry;
  gv::Win32FileSystem files;
  gv::Win32EventLoop loop;  // the clock and the sleep of the waits for a held file
  gv::Win32Dialogs dialogs;
  gv::HelperGuiWindow form;
  gv::NameDialogWindow name_dialog(instance);
  gv::Win32LetterCase letter_case;
  gv::Editor editor({program, processes, identifiers, registry, files, loop, dialogs, form,
                     name_dialog, letter_case});

  // The window exists, hidden, before the core fills and shows it.
  return form.Run(instance, editor, [&] {
    name_dialog.SetOwner(form.window());
    return editor.Main();
  });
}
