// Keys and mouse input as a user's hardware makes them, for the end-to-end tests: SendInput
// with scan codes (and the virtual key, so that both hotkeys and DirectInput see the key) and
// absolute mouse moves. Commands run in order:
//   keydown SCAN VK | keyup SCAN VK | key SCAN VK   (numbers in decimal or 0x hexadecimal)
//   type TEXT                                       (printable ASCII, Shift where needed)
//   move X Y                                        (screen pixels)
//   down left|middle | up left|middle | wheel NOTCHES
//   click-on CAPTION TEXT     move to the middle of the button or list entry TEXT in the
//                             window CAPTION, left down, left up (exit code 2: none in view)
//   pause MS                                        (between two inputs of one gesture; the
//                                                    windows made by "window" answer meanwhile)
//   window TITLE              a top-level window of another program's class with that title,
//                             shown without taking the foreground, open until the program ends
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32/win32_api.h"
#include "window_text.h"

namespace {

unsigned Number(const char* text) { return static_cast<unsigned>(std::strtoul(text, nullptr, 0)); }

bool Send(INPUT input) { return SendInput(1, &input, sizeof input) == 1; }

bool Key(unsigned scan, unsigned key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(key);
  input.ki.wScan = static_cast<WORD>(scan & 0xFF);
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | ((scan & 0xE000) ? KEYEVENTF_EXTENDEDKEY : 0);
  return Send(input);
}

// Each character as the key that types it on the system's keyboard layout.
bool Type(const char* text) {
  const unsigned shift = MapVirtualKeyA(VK_SHIFT, MAPVK_VK_TO_VSC);
  for (const char* c = text; *c; ++c) {
    const SHORT key = VkKeyScanA(*c);
    if (key == -1) return false;
    const unsigned vk = LOBYTE(key);
    const unsigned scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    const bool shifted = (HIBYTE(key) & 1) != 0;
    if (shifted && !Key(shift, VK_SHIFT, false)) return false;
    if (!Key(scan, vk, false)) return false;
    Sleep(10);
    if (!Key(scan, vk, true)) return false;
    if (shifted && !Key(shift, VK_SHIFT, true)) return false;
  }
  return true;
}

bool Mouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags;
  return Send(input);
}

bool Move(int x, int y) {
  // Absolute coordinates run from 0 to 65535 across the screen.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  return Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MulDiv(x, 65535, width - 1),
               MulDiv(y, 65535, height - 1));
}

bool Button(const char* which, bool up) {
  if (std::strcmp(which, "left") == 0) return Mouse(up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN);
  if (std::strcmp(which, "middle") == 0) {
    return Mouse(up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN);
  }
  return false;
}

bool Click(int x, int y) {
  if (!Move(x, y) || !Button("left", false)) return false;
  Sleep(30);
  return Button("left", true);
}

// Where the control or list entry that shows `text` stands in the window `caption`.
bool Find(const char* caption, const std::string& text, POINT& centre) {
  const HWND window = FindWindowA(nullptr, caption);
  if (!window) return false;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT box{};
    if (e2e::IsClass(child, "ListBox")) {
      std::vector<std::string> items;
      if (!e2e::ListItems(child, items)) continue;
      std::size_t i = 0;
      while (i < items.size() && items[i] != text) ++i;
      if (i == items.size() || !e2e::ItemOnScreen(child, i, box)) continue;
    } else if (e2e::WindowText(child) != text || !GetWindowRect(child, &box)) {
      continue;
    }
    centre = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    return true;
  }
  return false;
}

// Sleeps, letting the windows of "window" answer their messages.
void Pause(unsigned ms) {
  const DWORD until = GetTickCount() + ms;
  for (DWORD now = GetTickCount(); static_cast<LONG>(until - now) > 0; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
}

bool OpenWindow(const char* title) {
  HWND window = CreateWindowExA(0, "STATIC", title, WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) return false;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* command = argv[i];
    auto needs = [&](int count) { return i + count < argc; };
    bool ok = false;
    if ((!std::strcmp(command, "keydown") || !std::strcmp(command, "keyup") ||
         !std::strcmp(command, "key")) && needs(2)) {
      const unsigned scan = Number(argv[i + 1]);
      const unsigned key = Number(argv[i + 2]);
      i += 2;
      ok = std::strcmp(command, "keyup") == 0 || Key(scan, key, false);
      if (ok && std::strcmp(command, "keydown") != 0) {
        Sleep(30);
        ok = Key(scan, key, true);
      }
    } else if (!std::strcmp(command, "move") && needs(2)) {
      ok = Move(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
      i += 2;
    } else if (!std::strcmp(command, "type") && needs(1)) {
      ok = Type(argv[i + 1]);
      i += 1;
    } else if (!std::strcmp(command, "click-on") && needs(2)) {
      POINT centre{};
      if (!Find(argv[i + 1], argv[i + 2], centre)) {
        std::fprintf(stderr, "send_input: no \"%s\" in view in \"%s\"\n", argv[i + 2], argv[i + 1]);
        return 2;
      }
      ok = Click(centre.x, centre.y);
      i += 2;
    } else if ((!std::strcmp(command, "down") || !std::strcmp(command, "up")) && needs(1)) {
      ok = Button(argv[i + 1], command[0] == 'u');
      i += 1;
    } else if (!std::strcmp(command, "wheel") && needs(1)) {
      ok = Mouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(std::atoi(argv[i + 1]) * WHEEL_DELTA));
      i += 1;
    } else if (!std::strcmp(command, "pause") && needs(1)) {
      Pause(Number(argv[i + 1]));
      ok = true;
      i += 1;
    } else if (!std::strcmp(command, "window") && needs(1)) {
      ok = OpenWindow(argv[i + 1]);
      i += 1;
    }
    if (!ok) {
      std::fprintf(stderr, "send_input: cannot do \"%s\" (error %lu)\n", command, GetLastError());
      return 1;
    }
  }
  return 0;
}
