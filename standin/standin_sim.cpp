// The stand-in simulator's windows: the main window "Microsoft Flight Simulator X" in the
// foreground with the current view inside it ("<camera title> - 001"), and the view's frame
// at the top level, as the controller finds the simulator's windows. The state folder says
// which view is current and when the simulator closes; the keys the main window receives go
// into "keys.log" there, so a test sees which keys reached the simulator.
//   FsxStandin.exe [STATE_FOLDER]   (default: "standin" beside the program)
#include <cstdio>
#include <string>

#include "standin_state.h"
#include "win32_api.h"

namespace {

constexpr char kMainClass[] = "GvStandinMain";
constexpr char kFrameClass[] = "GvStandinFrame";
constexpr char kMainTitle[] = "Microsoft Flight Simulator X";

std::string g_folder;
HWND g_main = nullptr;
HWND g_view = nullptr;
HWND g_frame = nullptr;
FILETIME g_state_written{};

std::string ViewTitle(const std::string& view) { return view + " - 001"; }

void AppendKey(UINT message, WPARAM key, LPARAM bits) {
  if (FILE* file = std::fopen((g_folder + "keys.log").c_str(), "ab")) {
    std::fprintf(file, "%s;%u;%u\n", message == WM_KEYUP || message == WM_SYSKEYUP ? "up" : "down",
                 static_cast<unsigned>(key), static_cast<unsigned>((bits >> 16) & 0xFF));
    std::fclose(file);
  }
}

// Reads the state again when its file has changed; false once the simulator is to close.
bool ApplyState() {
  const std::string path = g_folder + "state.txt";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return true;
  if (CompareFileTime(&data.ftLastWriteTime, &g_state_written) == 0) return true;
  g_state_written = data.ftLastWriteTime;
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  const gv::standin::State state = gv::standin::ParseState(text);
  if (state.closed) return false;
  // Without a view (a menu, the loading screen) no window has a view's title.
  const std::string title = state.view.empty() ? "" : ViewTitle(state.view);
  SetWindowTextA(g_view, title.c_str());
  SetWindowTextA(g_frame, title.c_str());
  return true;
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
         message == WM_SYSKEYUP;
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      if (g_view) MoveWindow(g_view, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  g_folder = command_line && *command_line ? command_line : "";
  if (g_folder.empty()) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    g_folder = path;
    g_folder.resize(g_folder.find_last_of('\\') + 1);
    g_folder += "standin";
  }
  if (g_folder.back() != '\\') g_folder += '\\';

  WNDCLASSEXA main_class{};
  main_class.cbSize = sizeof main_class;
  main_class.lpfnWndProc = &MainProc;
  main_class.hInstance = instance;
  main_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  main_class.lpszClassName = kMainClass;
  WNDCLASSEXA frame_class = main_class;
  frame_class.lpfnWndProc = &DefWindowProcA;
  frame_class.lpszClassName = kFrameClass;
  if (!RegisterClassExA(&main_class) || !RegisterClassExA(&frame_class)) return 1;

  // The whole screen, as the simulator flies: every click of a test lands on it.
  g_main = CreateWindowExA(0, kMainClass, kMainTitle, WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, 0,
                           0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                           nullptr, nullptr, instance, nullptr);
  g_view = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 800, 600,
                           g_main, nullptr, instance, nullptr);
  g_frame = CreateWindowExA(WS_EX_TOOLWINDOW, kFrameClass, "", WS_POPUP, 0, 0, 1, 1, g_main,
                            nullptr, instance, nullptr);
  if (!g_main || !g_view || !g_frame) return 1;
  ApplyState();
  ShowWindow(g_main, SW_SHOWNORMAL);
  SetForegroundWindow(g_main);
  SetFocus(g_main);

  // Sleeps until a message comes or the state folder changes.
  HANDLE change = FindFirstChangeNotificationA(g_folder.c_str(), FALSE,
                                               FILE_NOTIFY_CHANGE_LAST_WRITE |
                                                   FILE_NOTIFY_CHANGE_FILE_NAME |
                                                   FILE_NOTIFY_CHANGE_SIZE);
  for (;;) {
    const DWORD count = change != INVALID_HANDLE_VALUE ? 1 : 0;
    const DWORD woke = MsgWaitForMultipleObjects(count, &change, FALSE, count ? INFINITE : 200,
                                                 QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0 && count) FindNextChangeNotification(change);
    if (!ApplyState()) {
      DestroyWindow(g_main);
      g_main = nullptr;
    }
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        if (count) FindCloseChangeNotification(change);
        return 0;
      }
      // Whichever of its windows has the focus, a key the simulator gets is logged.
      if (IsKeyMessage(message.message)) AppendKey(message.message, message.wParam, message.lParam);
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}
