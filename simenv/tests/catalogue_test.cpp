#include "simenv/catalogue.h"

#include <gtest/gtest.h>

#include <optional>

#include "simenv/testing/fake_installation.h"
#include "simenv/testing/utf16_text.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Lines = std::vector<std::string>;

Entries Catalogued(FakeInstallation& sim) {
  Entries out;
  for (const auto& e : ReadCatalogue(sim.files, FakeInstallation::kSim)) out.emplace_back(e.title, e.path);
  return out;
}

void ScanBoth(FakeInstallation& sim, const AircraftScan& scan = {}) {
  ScanAircraftRoot(sim.files, CataloguePath(FakeInstallation::kSim), FakeInstallation::FirstRoot(),
                   scan);
  ScanAircraftRoot(sim.files, CataloguePath(FakeInstallation::kSim), FakeInstallation::SecondRoot(),
                   scan);
}

// Only a value that stands in one pair of quotes loses them; any other quotes are part of the
// title as its author wrote it.
TEST(UnquoteTitleLine, TakesTheTextBetweenTheQuotes) {
  struct Case {
    const char* line;
    const char* written;
  };
  const Case cases[] = {
      {"Title=\"Piper Cub\"", "Title=Piper Cub"},
      {"  title = \"Piper Cub\"  ", "Title=Piper Cub"},
      {"Title=\"\"", "Title="},
      {"title = Piper Cub", "title = Piper Cub"},
      {"Title=Boeing 747 \"Jumbo\"", "Title=Boeing 747 \"Jumbo\""},
      {"Title=Piper Cub\"", "Title=Piper Cub\""},
      {"Title=\"Cub", "Title=\"Cub"},
      {"TITLE=\"Cub\" (old)", "TITLE=\"Cub\" (old)"},
      {"Title=\"The \"Jumbo\"\"", "Title=\"The \"Jumbo\"\""},
      {"Title \"Cub\"", "Title \"Cub\""},
      {"description=The \"title\" of it", "description=The \"title\" of it"},
      {"ui_type=\"Cub\"", "ui_type=\"Cub\""},
  };
  for (const Case& c : cases) EXPECT_EQ(UnquoteTitleLine(c.line), c.written) << c.line;
}

// Every livery section counts, wherever it stands; a Title line only inside one.
TEST(ReadLiveryTitles, ReadsTheTitlesOfEveryLiverySection) {
  struct Case {
    const char* file;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"[fltsim.0]\nTitle=A\n[FLTSIM.1]\ntitle = B\n[General]\nTitle=C\n", {"A", " B"}},
      {"[General]\n[fltsim.0]\nTitle=A\n", {"A"}},
      {"[fltsim.0]\nTitle=A [1]\nTitle=B\n[fltsim.1]\nTitle=C\n", {"C"}},
      {"", {}},
      {"Title\n", {}},
      {"[fltsim.0]\nTitle\n", {"Title"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLiveryTitles(c.file), c.titles) << c.file;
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

  EXPECT_EQ(Catalogued(sim), (Entries{{"Both", both},
                                     {"Piper Cub", cub},
                                     {" Piper Cub Floats", cub},
                                     // A livery after another section counts.
                                     {"G", std::string(FakeInstallation::kRoot2) + "General\\aircraft.cfg"},
                                     {"Heli", heli},
                                     {"Heli", std::string(FakeInstallation::kRoot2) + "Twin\\aircraft.cfg"}}))
      << sim.files.ToString();
  EXPECT_EQ(sim.files.Content(cub),
            "[fltsim.0]\nTitle=Piper Cub\ndescription=a \"title\"\n"
            "[fltsim.1]\ntitle = Piper Cub Floats\n[General]\ntitle=x\n");
  EXPECT_EQ(sim.files.Content(std::string(FakeInstallation::kRoot2) + "General\\aircraft.cfg"),
            "[General]\n[fltsim.0]\ntitle=G\n");
  EXPECT_EQ(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Heli"), heli);
  EXPECT_EQ(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Piper Cub Floats"), cub);
  EXPECT_FALSE(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Nothing"));
  EXPECT_FALSE(sim.files.Exists(std::string(FakeInstallation::kSim) + "Tarvo.tmp"));
}

// A read-only file, whether or not the scan had anything to change in it, is left out and told;
// the rest of its root is scanned.
TEST(ScanAircraftRoot, AReadOnlyFileIsLeftOutAndTheRestOfItsRootScanned) {
  for (const char* b_content : {"[fltsim.0]\ntitle=\"B\"\n", "[fltsim.0]\r\nTitle=B\r\n"}) {
    SCOPED_TRACE(b_content);
    FakeInstallation sim;
    const auto a = sim.AddAircraft(FakeInstallation::kRoot1, "A", "[fltsim.0]\ntitle=\"A\"\n");
    const auto b = sim.AddAircraft(FakeInstallation::kRoot1, "B", b_content);
    const auto c = sim.AddAircraft(FakeInstallation::kRoot1, "C", "[fltsim.0]\ntitle=C\n");
    const auto h = sim.AddAircraft(FakeInstallation::kRoot2, "H", "[fltsim.0]\ntitle=H\n");
    sim.files.SetReadOnly(b);
    std::vector<std::pair<std::string, FsError>> left_out;
    AircraftScan scan;
    scan.left_out = [&](const std::string& config, FsError error) {
      left_out.emplace_back(config, error);
    };

    ScanBoth(sim, scan);

    EXPECT_EQ(Catalogued(sim), (Entries{{"A", a}, {"C", c}, {"H", h}}));
    EXPECT_EQ(sim.files.Content(b), b_content);
    EXPECT_EQ(left_out, (std::vector<std::pair<std::string, FsError>>{
                            {"C:\\FSX\\SimObjects\\Airplanes\\B\\aircraft.cfg",
                             FsError::AccessDenied}}));
  }
}

// At every start of the simulator the scan meets the files it rewrote at the last one: those
// are left as they are. Only the catalogue is written then.
TEST(ScanAircraftRoot, WritesAConfigurationFileOnlyWhenItChanges) {
  struct Case {
    const char* content;
    const char* after;
  };
  const Case cases[] = {
      {"[fltsim.0]\r\nTitle=A\r\nui_type=\"Cub\"\r\n",
       "[fltsim.0]\r\nTitle=A\r\nui_type=\"Cub\"\r\n"},
      {"[fltsim.0]\r\ntitle=\"A\"\r\n", "[fltsim.0]\r\nTitle=A\r\n"},
      {"[fltsim.0]\ntitle=A\n", "[fltsim.0]\ntitle=A\n"},
      {"[fltsim.0]\r\ntitle=A", "[fltsim.0]\r\ntitle=A"},
      {"[fltsim.0]\ntitle=\"A\"\n", "[fltsim.0]\nTitle=A\n"},
      {"[fltsim.0]\r\ntitle=\"A\"", "[fltsim.0]\r\nTitle=A"},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    const auto config = sim.AddAircraft(FakeInstallation::kRoot1, "A", c.content);
    const std::string catalogue = std::string(FakeInstallation::kSim) + kCatalogueFileName;
    std::vector<std::string> writes;
    sim.files.before_call_for_testing = [&](FsOp op, const std::string& path) {
      const bool reads = op == FsOp::List || op == FsOp::GetAttributes || op == FsOp::Read;
      if (!reads && !(op == FsOp::Append && path == catalogue)) writes.push_back(path);
    };

    ScanBoth(sim);

    EXPECT_EQ(Catalogued(sim), (Entries{{"A", config}})) << c.content;
    EXPECT_EQ(sim.files.Content(config), c.after) << c.content;
    EXPECT_EQ(writes.empty(), std::string(c.content) == c.after)
        << c.content << ": " << ::testing::PrintToString(writes);
    EXPECT_EQ(sim.files.Names(std::string(FakeInstallation::kRoot1) + "A").size(), 1u)
        << sim.files.ToString();
  }
}

// An aircraft.cfg in UTF-16 LE is catalogued with its titles in the code page, as the
// simulator reports them, and written back in UTF-16 LE only when a title loses its quotes: a
// character that the code page cannot hold stays in the file.
TEST(ScanAircraftRoot, CataloguesUTF16FilesAndWritesThemBackInTheirForm) {
  struct Case {
    const char* name;
    std::u16string content;
    std::u16string after;
    Lines titles;
  };
  const Case cases[] = {
      {"titles in quotes",
       u"[fltsim.0]\r\ntitle=\"Caf\u00e9 Cub\"\r\n[fltsim.1]\r\n title = \"\u0422\u0443-154\" \r\n",
       u"[fltsim.0]\r\nTitle=Caf\u00e9 Cub\r\n[fltsim.1]\r\nTitle=\u0422\u0443-154\r\n",
       {"Caf\xE9 Cub", "?" "?-154"}},
      {"nothing to change", u"[fltsim.0]\ntitle=\u0422\u0443 \U0001F6E9\n",
       u"[fltsim.0]\ntitle=\u0422\u0443 \U0001F6E9\n", {"?" "? ??"}},
      {"mixed line ends", u"[fltsim.0]\ntitle=\"A\"\r\n[General]\r",
       u"[fltsim.0]\nTitle=A\r\n[General]\r", {"A"}},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    const auto config = sim.AddAircraft(FakeInstallation::kRoot1, "Wide", Utf16Le(c.content));
    bool written = false;
    sim.files.before_call_for_testing = [&](FsOp op, const std::string&) {
      written = written || op == FsOp::Replace;
    };

    ScanBoth(sim);

    Entries entries;
    for (const std::string& title : c.titles) entries.emplace_back(title, config);
    EXPECT_EQ(Catalogued(sim), entries) << c.name;
    EXPECT_EQ(sim.files.Content(config), Utf16Le(c.after)) << c.name;
    EXPECT_EQ(written, c.content != c.after) << c.name;
  }
}

// The catalogue is written once per root, not once per aircraft; an aircraft that cannot be
// read is left out of it.
TEST(ScanAircraftRoot, AppendsTheEntriesOfEachRootInOneWrite) {
  FakeInstallation sim;
  const auto a = sim.AddAircraft(FakeInstallation::kRoot1, "A", "[fltsim.0]\r\nTitle=A\r\n");
  const auto b = sim.AddAircraft(FakeInstallation::kRoot1, "B", "[fltsim.0]\ntitle=\"B\"\n");
  sim.AddAircraft(FakeInstallation::kRoot1, "C", "[fltsim.0]\r\nTitle=C\r\n");
  sim.files.FailAlways(FsOp::Read, "\\C\\", FsError::InUse);
  const auto h = sim.AddAircraft(FakeInstallation::kRoot2, "H",
                                 "[fltsim.0]\r\nTitle=H\r\n[fltsim.1]\r\nTitle=H2\r\n");
  const auto i = sim.AddAircraft(FakeInstallation::kRoot2, "I", "[fltsim.0]\r\nTitle=I\r\n");
  const std::string catalogue = std::string(FakeInstallation::kSim) + kCatalogueFileName;
  int appends = 0;
  sim.files.before_call_for_testing = [&](FsOp op, const std::string& path) {
    if (op == FsOp::Append && path == catalogue) ++appends;
  };

  ScanBoth(sim);

  EXPECT_EQ(Catalogued(sim), (Entries{{"A", a}, {"B", b}, {"H", h}, {"H2", h}, {"I", i}}));
  EXPECT_EQ(appends, 2);
}

// Files the scan must not rewrite, and folders it must not stumble over: the rest of the root
// is still catalogued.
TEST(ScanAircraftRoot, PassesOverBigEndianUTF16AndWorksInLinkedFolders) {
  FakeInstallation sim;
  const std::string utf16 = Utf16Be(u"[fltsim.0]\r\ntitle=\"Wide\"\r\n");
  const auto wide = sim.AddAircraft(FakeInstallation::kRoot1, "A Wide", utf16);
  const auto linked = sim.AddAircraft(FakeInstallation::kRoot1, "B Linked", "[fltsim.0]\ntitle=\"B\"\n");
  sim.files.PutOnOtherVolume(std::string(FakeInstallation::kRoot1) + "B Linked");
  const std::string pilots = std::string(FakeInstallation::kRoot1) + "B Linked\\Tarvo.tmp";
  sim.files.AddFile(pilots, "the pilot's notes");
  sim.files.AddFolder(std::string(FakeInstallation::kRoot1) + "C Caf?");
  const auto last = sim.AddAircraft(FakeInstallation::kRoot1, "D Last", "[fltsim.0]\ntitle=D\n");

  ScanBoth(sim);

  EXPECT_EQ(Catalogued(sim), (Entries{{"B", linked}, {"D", last}})) << sim.files.ToString();
  EXPECT_EQ(sim.files.Content(wide), utf16);
  EXPECT_EQ(sim.files.Content(linked), "[fltsim.0]\nTitle=B\n");
  EXPECT_EQ(sim.files.Content(pilots), "the pilot's notes");
  EXPECT_EQ(sim.files.Names(std::string(FakeInstallation::kRoot1) + "B Linked").size(), 2u)
      << sim.files.ToString();
}

// The editor's scan: only folders the program takes, each with its first title. A folder
// passed over is left as it is, and what is catalogued is what the scan gives back.
TEST(ScanAircraftRoot, TakesOnlyTheFoldersAndTitlesThatItsProgramAsksFor) {
  FakeInstallation sim;
  const std::string quoted = "[fltsim.0]\ntitle=\"Q\"\n";
  const auto two = sim.AddAircraft(FakeInstallation::kRoot1, "Two",
                                   "[fltsim.0]\ntitle=\"First\"\n[fltsim.1]\ntitle=\"Second\"\n");
  const auto skipped = sim.AddAircraft(FakeInstallation::kRoot1, "Skipped", quoted);
  const auto none = sim.AddAircraft(FakeInstallation::kRoot1, "None", "[General]\ntitle=\"G\"\n");
  const auto heli = sim.AddAircraft(FakeInstallation::kRoot2, "Heli", "[fltsim.0]\ntitle=H\n",
                                    "sim.cfg");
  std::vector<std::string> asked;
  const AircraftScan scan{.takes_folder =
                              [&](const AircraftFolder& folder) {
                                asked.push_back(folder.path);
                                return folder.name != "Skipped";
                              },
                          .first_title_only = true,
                          .left_out = {}};

  Entries returned;
  for (const AircraftRoot& root : {FakeInstallation::FirstRoot(), FakeInstallation::SecondRoot()}) {
    for (const CatalogueEntry& e :
         ScanAircraftRoot(sim.files, CataloguePath(FakeInstallation::kSim), root, scan)) {
      returned.emplace_back(e.title, e.path);
    }
  }

  EXPECT_EQ(Catalogued(sim), (Entries{{"First", two}, {"H", heli}}));
  EXPECT_EQ(returned, Catalogued(sim));
  // Asked only of folders that have a configuration file, by the path that opens them.
  EXPECT_EQ(asked, (std::vector<std::string>{FakeInstallation::FirstRoot().as_written + "None",
                                             FakeInstallation::FirstRoot().as_written + "Skipped",
                                             FakeInstallation::FirstRoot().as_written + "Two",
                                             FakeInstallation::SecondRoot().as_written + "Heli"}));
  EXPECT_EQ(sim.files.Content(skipped), quoted);
  EXPECT_EQ(sim.files.Content(none), "[General]\nTitle=G\n");
  EXPECT_EQ(sim.files.Content(two), "[fltsim.0]\nTitle=First\n[fltsim.1]\nTitle=Second\n");
}

TEST(ScanAircraftRoot, AMissingRootAddsNothing) {
  FakeInstallation sim;
  ScanAircraftRoot(sim.files, CataloguePath(FakeInstallation::kSim), {"C:\\FSX\\NOWHERE\\", "C:\\FSX\\Nowhere\\"});
  EXPECT_TRUE(Catalogued(sim).empty());
}

// Folders only, in listing order, each by its name, the path that opens it and the name the
// programs give it; the walk ends when told to.
TEST(ForEachAircraftFolder, VisitsTheFoldersOfARootInListingOrderUntilToldToStop) {
  FakeInstallation sim;
  const std::string root = FakeInstallation::FirstRoot().as_written;
  sim.files.AddFolder(root + "b Plane");
  sim.files.AddFile(root + "loose.cfg", "title=loose\n");
  sim.files.AddFolder(root + "A Hidden");
  sim.files.SetHidden(root + "A Hidden");
  sim.files.AddFolder(root + "C Stop");
  sim.files.AddFolder(root + "D After");
  struct Seen {
    std::string name, path, named;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;

  ForEachAircraftFolder(sim.files, FakeInstallation::FirstRoot(), [&](const AircraftFolder& f) {
    seen.push_back({f.name, f.path, f.named});
    return f.name != "C Stop";
  });

  const std::string named = FakeInstallation::FirstRoot().path;
  EXPECT_EQ(seen, (std::vector<Seen>{{"A Hidden", root + "A Hidden", named + "A Hidden"},
                                     {"b Plane", root + "b Plane", named + "b Plane"},
                                     {"C Stop", root + "C Stop", named + "C Stop"}}))
      << sim.files.ToString();

  seen.clear();
  ForEachAircraftFolder(sim.files, {"C:\\FSX\\NOWHERE\\", "C:\\FSX\\Nowhere\\"},
                        [&](const AircraftFolder& f) {
                          seen.push_back({f.name, f.path, f.named});
                          return true;
                        });
  EXPECT_TRUE(seen.empty());
}

// The controller and the editor look aircraft up by their own rules: the controller by the
// first line that, trimmed, is the title, with the next line as its file; the editor by a
// whole entry, its title as written and its path trimmed.
TEST(Catalogue, EachProgramLooksAircraftUpByItsOwnRule) {
  const std::string kCub = "C:\\FSX\\A\\Cub\\aircraft.cfg";
  const std::string kCopy = "C:\\FSX\\A\\Copy\\aircraft.cfg";
  struct Case {
    const char* what;
    Lines catalogue;
    std::optional<std::string> controller;  // FindConfig("Piper Cub")
    bool editor_cub;                         // HoldsEntry("Piper Cub", kCub)
    bool editor_copy;                        // HoldsEntry("Piper Cub", kCopy)
  };
  const Case cases[] = {
      {"two folders of one title", {"Piper Cub", kCub, "Piper Cub", kCopy}, kCub, true, true},
      {"blanks around the lines", {" Piper Cub ", kCub + " "}, kCub, false, false},
      {"blanks around the path only", {"Piper Cub", " " + kCub + " "}, kCub, true, false},
      {"a path line that reads as the title",
       {"Other", "Piper Cub", "Next", kCub}, std::string("Next"), false, false},
      {"a title without its path", {"Other", kCopy, "Piper Cub"}, std::nullopt, false, false},
      {"empty", {}, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    FakeInstallation sim;
    sim.files.AddFile(CataloguePath(FakeInstallation::kSim), JoinLines(c.catalogue));
    Catalogue catalogue;
    ASSERT_EQ(catalogue.Read(sim.files, FakeInstallation::kSim), FsError::Ok) << c.what;
    EXPECT_EQ(catalogue.FindConfig("Piper Cub"), c.controller) << c.what;
    EXPECT_EQ(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Piper Cub"), c.controller)
        << c.what;
    EXPECT_EQ(catalogue.HoldsEntry("Piper Cub", kCub), c.editor_cub) << c.what;
    EXPECT_EQ(catalogue.HoldsEntry("Piper Cub", kCopy), c.editor_copy) << c.what;
  }
}

TEST(Catalogue, OneThatCannotBeReadHoldsNothing) {
  FakeInstallation sim;
  sim.files.AddFile(CataloguePath(FakeInstallation::kSim), "Piper Cub\r\nC:\\Cub\\aircraft.cfg\r\n");
  Catalogue catalogue;
  ASSERT_EQ(catalogue.Read(sim.files, FakeInstallation::kSim), FsError::Ok);
  sim.files.FailAlways(FsOp::Read, kCatalogueFileName, FsError::InUse);
  EXPECT_EQ(catalogue.Read(sim.files, FakeInstallation::kSim), FsError::InUse);
  EXPECT_TRUE(catalogue.Entries().empty());
  EXPECT_FALSE(catalogue.FindConfig("Piper Cub"));
  EXPECT_FALSE(FindAircraftConfig(sim.files, FakeInstallation::kSim, "Piper Cub"));
  EXPECT_TRUE(ReadCatalogue(sim.files, FakeInstallation::kSim).empty());
}

}  // namespace
}  // namespace gv
