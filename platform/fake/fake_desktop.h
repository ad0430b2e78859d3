#pragma once
// The windows of the fake Windows, set up by tests: top-level titles in Z order and the texts
// of the foreground window's descendants.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ports/desktop.h"

namespace gv {

class FakeDesktop : public Desktop {
 public:
  std::vector<std::string> top_level_titles;      // from the top of the Z order
  std::vector<std::string> foreground_texts;      // descendants of the foreground window
  ScreenSize screen{1920, 1080};
  std::vector<TopLevelWindow> windows;                     // from the top of the Z order
  std::map<std::uint32_t, std::string> process_programs;  // running processes: their programs
  std::map<std::uint32_t, std::string> process_paths;     // and their programs' full paths
  std::uint32_t foreground_process = 0;
  std::map<WindowHandle, ScreenRect> window_rects;  // a window without a rectangle is gone
  std::vector<ScreenRect> monitors{{0, 0, 1920, 1080}};

  std::vector<std::string> TopLevelTitles() override { return top_level_titles; }
  ForegroundLook LookAtForeground() override { return {foreground_process, foreground_texts}; }
  ScreenSize GetScreenSize() override { return screen; }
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
  bool WindowRect(WindowHandle window, ScreenRect& rect) override {
    const auto found = window_rects.find(window);
    if (found == window_rects.end()) return false;
    rect = found->second;
    return true;
  }
  // The monitor that holds the window's centre, else the first.
  bool MonitorRectOf(WindowHandle window, ScreenRect& rect) override {
    ScreenRect at;
    if (!WindowRect(window, at) || monitors.empty()) return false;
    const ScreenPoint centre{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
    rect = monitors.front();
    for (const ScreenRect& monitor : monitors) {
      if (monitor.Contains(centre)) rect = monitor;
    }
    return true;
  }
};

}  // namespace gv
