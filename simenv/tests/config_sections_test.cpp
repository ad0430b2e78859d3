/*
 * Covers the rules for finding sections, titles and categories in aircraft configuration text, and
 * for reading view titles from window text. Raw titles from ReadLiveryTitles are normalised by
 * CameraTitle before they are compared, and the same normal form serves camera sections and
 * sidecar lines. Line-based functions work on vectors of lines and answer with indexes into them.
 * The tests use literal text plus one larger sample aircraft and share no state.
 */
#include "simenv/config_sections.h"

#include <gtest/gtest.h>

#include "simenv/testing/pilot_aircraft.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

using Lines = std::vector<std::string>;

TEST(ConfigSections, SectionKindsByTheirHeaders) {
  EXPECT_TRUE(IsLiveryHeader("[fltsim.12]"));
  EXPECT_TRUE(IsLiveryHeader("  [FLTSIM.0]  "));
  EXPECT_FALSE(IsLiveryHeader("[General]"));
  // The section's name alone is not enough: without brackets, "fltsim" in a value does not make a
  // livery header.
  EXPECT_FALSE(IsLiveryHeader("title=fltsim"));
  EXPECT_TRUE(IsCameraHeader("[CameraDefinition.001]"));
  EXPECT_TRUE(IsCameraHeader("\t[cameradefinition.7]"));
  EXPECT_FALSE(IsCameraHeader("[CAMERA.0]"));
  EXPECT_TRUE(IsSectionHeader("[flaps.0]"));
  EXPECT_FALSE(IsSectionHeader("Title=Wing"));
}

// Every [fltsim.N] section counts, wherever it stands; a Title line only
// inside one.
TEST(ReadLiveryTitles, EveryLiverySectionCountsWhereverItStands) {
  // CRLF and bare LF ends are mixed on purpose, and the last line has no end at all. Blanks or a
  // tab may stand before the key or between it and "=".
  const std::string text =
      "title=Before any section\r\n[fltsim.0]\r\ntitle=Piper Cub\r\n[General]\r\ntitle=General\n"
      "[CameraDefinition.0]\nTitle=Wing\n[fltsim.1]\n\tTitle = \"Repaint\"\r\n"
      "description=a title\n[flaps.0]\ntitle=Flaps\n[fltsim.2]\n  TITLE\t=Last";
  // What follows "=" is returned untouched, so "Repaint" keeps its quotes and leading blank. The
  // titles before the first section and under [General], [CameraDefinition.0] and [flaps.0] are
  // left out.
  EXPECT_EQ(ReadLiveryTitles(text), Lines({"Piper Cub", " \"Repaint\"", "Last"}));
  EXPECT_EQ(ReadLiveryTitles(""), Lines{});
  EXPECT_EQ(ReadLiveryTitles("[General]\n[fltsim.0]\ntitle=Odd\n"), Lines{"Odd"});
}

TEST(ReadLiveryTitles, APilotsFileHasTwentyLiveries) {
  const Lines titles = ReadLiveryTitles(PilotAircraftConfig());
  // The count has to be right before the loop uses the same index in both lists.
  ASSERT_EQ(titles.size(), 20u);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(CameraTitle(titles[i]), PilotAircraftTitles()[i]);
  }
}

// Unquoted, then trimmed, wherever a camera title is read or compared.
TEST(CameraTitle, IsUnquotedThenTrimmed) {
  // The order matters: trimming first would find no blanks outside the quotes, and " Spot " would
  // keep its own once the quotes were gone.
  EXPECT_EQ(CameraTitle("\" Spot \""), "Spot");
  EXPECT_EQ(CameraTitle(" \t\"Left Wing\"\t "), "Left Wing");
  // Quotes inside the title go as well, unlike in UnquoteTitleLine, which leaves such a line
  // alone.
  EXPECT_EQ(CameraTitle("Boeing \"Jumbo\" view"), "Boeing Jumbo view");
  EXPECT_EQ(CameraTitleOfLine("Title = \" Spot \""), "Spot");
  EXPECT_EQ(CameraTitleOfLine("Title\t=\tWing - Left"), "Wing - Left");
  EXPECT_EQ(CameraTitleOfLine("Title"), "");
  EXPECT_EQ(SidecarTitle(" Spot ;1;2;3"), "Spot");
  EXPECT_EQ(SidecarTitle("\"Spot\";1"), "Spot");
  EXPECT_TRUE(IsSidecarRecordLine("Spot;0;0;0;0;0;0;1.0"));
  EXPECT_FALSE(IsSidecarRecordLine("Spot"));
  EXPECT_FALSE(IsSidecarRecordLine(""));
  // Titles are compared whole, so "Wing 2" is no match. " Wing " matches after trimming, and the
  // first match, at index 2, wins over the one at 3.
  EXPECT_EQ(FindSidecarLine({"", "Wing 2;1", " Wing ;2", "Wing;3"}, "Wing"), 2u);
}

// The view title is everything before the last " - " before the number.
TEST(ViewTitleOfWindowText, IsEverythingBeforeTheLastDashBeforeTheWindowsNumber) {
  struct Case {
    const char* text;
    std::optional<std::string> title;
  };
  // A title may itself hold dashes or digits, so the split is at the last " - " and needs a number
  // after it. "Untitled - Notepad" has the dash without a number, and "Virtual Cockpit 001" the
  // number without a dash; neither gives a title.
  const Case cases[] = {
      {"Virtual Cockpit - 001", "Virtual Cockpit"},
      {"Wing - Left - 001", "Wing - Left"},
      {"A - B - C - 002", "A - B - C"},
      {"  Spot  - 001", "Spot"},
      {"Spot 007 - 001", "Spot 007"},
      {"Untitled - Notepad", std::nullopt},
      {"Virtual Cockpit 001", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ViewTitleOfWindowText(c.text), c.title) << c.text;
}

// A new section never goes before the liveries.
TEST(CameraInsertionPoint, AfterTheLastCameraSectionOrAtTheEndOfTheFile) {
  EXPECT_EQ(CameraInsertionPoint({"[fltsim.0]", "title=A", "[General]", "x=1"}), 4u);
  EXPECT_EQ(CameraInsertionPoint({"[fltsim.0]", "[CameraDefinition.0]", "Title=W", "[General]"}),
            3u);
  // The last camera section runs up to the next header, so the blank line at index 4 belongs to it
  // and the answer is 5, right before [fltsim.1].
  EXPECT_EQ(CameraInsertionPoint({"[CameraDefinition.0]", "Title=W", "[CameraDefinition.1]",
                                  "Title=T", "", "[fltsim.1]", "title=Repaint"}),
            5u);
  EXPECT_EQ(CameraInsertionPoint({}), 0u);
}

TEST(CameraSections, TitlesAndSectionsByTheCameraTitleRule) {
  const Lines lines = {"[fltsim.0]",     "title=Wing",        "[CameraDefinition.0]",
                       "Title = \" Wing \"", "InitialXyz=1,1,1", "[CameraDefinition.1]",
                       "Title=Tail",     "[General]"};
  EXPECT_EQ(CameraSectionTitles(lines), (std::set<std::string>{"Wing", "Tail"}));
  const auto wing = FindCameraSection(lines, "Wing");
  ASSERT_TRUE(wing);
  EXPECT_EQ(wing->begin, 2u);
  EXPECT_EQ(wing->end, 5u);
  // The title searched for is taken as it is, so callers must pass it through CameraTitle first.
  EXPECT_FALSE(FindCameraSection(lines, " Wing "));
}

TEST(GeneralCategory, TheCategoryKeyOfTheGeneralSection) {
  // The category under [fltsim.0] is ignored although it comes first.
  EXPECT_EQ(GeneralCategory("[fltsim.0]\ncategory=Boat\n[General]\n  Category\t= GroundVehicle \n"),
            "GroundVehicle");
  EXPECT_EQ(GeneralCategory("[General]\natc_type=x\n"), "");
  // Case and outer blanks do not count, but the whole word must match: "Boats" is not "Boat". An
  // empty category counts as an aircraft.
  for (const char* other : {"Boat", "groundvehicle", "ANIMAL", " Viewer "}) {
    EXPECT_TRUE(IsNonAircraftCategory(other)) << other;
  }
  for (const char* aircraft : {"Airplane", "Helicopter", "", "Boats"}) {
    EXPECT_FALSE(IsNonAircraftCategory(aircraft)) << aircraft;
  }
}

}  // namespace
}  // namespace gv
