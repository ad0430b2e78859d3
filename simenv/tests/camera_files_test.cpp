/*
 * Checks the text side of camera data: recognising section and key lines, splitting
 * comma-separated numbers, and turning semicolon-separated records into structs and back. The
 * record tests fill a struct, compare its Format() text literally, then parse that text again, so
 * field order, rounding and number style are fixed together. The last test passes flight text
 * through SplitLines before ReadSavedFlight picks values out of its sections. The tests share no
 * state and can run in any order.
 */
#include "simenv/camera_files.h"

#include <gtest/gtest.h>

#include <limits>

#include "simenv/text_lines.h"

namespace gv {
namespace {

// The match is a plain search within the line, so it also hits text in the value: "TOWER" is found
// in "Category = Tower". For the same reason "Title=A [1]" passes as a section header because of
// its brackets. Callers pass the key in capitals, since it is the line that gets upper-cased.
TEST(CameraKeys, AreFoundAnywhereInTheUpperCasedLine) {
  EXPECT_TRUE(IsCameraHeader("[CameraDefinition.003]"));
  EXPECT_TRUE(IsCameraHeader("  [cameradefinition.0]"));
  EXPECT_FALSE(IsCameraHeader("[Camera.1.1]"));
  EXPECT_TRUE(IsSectionHeader("Title=A [1]"));
  EXPECT_TRUE(HasKey("Category = Tower", "CATEGORY"));
  EXPECT_TRUE(HasKey("Category = Tower", "TOWER"));
  EXPECT_TRUE(HasKey("Title = Tower View", "TITLE"));
  EXPECT_TRUE(HasKey("Title = Tower View", "TOWER"));
  EXPECT_FALSE(HasKey("Title = Tower View", "CATEGORY"));
  EXPECT_EQ(CameraTitleOfLine("Title = \"Left Wing\"  "), "Left Wing");
  EXPECT_EQ(CameraTitleOfLine("Title=\"Left Wing\""), "Left Wing");
}

// The values of InitialXyz and InitialPbh lines as pilots' files hold them.
TEST(ReadThreeNumbers, SplitsAtTheFirstTwoCommas) {
  struct Case {
    const char* value;
    std::array<double, 3> numbers;
  };
  // Missing numbers become 0, so "4" gives 4, 0, 0. With "1,2,3,4" the third part is "3,4", and
  // the number it starts with is 3, so the fourth value is dropped without an error. Tabs and
  // spaces may stand on either side of a comma.
  const Case cases[] = {
      {"0.5, 1, -52", {0.5, 1, -52}},
      {"\t0.5,\t1,\t-52", {0.5, 1, -52}},
      {" \t0.5 ,1\t, -52.0", {0.5, 1, -52}},
      {"4", {4, 0, 0}},
      {"1,2,3,4", {1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadThreeNumbers(c.value), c.numbers) << c.value;
}

// A record is one line of ";"-separated fields, so its title can hold neither.
TEST(FitsInRecord, RefusesSemicolonsAndLineEnds) {
  struct Case {
    const char* title;
    bool fits;
  };
  // An empty title fits, and so do quotes and brackets. A carriage return or a line feed is enough
  // on its own to refuse a title, because either would break the record's line.
  const Case cases[] = {
      {"Virtual Cockpit", true}, {"", true},          {"Wing [left] \"A\"", true},
      {"Left;Wing", false},      {";", false},        {"Wing;", false},
      {"Left\rWing", false},     {"Left\nWing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsInRecord(c.title), c.fits) << c.title;
}

// The dot is kept: "aircraft.cfg" loses "cfg" and gains "gv". The rule counts characters and so
// relies on a three-letter extension.
TEST(SidecarPath, ReplacesTheLastThreeCharacters) {
  EXPECT_EQ(SidecarPath("C:\\A\\aircraft.cfg"), "C:\\A\\aircraft.gv");
  EXPECT_EQ(SidecarPath("C:\\A\\sim.cfg"), "C:\\A\\sim.gv");
}

TEST(SidecarRecord, WritesAndReadsItsEightFields) {
  SidecarRecord record;
  record.title = "Virtual Cockpit";
  record.pose = {.x = 0.25, .y = -1.5, .pitch = 12.3456789f, .bank = -0.0000001f, .heading = 359.5};
  record.move_rate = 0.003125;
  // The fields are title, x, y, z, pitch, bank, heading and move rate. The pitch is rounded to six
  // places and then written with a float's seven digits, giving 12.34568. The bank of -0.0000001
  // rounds to zero and is written without a sign, and z was left unset, so it is 0.
  EXPECT_EQ(record.Format(), "Virtual Cockpit;.25;-1.5;0;12.34568;0;359.5;.003125");
  const SidecarRecord back = SidecarRecord::Parse(record.Format());
  EXPECT_EQ(back.title, "Virtual Cockpit");
  EXPECT_FLOAT_EQ(back.pose.pitch, 12.34568f);
  EXPECT_DOUBLE_EQ(back.move_rate, 0.003125);

  // The smallest step that six places can hold, -0.000001, survives in the pose. The move rate is
  // not rounded to six places, so 1e-7 is written in full.
  record.pose = {.x = 0.00005f, .y = -0.000001f, .z = 3e12f};
  record.move_rate = 1e-7;
  EXPECT_EQ(record.Format(), "Virtual Cockpit;.00005;-.000001;3000000000000;0;0;0;.0000001");

  // Default gives the record's text, not a struct, and writes its rate with a leading zero, unlike
  // Format. The flag chooses between 0.1 and 1.0.
  EXPECT_EQ(SidecarRecord::Default("VC", true), "VC;0;0;0;0;0;0;0.1");
  EXPECT_EQ(SidecarRecord::Default("Spot", false), "Spot;0;0;0;0;0;0;1.0");
  // Fields missing from the end are read as 0. That includes the move rate, which does not fall
  // back to the 0.1 or 1.0 of Default.
  const SidecarRecord short_record = SidecarRecord::Parse("Spot;1;2");
  EXPECT_FLOAT_EQ(short_record.pose.y, 2);
  EXPECT_DOUBLE_EQ(short_record.move_rate, 0);
}

TEST(ViewRecord, WritesAndReadsItsTenFields) {
  ViewRecord record;
  record.title = "Cockpit";
  record.initial_pose = {.y = 0.5, .z = -1, .pitch = 12.3456789, .heading = 1e-7};
  record.adjust_mode = 2;
  record.definition_source = 2;
  record.cockpit_flag = 1;
  // This pose is written in double width, so the pitch keeps 12.345679 where the sidecar record
  // has 12.34568. The heading of 1e-7 rounds away to 0.
  EXPECT_EQ(record.Format(), "Cockpit;0;.5;-1;12.345679;0;0;2;2;1");
  const ViewRecord back = ViewRecord::Parse(record.Format());
  EXPECT_EQ(back.title, "Cockpit");
  EXPECT_DOUBLE_EQ(back.initial_pose.pitch, 12.345679);
  EXPECT_EQ(back.adjust_mode, 2);
  EXPECT_EQ(back.definition_source, 2);
  EXPECT_EQ(back.cockpit_flag, 1);
}

// Numbers beyond a field's type are read as the nearest value it can hold, not as whatever an
// out-of-range conversion gives: a sidecar pose in 32 bits as the controller holds it.
TEST(CameraRecords, NumbersBeyondTheFieldsRangeAreClamped) {
  // 1E+39 is beyond a float's largest value, about 3.4E+38, though a double could hold it; 1E+400
  // is beyond a double as well.
  const SidecarRecord sidecar = SidecarRecord::Parse("Spot;1E+39;-1E+39;0;0;0;0;1E+400");
  const PoseValues<float> pose = PoseAs<float>(sidecar.pose);
  EXPECT_EQ(pose.x, std::numeric_limits<float>::max());
  EXPECT_EQ(pose.y, -std::numeric_limits<float>::max());
  EXPECT_EQ(sidecar.move_rate, std::numeric_limits<double>::max());
  const ViewRecord view = ViewRecord::Parse("Tower;0;0;0;0;0;0;3E+09;-3E+09;2");
  EXPECT_EQ(view.adjust_mode, std::numeric_limits<int>::max());
  // The lower limit mirrors the upper one: -3E+09 becomes -2147483647, not the smallest int,
  // -2147483648.
  EXPECT_EQ(view.definition_source, -std::numeric_limits<int>::max());
  EXPECT_EQ(view.cockpit_flag, 2);
}

TEST(ReadSavedFlight, TakesTheCurrentCameraAndEachCamerasZoom) {
  const char* flight =
      "[Views.0]\r\nCurrentCamera={B1386D92-4782-4682-A137-738E25D1BAB5}  \r\n"
      "CurrentCamera={00000000-0000-0000-0000-000000000000}\r\n"
      "[Camera.1.1]\r\nGuid = {B1386D92-4782-4682-A137-738E25D1BAB5}\r\nZoom=0.70000000000000\r\n"
      "[camera.1.2]\r\nGuid={AAAAAAAA-4782-4682-A137-738E25D1BAB5}\r\nZoom= 1.5 \r\n"
      "[Camera.1.3]\r\nGuid={CCCCCCCC-4782-4682-A137-738E25D1BAB5}\r\n";
  const SavedFlight saved = ReadSavedFlight(SplitLines(flight));
  // Of the two CurrentCamera lines the value of the first is the result, without its trailing
  // blanks.
  EXPECT_EQ(saved.current_camera, "{B1386D92-4782-4682-A137-738E25D1BAB5}");
  // The third camera has no Zoom line and so adds no pair. Zooms stay text, which keeps the zeros
  // of "0.70000000000000" as the file has them.
  ASSERT_EQ(saved.zooms.size(), 2u);
  EXPECT_EQ(saved.zooms[0], std::make_pair(std::string("{B1386D92-4782-4682-A137-738E25D1BAB5}"),
                                           std::string("0.70000000000000")));
  EXPECT_EQ(saved.zooms[1].second, "1.5");
}

}  // namespace
}  // namespace gv
