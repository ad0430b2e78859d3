#pragma once
// Reading another process's controls, for the end-to-end tools. The wide messages, converted
// here: wine answers a cross-process LB_GETTEXT sent with SendMessageA in wide characters, twice
// the bytes that LB_GETTEXTLEN announced, and GetWindowText of another process's control gives
// the text it was made with, not what an edit control holds now.
#include <string>
#include <vector>

#include "win32/win32_api.h"

namespace e2e {

inline std::string Narrow(const WCHAR* wide, int chars) {
  std::string text;
  if (chars <= 0) return text;
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, chars, nullptr, 0, nullptr, nullptr);
  text.resize(static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_ACP, 0, wide, chars, text.data(), size, nullptr, nullptr);
  return text;
}

inline bool ListItems(HWND list, std::vector<std::string>& items) {
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  if (count == LB_ERR) return false;
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length == LB_ERR) return false;
    std::vector<WCHAR> wide(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                     reinterpret_cast<LPARAM>(wide.data()));
    if (got == LB_ERR || got > length) return false;
    items.push_back(Narrow(wide.data(), static_cast<int>(got)));
  }
  return true;
}

inline std::string WindowText(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::vector<WCHAR> wide(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  const LRESULT got = SendMessageW(window, WM_GETTEXT, wide.size(),
                                   reinterpret_cast<LPARAM>(wide.data()));
  return Narrow(wide.data(), static_cast<int>(got));
}

inline bool IsClass(HWND window, const char* name) {
  char actual[64] = {};
  GetClassNameA(window, actual, sizeof actual);
  return lstrcmpiA(actual, name) == 0;
}

// Where entry `index` of a list box stands on the screen; false when it is scrolled out of view.
inline bool ItemOnScreen(HWND list, std::size_t index, RECT& item) {
  RECT client{};
  GetClientRect(list, &client);
  if (SendMessageW(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR ||
      item.top < client.top || item.bottom > client.bottom) {
    return false;
  }
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
  return true;
}

}  // namespace e2e
