#pragma once
// The windows of all programs and the screen, through the window manager's own lists.
#include "ports/desktop.h"

namespace gv {

class Win32Desktop : public Desktop {
 public:
  std::vector<std::string> TopLevelTitles() override;
  std::vector<std::string> ForegroundDescendantTexts() override;
  ScreenSize GetScreenSize() override;
  std::vector<TopLevelWindow> TopLevelWindows() override;
  std::string ProgramOfProcess(std::uint32_t process_id) override;
  std::string ProgramPathOfProcess(std::uint32_t process_id) override;
  std::uint32_t ForegroundProcess() override;
  bool WindowRect(WindowHandle window, ScreenRect& rect) override;
  bool MonitorRectOf(WindowHandle window, ScreenRect& rect) override;
};

}  // namespace gv
