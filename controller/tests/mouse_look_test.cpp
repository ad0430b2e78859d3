#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

using Floats = std::vector<float>;

Floats LastCommand(const ControllerRig& rig) {
  const auto& c = rig.simulator.camera_commands.back();
  return {c.x, c.y, c.z, c.pitch, c.bank, c.heading};
}

// The Cub's cockpit loaded, and the mouse at rest.
struct MouseRig : ControllerRig {
  MouseRig() {
    StartAndTrack();
    commands_before = simulator.camera_commands.size();
  }
  std::size_t NewCommands() const { return simulator.camera_commands.size() - commands_before; }
  void At(std::int64_t ms_from_now, MouseMessage message) {
    mouse.Button(message, loop.NowMs() + ms_from_now);
  }
  std::size_t commands_before = 0;
};

TEST(MouseLook, TheMiddleButtonTurnsTheViewWithTheCursor) {
  MouseRig rig;
  rig.cam.pose.heading = 10;
  rig.cam.pose.pitch = 0;
  rig.At(0, MouseMessage::MiddleDown);
  rig.loop.RunFor(10);
  EXPECT_EQ(rig.gestures.LookOffsetHeading, 9.9375);  // cx0 = 1013, 53 pixels of 0.1875 degrees
  EXPECT_EQ(rig.gestures.LookOffsetPitch, 0);

  // The first move puts the cursor at the centre, which stands for where the look began.
  rig.mouse.MoveTo(100, 100, rig.loop.NowMs());
  rig.loop.RunFor(10);
  ASSERT_EQ(rig.mouse.cursor_moves.size(), 1u);
  EXPECT_EQ(rig.mouse.cursor_moves[0].x, 960);
  EXPECT_EQ(rig.mouse.cursor_moves[0].y, 540);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, 0, 5, 9.9375f}));

  rig.mouse.MoveTo(1260, 540, rig.loop.NowMs());  // 300 pixels right: vx = 1060
  rig.loop.RunFor(10);
  EXPECT_FLOAT_EQ(rig.cam.pose.heading, 9.9375f + 18.75f);
  rig.mouse.MoveTo(960, 1079, rig.loop.NowMs());  // the bottom row: vy = 720
  rig.loop.RunFor(10);
  EXPECT_FLOAT_EQ(rig.cam.pose.heading, 9.9375f);
  EXPECT_FLOAT_EQ(rig.cam.pose.pitch, 30);
  EXPECT_EQ(rig.NewCommands(), 3u);
  EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));

  rig.At(0, MouseMessage::MiddleUp);
  rig.mouse.MoveTo(0, 0, rig.loop.NowMs() + 1);
  rig.loop.RunFor(10);
  EXPECT_EQ(rig.NewCommands(), 3u);
  EXPECT_EQ(rig.mouse.cursor_moves.size(), 1u);
}

TEST(MouseLook, AMoveRecordedButReleasedBeforeTimer3RunsDoesNothing) {
  MouseRig rig;
  const std::int64_t now = rig.loop.NowMs();
  rig.mouse.Button(MouseMessage::MiddleDown, now);
  rig.mouse.MoveTo(1000, 600, now);
  rig.mouse.Button(MouseMessage::MiddleUp, now);
  rig.loop.RunFor(10);
  EXPECT_EQ(rig.NewCommands(), 0u);
  EXPECT_FALSE(rig.gestures.PendingMouseAction);
  EXPECT_FALSE(rig.loop.TimerRunning(kTimer3));
}

TEST(MouseLook, ACameraThatMayNotMoveRecordsNoMoves) {
  MouseRig rig;
  rig.cam.AdjustMode = 0;
  rig.cam.pose.heading = 10;
  rig.At(0, MouseMessage::MiddleDown);
  rig.mouse.MoveTo(1000, 600, rig.loop.NowMs() + 1);
  rig.loop.RunFor(10);
  EXPECT_EQ(rig.gestures.LookOffsetHeading, 9.9375);
  EXPECT_EQ(rig.NewCommands(), 0u);
}

// Buttons released while the controller sleeps are released for it too: after waking, a move
// of the mouse turns no view and the wheel does not roll. Every event reaches the programs.
TEST(MouseHookProc, ButtonsReleasedWhileAsleepAreReleasedAfterWaking) {
  MouseRig rig;
  rig.At(0, MouseMessage::MiddleDown);
  rig.At(0, MouseMessage::LeftDown);
  rig.loop.RunFor(10);
  rig.Press(Key::Tab, Modifiers::Shift);
  ASSERT_FALSE(rig.presses.Awake);
  rig.At(0, MouseMessage::MiddleUp);
  rig.At(0, MouseMessage::LeftUp);
  rig.loop.RunFor(10);
  rig.Press(Key::Tab, Modifiers::Shift, 500);
  ASSERT_EQ(rig.cam.AdjustMode, 2);
  const auto commands = rig.simulator.camera_commands.size();
  const float bank = rig.cam.pose.bank;

  rig.mouse.MoveTo(1500, 300, rig.loop.NowMs());
  rig.loop.RunFor(20);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands);
  rig.mouse.MoveTo(960, 540, rig.loop.NowMs());
  rig.mouse.Wheel(1, rig.loop.NowMs() + 1);
  rig.loop.RunFor(20);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 5);
  EXPECT_EQ(rig.cam.pose.bank, bank);
  EXPECT_EQ(rig.mouse.reached_programs.size(), 7u);
}

// The hook hands on every event, and the programs get them in their order.
TEST(MouseHookProc, NeverKeepsAnEventFromThePrograms) {
  MouseRig rig;
  rig.keyboard.held = {kKeyRightShift};
  const std::vector<MouseMessage> sequence = {
      MouseMessage::MiddleDown, MouseMessage::MiddleUp, MouseMessage::LeftDown,
      MouseMessage::LeftUp, MouseMessage::Wheel, MouseMessage::Move};
  for (MouseMessage message : sequence) {
    if (message == MouseMessage::Wheel) {
      rig.mouse.Wheel(1, rig.loop.NowMs());
    } else if (message == MouseMessage::Move) {
      rig.mouse.MoveTo(5, 5, rig.loop.NowMs());
    } else {
      rig.At(0, message);
    }
    rig.loop.RunFor(20);
  }
  ASSERT_EQ(rig.mouse.reached_programs.size(), sequence.size());
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    EXPECT_EQ(rig.mouse.reached_programs[i].message, sequence[i]) << i;
  }
}

TEST(MouseHookProc, ShiftClickAimsAndCtrlClickGoesBackToTheDefinedEyePoint) {
  MouseRig rig;
  rig.keyboard.held = {kKeyRightShift};
  rig.cam.SideStep = {2, 3};
  rig.At(0, MouseMessage::LeftDown);
  rig.loop.RunFor(5);
  // Aimed from the cockpit's loaded pose.
  CameraPose aimed{.x = 1, .y = 2, .z = 3, .pitch = 4, .bank = 5, .heading = 6};
  AimAtAircraft(aimed, rig.cam.initial_pose);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, aimed.pitch, 5, aimed.heading}));
  EXPECT_TRUE(rig.gestures.LeftButtonDown);
  EXPECT_FALSE(rig.cam.SideStep.Stored());

  rig.keyboard.held = {kKeyLeftCtrl};
  rig.cam.SideStep = {2, 3};
  rig.At(0, MouseMessage::LeftUp);
  rig.At(1, MouseMessage::LeftDown);
  rig.loop.RunFor(5);
  EXPECT_EQ(LastCommand(rig), Floats({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rig.cam.pose.x, 0);
  EXPECT_EQ(rig.cam.SideStep.dx, 2);  // only the lengthwise part is cleared
  EXPECT_EQ(rig.cam.SideStep.dz, 0);
  EXPECT_EQ(rig.NewCommands(), 2u);
}

// With another program in front, a scroll counts only within 30 pixels of an edge; 30 pixels
// from the left edge passes that test but is the middle of the screen for the choice of move.
TEST(MouseHookProc, AScrollWithNoViewInFrontCountsOnlyNearAnEdge) {
  MouseRig rig;
  rig.desktop.foreground_texts = {"Inbox - Mail"};
  rig.loop.RunFor(200);
  ASSERT_TRUE(rig.tracked.ActiveViewTitle.empty());
  rig.mouse.cursor = {31, 500};
  rig.mouse.Wheel(1, rig.loop.NowMs());
  rig.loop.RunFor(50);
  EXPECT_EQ(rig.NewCommands(), 0u);
  rig.mouse.cursor = {30, 500};
  rig.mouse.Wheel(1, rig.loop.NowMs());
  rig.loop.RunFor(50);
  ASSERT_EQ(rig.NewCommands(), 5u);  // a view move: x, y and z all change
  const auto& first = rig.simulator.camera_commands[rig.commands_before];
  EXPECT_NE(first.x, kIgnoreValue);
  EXPECT_NE(first.y, kIgnoreValue);
  // The window's diagnostic list shows both notches.
  EXPECT_EQ(rig.form.ausgabe, std::vector<std::string>({" 31    500", " 30    500"}));
}

// The wheel's turn chooses the stepped move's direction, whatever its size: a finer wheel turns
// by less than a notch, a fast one by several at once.
TEST(RunMouseAction, AWheelTurnAwayStepsForwardAndTowardStepsBack) {
  auto commands = [](const ControllerRig& rig) {
    std::vector<Floats> all;
    for (const auto& c : rig.simulator.camera_commands) {
      all.push_back({c.x, c.y, c.z, c.pitch, c.bank, c.heading});
    }
    return all;
  };
  struct Case {
    int wheel_delta;
    int direction;
  };
  const Case cases[] = {{kWheelNotch, 1}, {-kWheelNotch, -1}, {kWheelNotch / 4, 1},
                        {-3 * kWheelNotch, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wheel_delta);
    MouseRig scrolled;
    scrolled.mouse.Event({MouseMessage::Wheel, 960, 540, c.wheel_delta}, scrolled.loop.NowMs());
    scrolled.loop.RunFor(50);
    ASSERT_EQ(scrolled.NewCommands(), 5u);
    MouseRig stepped;
    stepped.controller.StepMove(c.direction, MoveTrigger::Scroll, {960, 540}, false);
    EXPECT_EQ(commands(scrolled), commands(stepped));
  }
}

TEST(MouseHookProc, TheScrollListKeepsOnlyItsLatestEntries) {
  MouseRig rig;
  // The simulator on a monitor left of the main screen: its points have negative x.
  rig.desktop.monitors = {{-1920, 0, 0, 1080}, {0, 0, 1920, 1080}};
  rig.desktop.window_rects[kSimulatorWindow] = {-1920, 0, 0, 1080};
  for (int i = 0; i < 1000; ++i) {
    rig.gestures.PendingMouseAction = false;
    rig.controller.MouseHookProc({MouseMessage::Wheel, -1 - i, i, kWheelNotch, {-1 - i, i}});
  }
  ASSERT_EQ(rig.form.ausgabe.size(), kAusgabeEntries);
  EXPECT_EQ(rig.form.ausgabe.front(), "-701    700");
  EXPECT_EQ(rig.form.ausgabe.back(), "-1000    999");
}

}  // namespace
}  // namespace gv
