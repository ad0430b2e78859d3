// The controller with aircraft files as pilots keep them: repaints pasted after other
// sections, cameras added after the sidecar was made, view titles that hold " - ", quoted titles
// with blanks inside the quotes and aircraft in added SIMOBJECTPATHS folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller_rig.h"
#include "simenv/testing/pilot_aircraft.h"

namespace gv {
namespace {

using Strings = std::vector<std::string>;
using Floats = std::vector<float>;

Floats PoseOf(const CameraValues& cam) {
  return {cam.pose.x, cam.pose.y, cam.pose.z, cam.pose.pitch, cam.pose.bank, cam.pose.heading};
}

Strings WithLines(Strings lines, const Strings& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// A repaint pasted at the end of aircraft.cfg, after [General], is an aircraft of its own.
TEST(PilotFiles, ARepaintAfterTheGeneralSectionIsFlownWithItsCameras) {
  ControllerRig rig;
  rig.sim.files.AddFile(kCubFile, JoinLines(WithLines(kCubConfig, {"[General]", "atc_type=Piper",
                                                                   "[fltsim.1]",
                                                                   "title=\"Cub Repaint\"",
                                                                   "texture=Repaint"})));
  rig.simulator.aircraft_title = "Cub Repaint";
  rig.StartAndTrack();
  EXPECT_EQ(rig.tracked.view_table.aircraft_file, kCubFile);
  EXPECT_EQ(rig.Lines(kCatalogue), Strings({"Piper Cub", kCubFile, "Cub Repaint", kCubFile}));
  // Its quoted Title is unquoted as every other one.
  EXPECT_EQ(rig.Lines(kCubFile).end()[-2], "Title=Cub Repaint");
  EXPECT_EQ(PoseOf(rig.cam), Floats({1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(rig.simulator.camera_commands.size(), 1u);
}

// A camera added to aircraft.cfg after its sidecar was made keeps its eye point.
TEST(PilotFiles, ACameraAddedAfterTheSidecarGetsARecordWhenItsPoseIsFirstStored) {
  ControllerRig rig;
  rig.sim.files.AddFile(kCubFile, JoinLines(WithLines(kCubConfig, {"[CameraDefinition.3]",
                                                                   "Title = Pack Spot",
                                                                   "Origin = Center",
                                                                   "XyzAdjust = TRUE",
                                                                   "InitialXyz = 1, 2, -20"})));
  rig.StartAndTrack();
  rig.ShowView("Pack Spot");
  rig.loop.RunFor(500);
  ASSERT_EQ(rig.tracked.CameraTitle, "Pack Spot");
  EXPECT_EQ(rig.cam.AdjustMode, 2);
  rig.cam.pose.x = 7.5f;
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.Lines(kCubSidecar).back(), "Pack Spot;7.5;0;0;0;0;0;.5");
  rig.ShowView("Pack Spot");
  rig.loop.RunFor(500);
  EXPECT_EQ(PoseOf(rig.cam), Floats({7.5f, 0, 0, 0, 0, 0}));
  // Stored again, the record is replaced, not added a second time.
  rig.cam.pose.x = 8.5f;
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.Lines(kCubSidecar),
            Strings({"Virtual Cockpit;1;2;3;4;5;6;.5", "Locked Spot;0;0;-10;0;0;0;2",
                     "Pack Spot;8.5;0;0;0;0;0;.5"}));
}

// Only a camera of the view table gets a record: a view that is merely part of a camera's title
// ("Cockpit" within "Virtual Cockpit") is not a camera of the aircraft's files.
TEST(PilotFiles, AViewThatIsNoCameraOfTheTableGetsNoRecord) {
  ControllerRig rig;
  rig.StartAndTrack();
  rig.ShowView("Cockpit");
  rig.loop.RunFor(500);
  rig.ShowView("Virtual Cockpit");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.Lines(kCubSidecar),
            Strings({"Virtual Cockpit;1;2;3;4;5;6;.5", "Locked Spot;0;0;-10;0;0;0;2"}));
}

// A camera title that holds " - ".
TEST(PilotFiles, AViewTitleIsEverythingBeforeTheLastDashBeforeTheWindowsNumber) {
  ControllerRig rig;
  rig.sim.files.AddFile(kCubFile, JoinLines(WithLines(kCubConfig, {"[CameraDefinition.3]",
                                                                   "Title = Wing - Left",
                                                                   "Origin = Center",
                                                                   "XyzAdjust = TRUE"})));
  rig.sim.files.AppendFile(kCubSidecar, "\r\nWing - Left;4;0;0;0;0;0;1\r\n");
  rig.StartAndTrack();
  rig.ShowView("Wing - Left");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.tracked.ActiveViewTitle, "Wing - Left");
  EXPECT_EQ(rig.tracked.CameraTitle, "Wing - Left");
  EXPECT_EQ(PoseOf(rig.cam), Floats({4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rig.simulator.camera_commands.size(), 2u);
}

// A quoted title with blanks inside the quotes, in cameras.cfg.
TEST(PilotFiles, AQuotedTitleWithBlanksIsUnquotedThenTrimmed) {
  ControllerRig rig;
  rig.sim.files.AddFile(FakeInstallation::kCamerasCfg,
                        JoinLines({"[CameraDefinition.001]", "Title = \" Spot \"",
                                   "Origin = Center", "XyzAdjust = TRUE",
                                   "InitialXyz = 0, 0, -40"}));
  rig.sim.files.AppendFile(kCubSidecar, "\r\n Spot ;3;0;0;0;0;0;1\r\n");
  rig.StartAndTrack();
  EXPECT_EQ(rig.Lines(kViewTable)[0], "Spot;0;0;-40;0;0;0;2;1;0");
  rig.ShowView("Spot");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.cam.AdjustMode, 2);
  EXPECT_EQ(PoseOf(rig.cam), Floats({3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rig.simulator.camera_commands.size(), 2u);
}

// An aircraft in a folder that the pilot added as SimObjectPaths.6, an absolute path
// written with blanks around "=".
TEST(PilotFiles, AnAircraftInAnAddedAbsoluteRootIsCatalogued) {
  ControllerRig rig;
  rig.sim.files.AddFile(FakeInstallation::kFsxCfg,
                        JoinLines({"[Main]", "SimObjectPaths.0=SimObjects\\Airplanes",
                                   "SimObjectPaths.1=SimObjects\\Rotorcraft",
                                   "SimObjectPaths.6 = D:\\Addons\\Aircraft ", "[Display]"}));
  const std::string extra = "D:\\Addons\\Aircraft\\Extra\\aircraft.cfg";
  rig.sim.files.AddFile(extra, JoinLines({"[fltsim.0]", "title=Extra 300", "[CameraDefinition.0]",
                                          "Title = Extra Spot", "XyzAdjust = TRUE"}));
  rig.simulator.aircraft_title = "Extra 300";
  rig.StartAndTrack();
  EXPECT_EQ(rig.tracked.view_table.aircraft_file, "D:\\ADDONS\\AIRCRAFT\\Extra\\aircraft.cfg");
  EXPECT_EQ(rig.Lines("D:\\Addons\\Aircraft\\Extra\\aircraft.gv"),
            Strings({"Tower;0;0;0;0;0;0;1.0", "Extra Spot;0;0;0;0;0;0;1.0"}));
  rig.ShowView("Extra Spot");
  rig.loop.RunFor(500);
  EXPECT_EQ(rig.tracked.CameraTitle, "Extra Spot");
  EXPECT_EQ(rig.cam.AdjustMode, 2);
}

// Aircraft files as pilots have them: twenty liveries, repaints at the end, tabs, a byte-order
// mark, CR LF and LF mixed. Every livery is flown with the aircraft's cameras.
TEST(PilotFiles, ARealWorldAircraftFileIsFlownInEveryLivery) {
  ControllerRig rig;
  const std::string path = std::string(FakeInstallation::kRoot1) + "Baron\\aircraft.cfg";
  rig.sim.files.AddFile(path, PilotAircraftConfig());
  rig.StartUp();
  for (const std::string& title : PilotAircraftTitles()) {
    SCOPED_TRACE(title);
    rig.simulator.aircraft_title = title;
    rig.ShowView("Virtual Cockpit");
    rig.loop.RunFor(1000);
    EXPECT_EQ(rig.tracked.view_table.aircraft_file, path);
    EXPECT_EQ(rig.tracked.AircraftTitle, title);
    EXPECT_EQ(rig.cam.AdjustMode, 2);
    rig.ShowView("Wing - Left");
    rig.loop.RunFor(500);
    EXPECT_EQ(rig.tracked.CameraTitle, "Wing - Left");
    EXPECT_EQ(rig.cam.AdjustMode, 2);
  }
  EXPECT_EQ(rig.Lines(kViewTable),
            Strings({"Tower;0;0;0;0;0;0;0;1;0", "Virtual Cockpit;-1.5;.4;2.1;4;0;0;2;2;1",
                     "Wing - Left;-8;2;-3;10;0;-60;2;2;1", "Tail Spot;0;3;-40;10;0;-60;2;2;1"}));
}

}  // namespace
}  // namespace gv
