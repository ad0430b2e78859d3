#pragma once
// The windows of the fake Windows, set up by tests: top-level titles in Z order and the texts
// of the foreground window's descendants.
#include <string>
#include <vector>

#include "ports/desktop.h"

namespace gv {

class FakeDesktop : public Desktop {
 public:
  std::vector<std::string> top_level_titles;      // from the top of the Z order
  std::vector<std::string> foreground_texts;      // descendants of the foreground window
  ScreenSize screen{1920, 1080};

  std::vector<std::string> TopLevelTitles() override { return top_level_titles; }
  std::vector<std::string> ForegroundDescendantTexts() override { return foreground_texts; }
  ScreenSize GetScreenSize() override { return screen; }
};

}  // namespace gv
