#pragma once
// The windows of all programs and the screen, through the window manager's own lists.
#include "ports/desktop.h"

namespace gv {

class Win32Desktop : public Desktop {
 public:
  std::vector<std::string> TopLevelTitles() override;
  std::vector<std::string> ForegroundDescendantTexts() override;
  ScreenSize GetScreenSize() override;
};

}  // namespace gv
