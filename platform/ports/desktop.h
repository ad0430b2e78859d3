#pragma once
// The windows of all programs, as far as the controller looks at them, and the screen.
#include <string>
#include <vector>

namespace gv {

struct ScreenSize {
  int width = 0;   // pixels
  int height = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The titles of all top-level windows, whatever their program and whether visible or not, in
  // Z order from the top; an untitled window gives an empty text.
  virtual std::vector<std::string> TopLevelTitles() = 0;

  // The texts of every descendant window of the current foreground window, whatever program
  // it belongs to, in the system's enumeration order; nothing when no window is in the
  // foreground.
  virtual std::vector<std::string> ForegroundDescendantTexts() = 0;

  virtual ScreenSize GetScreenSize() = 0;
};

}  // namespace gv
