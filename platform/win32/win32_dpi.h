#pragma once
// The programs declare themselves aware of each monitor's scaling (the manifest): Windows no
// longer scales their windows up on a scaled screen, so a layout given in twips or in pixels at
// 96 dots per inch is made for the screen's dots per inch here. The system's, that is: the one
// Windows makes the system's fonts for (the dialogs' font, DEFAULT_GUI_FONT), which the
// controls show.
#include "win32/win32_api.h"

namespace gv::win32 {

// The system's dots per inch: 96 at 100 %, 120 at 125 %, 144 at 150 %.
inline int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Twips, 1440 to the inch: 15 to a pixel at 96 dots per inch.
constexpr int TwipsToPixels(int twips, int dpi) { return twips * dpi / 1440; }

}  // namespace gv::win32
