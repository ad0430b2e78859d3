#include "catalogue.h"

#include <gtest/gtest.h>

#include "fake_installation.h"
#include "text_lines.h"

namespace gv {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Catalogue(FakeInstallation& sim) {
  Entries out;
  for (const auto& e : ReadCatalogue(sim.files, FakeInstallation::kSim)) out.emplace_back(e.title, e.path);
  return out;
}

void ScanBoth(FakeInstallation& sim) {
  ScanAircraftRoot(sim.files, FakeInstallation::kSim, FakeInstallation::kRoot1, 1);
  ScanAircraftRoot(sim.files, FakeInstallation::kSim, FakeInstallation::kRoot2, 2);
}

TEST(UnquoteTitleLine, TakesTheTextBetweenTheQuotes) {
  struct Case {
    const char* line;
    const char* written;
  };
  const Case cases[] = {
      {"Title=\"Piper Cub\"", "Title=Piper Cub"},
      {"  title = \"Piper Cub\"  ", "Title=Piper Cub"},
      {"TITLE=\"Cub\" (old)", "Title=Cub"},
      {"Title=\"Cub", "Title=Cub"},
      {"title = Piper Cub", "title = Piper Cub"},
      {"description=The \"title\" of it", "description=The \"title\" of it"},
      {"ui_type=\"Cub\"", "ui_type=\"Cub\""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnquoteTitleLine(c.line), c.written) << c.line;
}

TEST(ReadFltsimTitles, ReadsUpToTheFirstOtherSection) {
  struct Case {
    const char* file;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"[fltsim.0]\nTitle=A\n[FLTSIM.1]\ntitle = B\n[General]\nTitle=C\n", {"A", " B"}},
      {"[General]\n[fltsim.0]\nTitle=A\n", {}},
      {"[fltsim.0]\nTitle=A [1]\nTitle=B\n", {}},
      {"", {}},
      {"Title\n", {"Title"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFltsimTitles(SplitLines(c.file)), c.titles) << c.file;
}

TEST(ScanAircraftRoot, CataloguesBothRootsAndUnquotesTheirFiles) {
  FakeInstallation sim;
  const auto cub = sim.AddAircraft(FakeInstallation::kRoot1, "Cub",
                                   "[fltsim.0]\ntitle=\"Piper Cub\"\ndescription=a \"title\"\n"
                                   "[fltsim.1]\ntitle = Piper Cub Floats\n[General]\ntitle=x\n");
  const auto both = sim.AddAircraft(FakeInstallation::kRoot1, "Both", "[fltsim.0]\ntitle=Both\n");
  sim.AddAircraft(FakeInstallation::kRoot1, "Both", "[fltsim.0]\ntitle=Sim\n", "sim.cfg");
  sim.AddAircraft(FakeInstallation::kRoot1, "OnlySim", "[fltsim.0]\ntitle=Skipped\n", "sim.cfg");
  const auto heli = sim.AddAircraft(FakeInstallation::kRoot2, "Heli", "[fltsim.0]\ntitle=Heli\n",
                                    "sim.cfg");
  sim.AddAircraft(FakeInstallation::kRoot2, "Empty", "");
  sim.AddAircraft(FakeInstallation::kRoot2, "General", "[General]\n[fltsim.0]\ntitle=G\n");
  sim.files.AddFile(std::string(FakeInstallation::kRoot2) + "loose.cfg", "title=loose\n");
  sim.files.AddFile(std::string(FakeInstallation::kRoot2) + "Twin\\aircraft.cfg", "[fltsim.0]\ntitle=Heli\n");

  ScanBoth(sim);

  EXPECT_EQ(Catalogue(sim), (Entries{{"Both", both},
                                     {"Piper Cub", cub},
                                     {" Piper Cub Floats", cub},
                                     {"Heli", heli},
                                     {"Heli", std::string(FakeInstallation::kRoot2) + "Twin\\aircraft.cfg"}}))
      << sim.files.ToString();
  EXPECT_EQ(sim.files.Content(cub),
            "[fltsim.0]\r\nTitle=Piper Cub\r\ndescription=a \"title\"\r\n"
            "[fltsim.1]\r\ntitle = Piper Cub Floats\r\n[General]\r\ntitle=x\r\n");
  EXPECT_EQ(sim.files.Content(std::string(FakeInstallation::kRoot2) + "General\\aircraft.cfg"),
            "[General]\r\n[fltsim.0]\r\ntitle=G\r\n");
  EXPECT_EQ(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Heli"), heli);
  EXPECT_EQ(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Piper Cub Floats"), cub);
  EXPECT_FALSE(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Nothing"));
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kSim) + "Tarvo.tmp"));
}

TEST(ScanAircraftRoot, AReadOnlyFileEndsTheScanOfItsRootOnly) {
  FakeInstallation sim;
  const auto a = sim.AddAircraft(FakeInstallation::kRoot1, "A", "[fltsim.0]\ntitle=\"A\"\n");
  const auto b = sim.AddAircraft(FakeInstallation::kRoot1, "B", "[fltsim.0]\ntitle=\"B\"\n");
  sim.AddAircraft(FakeInstallation::kRoot1, "C", "[fltsim.0]\ntitle=C\n");
  const auto h = sim.AddAircraft(FakeInstallation::kRoot2, "H", "[fltsim.0]\ntitle=H\n");
  sim.files.SetReadOnly(b);

  ScanBoth(sim);

  EXPECT_EQ(Catalogue(sim), (Entries{{"A", a}, {"H", h}}));
  EXPECT_EQ(sim.files.Content(b), "[fltsim.0]\ntitle=\"B\"\n");
}

TEST(ScanAircraftRoot, AMissingRootAddsNothing) {
  FakeInstallation sim;
  ScanAircraftRoot(sim.files, FakeInstallation::kSim, "C:\\FSX\\NOWHERE\\", 1);
  EXPECT_TRUE(Catalogue(sim).empty());
}

}  // namespace
}  // namespace gv
