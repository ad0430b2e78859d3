// The editor with aircraft files as pilots keep them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor_rig.h"
#include "simenv/testing/pilot_aircraft.h"
#include "simenv/testing/utf16_text.h"

namespace gv {
namespace {

Lines Joined(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// An aircraft whose liveries all stand after its other sections is listed.
TEST(PilotFiles, AnAircraftWhoseLiveriesFollowOtherSectionsIsListed) {
  EditorRig rig;
  rig.AddAircraft(FakeInstallation::kRoot1, "Repainted",
                  {"[General]", "atc_type=Piper", "[CameraDefinition.0]", "Title = Wing",
                   "[fltsim.0]", "title=\"Cub Repaint\"", "[fltsim.1]", "title=Cub Floats"},
                  {"Wing;1;1;1;1;1;1;1.0"});
  ASSERT_TRUE(rig.editor.Main());
  EXPECT_EQ(rig.form.aircrafts.items, Lines({"Piper Cub", "Cub Repaint"}));
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Cub Repaint"));
  EXPECT_EQ(rig.form.cameras.items, Lines{"Wing"});
}

// A new camera in an aircraft without camera sections goes at the end of the file, and
// the aircraft stays in the lists.
TEST(PilotFiles, ANewCameraInAnAircraftWithoutCameraSectionsGoesAtTheEnd) {
  const Lines config = {"[fltsim.0]", "title=Plain", "[General]", "atc_type=Piper"};
  EditorRig rig;
  const std::string path =
      rig.AddAircraft(FakeInstallation::kRoot1, "Plain", config, {"Tower;0;0;0;0;0;0;1.0"});
  ASSERT_TRUE(rig.editor.Main());
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Plain"));
  rig.name_dialog.Type("Spot");
  ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));
  const Lines written = rig.FileLines(path);
  ASSERT_EQ(written.size(), config.size() + 21);
  EXPECT_EQ(Lines(written.begin(), written.begin() + 4), config);
  EXPECT_EQ(written[4], "[CameraDefinition.0]");
  EXPECT_EQ(written[5], "Title = Spot");

  EditorRig again;
  again.sim.files = rig.sim.files;
  ASSERT_TRUE(again.editor.Main());
  EXPECT_EQ(again.form.aircrafts.items, Lines({"Piper Cub", "Plain"}));
  ASSERT_TRUE(again.form.ClickItem(EditorControl::aircrafts, "Plain"));
  EXPECT_EQ(again.form.cameras.items, Lines{"Spot"});
}

// The conversion keeps the eye points of the cameras that aircraft.cfg does not define
// and says so.
TEST(PilotFiles, TheConversionKeepsTheEyePointsOfCamerasCfgCamerasAndSaysHowMany) {
  EditorRig rig;
  rig.sim.files.AddFile(FakeInstallation::kCamerasCfg,
                        JoinLines({"[CameraDefinition.001]", "Title=Tower",
                                   "[CameraDefinition.002]", "Title=Spot"}));
  rig.sim.files.AddFile(kCubSidecar, JoinLines(Joined(kCubRecords, {"Spot;0;1;-5;0;0;0;1.0"})));
  rig.StartWithCub();
  ASSERT_TRUE(rig.form.Click(EditorControl::convert));
  EXPECT_EQ(rig.FileLines(kCubSidecar), Lines({"Tower;1;2;3;4;5;6;1.0", "Spot;0;1;-5;0;0;0;1.0"}));
  ASSERT_EQ(rig.sim.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.sim.dialogs.shown[1].title, "Information");
  EXPECT_EQ(rig.sim.dialogs.shown[1].icon, MessageIcon::Information);
  EXPECT_EQ(rig.sim.dialogs.shown[1].text,
            "2 eye points were kept in " + kCubSidecar +
                ": their cameras are not defined in aircraft.cfg but in the simulator's "
                "cameras.cfg, so they cannot be written into aircraft.cfg. The camera controller "
                "goes on using them.");
  // The aircraft keeps its sidecar, so it stays in the list, with no camera of its own left
  // to convert.
  EXPECT_EQ(rig.form.aircrafts.items, Lines{"Piper Cub"});
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, "Piper Cub"));
  EXPECT_TRUE(rig.form.cameras.items.empty());
  // A second conversion changes nothing and keeps them again.
  const Lines converted = rig.FileLines(kCubFile);
  ASSERT_TRUE(rig.form.Click(EditorControl::convert));
  EXPECT_EQ(rig.FileLines(kCubFile), converted);
  EXPECT_EQ(rig.FileLines(kCubSidecar), Lines({"Tower;1;2;3;4;5;6;1.0", "Spot;0;1;-5;0;0;0;1.0"}));
}

// Deleting the aircraft's camera of a title that cameras.cfg defines too keeps the
// record, which that camera uses from then on.
TEST(PilotFiles, DeleteKeepsTheRecordOfATitleThatIsStillDefined) {
  EditorRig rig;
  rig.sim.files.AddFile(FakeInstallation::kCamerasCfg,
                        JoinLines({"[CameraDefinition.001]", "Title=Tower",
                                   "[CameraDefinition.002]", "Title = Wing"}));
  rig.SelectCamera("Wing");
  ASSERT_TRUE(rig.form.Click(EditorControl::del_cam));
  EXPECT_FALSE(FindCameraSection(rig.FileLines(kCubFile), "Wing"));
  EXPECT_EQ(rig.FileLines(kCubSidecar), kCubRecords);
  EXPECT_EQ(rig.form.cameras.items, Lines({"Virtual Cockpit", "Tail"}));
}

// A quoted title with blanks inside the quotes is the camera's title unquoted, then
// trimmed, in the editor's list and operations too.
TEST(PilotFiles, AQuotedTitleWithBlanksIsListedRenamedAndConverted) {
  EditorRig rig;
  Lines config = kCubConfig;
  config[10] = "Title = \" Wing \"";
  rig.sim.files.AddFile(kCubFile, JoinLines(config));
  rig.SelectCamera("Wing");
  EXPECT_EQ(rig.form.cameras.items, Lines({"Virtual Cockpit", "Wing", "Tail"}));
  rig.name_dialog.Type("Left Wing");
  ASSERT_TRUE(rig.form.Click(EditorControl::rename));
  EXPECT_EQ(rig.FileLines(kCubFile)[10], "Title = Left Wing");
  EXPECT_EQ(rig.FileLines(kCubSidecar)[2], "Left Wing;.25;-1;2;5;190;-170;1.0");
}

// The Cub's aircraft.cfg in UTF-16 LE with LF line ends, as an aircraft tool saves it, with a
// line of characters that the code page cannot hold. Each change of the editor writes it as it
// writes the same file in the code page, in UTF-16 LE with LF line ends, and that line keeps
// its characters.
TEST(PilotFiles, EachChangeWritesAUTF16FileBackInItsForm) {
  const std::u16string kept = u"ui_variation=\u0416\u00e9 \U0001F6E9";
  const std::string kept_read = "ui_variation=?\xE9 ??";
  struct Case {
    const char* name;
    std::function<void(EditorRig&)> change;
  };
  const auto click = [](EditorRig& rig, EditorControl button) {
    ASSERT_TRUE(rig.form.Click(button)) << rig.form.ToString();
  };
  const Case cases[] = {
      {"new virtual cockpit camera",
       [&](EditorRig& rig) {
         rig.StartWithCub();
         rig.name_dialog.Type("Spot");
         click(rig, EditorControl::new_vc);
       }},
      {"new aircraft camera",
       [&](EditorRig& rig) {
         rig.StartWithCub();
         rig.name_dialog.Type("Nose");
         click(rig, EditorControl::new_aircraftcam);
       }},
      {"rename",
       [&](EditorRig& rig) {
         rig.SelectCamera("Wing");
         rig.name_dialog.Type("Fl\xFCgel");
         click(rig, EditorControl::rename);
       }},
      {"delete",
       [&](EditorRig& rig) {
         rig.SelectCamera("Tail");
         click(rig, EditorControl::del_cam);
       }},
      {"conversion",
       [&](EditorRig& rig) {
         rig.StartWithCub();
         click(rig, EditorControl::convert);
       }},
  };
  for (const Case& c : cases) {
    EditorRig code_page;
    const std::string before = JoinLines(Joined(kCubConfig, {kept_read}));
    code_page.sim.files.AddFile(kCubFile, before);
    c.change(code_page);
    ASSERT_NE(code_page.sim.files.Content(kCubFile), before) << c.name;

    EditorRig wide;
    std::u16string text;
    for (const std::string& line : kCubConfig) {
      text += std::u16string(line.begin(), line.end()) + u"\n";
    }
    wide.sim.files.AddFile(kCubFile, Utf16Le(text + kept + u"\n"));
    c.change(wide);

    std::u16string expected;
    for (const std::string& line : code_page.FileLines(kCubFile)) {
      expected += (line == kept_read ? kept : wide.sim.files.TextToUtf16(line)) + u"\n";
    }
    EXPECT_EQ(wide.sim.files.Content(kCubFile), Utf16Le(expected)) << c.name;
    EXPECT_EQ(wide.sim.files.Content(kCubSidecar), code_page.sim.files.Content(kCubSidecar))
        << c.name;
    EXPECT_EQ(wide.Messages(), code_page.Messages()) << c.name;
  }
}

// Aircraft files as pilots have them go through the editor's scan and lists without a fault.
TEST(PilotFiles, ARealWorldAircraftFileIsListedAndItsCamerasShown) {
  EditorRig rig;
  const std::string folder = std::string(FakeInstallation::kRoot1) + "Baron";
  rig.sim.files.AddFile(folder + "\\aircraft.cfg", PilotAircraftConfig());
  rig.sim.files.AddFile(folder + "\\aircraft.gv",
                        "Tower;0;0;0;0;0;0;1.0\r\nVirtual Cockpit;0;0;0;0;0;0;0.1\n"
                        "Wing - Left;1;0;0;0;0;0;0.1\r\nTail Spot;0;0;0;0;0;0;0.1\r\n");
  ASSERT_TRUE(rig.editor.Main());
  EXPECT_EQ(rig.form.aircrafts.items, Lines({PilotAircraftTitles()[0], "Piper Cub"}));
  ASSERT_TRUE(rig.form.ClickItem(EditorControl::aircrafts, PilotAircraftTitles()[0]));
  EXPECT_EQ(rig.form.cameras.items, Lines({"Virtual Cockpit", "Wing - Left", "Tail Spot"}));
  rig.name_dialog.Type("Nose");
  ASSERT_TRUE(rig.form.Click(EditorControl::new_aircraftcam));
  const Lines lines = rig.FileLines(folder + "\\aircraft.cfg");
  // After the last camera section, before [flaps.0]; every livery is still there.
  const auto flaps = std::find(lines.begin(), lines.end(), "[flaps.0]");
  ASSERT_NE(flaps, lines.end());
  EXPECT_EQ(flaps[-21], "[CameraDefinition.3]");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return Contains(line, "Baron 58 Paint"); }),
            20);
  EXPECT_TRUE(rig.Messages().empty()) << rig.Messages()[0];
}

}  // namespace
}  // namespace gv
