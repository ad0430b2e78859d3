#include "win32/win32_desktop.h"

#include "win32/win32_api.h"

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
