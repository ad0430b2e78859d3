#include "win32_desktop.h"

#include "win32_api.h"

namespace gv {
namespace {

// A window's text in the system code page: a buffer of its length and one.
std::string TextOf(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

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

std::vector<std::string> Win32Desktop::ForegroundDescendantTexts() {
  std::vector<std::string> texts;
  if (HWND foreground = GetForegroundWindow()) {
    EnumChildWindows(foreground, &CollectText, reinterpret_cast<LPARAM>(&texts));
  }
  return texts;
}

ScreenSize Win32Desktop::GetScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace gv
