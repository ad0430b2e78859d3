// Gondivar: the camera controller, started beside the simulator. It waits for the simulator,
// then moves its views with the keypad and the mouse until the simulator has gone.
#include "controller.h"
#include "controller_window.h"
#include "win32/win32_api.h"
#include "win32/win32_desktop.h"
#include "win32/win32_dialogs.h"
#include "win32/win32_event_loop.h"
#include "win32/win32_file_system.h"
#include "win32/win32_keyboard.h"
#include "win32/win32_mouse.h"
#include "win32/win32_program.h"
#include "win32/win32_registry.h"
#include "win32/win32_simulator_link.h"
#include "win32/win32_window_messages.h"

#include <commctrl.h>  // needs <windows.h> before it

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  gv::Win32Program program("Local\\GondiVar NG controller");
  gv::Win32EventLoop loop;
  gv::Win32Desktop desktop;
  gv::Win32SimulatorLink link(program.Folder());
  gv::Win32FileSystem files;
  gv::Win32Registry registry;
  gv::Win32Dialogs dialogs(&loop);
  gv::ControllerWindow form(instance);
  gv::Win32WindowMessages messages;
  gv::Win32Mouse mouse;
  gv::Win32Keyboard keyboard;
  gv::Controller controller(
      {loop, desktop, program, link, files, registry, dialogs, form, messages, mouse, keyboard});
  form.on_quit = [&controller] { controller.ClickQuit(); };
  form.on_session_end = [&controller] { controller.EndSession(); };

  // A second copy ends here, before it has made any window.
  if (!controller.FormLoad()) return 0;
  return loop.Run();
}
