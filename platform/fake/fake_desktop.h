#pragma once
// The windows of the fake Windows, set up by tests: top-level titles in Z order, the texts of
// the foreground window's descendants, the windows' places and the monitors. A monitor may be
// scaled (125 %, 150 %, as most laptops run): a program that declares itself DPI aware sees
// the screen in its physical pixels, as the low-level mouse hook always does; one that does not
// gets every place and size through Windows' scaling, divided by the monitor's factor.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ports/desktop.h"

namespace gv {

struct FakeMonitor {
  FakeMonitor(int left, int top, int right, int bottom, int scale = 100)
      : rect{left, top, right, bottom}, scale_percent(scale) {}
  ScreenRect rect;  // physical pixels
  int scale_percent;
};

class FakeDesktop : public Desktop {
 public:
  std::vector<std::string> top_level_titles;      // from the top of the Z order
  std::vector<std::string> foreground_texts;      // descendants of the foreground window
  std::vector<TopLevelWindow> windows;                     // from the top of the Z order
  std::map<std::uint32_t, std::string> process_programs;  // running processes: their programs
  std::map<std::uint32_t, std::string> process_paths;     // and their programs' full paths
  std::uint32_t foreground_process = 0;
  // Physical pixels, as they are on the screen; a window without a rectangle is gone.
  std::map<WindowHandle, ScreenRect> window_rects;
  // The main screen is the one at the top left corner 0, 0.
  std::vector<FakeMonitor> monitors{{0, 0, 1920, 1080}};
  // Whether the program declared itself aware of each monitor's scaling.
  bool dpi_aware = true;

  // A point or a rectangle of the screen as the program sees it, and back. Unaware, each
  // monitor keeps its top left corner, and what lies on it is scaled down by its factor
  // (1920 x 1080 at 150 % is 1280 x 720).
  ScreenPoint ToProgram(ScreenPoint physical) const;
  ScreenPoint FromProgram(ScreenPoint program) const;
  ScreenRect ToProgram(const ScreenRect& physical) const;

  std::vector<std::string> TopLevelTitles() override { return top_level_titles; }
  ForegroundLook LookAtForeground() override { return {foreground_process, foreground_texts}; }
  ScreenSize GetScreenSize() override;
  std::vector<TopLevelWindow> TopLevelWindows() override { return windows; }
  std::string ProgramOfProcess(std::uint32_t process_id) override {
    const auto found = process_programs.find(process_id);
    return found == process_programs.end() ? std::string() : found->second;
  }
  std::string ProgramPathOfProcess(std::uint32_t process_id) override {
    const auto found = process_paths.find(process_id);
    return found == process_paths.end() ? std::string() : found->second;
  }
  std::uint32_t ForegroundProcess() override { return foreground_process; }
  bool WindowRect(WindowHandle window, ScreenRect& rect) override;
  // The monitor that holds the window's centre, else the first.
  bool MonitorRectOf(WindowHandle window, ScreenRect& rect) override;

 private:
  // The monitor that holds a physical point, else the first; null when there is none.
  const FakeMonitor* MonitorAt(ScreenPoint physical) const;
  // The monitor whose part of the screen, as the program sees it, holds the point.
  const FakeMonitor* MonitorAtProgramPoint(ScreenPoint program) const;
};

}  // namespace gv
