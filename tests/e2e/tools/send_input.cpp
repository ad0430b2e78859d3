// Keys and mouse input as a user's hardware makes them, for the end-to-end tests: SendInput
// with scan codes (and the virtual key, so that both hotkeys and DirectInput see the key) and
// absolute mouse moves. Commands run in order:
//   keydown SCAN VK | keyup SCAN VK | key SCAN VK   (numbers in decimal or 0x hexadecimal)
//   move X Y                                        (screen pixels)
//   down left|middle | up left|middle | wheel NOTCHES
//   pause MS                                        (between two inputs of one gesture)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32_api.h"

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
    } else if ((!std::strcmp(command, "down") || !std::strcmp(command, "up")) && needs(1)) {
      ok = Button(argv[i + 1], command[0] == 'u');
      i += 1;
    } else if (!std::strcmp(command, "wheel") && needs(1)) {
      ok = Mouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(std::atoi(argv[i + 1]) * WHEEL_DELTA));
      i += 1;
    } else if (!std::strcmp(command, "pause") && needs(1)) {
      Sleep(Number(argv[i + 1]));
      ok = true;
      i += 1;
    }
    if (!ok) {
      std::fprintf(stderr, "send_input: cannot do \"%s\" (error %lu)\n", command, GetLastError());
      return 1;
    }
  }
  return 0;
}
