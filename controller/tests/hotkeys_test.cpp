#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

const std::string kEndSound = "C:\\Gondivar\\end.wav";

Floats LastCommand(const ControllerRig& rig) {
  const auto& c = rig.simulator.camera_commands.back();
  return {c.x, c.y, c.z, c.pitch, c.bank, c.heading};
}

TEST(StartController, TakesTheKeypadAndGivesEverythingBackAtTheEnd) {
  ControllerRig rig;
  rig.StartUp();
  for (Key key : {Key::NumPad2, Key::NumPad3, Key::NumPad4, Key::NumPad5, Key::NumPad6,
                  Key::NumPad8, Key::NumPad9, Key::NumPadMultiply, Key::NumPadPlus,
                  Key::NumPadMinus, Key::NumPadDivide}) {
    EXPECT_TRUE(rig.messages.Registered(Modifiers::None, key)) << KeyName(key);
  }
  EXPECT_TRUE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
  EXPECT_FALSE(rig.messages.HasOwnProcedure(FakeControllerForm::kForm1));
  // Text11 owns no hotkey.
  EXPECT_TRUE(rig.messages.HasOwnProcedure(FakeControllerForm::kForm1 + 11));
  EXPECT_TRUE(rig.mouse.HookInstalled());
  EXPECT_TRUE(rig.keyboard.open);
  EXPECT_EQ(rig.controller.HotkeysForTesting().SlotForTesting(12).id, 0);

  rig.controller.ClickQuit();
  for (WindowHandle window = FakeControllerForm::kForm1;
       window <= FakeControllerForm::kForm1 + 12; ++window) {
    EXPECT_TRUE(rig.messages.HasOwnProcedure(window)) << window;
  }
  EXPECT_FALSE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
  EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad2));
  EXPECT_EQ(rig.messages.AtomReferences(), 0);
  EXPECT_FALSE(rig.mouse.HookInstalled());
  EXPECT_FALSE(rig.keyboard.open);
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
}

TEST(StartController, AnAtomThatCannotBeAddedEndsTheProgramWithItsMessage) {
  ControllerRig rig;
  rig.messages.refuse_atoms = true;
  rig.StartUp();
  ASSERT_EQ(rig.sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.sim.dialogs.shown[0].title, "GondiVar");
  EXPECT_EQ(rig.sim.dialogs.shown[0].text, "GlobalAddAtomA() fehlgeschlagen\rFehlercode: 8");
  EXPECT_EQ(rig.sim.dialogs.shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_FALSE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
}

TEST(RegisterKeypadHotkeys, WithNumpadKeysZeroTheDigitsReachTheSimulator) {
  ControllerRig rig;
  rig.sim.files.AddFile(kSettingsFile, "NUMPAD=0\r\n");
  rig.StartAndTrack();
  for (Key key : {Key::NumPad2, Key::NumPad3, Key::NumPad4, Key::NumPad5, Key::NumPad6,
                  Key::NumPad8, Key::NumPad9}) {
    rig.Press(key);
  }
  EXPECT_EQ(rig.messages.keys_to_others.size(), 7u);
  EXPECT_EQ(rig.simulator.camera_commands.size(), 1u);  // the load of the cockpit alone
  for (Key key : {Key::NumPadPlus, Key::NumPadMinus, Key::NumPadMultiply, Key::NumPadDivide}) {
    EXPECT_TRUE(rig.messages.Registered(Modifiers::None, key)) << KeyName(key);
  }
}

// A key another program holds stays with it; the slot gives its atom back and tries a fresh
// one at the next registration, after a sleep and a wake.
TEST(RegisterKeypadHotkeys, ASlotWhoseKeyWasTakenTriesAgainWithAFreshIdentifier) {
  ControllerRig rig;
  rig.messages.keys_of_other_programs = {{Modifiers::None, Key::NumPad5}};
  rig.StartAndTrack();
  EXPECT_EQ(rig.controller.HotkeysForTesting().SlotForTesting(5).id, 0);
  EXPECT_TRUE(rig.messages.HasOwnProcedure(FakeControllerForm::kForm1 + 4));
  rig.messages.keys_of_other_programs.clear();
  rig.Press(Key::Tab, Modifiers::Shift);
  rig.Press(Key::Tab, Modifiers::Shift);
  EXPECT_NE(rig.controller.HotkeysForTesting().SlotForTesting(5).id, 0);
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad5));
  rig.controller.ClickQuit();
  EXPECT_EQ(rig.messages.AtomReferences(), 0);
}

TEST(UnregisterKeypadHotkeys, AFailureIsShownForEachSlotAndTheRestIsStillGivenBack) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.messages.refuse_unregister = true;
  rig.controller.ClickQuit();
  // Shift+Tab and the eleven keypad slots.
  ASSERT_EQ(rig.sim.dialogs.shown.size(), 12u);
  EXPECT_EQ(rig.sim.dialogs.shown[1].text, "UnRegisterHotKey() fehlgeschlagen\rFehlercode: 5");
  EXPECT_TRUE(rig.messages.HasOwnProcedure(FakeControllerForm::kForm1 + 1));
  EXPECT_FALSE(rig.mouse.HookInstalled());
}

TEST(KeypadProcedure, PanAndTiltKeepTheirLimits) {
  struct Case {
    Key key;
    float pan_step;
    float pitch, heading;          // before
    float new_pitch, new_heading;  // after
  };
  const Case cases[] = {
      {Key::NumPad2, 1, 89.5f, 0, 90, 0},        // tilt down to the limit
      {Key::NumPad2, 1, 95, 0, 90, 0},           // after aiming the pitch may be beyond it
      {Key::NumPad8, 1, 95, 0, 94, 0},
      {Key::NumPad8, 1, -89.5f, 0, -90, 0},
      {Key::NumPad4, 400, 0, 0, 0, -40},         // one correction of 360
      {Key::NumPad4, 1000, 0, 0, 0, -640},       // and no more
      {Key::NumPad6, 10, 0, 175, 0, -175},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << KeyName(c.key) << " " << c.pan_step << " " << c.pitch);
    ControllerRig rig;
    rig.StartAndTrack();
    rig.s.settings.PanStep = c.pan_step;
    rig.cam.pose.pitch = c.pitch;
    rig.cam.pose.heading = c.heading;
    rig.Press(c.key);
    EXPECT_EQ(rig.cam.pose.pitch, c.new_pitch);
    EXPECT_EQ(rig.cam.pose.heading, c.new_heading);
    EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, c.new_pitch, 5, c.new_heading}));
    EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));
  }
}

TEST(KeypadProcedure, APoseKeyOnACameraThatMayNotMoveIsTakenAndDoesNothing) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.cam.AdjustMode = 0;
  rig.Press(Key::NumPad2);
  EXPECT_TRUE(rig.messages.keys_to_others.empty());
  EXPECT_EQ(rig.cam.pose.pitch, 4);
  EXPECT_EQ(rig.simulator.camera_commands.size(), 1u);
  // The message went on to the text box's own procedure.
  ASSERT_EQ(rig.messages.reached_own_procedure.size(), 1u);
  EXPECT_EQ(rig.messages.reached_own_procedure[0].window, FakeControllerForm::kForm1 + 1);
}

TEST(KeypadProcedure, NumPad5AimsAtTheAircraft) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.Press(Key::NumPad5, Modifiers::None, 300);
  // Aimed from the cockpit's loaded pose.
  CameraPose aimed{.x = 1, .y = 2, .z = 3, .pitch = 4, .bank = 5, .heading = 6};
  AimAtAircraft(aimed, rig.cam.initial_pose);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, aimed.pitch, 5, aimed.heading}));
}

TEST(KeypadProcedure, TheRateKeysDoubleAndHalveWithinTheirLimits) {
  struct Case {
    Key key;
    double start;
    int presses;
    double rate;
    int end_sounds;
  };
  const Case cases[] = {
      {Key::NumPadPlus, 0.1, 9, 51.2, 0},
      {Key::NumPadPlus, 0.1, 10, 100, 1},  // 102.4 is held at 100
      {Key::NumPadPlus, 50, 1, 100, 0},    // exactly 100 is no limit yet
      {Key::NumPadPlus, 50, 2, 100, 1},
      {Key::NumPadMinus, 0.1, 5, 0.003125, 0},
      {Key::NumPadMinus, 0.1, 6, 0.003125, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << KeyName(c.key) << " from " << c.start << " x" << c.presses);
    ControllerRig rig;
    rig.StartAndTrack();
    rig.cam.MoveRate = c.start;
    rig.cam.SideStep = {1, 1};
    for (int i = 0; i < c.presses; ++i) rig.Press(c.key, Modifiers::None, 100);
    EXPECT_DOUBLE_EQ(rig.cam.MoveRate, c.rate);
    EXPECT_EQ(std::count(rig.program.played.begin(), rig.program.played.end(), kEndSound),
              c.end_sounds);
    EXPECT_FALSE(rig.cam.SideStep.Stored());
  }
}

TEST(KeypadProcedure, HeldKeysAreDroppedWhileTheLastPressIsHandled) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.cam.MoveRate = 1;
  for (int i = 0; i < 5; ++i) {
    rig.messages.PressKey(Modifiers::None, Key::NumPadPlus, rig.loop.NowMs());
  }
  rig.loop.RunFor(200);
  EXPECT_EQ(rig.cam.MoveRate, 2);
}

TEST(KeypadProcedure, TheDirectionKeySwitchesMoveXZ) {
  ControllerRig rig;
  rig.sim.files.AddFile(kSettingsFile, "MOVEXZ=5\r\n");
  rig.StartAndTrack();
  rig.Press(Key::NumPadDivide, Modifiers::None, 100);
  EXPECT_EQ(rig.s.settings.MoveXZ, 0);
  rig.Press(Key::NumPadDivide, Modifiers::None, 100);
  EXPECT_EQ(rig.s.settings.MoveXZ, 1);
  EXPECT_EQ(rig.program.played,
            Strings({"C:\\Gondivar\\direction.wav", "C:\\Gondivar\\direction.wav"}));
}

TEST(ToggleSleepMode, SleepGivesTheKeysBackAndStoresThePoseWakingTakesThemAgain) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.cam.pose.x = 6.5f;
  rig.Press(Key::Tab, Modifiers::Shift);
  EXPECT_FALSE(rig.presses.Awake);
  EXPECT_FALSE(rig.gestures.MouseLookOn);
  EXPECT_EQ(rig.cam.AdjustMode, 0);
  EXPECT_FALSE(rig.loop.TimerRunning(kTimerAircraft));
  EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad2));
  EXPECT_TRUE(rig.messages.Registered(Modifiers::Shift, Key::Tab));
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;6.5;2;3;4;5;6;.5");
  EXPECT_EQ(rig.program.played, Strings({"C:\\Gondivar\\off.wav"}));
  rig.Press(Key::NumPad2);
  EXPECT_EQ(rig.messages.keys_to_others.size(), 1u);

  // The simulator closes while the controller sleeps: the pose stays stored.
  rig.cam.pose.x = 6.5f;
  rig.CloseSimulator();
  rig.loop.RunFor(10000);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;6.5;2;3;4;5;6;.5");
  EXPECT_EQ(rig.messages.AtomReferences(), 0);
}

TEST(ToggleSleepMode, WakingTakesTheKeysAgainAndReloadsTheCamera) {
  ControllerRig rig;
  rig.sim.files.AddFile(kSettingsFile, "SLEEPMODUS=1\r\n");
  rig.StartUp();
  EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad2));
  rig.Press(Key::Tab, Modifiers::Shift, 1000);
  EXPECT_TRUE(rig.presses.Awake);
  EXPECT_TRUE(rig.gestures.MouseLookOn);
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad2));
  EXPECT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
  EXPECT_EQ(rig.program.played, Strings({"C:\\Gondivar\\off.wav", "C:\\Gondivar\\on.wav"}));
}

// Asleep and awake again without a change of view: the camera is loaded again as after a change
// of view, and the keypad and the mouse move it at once, as the sound on waking tells.
TEST(ToggleSleepMode, WakingInTheSameViewMakesTheKeysAndTheMouseWorkAgain) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  ASSERT_EQ(LastCommand(rig), Floats({1, 2, 3, 4, 5, 5}));
  rig.Press(Key::Tab, Modifiers::Shift);
  rig.Press(Key::Tab, Modifiers::Shift, 500);
  EXPECT_EQ(rig.cam.AdjustMode, 2);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, 4, 5, 5}));

  auto commands = rig.simulator.camera_commands.size();
  rig.Press(Key::NumPad4);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 1);
  EXPECT_EQ(LastCommand(rig), Floats({1, 2, 3, 4, 5, 4}));
  commands = rig.simulator.camera_commands.size();
  rig.mouse.Wheel(1, rig.loop.NowMs());
  rig.loop.RunFor(50);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands + 5);
}

TEST(ToggleSleepMode, WithShiftTabHeldByAnotherProgramThereIsNoSleep) {
  ControllerRig rig;
  rig.messages.keys_of_other_programs = {{Modifiers::Shift, Key::Tab}};
  rig.StartAndTrack();
  EXPECT_EQ(rig.controller.HotkeysForTesting().SlotForTesting(1).id, 0);
  EXPECT_TRUE(rig.messages.HasOwnProcedure(FakeControllerForm::kForm1));
  rig.Press(Key::Tab, Modifiers::Shift);
  EXPECT_TRUE(rig.presses.Awake);
  rig.controller.ClickQuit();
  EXPECT_TRUE(rig.sim.dialogs.shown.empty());
  EXPECT_EQ(rig.messages.AtomReferences(), 0);
}

}  // namespace
}  // namespace gv
