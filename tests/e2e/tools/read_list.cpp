// e2e_read_list: reads a program's window from another process, for the end-to-end tests.
//
//   e2e_read_list read CAPTION ITEMS_FILE LAYOUT_FILE
//     the first list box's items, each followed by "\n", and the window's layout as "key=value"
//     lines (Korvalen's window)
//   e2e_read_list click CAPTION BUTTON_TEXT
//     clicks the button (BM_CLICK, posted)
//   e2e_read_list state CAPTION STATE_FILE
//     every control of the window, one tab-separated line each, in the order of the window's
//     children; X Y is a point to click on in screen pixels, L T R B a rectangle on the screen:
//       window  L T R B  FOCUS_CLASS  FOCUS_TEXT
//       list    NUMBER  SELECTED  ENABLED  L T R B           (NUMBER from 1, SELECTED -1 for none)
//       item    NUMBER  INDEX  X Y  TEXT                     (only items in view have X Y)
//       button  TEXT  ENABLED  X Y  L T R B
//       edit    TEXT  ENABLED  X Y  L T R B
//       static  TEXT  L T R B
//   e2e_read_list processes FILE
//     the executable names of the running processes, one a line
//   e2e_read_list end NAME
//     ends every process of that executable name (as the system ends a program that does not
//     answer); exit code 2 when none runs
//   e2e_read_list restore CAPTION
//     restores the minimised window, as a click on its task bar button does, and waits up to
//     ten seconds until it is no longer minimised
//
// Processes are found in the system's process list, never by reading a process's memory: a
// 32-bit process under emulation does not hold its memory where another process reads it, so
// a tool that reads each process's module name there (taskkill /im, tasklist) misses it.
//
// Exit code 0 on success, 2 when the window, one of its controls or the process is missing, 1
// otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "win32/handles.h"
#include "win32/win32_api.h"
#include "win32/win32_process_list.h"
#include "window_text.h"

#include <tlhelp32.h>  // needs <windows.h> before it

namespace {

using e2e::ListItems;
using e2e::WindowText;

struct File {
  explicit File(const char* path) : handle(std::fopen(path, "wb")) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (handle) std::fclose(handle);
  }
  std::FILE* handle;
};

void PrintRect(std::FILE* out, const char* key, const RECT& r) {
  std::fprintf(out, "%s=%ld %ld %ld %ld\n", key, static_cast<long>(r.left),
               static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

int Read(HWND form, const char* items_path, const char* layout_path) {
  HWND list = FindWindowExA(form, nullptr, "ListBox", nullptr);
  if (!list) return 2;
  std::vector<std::string> texts;
  if (!ListItems(list, texts)) return 1;

  File items(items_path);
  if (!items.handle) return 1;
  for (const std::string& text : texts) {
    std::fwrite(text.data(), 1, text.size(), items.handle);
    std::fputc('\n', items.handle);
  }

  File layout(layout_path);
  if (!layout.handle) return 1;
  std::FILE* out = layout.handle;
  std::fprintf(out, "visible=%d\n", IsWindowVisible(form) ? 1 : 0);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(form, GWL_STYLE));
  std::fprintf(out, "style=%lu\n", static_cast<unsigned long>(style));
  PrintRect(out, "window", WindowRect(form));
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  PrintRect(out, "work", work);
  PrintRect(out, "list", WindowRect(list));
  RECT client{};
  GetClientRect(list, &client);
  std::fprintf(out, "list_client_width=%ld\n", static_cast<long>(client.right - client.left));
  std::fprintf(out, "list_extent=%ld\n",
               static_cast<long>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0)));
  for (HWND button = FindWindowExA(form, nullptr, "Button", nullptr); button;
       button = FindWindowExA(form, button, "Button", nullptr)) {
    char text[256] = {};
    GetWindowTextA(button, text, sizeof text);
    std::fprintf(out, "button_text=%s\n", text);
    PrintRect(out, "button", WindowRect(button));
  }
  return 0;
}

void PrintCentre(std::FILE* out, const RECT& r) {
  std::fprintf(out, "%ld %ld", static_cast<long>((r.left + r.right) / 2),
               static_cast<long>((r.top + r.bottom) / 2));
}

void PrintBox(std::FILE* out, const RECT& r) {
  std::fprintf(out, "%ld %ld %ld %ld", static_cast<long>(r.left), static_cast<long>(r.top),
               static_cast<long>(r.right), static_cast<long>(r.bottom));
}

int State(HWND form, const char* path) {
  File file(path);
  if (!file.handle) return 1;
  std::FILE* out = file.handle;
  // The focus of another thread's window: attached to its input, this thread sees it.
  const DWORD thread = GetWindowThreadProcessId(form, nullptr);
  const bool attached = AttachThreadInput(GetCurrentThreadId(), thread, TRUE) != FALSE;
  const HWND focus = GetFocus();
  if (attached) AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
  char focus_class[64] = {};
  if (focus) GetClassNameA(focus, focus_class, sizeof focus_class);
  std::fprintf(out, "window\t");
  PrintBox(out, WindowRect(form));
  std::fprintf(out, "\t%s\t%s\n", focus_class, focus ? WindowText(focus).c_str() : "");

  int lists = 0;
  for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT box = WindowRect(child);
    const int enabled = IsWindowEnabled(child) ? 1 : 0;
    if (e2e::IsClass(child, "ListBox")) {
      std::vector<std::string> items;
      if (!ListItems(child, items)) return 1;
      ++lists;
      std::fprintf(out, "list\t%d\t%ld\t%d\t", lists,
                   static_cast<long>(SendMessageW(child, LB_GETCURSEL, 0, 0)), enabled);
      PrintBox(out, box);
      std::fputc('\n', out);
      for (std::size_t i = 0; i < items.size(); ++i) {
        std::fprintf(out, "item\t%d\t%zu\t", lists, i);
        RECT item{};
        if (e2e::ItemOnScreen(child, i, item)) PrintCentre(out, item);
        std::fprintf(out, "\t%s\n", items[i].c_str());
      }
    } else if (e2e::IsClass(child, "Button") || e2e::IsClass(child, "Edit")) {
      std::fprintf(out, "%s\t%s\t%d\t", e2e::IsClass(child, "Edit") ? "edit" : "button",
                   WindowText(child).c_str(), enabled);
      PrintCentre(out, box);
      std::fputc('\t', out);
      PrintBox(out, box);
      std::fputc('\n', out);
    } else if (e2e::IsClass(child, "Static")) {
      std::fprintf(out, "static\t%s\t", WindowText(child).c_str());
      PrintBox(out, box);
      std::fputc('\n', out);
    }
  }
  return 0;
}

int Processes(const char* path) {
  std::vector<std::string> names;
  if (!gv::Win32ProcessList().RunningExecutables(names)) return 1;
  File file(path);
  if (!file.handle) return 1;
  for (const std::string& name : names) std::fprintf(file.handle, "%s\n", name.c_str());
  return 0;
}

int End(const char* name) {
  gv::win32::FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return 1;
  int found = 0;
  int ended = 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more;
       more = Process32Next(snapshot.Get(), &entry)) {
    if (lstrcmpiA(entry.szExeFile, name) != 0 || entry.th32ProcessID == GetCurrentProcessId()) {
      continue;
    }
    ++found;
    const gv::win32::KernelHandle process(
        OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID));
    if (process && TerminateProcess(process.Get(), 1)) ++ended;
  }
  if (found == 0) {
    std::fprintf(stderr, "no process \"%s\"\n", name);
    return 2;
  }
  return ended == found ? 0 : 1;
}

int Restore(HWND form) {
  ShowWindowAsync(form, SW_RESTORE);
  for (int tries = 0; tries < 200 && IsIconic(form); ++tries) Sleep(50);
  return IsIconic(form) ? 1 : 0;
}

int Click(HWND form, const char* text) {
  HWND button = FindWindowExA(form, nullptr, "Button", text);
  if (!button) return 2;
  return PostMessageA(button, BM_CLICK, 0, 0) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "processes" && argc == 3) return Processes(argv[2]);
  if (command == "end" && argc == 3) return End(argv[2]);
  if (command == "restore" && argc == 3) {
    HWND form = FindWindowA(nullptr, argv[2]);
    return form ? Restore(form) : 2;
  }
  if (argc < 4 || (command == "read" && argc != 5) || (command == "click" && argc != 4) ||
      (command == "state" && argc != 4)) {
    std::fprintf(stderr, "usage: e2e_read_list read CAPTION ITEMS LAYOUT | click CAPTION TEXT"
                         " | state CAPTION FILE | processes FILE | end NAME | restore CAPTION\n");
    return 1;
  }
  HWND form = FindWindowA(nullptr, argv[2]);
  if (!form) {
    std::fprintf(stderr, "no window \"%s\"\n", argv[2]);
    return 2;
  }
  if (command == "read") return Read(form, argv[3], argv[4]);
  if (command == "click") return Click(form, argv[3]);
  if (command == "state") return State(form, argv[3]);
  return 1;
}
