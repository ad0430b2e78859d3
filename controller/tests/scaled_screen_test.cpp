#include <gtest/gtest.h>

#include <string>

#include "controller_rig.h"

namespace gv {
namespace {

// A screen of 1920 x 1080 pixels at `scale_percent`, the simulator full screen on it, and the
// controller declaring itself DPI aware or not: the low-level hook's points are in physical
// pixels either way, what the controller reads of the windows and the cursor is scaled when it
// is not aware.
struct ScaledRig : ControllerRig {
  ScaledRig(int scale_percent, bool aware) {
    desktop.monitors = {{0, 0, 1920, 1080, scale_percent}};
    desktop.dpi_aware = aware;
    StartAndTrack();
  }
  std::size_t Commands() const { return simulator.camera_commands.size(); }
};

// What a step does, by which offsets its first command sets.
std::string KindOf(const ControllerRig& rig, std::size_t from) {
  const auto& commands = rig.simulator.camera_commands;
  if (commands.size() <= from) return "none";
  const auto& c = commands[from];
  const bool x = c.x != kIgnoreValue, y = c.y != kIgnoreValue, z = c.z != kIgnoreValue;
  if (x && y && z) return "view";
  if (x && z) return "side";
  if (y) return "lift";
  return "other";
}

struct Scaling {
  int percent;
  bool aware;
  std::string Name() const {
    return std::to_string(percent) + " %, " + (aware ? "aware" : "not aware");
  }
};
const Scaling kScalings[] = {{100, false}, {125, false}, {125, true}, {150, false}, {150, true}};

// The wheel acts wherever the cursor is over the simulator's picture, its edges included.
TEST(ScaledScreen, AWheelNotchActsWhereverTheCursorIsOverTheSimulator) {
  struct Case {
    const char* where;
    ScreenPoint physical;
    const char* kind;
  };
  const Case cases[] = {
      {"the middle", {960, 540}, "view"},
      {"two thirds across and down", {1280, 720}, "view"},
      {"the right and bottom fifth", {1700, 950}, "view"},
      {"the right edge", {1915, 540}, "side"},
      {"the bottom edge", {960, 1075}, "lift"},
      {"the top edge", {960, 5}, "lift"},
  };
  for (const Scaling& scaling : kScalings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(scaling.Name() + ", " + c.where);
      ScaledRig rig(scaling.percent, scaling.aware);
      const std::size_t from = rig.Commands();
      rig.mouse.MoveTo(c.physical.x, c.physical.y, rig.loop.NowMs());
      rig.mouse.Wheel(1, rig.loop.NowMs() + 1);
      rig.loop.RunFor(50);
      EXPECT_EQ(KindOf(rig, from), c.kind);
      EXPECT_EQ(rig.Commands() - from, 5u);
    }
  }
}

// A Shift+click in the right and bottom third aims the view at the aircraft.
TEST(ScaledScreen, AClickActsWhereverTheCursorIsOverTheSimulator) {
  for (const Scaling& scaling : kScalings) {
    SCOPED_TRACE(scaling.Name());
    ScaledRig rig(scaling.percent, scaling.aware);
    rig.keyboard.held = {kKeyLeftShift};
    const std::size_t from = rig.Commands();
    rig.mouse.MoveTo(1700, 950, rig.loop.NowMs());
    rig.mouse.Button(MouseMessage::LeftDown, rig.loop.NowMs() + 1);
    rig.mouse.Button(MouseMessage::LeftUp, rig.loop.NowMs() + 2);
    rig.loop.RunFor(50);
    EXPECT_EQ(rig.Commands() - from, 1u);
  }
}

// A look begun in the right and bottom third puts the cursor at the screen's centre and turns
// the view by the same angle for the same travel on the screen, whatever its scaling.
TEST(ScaledScreen, ALookBegunAnywhereOverTheSimulatorTurnsTheView) {
  for (const Scaling& scaling : kScalings) {
    SCOPED_TRACE(scaling.Name());
    ScaledRig rig(scaling.percent, scaling.aware);
    rig.cam.pose.heading = 0;
    rig.cam.pose.pitch = 0;
    const std::int64_t now = rig.loop.NowMs();
    rig.mouse.MoveTo(1700, 950, now);
    rig.mouse.Button(MouseMessage::MiddleDown, now + 1);
    rig.mouse.MoveTo(1710, 950, now + 2);
    rig.loop.RunFor(10);
    EXPECT_EQ(rig.mouse.cursor.x, 960);
    EXPECT_EQ(rig.mouse.cursor.y, 540);
    const float centre = rig.cam.pose.heading;
    // 480 pixels right of the centre: a quarter of the screen, 30 degrees.
    rig.mouse.MoveTo(1440, 540, rig.loop.NowMs());
    rig.loop.RunFor(10);
    EXPECT_NEAR(rig.cam.pose.heading - centre, 30, 0.2);
    rig.mouse.Button(MouseMessage::MiddleUp, rig.loop.NowMs());
    rig.loop.RunFor(10);
  }
}

}  // namespace
}  // namespace gv
