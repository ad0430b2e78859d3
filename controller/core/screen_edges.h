#pragma once
// The edges of the simulator's picture, 30 pixels wide, where the cursor chooses what the wheel
// and NumPad 9 and 3 do: at the top and bottom edges they lift the camera, at the left and right
// edges they move it sideways (and at the right edge it circles the aircraft). The picture is
// the simulator's window on its monitor (the monitor when the simulator runs full screen), which
// need not be the main screen nor start at its corner.
#include "ports/mouse.h"

namespace gv {

struct ScreenEdges {
  static constexpr int kPixels = 30;
  int width = 0;
  int height = 0;
  int left = 0;  // where its top left corner is on the screen
  int top = 0;

  // A point of the screen as it lies in the picture, from its top left corner.
  ScreenPoint Within(ScreenPoint p) const { return {p.x - left, p.y - top}; }
  bool Inside(ScreenPoint p) const {
    const ScreenPoint at = Within(p);
    return at.x >= 0 && at.y >= 0 && at.x < width && at.y < height;
  }
  // On an edge: less than 30 pixels from it.
  bool Top(ScreenPoint p) const { return Within(p).y < kPixels; }
  bool Bottom(ScreenPoint p) const { return Within(p).y > height - kPixels; }
  bool Left(ScreenPoint p) const { return Within(p).x < kPixels; }
  bool Right(ScreenPoint p) const { return Within(p).x > width - kPixels; }
  // Near an edge: 30 pixels from it or less. A scroll with no view of the simulator in front
  // counts only there.
  bool Near(ScreenPoint p) const {
    const ScreenPoint at = Within(p);
    return at.x <= kPixels || at.y <= kPixels || at.x >= width - kPixels ||
           at.y >= height - kPixels;
  }
};

}  // namespace gv
