#pragma once
// The windows of all programs, as far as the controller looks at them, and the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "ports/mouse.h"
#include "ports/window_messages.h"

namespace gv {

struct ScreenSize {
  int width = 0;   // pixels
  int height = 0;
};

// A rectangle of the screen in pixels; left and top lie inside it, right and bottom outside.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Contains(ScreenPoint p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
};

// A top-level window with what tells one program's windows from another's.
struct TopLevelWindow {
  WindowHandle handle = 0;
  std::string title;
  std::string class_name;
  std::uint32_t process_id = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The titles of all top-level windows, whatever their program and whether visible or not, in
  // Z order from the top; an untitled window gives an empty text.
  virtual std::vector<std::string> TopLevelTitles() = 0;

  // The window in front, in one look: the process it belongs to, and the texts of every
  // descendant window of it, whatever program it belongs to, in the system's enumeration
  // order; 0 and nothing when no window is in the foreground.
  struct ForegroundLook {
    std::uint32_t process_id = 0;
    std::vector<std::string> texts;
  };
  virtual ForegroundLook LookAtForeground() = 0;

  virtual ScreenSize GetScreenSize() = 0;

  // Every top-level window, whatever its program and whether visible or not, in Z order from
  // the top.
  virtual std::vector<TopLevelWindow> TopLevelWindows() = 0;

  // The file name of the program that a process runs ("fsx.exe"); empty when the process has
  // ended.
  virtual std::string ProgramOfProcess(std::uint32_t process_id) = 0;

  // The full path of the program file that a process runs ("C:\FSX\fsx.exe"); empty when the
  // process has ended or the system does not tell.
  virtual std::string ProgramPathOfProcess(std::uint32_t process_id) = 0;

  // The process of the foreground window; 0 when no window is in the foreground.
  virtual std::uint32_t ForegroundProcess() = 0;

  // Where a window is on the screen; false when it is gone.
  virtual bool WindowRect(WindowHandle window, ScreenRect& rect) = 0;

  // The monitor that holds the largest part of a window (or the nearest one); false when the
  // window is gone.
  virtual bool MonitorRectOf(WindowHandle window, ScreenRect& rect) = 0;
};

}  // namespace gv
