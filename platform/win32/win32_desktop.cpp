#include "win32/win32_desktop.h"

#include "win32/handles.h"
#include "win32/win32_api.h"

#include <tlhelp32.h>  // needs <windows.h> before it

namespace gv {
namespace {

// A window's text in the system code page. For another program's window GetWindowTextA reads
// the text the system keeps, without a message to that program (which could hang, and costs a
// round trip through it); GetWindowTextLengthA would send one, so the buffer grows instead until
// the text fits.
std::string TextOf(HWND window) {
  std::string text(256, '\0');
  for (;;) {
    const int got = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    if (got <= 0) return {};
    if (static_cast<std::size_t>(got) + 1 < text.size() || text.size() >= 65536) {
      text.resize(static_cast<std::size_t>(got));
      return text;
    }
    text.assign(text.size() * 2, '\0');
  }
}

HWND HwndOf(WindowHandle window) { return reinterpret_cast<HWND>(window); }

ScreenRect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK CollectText(HWND window, LPARAM texts) {
  reinterpret_cast<std::vector<std::string>*>(texts)->push_back(TextOf(window));
  return TRUE;
}

}  // namespace

std::vector<std::string> Win32Desktop::TopLevelTitles() {
  // From the top of the Z order down, whatever the window's program and visibility.
  std::vector<std::string> titles;
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    titles.push_back(TextOf(window));
  }
  return titles;
}

Desktop::ForegroundLook Win32Desktop::LookAtForeground() {
  ForegroundLook look;
  if (HWND foreground = GetForegroundWindow()) {
    look.process_id = ProcessInFront(foreground);
    EnumChildWindows(foreground, &CollectText, reinterpret_cast<LPARAM>(&look.texts));
  }
  return look;
}

ScreenSize Win32Desktop::GetScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace gv

namespace gv {

std::vector<TopLevelWindow> Win32Desktop::TopLevelWindows() {
  std::vector<TopLevelWindow> windows;
  for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
    TopLevelWindow entry;
    entry.handle = reinterpret_cast<WindowHandle>(window);
    entry.title = TextOf(window);
    char class_name[256] = {};
    if (GetClassNameA(window, class_name, sizeof class_name) > 0) entry.class_name = class_name;
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    entry.process_id = process_id;
    windows.push_back(std::move(entry));
  }
  return windows;
}

std::string Win32Desktop::ProgramOfProcess(std::uint32_t process_id) {
  // The system's process list, not the process itself: asking a process for its module names
  // reads its memory, which an emulated 32-bit process does not give back faithfully.
  win32::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return {};
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more;
       more = Process32Next(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == process_id) return entry.szExeFile;
  }
  return {};
}

std::string Win32Desktop::ProgramPathOfProcess(std::uint32_t process_id) {
  // The system's own record of the process's program file, asked with the least right there
  // is: nothing is read out of the process, and a simulator run as administrator still answers.
  const win32::KernelHandle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!process) return {};
  std::string path(MAX_PATH, '\0');
  for (;;) {
    DWORD size = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameA(process.Get(), 0, path.data(), &size)) {
      path.resize(size);
      return path;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

std::uint32_t Win32Desktop::ForegroundProcess() {
  HWND foreground = GetForegroundWindow();
  return foreground ? ProcessInFront(foreground) : 0;
}

std::uint32_t Win32Desktop::ProcessInFront(HWND foreground) {
  const auto handle = reinterpret_cast<WindowHandle>(foreground);
  if (handle != foreground_) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(foreground, &process_id);
    foreground_ = handle;
    foreground_process_ = process_id;
  }
  return foreground_process_;
}

bool Win32Desktop::WindowRect(WindowHandle window, ScreenRect& rect) {
  RECT r{};
  if (!GetWindowRect(HwndOf(window), &r)) return false;
  rect = RectOf(r);
  return true;
}

bool Win32Desktop::MonitorRectOf(WindowHandle window, ScreenRect& rect) {
  if (!IsWindow(HwndOf(window))) return false;
  HMONITOR monitor = MonitorFromWindow(HwndOf(window), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoA(monitor, &info)) return false;
  rect = RectOf(info.rcMonitor);
  return true;
}

}  // namespace gv
