#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controller_rig.h"
#include "simenv/number_text.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

Floats PoseOf(const CameraValues& cam) {
  return {cam.pose.x, cam.pose.y, cam.pose.z, cam.pose.pitch, cam.pose.bank, cam.pose.heading};
}
Floats Command(const FakeSimulator::CameraCommand& c) {
  return {c.x, c.y, c.z, c.pitch, c.bank, c.heading};
}

TEST(TrackAircraft, TheFirstTickTakesASnapshotBuildsTheTableAndLoadsTheCurrentCamera) {
  ControllerRig rig;
  rig.StartAndTrack();
  const PressValues& presses = rig.presses;
  const CameraValues& cam = rig.cam;
  const TrackerValues& tracked = rig.tracked;
  const Strings opened = rig.simulator.ClientsOf("Open");
  ASSERT_GE(opened.size(), 5u);
  EXPECT_EQ(Strings(opened.begin(), opened.begin() + 5),
            Strings({"show_aircraft", "MYAPP2", "Cam_Save", "MYAPP1", "MYAPP2"}));
  const auto saves = rig.simulator.ClientsOf("FlightSave");
  ASSERT_EQ(saves.size(), 1u);
  for (const auto& call : rig.simulator.calls) {
    if (call.op == "FlightSave") {
      EXPECT_EQ(call.texts, Strings({kFirstSnapshot, "Kamera ermitteln", "Temporaere Datei"}));
    }
  }
  EXPECT_EQ(rig.SnapshotFiles(), Strings{});
  EXPECT_EQ(tracked.AircraftTitle, "Piper Cub");
  EXPECT_EQ(tracked.CurrentCameraId, kCockpitGuid);
  EXPECT_EQ(tracked.view_table.camera_titles, "TowerVirtual CockpitLocked SpotFixed View");
  EXPECT_EQ(rig.Lines(kViewTable), Strings({"Tower;0;0;0;0;0;0;0;1;0",
                                            "Virtual Cockpit;0;.5;1;5;0;0;2;2;1",
                                            "Locked Spot;0;2;-30;5;0;0;2;2;1",
                                            "Fixed View;0;2;-30;5;0;0;0;2;1"}));
  EXPECT_EQ(tracked.PoseOwner, "Virtual Cockpit");
  EXPECT_EQ(tracked.CameraTitle, "Virtual Cockpit");
  EXPECT_EQ(tracked.LastViewTitle, "Virtual Cockpit");
  EXPECT_EQ(PoseOf(cam), Floats({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(cam.MoveRate, 0.5);
  EXPECT_EQ(cam.initial_pose.y, 0.5);
  EXPECT_EQ(cam.initial_pose.pitch, 5);
  EXPECT_EQ(cam.AdjustMode, 2);
  EXPECT_EQ(cam.CockpitFlag, 1);
  EXPECT_EQ(cam.GroundLimit, -100);
  EXPECT_TRUE(rig.gestures.MouseLookOn);
  EXPECT_FALSE(tracked.FirstTrackerPass);
  ASSERT_EQ(rig.simulator.camera_commands.size(), 1u);
  EXPECT_EQ(Command(rig.simulator.camera_commands[0]), Floats({1, 2, 3, 4, 5, 6}));

  // The same aircraft in the same view: later ticks ask for the data and change nothing.
  rig.loop.RunFor(1000);
  EXPECT_EQ(rig.simulator.ClientsOf("FlightSave").size(), 1u);
  EXPECT_EQ(rig.simulator.camera_commands.size(), 1u);
  EXPECT_FALSE(presses.ControllerBusy);
  EXPECT_TRUE(rig.loop.TimerRunning(kTimerAircraft));
}

TEST(TrackAircraft, SwitchingToAnotherCameraSavesTheOldPoseAndLoadsTheNewOne) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.cam.pose.x = 9.5f;
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(1000);
  EXPECT_EQ(rig.Lines(kCubSidecar),
            Strings({"Virtual Cockpit;9.5;2;3;4;5;6;.5", "Locked Spot;0;0;-10;0;0;0;2"}));
  EXPECT_EQ(PoseOf(rig.cam), Floats({0, 0, -10, 0, 0, 0}));
  EXPECT_EQ(rig.cam.MoveRate, 2);
  EXPECT_EQ(rig.cam.initial_pose.z, -30);
  EXPECT_EQ(rig.tracked.CameraTitle, "Locked Spot");
  EXPECT_EQ(rig.tracked.PoseOwner, "Locked Spot");
  EXPECT_EQ(rig.tracked.LastViewTitle, kLeftViewMarker);
  ASSERT_EQ(rig.simulator.camera_commands.size(), 2u);  // sent once, not on every tick
  EXPECT_EQ(Command(rig.simulator.camera_commands[1]), Floats({0, 0, -10, 0, 0, 0}));
}

TEST(TrackAircraft, ACameraThatMayNotBeMovedLoadsWithoutACommand) {
  struct Case {
    const char* view;
    Floats pose;
  };
  // "Cockpit" is part of "Virtual Cockpit", so it counts as a camera of the aircraft; it has
  // no records and loads as zero.
  for (const Case& c : {Case{"Fixed View", {1, 1, 1, 0, 0, 0}}, Case{"Cockpit", {0, 0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.view);
    ControllerRig rig;
    rig.sim.files.AppendFile(kCubSidecar, "\r\nFixed View;1;1;1;0;0;0;3\r\n");
    rig.StartAndTrack();
    rig.ShowView(c.view);
    rig.loop.RunFor(500);
    EXPECT_EQ(rig.tracked.CameraTitle, c.view);
    EXPECT_EQ(PoseOf(rig.cam), c.pose);
    EXPECT_EQ(rig.cam.AdjustMode, 0);
    EXPECT_EQ(rig.simulator.camera_commands.size(), 1u);
    EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;6;.5");
  }
}

TEST(TrackAircraft, WhileAnotherProgramIsInFrontThePoseIsSavedOnEveryTick) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.desktop.foreground_texts = {"Inbox - Mail", "Reply"};
  for (float x : {1.5f, 2.5f, 3.5f}) {
    rig.cam.pose.x = x;
    rig.loop.RunFor(150);
    EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;" + FormatSingle(x) + ";2;3;4;5;6;.5");
  }
  EXPECT_EQ(rig.tracked.LastViewTitle, "Virtual Cockpit");
}

TEST(TrackAircraft, LeavingForAViewThatIsNoCameraSavesOnceAndMarksIt) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.cam.pose.x = 4;
  rig.ShowView("Map");
  rig.loop.RunFor(150);
  EXPECT_EQ(rig.tracked.LastViewTitle, kLeftViewMarker);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;4;2;3;4;5;6;.5");

  rig.cam.pose.x = 8;
  rig.loop.RunFor(1000);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;4;2;3;4;5;6;.5");

  // Back to the same camera: nothing is loaded, the pose in memory stays and is not sent.
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.cam.pose.x, 8);
  EXPECT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
  EXPECT_EQ(rig.simulator.camera_commands.size(), 1u);
}

TEST(TrackAircraft, HandlersRunInsideTheWaitForTheSimulatorAndFindItBusy) {
  ControllerRig rig;
  rig.simulator.reply_after_ms = 300;
  rig.StartUp();
  // Another timer of the program, ticking while the tracker waits for the data.
  std::vector<bool> busy_inside_tick;
  rig.loop.StartTimer(99, 50, [&] {
    if (!rig.loop.TimerRunning(kTimerAircraft) && rig.s.phase == Phase::Running) {
      busy_inside_tick.push_back(rig.presses.ControllerBusy);
    }
  });
  // The watch falls due in the middle of a tick: it finds the mark set and leaves everything,
  // to look again soon.
  rig.loop.RunUntil(11900);
  rig.simulator.reply_after_ms = 5000;
  rig.CloseSimulator();
  rig.loop.RunUntil(12000);
  ASSERT_FALSE(busy_inside_tick.empty());
  EXPECT_EQ(busy_inside_tick, std::vector<bool>(busy_inside_tick.size(), true));
  EXPECT_EQ(rig.s.phase, Phase::Running);
  EXPECT_EQ(rig.loop.TimerInterval(kTimerFsTest), kFsTestRetryMs);
  // A look once the tracker is idle notices the simulator's end, not five seconds later.
  rig.loop.RunUntil(13000);
  EXPECT_EQ(rig.s.phase, Phase::Ending);
  rig.loop.RunUntil(20000);
  EXPECT_EQ(rig.s.phase, Phase::Ended);
}

TEST(ReadAircraftData, AnUnansweredRequestTimesOutWithoutSpinning) {
  ControllerRig rig;
  rig.simulator.reply_after_polls.reset();
  rig.StartUp();
  rig.loop.RunUntil(7100);  // the first tick starts
  const int polls_before = rig.simulator.polls;
  rig.loop.RunUntil(8650);
  // About one second of waiting, at a poll every few milliseconds, then the half-second pause.
  EXPECT_LE(rig.simulator.polls - polls_before, 150);
  EXPECT_EQ(rig.simulator.ClientsOf("Open"), Strings({"show_aircraft", "MYAPP2"}));
  EXPECT_EQ(rig.simulator.OpenConnections(), 0);
  EXPECT_TRUE(rig.tracked.FirstTrackerPass);
  EXPECT_FALSE(rig.presses.ControllerBusy);
  rig.loop.RunUntil(8750);
  EXPECT_EQ(rig.simulator.ClientsOf("Open").size(), 3u);  // the next tick asks again

  rig.simulator.reply_after_polls = 1;
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Piper Cub");
}

TEST(ReadAircraftData, WithoutAConnectionThePreviousDataStand) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.simulator.refused_clients = {"MYAPP2"};
  rig.simulator.ground_altitude = 0;
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.cam.GroundLimit, -100);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Piper Cub");
}

// A snapshot that never comes (the simulator cannot write the working folder, say) is asked for
// again at a slowing pace, each request waited for on one tick only: the controller is not busy
// between the requests, and the failures are in the log.
TEST(SnapshotForAircraft, ASnapshotThatNeverComesIsAskedForAgainAtASlowingPace) {
  ControllerRig rig;
  rig.simulator.save_after_ms.reset();
  rig.StartUp();
  std::int64_t busy_since = -1;
  std::int64_t longest_busy = 0;
  std::vector<std::int64_t> requests;
  for (std::int64_t t = rig.loop.NowMs(); t < 67000; t += 10) {
    rig.loop.RunUntil(t);
    if (rig.presses.ControllerBusy && busy_since < 0) busy_since = t;
    if (!rig.presses.ControllerBusy && busy_since >= 0) {
      longest_busy = std::max(longest_busy, t - busy_since);
      busy_since = -1;
    }
    while (requests.size() < rig.simulator.ClientsOf("FlightSave").size()) requests.push_back(t);
  }
  // A minute: requests after pauses of 2, 4, 8, 16 and 32 s, not 30 of them.
  ASSERT_EQ(requests.size(), 5u);
  for (std::size_t i = 2; i < requests.size(); ++i) {
    EXPECT_GT(requests[i] - requests[i - 1], requests[i - 1] - requests[i - 2]) << i;
  }
  EXPECT_LE(longest_busy, 2300);
  EXPECT_TRUE(rig.tracked.AircraftTitle.empty());
  EXPECT_FALSE(rig.gestures.MouseLookOn);
  // The one snapshot file asked for each time.
  for (const FakeSimulator::Call& call : rig.simulator.calls) {
    if (call.op == "FlightSave") {
      EXPECT_EQ(call.texts.front(), kFirstSnapshot);
    }
  }
  const std::string log = *rig.sim.files.Content(kLog);
  EXPECT_NE(log.find("failed: flight snapshot " + kFirstSnapshot +
                     " not written 2 s after request 1; asked again in 2 s"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("after request 4; asked again in 16 s"), std::string::npos) << log;

  rig.simulator.save_after_ms = 100;
  rig.loop.RunFor(33000);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Piper Cub");
  EXPECT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
}

// A simulator slower than the wait of one request: its answer is taken by a later tick.
TEST(SnapshotForAircraft, AnAnswerLaterThanTheWaitIsTakenByALaterTick) {
  ControllerRig rig;
  rig.simulator.save_after_ms = 3000;
  rig.StartUp();
  rig.loop.RunFor(6000);
  EXPECT_EQ(rig.simulator.ClientsOf("FlightSave").size(), 1u);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Piper Cub");
  EXPECT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
  EXPECT_EQ(rig.SnapshotFiles(), Strings{});
}

// An answer asked for before the pilot changed the view tells the camera of then: it is not
// taken, and the snapshot is asked for again at once.
TEST(SnapshotForAircraft, ALateAnswerFromBeforeAChangeOfViewIsNotTaken) {
  ControllerRig rig;
  rig.simulator.save_after_ms = 3000;
  rig.StartUp();
  rig.loop.RunFor(2500);  // the first request has gone unanswered for its two seconds
  ASSERT_EQ(rig.simulator.ClientsOf("FlightSave").size(), 1u);
  rig.ShowSimulator("Locked Spot");
  rig.simulator.current_camera_id = kSpotGuid;
  rig.simulator.save_after_ms = 100;
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.simulator.ClientsOf("FlightSave").size(), 2u);
  EXPECT_EQ(rig.tracked.CurrentCameraId, kSpotGuid);
  EXPECT_EQ(rig.tracked.CameraTitle, "Locked Spot");
  rig.loop.RunFor(3000);
  EXPECT_EQ(rig.SnapshotFiles(), Strings{});
}

TEST(TakeFlightSnapshot, QuitDuringTheWaitEndsTheProgram) {
  ControllerRig rig;
  rig.simulator.save_after_ms.reset();
  rig.StartUp();
  rig.loop.PostAt(8000, [&] { rig.controller.ClickQuit(); });
  rig.loop.RunUntil(20000);
  EXPECT_TRUE(rig.loop.QuitRequested());
  EXPECT_EQ(rig.loop.NowMs(), 8000);
  EXPECT_EQ(rig.simulator.ClientsOf("FlightSave").size(), 1u);
  EXPECT_FALSE(rig.sim.files.Exists(kCatalogue));
}

TEST(TrackAircraft, ANewAircraftWithoutACurrentCameraLineKeepsTheLastIdentifier) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.simulator.current_camera_id.clear();
  rig.simulator.aircraft_title = "Aircraft Added Later";
  rig.loop.RunFor(1000);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Aircraft Added Later");
  EXPECT_EQ(rig.tracked.CurrentCameraId, kCockpitGuid);
  EXPECT_EQ(rig.simulator.ClientsOf("FlightSave").size(), 2u);
  // The cockpit left keeps its pose; the added aircraft has no files of its own to write.
  EXPECT_EQ(rig.Lines(kCubSidecar),
            Strings({"Virtual Cockpit;1;2;3;4;5;6;.5", "Locked Spot;0;0;-10;0;0;0;2"}));
}

// Aircraft the catalogue does not know, each with a virtual cockpit as the Cub has: whatever the
// pilot does in them, the Cub's files stay as they were and no camera is moved.
TEST(TrackAircraft, AnAircraftMissingFromTheCatalogueWorksOnNoAircraftsFiles) {
  const std::string zlin = "[fltsim.0]\r\ntitle=Zlin\r\n";
  const std::string cockpit = "[CameraDefinition.0]\r\nTitle=Virtual Cockpit\r\n"
                              "Guid={77777777-7777-7777-7777-777777777777}\r\n"
                              "Origin=Virtual Cockpit\r\nXyzAdjust=TRUE\r\n";
  struct Case {
    const char* name;
    std::string title;
    std::function<void(ControllerRig&)> before_start;
    std::function<void(ControllerRig&)> after_start;
  };
  const auto nothing = [](ControllerRig&) {};
  const Case cases[] = {
      {"installed after the start", "Zlin", nothing,
       [&](ControllerRig& rig) {
         rig.sim.AddAircraft(FakeInstallation::kRoot1, "Zlin", zlin + cockpit);
       }},
      {"its own file read-only", "Yak",
       [&](ControllerRig& rig) {
         const std::string yak = rig.sim.AddAircraft(
             FakeInstallation::kRoot1, "Yak", "[fltsim.0]\r\ntitle=\"Yak\"\r\n" + cockpit);
         rig.sim.files.SetReadOnly(yak);
       },
       nothing},
      {"a title outside the FLTSIM sections", "Twin B",
       [&](ControllerRig& rig) {
         rig.sim.AddAircraft(FakeInstallation::kRoot1, "Twin",
                             "title=Twin B\r\n[fltsim.0]\r\ntitle=Twin A\r\n[General]\r\n"
                             "title=Twin B\r\n" + cockpit);
       },
       nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRig rig;
    c.before_start(rig);
    rig.StartAndTrack();
    c.after_start(rig);
    ASSERT_EQ(rig.cam.AdjustMode, 2);
    rig.Press(Key::NumPad4);
    rig.simulator.aircraft_title = c.title;
    rig.simulator.current_camera_id = "{77777777-7777-7777-7777-777777777777}";
    rig.simulator.zooms = {{rig.simulator.current_camera_id, "0.5"}, {kCockpitGuid, "0.5"}};
    rig.loop.RunFor(1000);
    ASSERT_EQ(rig.tracked.AircraftTitle, c.title);
    const std::string files_before = rig.sim.files.ToString();
    const auto cub_file = rig.sim.files.Content(kCubFile);
    const auto cub_sidecar = rig.sim.files.Content(kCubSidecar);
    const auto commands = rig.simulator.camera_commands.size();

    rig.Press(Key::NumPad4);
    rig.mouse.Wheel(1, rig.loop.NowMs());
    rig.loop.RunFor(200);
    rig.ShowView("Locked Spot");
    rig.loop.RunFor(500);
    rig.ShowView("Virtual Cockpit");
    rig.loop.RunFor(500);
    rig.Press(Key::NumPadMultiply, Modifiers::None, 3000);
    rig.Press(Key::Tab, Modifiers::Shift, 500);
    rig.Press(Key::Tab, Modifiers::Shift, 1000);

    EXPECT_EQ(rig.cam.AdjustMode, 0);
    EXPECT_EQ(rig.simulator.camera_commands.size(), commands);
    EXPECT_EQ(rig.sim.files.ToString(), files_before);
    EXPECT_EQ(rig.sim.files.Content(kCubFile), cub_file);
    EXPECT_EQ(rig.sim.files.Content(kCubSidecar), cub_sidecar);
    EXPECT_EQ(rig.program.played,
              Strings({"C:\\Gondivar\\off.wav", "C:\\Gondivar\\on.wav"}));
  }
}

// The zoom save's second request is answered after the save is over, while the tracker waits
// for the snapshot of a new aircraft: the new aircraft's current camera is its own.
TEST(TrackAircraft, ALateSnapshotOfAZoomSaveIsNotTakenForANewAircraft) {
  ControllerRig rig;
  const std::string beaver_spot = "{BEBEBEBE-0000-0000-0000-000000000001}";
  rig.sim.AddAircraft(FakeInstallation::kRoot1, "Beaver",
                      "[fltsim.0]\r\ntitle=Beaver\r\n[CameraDefinition.0]\r\nTitle=Float Spot\r\n"
                      "Guid=" + beaver_spot + "\r\nXyzAdjust=TRUE\r\n");
  rig.StartAndTrack();
  rig.simulator.save_after_ms = 2500;
  rig.Press(Key::NumPadMultiply, Modifiers::None, 3300);
  rig.simulator.aircraft_title = "Beaver";
  rig.simulator.current_camera_id = beaver_spot;
  rig.ShowView("Float Spot");
  rig.loop.RunFor(8000);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Beaver");
  EXPECT_EQ(rig.tracked.CurrentCameraId, beaver_spot);
}

// Another aircraft: the camera the pilot leaves keeps its pose in its own aircraft's sidecar,
// and until the simulator tells the new aircraft's camera no key moves a camera.
TEST(TrackAircraft, AnotherAircraftKeepsThePoseOfTheCameraLeftAndMovesNoneUntilItIsLoaded) {
  ControllerRig rig;
  rig.sim.AddAircraft(FakeInstallation::kRoot1, "Beaver", BeaverConfig());
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  rig.simulator.aircraft_title = "Beaver";
  rig.simulator.current_camera_id = kBeaverCockpitGuid;
  rig.simulator.save_after_ms.reset();
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;5;.5");

  const auto commands = rig.simulator.camera_commands.size();
  rig.Press(Key::NumPad4);
  rig.mouse.Wheel(1, rig.loop.NowMs());
  rig.loop.RunFor(7000);
  EXPECT_EQ(rig.simulator.camera_commands.size(), commands);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;5;.5");

  rig.simulator.save_after_ms = 150;
  rig.loop.RunFor(7000);
  EXPECT_EQ(rig.tracked.AircraftTitle, "Beaver");
  EXPECT_EQ(rig.tracked.CameraTitle, "Virtual Cockpit");
  EXPECT_EQ(rig.cam.AdjustMode, 2);
  EXPECT_EQ(rig.Lines(kCubSidecar)[0], "Virtual Cockpit;1;2;3;4;5;5;.5");
}

// A record that an earlier camera editor wrote with blanks around the title is loaded as the
// camera's, and so it is also the one its pose is stored in.
TEST(TrackAircraft, ACameraWhoseRecordHasBlanksAroundItsTitleKeepsItsPose) {
  ControllerRig rig;
  rig.sim.files.AddFile(kCubSidecar, JoinLines({" Virtual Cockpit ;1;2;3;4;5;6;0.5",
                                                "Locked Spot;0;0;-10;0;0;0;2"}));
  rig.StartAndTrack();
  rig.Press(Key::NumPad4);
  rig.ShowView("Locked Spot");
  rig.loop.RunFor(500);
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(500);
  EXPECT_EQ(Command(rig.simulator.camera_commands.back()), Floats({1, 2, 3, 4, 5, 5}));
}

TEST(SavePoseToSidecar, ReplacesTheRecordsOfThatTitleWithTheRoundedPose) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.sim.files.AddFile(kCubSidecar, JoinLines({" Virtual Cockpit;1;1;1;1;1;1;1",
                                                "Virtual Cockpit;0;0;0;0;0;0;1",
                                                "Locked Spot;0;0;0;0;0;0;1"}),
                        FileAttributes{.hidden = true});
  rig.cam.pose = {};
  rig.cam.pose.pitch = 12.3456789f;
  rig.cam.MoveRate = 0.25;
  rig.controller.TrackerForTesting().SavePoseToSidecar("Virtual Cockpit");
  // Titles are compared without the blanks around them, as the loading compares them.
  EXPECT_EQ(rig.Lines(kCubSidecar), Strings({"Virtual Cockpit;0;0;0;12.34568;0;0;.25",
                                             "Virtual Cockpit;0;0;0;12.34568;0;0;.25",
                                             "Locked Spot;0;0;0;0;0;0;1"}));
  EXPECT_FLOAT_EQ(rig.cam.pose.pitch, 12.345679f);
  FileAttributes attributes;
  ASSERT_EQ(rig.sim.files.GetAttributes(kCubSidecar, attributes), FsError::Ok);
  EXPECT_TRUE(attributes.hidden);

  // A camera of the view table without a record gets one at the end (a camera added after the
  // sidecar was made); a title that is no camera of the table adds none.
  rig.controller.TrackerForTesting().SavePoseToSidecar("Tower");
  EXPECT_EQ(rig.Lines(kCubSidecar).back(), "Tower;0;0;0;12.34568;0;0;.25");
  const auto before = rig.sim.files.Content(kCubSidecar);
  rig.controller.TrackerForTesting().SavePoseToSidecar("Cockpit");
  EXPECT_EQ(rig.sim.files.Content(kCubSidecar), before);
}

}  // namespace
}  // namespace gv
