#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

// The controller's keys and mouse act only while a window of the
// simulator is in front, the mouse only with the cursor in the simulator's window; while another
// program is in front every key and mouse event reaches it as if the controller did not run.
// The edges are the simulator's window's on its monitor, not the main screen's.
namespace gv {
namespace {

using Floats = std::vector<float>;

constexpr Key kKeypad[] = {Key::NumPad2, Key::NumPad3, Key::NumPad4, Key::NumPad5,
                           Key::NumPad6, Key::NumPad8, Key::NumPad9, Key::NumPadPlus,
                           Key::NumPadMinus, Key::NumPadMultiply, Key::NumPadDivide};

struct FrontRig : ControllerRig {
  FrontRig() {
    StartAndTrack();
    sidecar = Lines(kCubSidecar);
    config = Lines(kCubFile);
  }
  // The controller's tick sees the window in front.
  void Tick() { loop.RunFor(300); }
  std::size_t Commands() const { return simulator.camera_commands.size(); }
  bool HoldsAnyKey() const {
    for (const Key key : kKeypad) {
      if (messages.Registered(Modifiers::None, key)) return true;
    }
    return messages.Registered(Modifiers::Shift, Key::Tab);
  }
  std::vector<std::string> sidecar;
  std::vector<std::string> config;
};

Floats LastCommand(const ControllerRig& rig) {
  const auto& c = rig.simulator.camera_commands.back();
  return {c.x, c.y, c.z, c.pitch, c.bank, c.heading};
}

TEST(AnotherProgramInFront, EveryKeyReachesItAndNothingOfTheSimulatorChanges) {
  FrontRig rig;
  rig.ShowOtherProgram();
  rig.Tick();
  EXPECT_FALSE(rig.HoldsAnyKey());
  // With no view in front the tracker stores the pose as it is on every tick.
  const std::vector<std::string> sidecar = rig.Lines(kCubSidecar);
  const std::size_t commands = rig.Commands();
  const CameraPose pose = rig.cam.pose;
  const double rate = rig.cam.MoveRate;
  for (const Key key : kKeypad) rig.Press(key, Modifiers::None, 100);
  rig.Press(Key::Tab, Modifiers::Shift, 100);
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.messages.keys_to_others.size(), std::size(kKeypad) + 1);
  EXPECT_EQ(rig.Commands(), commands);
  EXPECT_EQ(rig.cam.pose.heading, pose.heading);
  EXPECT_EQ(rig.cam.MoveRate, rate);
  EXPECT_TRUE(rig.presses.Awake);
  EXPECT_EQ(rig.s.settings.MoveXZ, 0);
  EXPECT_TRUE(rig.program.played.empty());
  EXPECT_EQ(rig.Lines(kCubSidecar), sidecar);
  EXPECT_EQ(rig.Lines(kCubFile), rig.config);
  // Each key's text box has its own procedure back.
  for (WindowHandle window = FakeControllerForm::kForm1;
       window <= FakeControllerForm::kForm1 + 12; ++window) {
    EXPECT_TRUE(rig.messages.HasOwnProcedure(window)) << window;
  }
}

TEST(AnotherProgramInFront, TheKeysWorkAgainOnceTheSimulatorIsInFront) {
  FrontRig rig;
  rig.ShowOtherProgram();
  rig.Tick();
  rig.ShowView("Virtual Cockpit");
  rig.Tick();
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad4));
  EXPECT_TRUE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
  rig.Press(Key::NumPad4);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, 4, 5, 5}));
  EXPECT_TRUE(rig.messages.keys_to_others.empty());
  rig.controller.ClickQuit();
  EXPECT_EQ(rig.messages.AtomReferences(), 0);
}

// An undocked view window of the simulator is a window of its process: the keys stay.
TEST(AnotherProgramInFront, AnUndockedViewOfTheSimulatorIsTheSimulator) {
  FrontRig rig;
  rig.desktop.foreground_texts = {"Virtual Cockpit - 001"};  // its own top-level window
  rig.desktop.foreground_process = kSimulatorProcess;
  rig.Tick();
  rig.Press(Key::NumPad4);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, 4, 5, 5}));
}

// Asleep the tracker does not tick: Shift+Tab still follows the window in front.
TEST(AnotherProgramInFront, AsleepShiftTabReachesTheOtherProgram) {
  FrontRig rig;
  rig.Press(Key::Tab, Modifiers::Shift);
  ASSERT_FALSE(rig.presses.Awake);
  rig.ShowOtherProgram();
  rig.Tick();
  EXPECT_FALSE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
  rig.Press(Key::Tab, Modifiers::Shift, 500);
  EXPECT_FALSE(rig.presses.Awake);
  EXPECT_EQ(rig.messages.keys_to_others.size(), 1u);

  rig.ShowView("Virtual Cockpit");
  rig.Tick();
  rig.Press(Key::Tab, Modifiers::Shift, 500);
  EXPECT_TRUE(rig.presses.Awake);
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad4));
}

// A press that comes in the moment between another program coming to the front and the
// controller's next look does nothing, and the keys are let go at once.
TEST(AnotherProgramInFront, APressBeforeTheTickHasSeenItDoesNothing) {
  FrontRig rig;
  const std::size_t commands = rig.Commands();
  const double rate = rig.cam.MoveRate;
  for (const Key key : {Key::NumPad4, Key::NumPadPlus, Key::NumPadMultiply, Key::Tab}) {
    SCOPED_TRACE(KeyName(key));
    rig.ShowView("Virtual Cockpit");
    rig.Tick();
    ASSERT_TRUE(rig.HoldsAnyKey());
    rig.ShowOtherProgram();
    rig.messages.PressKey(key == Key::Tab ? Modifiers::Shift : Modifiers::None, key,
                          rig.loop.NowMs());
    rig.loop.RunFor(1);
    EXPECT_FALSE(rig.HoldsAnyKey());
  }
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.Commands(), commands);
  EXPECT_EQ(rig.cam.MoveRate, rate);
  EXPECT_TRUE(rig.presses.Awake);
  EXPECT_TRUE(rig.program.played.empty());
  EXPECT_EQ(rig.Lines(kCubFile), rig.config);
}

TEST(AnotherProgramInFront, TheMouseThereMovesNoCamera) {
  FrontRig rig;
  rig.ShowOtherProgram();
  rig.Tick();
  const std::size_t commands = rig.Commands();
  const std::int64_t now = rig.loop.NowMs();
  // The other program's window lies over the simulator's: the cursor is in both.
  rig.mouse.MoveTo(500, 500, now);
  rig.mouse.Wheel(1, now + 10);
  rig.mouse.Wheel(-1, now + 20);
  rig.mouse.MoveTo(5, 500, now + 30);  // the left edge
  rig.mouse.Wheel(1, now + 40);
  rig.mouse.Button(MouseMessage::MiddleDown, now + 50);
  rig.mouse.MoveTo(900, 600, now + 60);
  rig.mouse.MoveTo(100, 100, now + 70);
  rig.mouse.Button(MouseMessage::MiddleUp, now + 80);
  rig.keyboard.held = {kKeyLeftShift};
  rig.mouse.Button(MouseMessage::LeftDown, now + 90);
  rig.mouse.Button(MouseMessage::LeftUp, now + 100);
  rig.keyboard.held = {};
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.Commands(), commands);
  EXPECT_TRUE(rig.mouse.cursor_moves.empty());
  EXPECT_TRUE(rig.form.ausgabe.empty());
  EXPECT_EQ(rig.mouse.reached_programs.size(), 11u);
  EXPECT_FALSE(rig.gestures.MiddleButtonDown);

  // Back in the simulator the wheel moves the camera again.
  rig.ShowView("Virtual Cockpit");
  rig.Tick();
  rig.mouse.MoveTo(960, 540, rig.loop.NowMs());
  rig.mouse.Wheel(1, rig.loop.NowMs() + 1);
  rig.loop.RunFor(100);
  EXPECT_EQ(rig.Commands(), commands + 5);
}

// A middle press in another program begins no look, even when the pilot then moves into the
// simulator's window with the button held.
TEST(AnotherProgramInFront, AMiddlePressThereBeginsNoLook) {
  FrontRig rig;
  rig.ShowOtherProgram();
  const std::size_t commands = rig.Commands();
  const std::int64_t now = rig.loop.NowMs();
  rig.mouse.Button(MouseMessage::MiddleDown, now);
  rig.loop.PostAt(now + 10, [&rig] { rig.ShowView("Virtual Cockpit"); });
  rig.mouse.MoveTo(1200, 600, now + 20);
  rig.mouse.MoveTo(1300, 600, now + 30);
  rig.loop.RunFor(100);
  EXPECT_EQ(rig.Commands(), commands);
}

TEST(SecondMonitor, TheWheelThereMovesNoCamera) {
  FrontRig rig;
  rig.desktop.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
  const std::size_t commands = rig.Commands();
  const std::int64_t now = rig.loop.NowMs();
  for (const ScreenPoint point : {ScreenPoint{2500, 540}, ScreenPoint{1925, 5},
                                  ScreenPoint{3835, 1075}}) {
    rig.mouse.MoveTo(point.x, point.y, now);
    rig.mouse.Wheel(1, now + 1);
    rig.loop.RunFor(50);
  }
  EXPECT_EQ(rig.Commands(), commands);
  EXPECT_EQ(rig.cam.pose.x, 1);
  EXPECT_EQ(rig.Lines(kCubSidecar), rig.sidecar);
  // A middle press there begins no look, and a Shift+click there aims at nothing.
  rig.mouse.Button(MouseMessage::MiddleDown, rig.loop.NowMs());
  rig.mouse.MoveTo(2600, 600, rig.loop.NowMs() + 5);
  rig.mouse.Button(MouseMessage::MiddleUp, rig.loop.NowMs() + 10);
  rig.keyboard.held = {kKeyLeftShift};
  rig.mouse.Button(MouseMessage::LeftDown, rig.loop.NowMs() + 20);
  rig.mouse.Button(MouseMessage::LeftUp, rig.loop.NowMs() + 30);
  rig.loop.RunFor(100);
  EXPECT_EQ(rig.Commands(), commands);
  EXPECT_TRUE(rig.mouse.cursor_moves.empty());
}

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

// The simulator in a window on the second monitor: its edges are its window's.
TEST(SecondMonitor, TheEdgesAreThoseOfTheSimulatorsWindow) {
  struct Case {
    const char* name;
    ScreenPoint cursor;
    const char* kind;
  };
  const Case cases[] = {
      {"its middle", {2880, 540}, "view"},
      {"its left edge", {2005, 540}, "side"},
      {"its top edge", {2880, 105}, "lift"},
      {"its bottom edge", {2880, 975}, "lift"},
      {"its right edge", {3735, 540}, "side"},
      // The main screen's right edge would have been there before.
      {"where the main screen's right edge would be", {2000 + 1890, 540}, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontRig rig;
    rig.desktop.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
    rig.desktop.window_rects[kSimulatorWindow] = {2000, 100, 3740, 980};
    const std::size_t from = rig.Commands();
    rig.mouse.MoveTo(c.cursor.x, c.cursor.y, rig.loop.NowMs());
    rig.mouse.Wheel(1, rig.loop.NowMs() + 1);
    rig.loop.RunFor(50);
    EXPECT_EQ(KindOf(rig, from), c.kind);
  }
}

// A maximised window reaches beyond its monitor by its borders: the monitor's edges count.
TEST(SecondMonitor, AFullScreenSimulatorHasItsMonitorsEdges) {
  FrontRig rig;
  rig.desktop.window_rects[kSimulatorWindow] = {-8, -8, 1928, 1088};
  const std::size_t from = rig.Commands();
  // 25 pixels inside the screen, 33 inside the window.
  rig.mouse.MoveTo(25, 500, rig.loop.NowMs());
  rig.mouse.Wheel(1, rig.loop.NowMs() + 1);
  rig.loop.RunFor(50);
  EXPECT_EQ(KindOf(rig, from), "side");
}

// The look's centre is the middle of the simulator's window, and the whole width of that
// window turns 120 degrees.
TEST(SecondMonitor, TheLookTakesTheSimulatorsWindow) {
  FrontRig rig;
  rig.desktop.monitors = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
  rig.desktop.window_rects[kSimulatorWindow] = {2000, 100, 3200, 700};  // 1200 x 600
  rig.cam.pose.heading = 0;
  rig.cam.pose.pitch = 0;
  const std::int64_t now = rig.loop.NowMs();
  rig.mouse.MoveTo(2600, 400, now);
  rig.mouse.Button(MouseMessage::MiddleDown, now + 1);
  rig.mouse.MoveTo(2700, 400, now + 2);
  rig.loop.RunFor(10);
  ASSERT_EQ(rig.mouse.cursor_moves.size(), 1u);
  EXPECT_EQ(rig.mouse.cursor_moves[0].x, 2600);
  EXPECT_EQ(rig.mouse.cursor_moves[0].y, 400);
  EXPECT_FLOAT_EQ(rig.cam.pose.heading, 0);
  rig.mouse.MoveTo(2900, 400, rig.loop.NowMs());  // 300 pixels right: 100 of the mapping
  rig.loop.RunFor(10);
  EXPECT_FLOAT_EQ(rig.cam.pose.heading, 30);
}

}  // namespace
}  // namespace gv
