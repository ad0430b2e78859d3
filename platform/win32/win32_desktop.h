#pragma once
// The windows of all programs and the screen, through the window manager's own lists.
#include <cstdint>

#include "ports/desktop.h"
#include "win32/win32_api.h"

namespace gv {

class Win32Desktop : public Desktop {
 public:
  std::vector<std::string> TopLevelTitles() override;
  ForegroundLook LookAtForeground() override;
  ScreenSize GetScreenSize() override;
  std::vector<TopLevelWindow> TopLevelWindows() override;
  std::string ProgramOfProcess(std::uint32_t process_id) override;
  std::string ProgramPathOfProcess(std::uint32_t process_id) override;
  std::uint32_t ForegroundProcess() override;
  bool WindowRect(WindowHandle window, ScreenRect& rect) override;
  bool MonitorRectOf(WindowHandle window, ScreenRect& rect) override;

 private:
  // The process of a window in front: a window's process never changes, so the system is
  // asked only when another window has come to the front.
  std::uint32_t ProcessInFront(HWND foreground);
  // The window in front at the last question and its process.
  WindowHandle foreground_ = 0;
  std::uint32_t foreground_process_ = 0;
};

}  // namespace gv
