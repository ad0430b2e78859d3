#pragma once
// The edges of the screen, 30 pixels wide, where the cursor chooses what the wheel and NumPad 9
// and 3 do: at the top and bottom edges they lift the camera, at the left and right edges they
// move it sideways (and at the right edge it circles the aircraft).
#include "ports/mouse.h"

namespace gv {

struct ScreenEdges {
  static constexpr int kPixels = 30;
  int width = 0;   // of the main screen; a point beyond it (another monitor) is on its edge
  int height = 0;

  // On an edge: less than 30 pixels from it.
  bool Top(ScreenPoint p) const { return p.y < kPixels; }
  bool Bottom(ScreenPoint p) const { return p.y > height - kPixels; }
  bool Left(ScreenPoint p) const { return p.x < kPixels; }
  bool Right(ScreenPoint p) const { return p.x > width - kPixels; }
  // Near an edge: 30 pixels from it or less. A scroll with no view of the simulator in front
  // counts only there.
  bool Near(ScreenPoint p) const {
    return p.x <= kPixels || p.y <= kPixels || p.x >= width - kPixels || p.y >= height - kPixels;
  }
};

}  // namespace gv
