// The floor under the controller's tracking: only what each tick cannot do without, through the
// same backend. A minimised window, a tick 100 ms after the last one ended, one wait of 30 ms
// for the simulator's answer that lets messages through, and the texts of the foreground
// window's descendants. run_controller_cpu_bench.sh measures it as it measures the controller.
#include <functional>

#include "win32/win32_api.h"
#include "win32/win32_desktop.h"
#include "win32/win32_event_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = DefWindowProcA;
  window_class.hInstance = instance;
  window_class.lpszClassName = "GvTickFloor";
  RegisterClassExA(&window_class);
  const HWND window =
      CreateWindowExA(WS_EX_APPWINDOW, "GvTickFloor", "tick floor", WS_POPUP | WS_CAPTION,
                      CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWMINNOACTIVE);

  gv::Win32EventLoop loop;
  gv::Win32Desktop desktop;
  std::function<void()> tick = [&] {
    loop.StopTimer(1);
    loop.LetMessagesThrough(30);
    desktop.LookAtForeground();
    loop.StartTimer(1, 100, tick);
  };
  loop.StartTimer(1, 100, tick);
  return loop.Run();
}
