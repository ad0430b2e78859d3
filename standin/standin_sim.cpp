// The stand-in simulator's windows: the main window "Microsoft Flight Simulator X" in the
// foreground with the current view inside it ("<camera title> - 001"), and the view's frame
// at the top level, as the controller finds the simulator's windows. The state folder says
// which view is current and when the simulator closes; the keys the main window receives go
// into "keys.log" there, so a test sees which keys reached the simulator.
//   fsx.exe [STATE_FOLDER]   (default: "standin" beside the program; FsxStandin.exe as built,
//                            run as a copy named fsx.exe)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "standin_state.h"
#include "win32/win32_api.h"

namespace {

// The simulator's own window classes: the controller knows the simulator by its main window's
// class in a process of "fsx.exe", so the tests run this program as a copy of that name.
constexpr char kMainClass[] = "FS98MAIN";
constexpr char kFrameClass[] = "FS98FLOAT";
constexpr char kMainTitle[] = "Microsoft Flight Simulator X";

std::string g_folder;
HWND g_main = nullptr;
HWND g_view = nullptr;
HWND g_frame = nullptr;
FILETIME g_state_written{};

std::string ViewTitle(const std::string& view) { return view + " - 001"; }

// Saved flights asked for by the library, written when they fall due.
struct PendingSave {
  ULONGLONG due;
  std::string path;
  std::string flight;
};
std::vector<PendingSave> g_saves;
long g_saves_read = 0;  // bytes of "saves.txt" taken so far

void TakeSaveRequests() {
  FILE* file = std::fopen((g_folder + "saves.txt").c_str(), "rb");
  if (!file) return;
  std::fseek(file, g_saves_read, SEEK_SET);
  char line[8192];
  while (std::fgets(line, sizeof line, file)) {
    std::string text = line;
    if (text.empty() || text.back() != '\n') break;  // still being written
    g_saves_read += static_cast<long>(text.size());
    text.pop_back();
    const auto tab1 = text.find('\t');
    const auto tab2 = text.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
    std::string flight = text.substr(tab2 + 1);
    std::replace(flight.begin(), flight.end(), '\x1e', '\r');
    std::replace(flight.begin(), flight.end(), '\x1f', '\n');
    const int delay = std::atoi(text.substr(tab1 + 1, tab2 - tab1 - 1).c_str());
    g_saves.push_back({GetTickCount64() + static_cast<ULONGLONG>(delay), text.substr(0, tab1), flight});
  }
  std::fclose(file);
}

void WriteFile(const std::string& path, const std::string& text) {
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

// Writes the saved flights that are due, with their companions; the time to the next one.
DWORD WriteDueSaves() {
  const ULONGLONG now = GetTickCount64();
  DWORD wait = INFINITE;
  for (auto it = g_saves.begin(); it != g_saves.end();) {
    if (it->due <= now) {
      const std::string base = it->path.substr(0, it->path.find_last_of('.'));
      WriteFile(base + ".WX", "[Weather]\r\n");
      WriteFile(base + ".FSSAVE", "[Save]\r\n");
      WriteFile(it->path, it->flight);
      it = g_saves.erase(it);
    } else {
      wait = std::min<DWORD>(wait, static_cast<DWORD>(it->due - now));
      ++it;
    }
  }
  return wait;
}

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
  const gv::standin::State state = gv::standin::ParseState(gv::standin::ReadWholeFile(path));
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
  // Requests from before this start are not this simulator's.
  WIN32_FILE_ATTRIBUTE_DATA saves{};
  if (GetFileAttributesExA((g_folder + "saves.txt").c_str(), GetFileExInfoStandard, &saves)) {
    g_saves_read = static_cast<long>(saves.nFileSizeLow);
  }
  ShowWindow(g_main, SW_SHOWNORMAL);
  SetForegroundWindow(g_main);
  SetFocus(g_main);

  // Sleeps until a message comes, the state folder changes or a saved flight falls due.
  HANDLE change = FindFirstChangeNotificationA(g_folder.c_str(), FALSE,
                                               FILE_NOTIFY_CHANGE_LAST_WRITE |
                                                   FILE_NOTIFY_CHANGE_FILE_NAME |
                                                   FILE_NOTIFY_CHANGE_SIZE);
  for (;;) {
    const DWORD count = change != INVALID_HANDLE_VALUE ? 1 : 0;
    const DWORD next_save = WriteDueSaves();
    const DWORD woke = MsgWaitForMultipleObjects(count, &change, FALSE,
                                                 count ? next_save : std::min<DWORD>(next_save, 200),
                                                 QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0 && count) FindNextChangeNotification(change);
    TakeSaveRequests();
    WriteDueSaves();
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
