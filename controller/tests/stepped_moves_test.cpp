#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

// The Cub's cockpit loaded, then the pose and its definition at zero on a 1920 x 1080 screen.
struct MoveRig : ControllerRig {
  MoveRig() {
    StartAndTrack();
    cam.pose = {};
    cam.initial_pose = {};
    cam.MoveRate = 1;
    cam.GroundLimit = -100;
    simulator.camera_commands.clear();
  }
  void Step(int d, MoveTrigger trigger, ScreenPoint cursor, bool left_button = false) {
    controller.StepMove(d, trigger, cursor, left_button);
  }
  const std::vector<FakeSimulator::CameraCommand>& Commands() const {
    return simulator.camera_commands;
  }
};

// Which fields a command sets tells the kind of move.
std::string KindOf(const std::vector<FakeSimulator::CameraCommand>& commands) {
  if (commands.empty()) return "none";
  const auto& c = commands.front();
  const bool x = c.x != kIgnoreValue, y = c.y != kIgnoreValue, z = c.z != kIgnoreValue;
  if (x && y && z) return "view";
  if (x && z) return "side";
  if (y) return "lift";
  if (x) return "axis x";
  if (z) return "axis z";
  return "roll";
}

TEST(StepMove, TheCursorTheKeysAndTheButtonChooseTheMove) {
  struct Case {
    const char* name;
    MoveTrigger trigger;
    ScreenPoint cursor;
    std::set<int> held;
    bool left_button;
    bool move_xz;
    const char* kind;
  };
  const ScreenPoint middle{960, 540}, top{960, 10}, left{10, 540}, right{1915, 540};
  const auto S = MoveTrigger::Scroll;
  const auto K = MoveTrigger::Key;
  const Case cases[] = {
      {"scroll", S, middle, {}, false, false, "view"},
      {"scroll with Shift", S, middle, {kKeyLeftShift}, false, false, "lift"},
      {"scroll with Ctrl", S, middle, {kKeyRightCtrl}, false, false, "side"},
      {"scroll with Ctrl and Shift", S, middle, {kKeyLeftCtrl, kKeyRightShift}, false, false, "roll"},
      {"scroll with Space", S, middle, {kKeySpace}, false, false, "none"},
      {"scroll with Space at the top", S, top, {kKeySpace}, false, false, "lift"},
      {"scroll with Space at the left", S, left, {kKeySpace}, false, false, "side"},
      {"scroll with the left button", S, middle, {}, true, false, "roll"},
      {"scroll along the axes", S, middle, {}, false, true, "axis z"},
      {"scroll at the right along the axes", S, right, {}, false, true, "axis x"},
      {"scroll 30 pixels from the left edge", S, {30, 540}, {}, false, false, "view"},
      {"scroll on a monitor to the right", S, {2500, 540}, {}, false, false, "view"},
      {"key on a monitor to the right", K, {2500, 540}, {}, false, false, "view"},
      {"key", K, middle, {}, false, false, "view"},
      {"key with Space and Ctrl", K, middle, {kKeySpace, kKeyLeftCtrl}, false, false, "none"},
      {"key with Space at the top", K, top, {kKeySpace}, false, false, "lift"},
      {"key with Shift", K, middle, {kKeyLeftShift}, false, false, "none"},
      {"key with the left button", K, middle, {}, true, false, "roll"},
      {"key at the bottom", K, {960, 1075}, {}, false, false, "lift"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveRig rig;
    rig.keyboard.held = c.held;
    rig.s.settings.MoveXZ = c.move_xz ? 1 : 0;
    rig.Step(1, c.trigger, c.cursor, c.left_button);
    EXPECT_EQ(KindOf(rig.Commands()), c.kind);
    EXPECT_EQ(rig.Commands().size(), std::string(c.kind) == "none" ? 0u : 5u);
  }
}

TEST(ModifierCode, SpaceWinsAndEitherKeyOfAPairCounts) {
  MoveRig rig;
  const std::pair<std::set<int>, int> cases[] = {
      {{}, 0}, {{kKeyRightCtrl}, 1}, {{kKeyLeftShift}, 10}, {{kKeyRightShift, kKeyLeftCtrl}, 11},
      {{kKeySpace, kKeyLeftCtrl}, 100}, {{kKeySpace}, 100},
  };
  for (const auto& [held, code] : cases) {
    rig.keyboard.held = held;
    const int reads = rig.keyboard.reads;
    EXPECT_EQ(rig.controller.ModifierCode(), code);
    EXPECT_EQ(rig.keyboard.reads - reads, 5);  // a fresh snapshot for every key
  }
}

TEST(StepMove, ACameraThatMayNotMoveDoesNothing) {
  MoveRig rig;
  rig.cam.AdjustMode = 0;
  rig.Step(1, MoveTrigger::Key, {960, 540});
  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_EQ(rig.keyboard.reads, 0);
}

TEST(LiftMove, BelowTheGroundLimitTheMoveIsTakenBackUnsent) {
  MoveRig rig;
  rig.cam.GroundLimit = -1.5;
  rig.cam.MoveRate = 10;
  rig.Step(-1, MoveTrigger::Key, {960, 10});  // the first sub-step would give -2
  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_EQ(rig.cam.pose.y, 0);

  rig.cam.MoveRate = 1;
  rig.Step(-1, MoveTrigger::Key, {960, 10});  // -0.2 to -1.0, all above the limit
  EXPECT_EQ(rig.Commands().size(), 5u);
  EXPECT_FLOAT_EQ(rig.cam.pose.y, -1);
}

TEST(LiftMove, AtTheBottomEdgeKeepsLookingAtTheAircraft) {
  MoveRig rig;
  rig.cam.pose.z = -20;
  rig.Step(1, MoveTrigger::Key, {960, 1075});
  ASSERT_EQ(rig.Commands().size(), 5u);
  CameraPose expected = rig.cam.pose;
  AimPitch(expected, rig.cam.initial_pose);
  EXPECT_FLOAT_EQ(rig.cam.pose.pitch, expected.pitch);
  EXPECT_GT(rig.cam.pose.pitch, 0);  // the eye is above the aircraft behind it: it looks down
}

// A forward side move that ends in the lower half of the right edge keeps its step, and a back
// move then retraces the same line.
TEST(SideMove, ABackMoveRetracesAForwardOneThatEndedLowAtTheRightEdge) {
  MoveRig rig;
  rig.cam.pose.z = -20;
  const ScreenPoint low_right{1915, 1000};
  rig.Step(1, MoveTrigger::Key, low_right);
  ASSERT_TRUE(rig.cam.SideStep.Stored());
  EXPECT_FLOAT_EQ(rig.cam.pose.x, 1);  // heading 0: a side move goes along +x
  const float heading_after_forward = rig.cam.pose.heading;
  EXPECT_NE(heading_after_forward, 0);  // turned toward the aircraft
  rig.Step(-1, MoveTrigger::Key, low_right);
  EXPECT_NEAR(rig.cam.pose.x, 0, 1e-6);
  EXPECT_NEAR(rig.cam.pose.z, -20, 1e-5);
  EXPECT_EQ(rig.Commands().size(), 10u);
}

TEST(SideMove, TheStepSurvivesOnlyInTheLowerHalfOfTheRightEdgeOrExactlyBesideIt) {
  const std::pair<ScreenPoint, bool> cases[] = {
      {{1915, 1000}, true}, {{1915, 100}, false}, {{1890, 100}, true}, {{1890, 1000}, true}};
  for (const auto& [cursor, survives] : cases) {
    SCOPED_TRACE(testing::Message() << cursor.x << "," << cursor.y);
    MoveRig rig;
    rig.keyboard.held = {kKeyLeftCtrl};  // a side move wherever the cursor is
    rig.Step(1, MoveTrigger::Scroll, cursor);
    EXPECT_EQ(rig.cam.SideStep.Stored(), survives);
  }
}

TEST(SideMove, LeavingTheBoxTakesBothOffsetsBack) {
  MoveRig rig;
  rig.cam.pose.x = 999.9f;
  rig.cam.pose.z = 3;
  rig.Step(1, MoveTrigger::Key, {10, 540});
  EXPECT_EQ(rig.cam.pose.x, 999.9f);
  EXPECT_EQ(rig.cam.pose.z, 3);
  EXPECT_TRUE(rig.Commands().empty());
}

TEST(AxisMove, HasNoLimits) {
  MoveRig rig;
  rig.s.settings.MoveXZ = 1;
  rig.cam.MoveRate = 10;
  rig.cam.pose.z = 999.9f;
  rig.cam.GroundLimit = 50;
  rig.Step(1, MoveTrigger::Key, {960, 540});
  EXPECT_EQ(rig.Commands().size(), 5u);
  EXPECT_NEAR(rig.cam.pose.z, 1009.9, 1e-3);
}

TEST(ViewMove, StraightDownStillMovesAndStaysFinite) {
  MoveRig rig;
  rig.cam.pose.pitch = 90;
  rig.cam.pose.y = 500;
  rig.cam.GroundLimit = -1000;
  rig.Step(1, MoveTrigger::Key, {960, 540});
  ASSERT_EQ(rig.Commands().size(), 5u);
  for (float value : {rig.cam.pose.x, rig.cam.pose.y, rig.cam.pose.z}) EXPECT_TRUE(std::isfinite(value));
}

TEST(ViewMove, BelowTheGroundEveryOffsetGoesBack) {
  MoveRig rig;
  rig.cam.pose.pitch = 45;  // forward and down
  rig.cam.GroundLimit = -0.1;
  rig.Step(1, MoveTrigger::Key, {960, 540});
  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_EQ(rig.cam.pose.x, 0);
  EXPECT_EQ(rig.cam.pose.y, 0);
  EXPECT_EQ(rig.cam.pose.z, 0);
}

TEST(RollMove, TurnsTheBankOnceAroundAtTheHalfTurn) {
  MoveRig rig;
  rig.cam.pose.bank = 179.5f;
  rig.Step(-1, MoveTrigger::Key, {960, 540}, true);  // back raises the bank
  ASSERT_EQ(rig.Commands().size(), 5u);
  EXPECT_NEAR(rig.cam.pose.bank, 179.5 + 3 - 360, 1e-4);
}

}  // namespace
}  // namespace gv
