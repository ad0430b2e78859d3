// e2e_read_list: reads Korvalen's window from another process, for the end-to-end test.
//
//   e2e_read_list read CAPTION ITEMS_FILE LAYOUT_FILE
//     the list box's items, each followed by "\n", and the window's layout as "key=value" lines
//   e2e_read_list click CAPTION BUTTON_TEXT
//     clicks the button as the user would (BM_CLICK, posted)
//
// Exit code 0 on success, 2 when the window or one of its controls is missing, 1 otherwise.
#include <cstdio>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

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
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (count == LB_ERR) return 1;

  File items(items_path);
  if (!items.handle) return 1;
  // The wide messages, converted here: wine answers a cross-process LB_GETTEXT sent with
  // SendMessageA in wide characters, twice the bytes that LB_GETTEXTLEN announced.
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == LB_ERR) return 1;
    std::vector<WCHAR> wide(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                     reinterpret_cast<LPARAM>(wide.data()));
    if (got == LB_ERR || got > length) return 1;
    std::string text;
    if (got > 0) {
      const int chars = static_cast<int>(got);
      const int size =
          WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, nullptr, 0, nullptr, nullptr);
      text.resize(static_cast<std::size_t>(size));
      WideCharToMultiByte(CP_ACP, 0, wide.data(), chars, text.data(), size, nullptr, nullptr);
    }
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

int Click(HWND form, const char* text) {
  HWND button = FindWindowExA(form, nullptr, "Button", text);
  if (!button) return 2;
  return PostMessageA(button, BM_CLICK, 0, 0) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (argc < 4 || (command == "read" && argc != 5) || (command == "click" && argc != 4)) {
    std::fprintf(stderr, "usage: e2e_read_list read CAPTION ITEMS LAYOUT | click CAPTION TEXT\n");
    return 1;
  }
  HWND form = FindWindowA(nullptr, argv[2]);
  if (!form) {
    std::fprintf(stderr, "no window \"%s\"\n", argv[2]);
    return 2;
  }
  if (command == "read") return Read(form, argv[3], argv[4]);
  if (command == "click") return Click(form, argv[3]);
  return 1;
}
