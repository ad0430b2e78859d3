// The floor under the controller's key latency: a program that only takes the keys as hotkeys
// and does the one thing each stands for, through the same backend. NumPad 4 sends a camera
// command, NumPad * asks for a flight save, Shift+Tab stores a pose in the sidecar file (one
// safe rewrite) and, pressed again, sends a camera command. run_key_latency_bench.sh measures it
// as it measures the controller.
//   key_floor.exe SIDECAR SNAPSHOT
#include <string>
#include <vector>

#include "simenv/safe_rewrite.h"
#include "win32/win32_api.h"
#include "win32/win32_event_loop.h"
#include "win32/win32_file_system.h"
#include "win32/win32_simulator_link.h"

namespace {

enum HotkeyId { kNumPad4 = 1, kNumPadMultiply = 2, kShiftTab = 3 };

struct Floor {
  gv::Win32SimulatorLink* link = nullptr;
  gv::Win32FileSystem files;
  std::string sidecar;
  std::string snapshot;
  bool asleep = false;
  int stores = 0;

  void Command() {
    gv::SimulatorLink::Handle handle = 0;
    if (link->Open(handle, "MYAPP1") != 0) return;
    link->CameraSetRelative6DOF(handle, 0, 0, 0, 0, 0, static_cast<float>(-stores));
    link->Close(handle);
  }
  void FlightSave() {
    gv::SimulatorLink::Handle handle = 0;
    if (link->Open(handle, "Cam_Save") != 0) return;
    link->FlightSave(handle, snapshot, "Kamera ermitteln", "Temporaere Datei", 0);
    link->Close(handle);
  }
  void StorePose() {
    const std::string record = "Virtual Cockpit;0;0;0;0;0;" + std::to_string(-++stores) + ";0.1";
    gv::RewriteLines(files, sidecar, [&](std::vector<std::string>& lines) {
      for (std::string& line : lines) {
        if (line.rfind("Virtual Cockpit;", 0) == 0) line = record;
      }
    });
  }
};

Floor g_floor;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_HOTKEY) return DefWindowProcA(window, message, wparam, lparam);
  switch (wparam) {
    case kNumPad4: g_floor.Command(); break;
    case kNumPadMultiply: g_floor.FlightSave(); break;
    case kShiftTab:
      g_floor.asleep = !g_floor.asleep;
      g_floor.asleep ? g_floor.StorePose() : g_floor.Command();
      break;
    default: break;
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  g_floor.sidecar = __argv[1];
  g_floor.snapshot = __argv[2];
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  folder.resize(folder.find_last_of('\\'));
  gv::Win32SimulatorLink link(folder);
  g_floor.link = &link;

  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = "GvKeyFloor";
  RegisterClassExA(&window_class);
  const HWND window =
      CreateWindowExA(WS_EX_APPWINDOW, "GvKeyFloor", "key floor", WS_POPUP | WS_CAPTION,
                      CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWMINNOACTIVE);
  if (!RegisterHotKey(window, kNumPad4, 0, VK_NUMPAD4) ||
      !RegisterHotKey(window, kNumPadMultiply, 0, VK_MULTIPLY) ||
      !RegisterHotKey(window, kShiftTab, MOD_SHIFT, VK_TAB)) {
    return 1;
  }
  gv::Win32EventLoop loop;
  return loop.Run();
}
