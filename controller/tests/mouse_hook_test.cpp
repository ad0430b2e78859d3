// The low-level mouse hook against the system's deadline: Windows removes a hook, silently,
// whose procedure does not return in time. The controller's thread also flushes files and waits
// for the simulator; the hook answers at once whatever that thread does, and a hook that
// Windows removed all the same is installed again.
#include <gtest/gtest.h>

#include <string>

#include "controller_rig.h"
#include "mouse_hook_watch.h"

namespace gv {
namespace {

constexpr int kSlowFlushMs = 2500;  // a busy disk, an aircraft root on a network share

bool LogHolds(const ControllerRig& rig, const std::string& text) {
  const auto log = rig.sim.files.Content(kLog);
  return log && log->find(text) != std::string::npos;
}

// A notch in the middle of the screen now: the five commands of a view move come within 50 ms.
bool NotchMoves(ControllerRig& rig) {
  const std::size_t before = rig.simulator.camera_commands.size();
  rig.mouse.MoveTo(960, 540, rig.loop.NowMs());
  rig.mouse.Wheel(1, rig.loop.NowMs() + 1);
  rig.loop.RunFor(50);
  return rig.simulator.camera_commands.size() == before + 5;
}

// The pilot turns the cockpit and switches view; the sidecar's scratch file takes seconds to
// flush, and the thread lets no message through meanwhile. The mouse moves and the wheel turns
// during the flush: the hook's every call returns at once, the events reach the programs as
// they come, the hook stays, and the notch acts once the flush is over.
TEST(MouseHook, ItsCallsReturnAtOnceWhileTheThreadIsBlockedInASlowFlush) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  bool flushing = false;
  std::int64_t flush_began = 0;
  rig.sim.files.before_call_for_testing = [&](FsOp op, const std::string& path) {
    if (flushing || op != FsOp::WriteNew || path.find("Tarvo") == std::string::npos) return;
    flushing = true;
    flush_began = rig.loop.NowMs();
    rig.loop.Sleep(kSlowFlushMs);
  };
  rig.ShowView("Locked Spot");
  const std::int64_t now = rig.loop.NowMs();
  int events = 0;
  for (std::int64_t ms = now + 150; ms < now + kSlowFlushMs; ms += 100) {
    rig.mouse.MoveTo(900 + static_cast<int>(ms - now) / 10, 500, ms);
    rig.mouse.Wheel(1, ms + 1);
    events += 2;
  }
  const std::size_t reached_before = rig.mouse.reached_programs.size();
  rig.loop.RunFor(kSlowFlushMs + 500);
  ASSERT_TRUE(flushing);
  EXPECT_GE(rig.loop.longest_sleep_ms, kSlowFlushMs);
  EXPECT_LT(flush_began, now + 150);
  EXPECT_EQ(rig.mouse.longest_hook_return_ms, 0);
  EXPECT_EQ(rig.mouse.reached_programs.size() - reached_before, static_cast<std::size_t>(events));
  EXPECT_TRUE(rig.mouse.HookInstalled());
  EXPECT_EQ(rig.mouse.installs, 1);
  EXPECT_TRUE(NotchMoves(rig));
}

// Windows removes the hook all the same (the machine so busy that even the hook's thread did
// not run in time). The sign: the cursor moves and the hook is not called. The hook is
// installed again, once, and the mouse acts; while the cursor stays, or the hook is called as
// it moves, nothing is installed again.
TEST(MouseHook, AHookThatWindowsRemovedIsInstalledAgain) {
  struct Case {
    const char* name;
    bool removed;
    bool moves;
    int installs;
  };
  const Case cases[] = {
      {"removed, and the pilot moves the mouse", true, true, 2},
      {"removed, and the mouse stays where it is", true, false, 1},
      {"in place, and the pilot moves the mouse", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    rig.StartAndTrack();
    if (c.removed) rig.mouse.SystemRemovesHook();
    const std::int64_t now = rig.loop.NowMs();
    for (int i = 1; c.moves && i <= 20; ++i) rig.mouse.MoveTo(900 + 10 * i, 500, now + 100 * i);
    rig.loop.RunFor(4000);
    EXPECT_EQ(rig.mouse.installs, c.installs);
    EXPECT_EQ(LogHolds(rig, "the mouse hook"), c.installs > 1) << *rig.sim.files.Content(kLog);
    if (c.installs > 1 || !c.removed) {
      EXPECT_TRUE(NotchMoves(rig));
    }
  }
}

// The watch's rule: the cursor moved since the last look, and the hook was not called. A cursor
// the controller put somewhere itself (the look's centre) is no sign.
TEST(MouseHookWatch, TheCursorMovedWithoutACallIsTheSign) {
  struct Case {
    const char* name;
    std::uint32_t calls;
    ScreenPoint cursor;
    bool set_by_the_controller;
    bool removed;
  };
  const Case cases[] = {
      {"nothing happened", 7, {100, 100}, false, false},
      {"the hook was called and the cursor moved", 9, {300, 200}, false, false},
      {"the hook was called and the cursor stayed", 8, {100, 100}, false, false},
      {"the cursor moved without a call", 7, {300, 200}, false, true},
      {"the controller put the cursor there", 7, {960, 540}, true, false},
      {"the count wrapped around", 0, {300, 200}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseHookWatch watch;
    watch.Installed(0, c.calls == 0 ? 0xFFFFFFFFu : 7, {100, 100});
    EXPECT_FALSE(watch.Due(MouseHookWatch::kLookMs - 1));
    if (c.set_by_the_controller) watch.CursorSet(c.cursor);
    ASSERT_TRUE(watch.Due(MouseHookWatch::kLookMs));
    EXPECT_EQ(watch.Removed(MouseHookWatch::kLookMs, c.calls, c.cursor), c.removed);
    // The next look compares with this one.
    EXPECT_FALSE(watch.Removed(2 * MouseHookWatch::kLookMs, c.calls, c.cursor));
  }
  MouseHookWatch stopped;
  stopped.Installed(0, 0, {});
  stopped.Stop();
  EXPECT_FALSE(stopped.Due(10 * MouseHookWatch::kLookMs));
}

}  // namespace
}  // namespace gv
