#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controller_rig.h"

// A press of Shift+Tab or NumPad * that finds the controller busy (a
// tracker tick, its waits for data and snapshots, a zoom save) is remembered and carried out as
// soon as the work in hand ends: once, however many presses of it came; a second Shift+Tab
// before then takes the first back.
namespace gv {
namespace {

using Strings = std::vector<std::string>;

const std::string kOff = "C:\\Gondivar\\off.wav";
const std::string kOn = "C:\\Gondivar\\on.wav";
const std::string kSave = "C:\\Gondivar\\save.wav";

// The Cub with an InitialZoom line in its cockpit, and a snapshot that holds a new zoom.
struct WaitRig : ControllerRig {
  WaitRig() {
    std::vector<std::string> config = kCubConfig;
    config.insert(config.begin() + 9, "InitialZoom = 0.5");
    sim.files.AddFile(kCubFile, JoinLines(config));
    simulator.zooms = {{kCockpitGuid, "0.70000000000000"}};
  }
  int Played(const std::string& sound) const {
    return static_cast<int>(std::count(program.played.begin(), program.played.end(), sound));
  }
  int Calls(const std::string& op) const { return static_cast<int>(simulator.ClientsOf(op).size()); }

  // Presses `key` `delay_ms` after `ready` first holds, looked at every millisecond; notes
  // whether the controller was busy then.
  void PressWhen(std::function<bool()> ready, int delay_ms, Key key, Modifiers modifiers) {
    loop.PostAt(loop.NowMs() + 1, [this, ready, delay_ms, key, modifiers] {
      if (!ready()) return PressWhen(ready, delay_ms, key, modifiers);
      loop.PostAt(loop.NowMs() + delay_ms, [this, key, modifiers] {
        busy_at_presses.push_back(presses.ControllerBusy);
        messages.PressKey(modifiers, key, loop.NowMs());
      });
    });
  }
  std::vector<bool> busy_at_presses;
};

// Each wait of the tracker's tick, and how a test comes into it.
struct TickWait {
  const char* name;
  // Sets the rig up and returns when the wait has begun; the press comes `delay_ms` later.
  std::function<std::function<bool()>(WaitRig&)> arrange;
  int delay_ms;
};

std::vector<TickWait> TickWaits() {
  return {
      {"the wait for the aircraft's data",
       [](WaitRig& rig) -> std::function<bool()> {
         rig.StartAndTrack();
         rig.simulator.reply_after_ms = 300;
         const int requests = rig.Calls("RequestDataOnSimObjectType");
         return [&rig, requests] { return rig.Calls("RequestDataOnSimObjectType") > requests; };
       },
       100},
      {"the wait after data that did not come",
       [](WaitRig& rig) -> std::function<bool()> {
         rig.StartAndTrack();
         rig.simulator.reply_after_polls.reset();
         const int requests = rig.Calls("RequestDataOnSimObjectType");
         return [&rig, requests] { return rig.Calls("RequestDataOnSimObjectType") > requests; };
       },
       1200},  // the data's time is up after 1000 ms, and the tick waits 500 ms more
      {"the wait for a flight snapshot",
       [](WaitRig& rig) -> std::function<bool()> {
         rig.simulator.save_after_ms = 1000;
         rig.StartUp();  // the first tick asks for a snapshot
         return [&rig] { return rig.Calls("FlightSave") > 0; };
       },
       300},
      {"the wait before a snapshot is read",
       [](WaitRig& rig) -> std::function<bool()> {
         rig.StartUp();
         return [&rig] { return rig.sim.files.Exists(kFirstSnapshot); };
       },
       100},  // the tick waits 200 ms once it has seen the file
  };
}

TEST(WaitingPresses, ShiftTabDuringEachWaitOfTheTickIsCarriedOutOnceWhenTheTickEnds) {
  for (const TickWait& wait : TickWaits()) {
    SCOPED_TRACE(wait.name);
    WaitRig rig;
    const auto ready = wait.arrange(rig);
    rig.PressWhen(ready, wait.delay_ms, Key::Tab, Modifiers::Shift);
    rig.loop.RunFor(4000);
    EXPECT_EQ(rig.busy_at_presses, std::vector<bool>{true});
    EXPECT_FALSE(rig.presses.Awake);
    EXPECT_EQ(rig.Played(kOff), 1);
    EXPECT_FALSE(rig.messages.Registered(Modifiers::None, Key::NumPad4));
    EXPECT_FALSE(rig.loop.TimerRunning(kTimerAircraft));
    EXPECT_FALSE(rig.presses.ControllerBusy);
  }
}

TEST(WaitingPresses, NumPadMultiplyDuringEachWaitOfTheTickSavesTheZoomOnceWhenTheTickEnds) {
  for (const TickWait& wait : TickWaits()) {
    SCOPED_TRACE(wait.name);
    WaitRig rig;
    const auto ready = wait.arrange(rig);
    rig.PressWhen(ready, wait.delay_ms, Key::NumPadMultiply, Modifiers::None);
    // Its snapshot comes, and the tracker's data once more.
    rig.loop.PostAt(rig.loop.NowMs() + 2500, [&rig] {
      rig.simulator.save_after_ms = 150;
      rig.simulator.reply_after_polls = 1;
      rig.simulator.reply_after_ms = 0;
    });
    rig.loop.RunFor(8000);
    EXPECT_EQ(rig.busy_at_presses, std::vector<bool>{true});
    EXPECT_EQ(rig.Played(kSave), 1);
    EXPECT_EQ(rig.Lines(kCubFile)[9], "InitialZoom=0.70000000000000");
    EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));
    EXPECT_FALSE(rig.presses.ControllerBusy);
  }
}

TEST(WaitingPresses, ASecondShiftTabWhileTheFirstWaitsTakesItBack) {
  WaitRig rig;
  rig.StartAndTrack();
  rig.simulator.reply_after_ms = 300;
  const int requests = rig.Calls("RequestDataOnSimObjectType");
  const auto ready = [&rig, requests] {
    return rig.Calls("RequestDataOnSimObjectType") > requests;
  };
  rig.PressWhen(ready, 50, Key::Tab, Modifiers::Shift);
  rig.PressWhen(ready, 150, Key::Tab, Modifiers::Shift);
  rig.loop.RunFor(2000);
  EXPECT_EQ(rig.busy_at_presses, std::vector<bool>({true, true}));
  EXPECT_TRUE(rig.presses.Awake);
  EXPECT_TRUE(rig.program.played.empty());
  EXPECT_TRUE(rig.messages.Registered(Modifiers::None, Key::NumPad4));

  // A third press, in a later tick, toggles again.
  const int later = rig.Calls("RequestDataOnSimObjectType");
  rig.PressWhen([&rig, later] { return rig.Calls("RequestDataOnSimObjectType") > later; }, 50,
                Key::Tab, Modifiers::Shift);
  rig.loop.RunFor(2000);
  EXPECT_FALSE(rig.presses.Awake);
  EXPECT_EQ(rig.program.played, Strings({kOff}));
}

TEST(WaitingPresses, ManyPressesOfNumPadMultiplyWhileBusyGiveOneSave) {
  WaitRig rig;
  rig.StartAndTrack();
  rig.simulator.reply_after_ms = 300;
  const int requests = rig.Calls("RequestDataOnSimObjectType");
  const auto ready = [&rig, requests] {
    return rig.Calls("RequestDataOnSimObjectType") > requests;
  };
  for (int delay : {30, 90, 150, 210}) {
    rig.PressWhen(ready, delay, Key::NumPadMultiply, Modifiers::None);
  }
  const int saves = rig.Calls("FlightSave");
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.busy_at_presses, std::vector<bool>(4, true));
  EXPECT_EQ(rig.Calls("FlightSave"), saves + 1);
  EXPECT_EQ(rig.Played(kSave), 1);
}

// The zoom save keeps the controller busy while it waits for its snapshot: Shift+Tab then
// comes after it, once the zoom is written.
TEST(WaitingPresses, ShiftTabDuringAZoomSaveComesAfterIt) {
  WaitRig rig;
  rig.StartAndTrack();
  rig.simulator.save_after_ms = 600;
  const int saves = rig.Calls("FlightSave");
  rig.messages.PressKey(Modifiers::None, Key::NumPadMultiply, rig.loop.NowMs());
  rig.PressWhen([&rig, saves] { return rig.Calls("FlightSave") > saves; }, 300, Key::Tab,
                Modifiers::Shift);
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.busy_at_presses, std::vector<bool>{true});
  EXPECT_EQ(rig.program.played, Strings({kSave, kOff}));
  EXPECT_EQ(rig.Lines(kCubFile)[9], "InitialZoom=0.70000000000000");
  EXPECT_FALSE(rig.presses.Awake);
  EXPECT_FALSE(rig.presses.ControllerBusy);
}

}  // namespace
}  // namespace gv
