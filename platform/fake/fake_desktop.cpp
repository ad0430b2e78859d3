#include "fake/fake_desktop.h"

namespace gv {
namespace {

// The distance `d` from a monitor's corner, scaled by `percent` / 100 (or its inverse).
int Down(int d, int percent) { return d * 100 / percent; }
int Up(int d, int percent) { return d * percent / 100; }

ScreenRect Scaled(const FakeMonitor& m) {
  const ScreenRect& r = m.rect;
  return {r.left, r.top, r.left + Down(r.right - r.left, m.scale_percent),
          r.top + Down(r.bottom - r.top, m.scale_percent)};
}

}  // namespace

const FakeMonitor* FakeDesktop::MonitorAt(ScreenPoint physical) const {
  if (monitors.empty()) return nullptr;
  for (const FakeMonitor& monitor : monitors) {
    if (monitor.rect.Contains(physical)) return &monitor;
  }
  return &monitors.front();
}

const FakeMonitor* FakeDesktop::MonitorAtProgramPoint(ScreenPoint program) const {
  if (monitors.empty()) return nullptr;
  for (const FakeMonitor& monitor : monitors) {
    if (Scaled(monitor).Contains(program)) return &monitor;
  }
  return &monitors.front();
}

ScreenPoint FakeDesktop::ToProgram(ScreenPoint physical) const {
  const FakeMonitor* m = MonitorAt(physical);
  if (dpi_aware || !m) return physical;
  return {m->rect.left + Down(physical.x - m->rect.left, m->scale_percent),
          m->rect.top + Down(physical.y - m->rect.top, m->scale_percent)};
}

ScreenPoint FakeDesktop::FromProgram(ScreenPoint program) const {
  const FakeMonitor* m = MonitorAtProgramPoint(program);
  if (dpi_aware || !m) return program;
  return {m->rect.left + Up(program.x - m->rect.left, m->scale_percent),
          m->rect.top + Up(program.y - m->rect.top, m->scale_percent)};
}

ScreenRect FakeDesktop::ToProgram(const ScreenRect& physical) const {
  const FakeMonitor* m =
      MonitorAt({(physical.left + physical.right) / 2, (physical.top + physical.bottom) / 2});
  if (dpi_aware || !m) return physical;
  const ScreenRect& on = m->rect;
  const int s = m->scale_percent;
  return {on.left + Down(physical.left - on.left, s), on.top + Down(physical.top - on.top, s),
          on.left + Down(physical.right - on.left, s), on.top + Down(physical.bottom - on.top, s)};
}

ScreenSize FakeDesktop::GetScreenSize() {
  const FakeMonitor* main = MonitorAt({0, 0});
  if (!main) return {};
  const ScreenRect seen = ToProgram(main->rect);
  return {seen.right - seen.left, seen.bottom - seen.top};
}

bool FakeDesktop::WindowRect(WindowHandle window, ScreenRect& rect) {
  const auto found = window_rects.find(window);
  if (found == window_rects.end()) return false;
  rect = ToProgram(found->second);
  return true;
}

bool FakeDesktop::MonitorRectOf(WindowHandle window, ScreenRect& rect) {
  const auto found = window_rects.find(window);
  if (found == window_rects.end() || monitors.empty()) return false;
  const ScreenRect& at = found->second;
  rect = ToProgram(MonitorAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2})->rect);
  return true;
}

}  // namespace gv
