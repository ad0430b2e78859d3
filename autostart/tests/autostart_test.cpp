#include "autostart.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "simenv/testing/fake_installation.h"
#include "simenv/text_lines.h"

namespace gv {
namespace {

constexpr char kExeXml[] = "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX\\exe.xml";
constexpr char kSteamExeXml[] =
    "C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX-SE\\exe.xml";
constexpr char kHead[] =
    "<SimBase.Document Type=\"Launch\" version=\"1,0\">\r\n<Descr>Launch</Descr>\r\n"
    "<Filename>EXE.xml</Filename>\r\n<Disabled>False</Disabled>\r\n"
    "<Launch.ManualLoad>False</Launch.ManualLoad>\r\n";

std::string Entry(const std::string& path_line) {
  return "<Launch.Addon><Disabled>False</Disabled>\r\n<ManualLoad>False</ManualLoad>\r\n"
         "<Name>Gondivar</Name>\r\n" + path_line + "\r\n</Launch.Addon>\r\n</SimBase.Document>\r\n";
}

// Each line followed by `line_end`.
std::string Lines(const std::vector<std::string>& lines, const std::string& line_end) {
  std::string out;
  for (const std::string& line : lines) out += line + line_end;
  return out;
}

// The controller's element as the registration writes it, in the list's own line end.
std::string Ours(const std::string& line_end, const std::string& disabled = "False") {
  return Lines({"<Launch.Addon><Disabled>" + disabled + "</Disabled>",
                "<ManualLoad>False</ManualLoad>", "<Name>Gondivar</Name>",
                "<Path>C:\\GV\\Gondivar.exe</Path>", "</Launch.Addon>"},
               line_end);
}

struct Launcher {
  FakeInstallation sim;
  int Register(const std::string& argument) {
    return RunAutostart(argument, sim.registry, sim.files, sim.dialogs);
  }
  int Remove() { return RunAutostartRemoval(sim.registry, sim.files); }
  std::string List(const char* path = kExeXml) {
    return sim.files.Content(path).value_or("<missing>");
  }
};

TEST(ArgumentText, IsWhatFollowsTheProgramsName) {
  EXPECT_EQ(ArgumentText("\"C:\\Program Files\\GV\\Brantorel.exe\" C:\\GV"), "C:\\GV");
  EXPECT_EQ(ArgumentText("Brantorel.exe   \"C:\\My Sims\\GV\" "), "\"C:\\My Sims\\GV\" ");
  EXPECT_EQ(ArgumentText("Brantorel.exe"), "");
}

TEST(Autostart, WritesANewLaunchList) {
  struct Case {
    const char* argument;
    const char* path_line;
  };
  const Case cases[] = {
      {"C:\\GV", "<Path>C:\\GV\\Gondivar.exe</Path>"},
      {"", "<Path>\\Gondivar.exe</Path>"},
      {"C:\\GV\\", "<Path>C:\\GV\\\\Gondivar.exe</Path>"},
      {"\"C:\\Sims & Tools\\GV\"", "<Path>C:\\Sims &amp; Tools\\GV\\Gondivar.exe</Path>"},
      {"C:\\<a>", "<Path>C:\\&lt;a&gt;\\Gondivar.exe</Path>"},
      {"\"C:\\Program Files\\G\" ", "<Path>C:\\Program Files\\G\\Gondivar.exe</Path>"},
  };
  for (const Case& c : cases) {
    Launcher run;
    EXPECT_EQ(run.Register(c.argument), 0);
    EXPECT_EQ(run.List(), kHead + Entry(c.path_line)) << c.argument;
    EXPECT_EQ(SplitLines(run.List()).size(), 11u);
    EXPECT_TRUE(run.sim.dialogs.shown.empty());
  }
}

TEST(Autostart, AppendsTheEntryAfterOtherAddOns) {
  struct Case {
    const char* list;
    std::string result;
  };
  const std::string other = "<SimBase.Document>\r\n<Launch.Addon>\r\n<Name>Other</Name>\r\n</Launch.Addon>\r\n";
  const std::string entry = Entry("<Path>C:\\GV\\Gondivar.exe</Path>");
  // A closing tag that the registration adds follows the entry after an empty line.
  const std::string own_end = "\r\n</SimBase.Document>\r\n";
  const Case cases[] = {
      {"<SimBase.Document>\r\n<Launch.Addon>\r\n<Name>Other</Name>\r\n</Launch.Addon>\r\n</SimBase.Document>\r\n",
       other + "\r\n" + entry},
      // The closing tag as it is written and what follows it stay.
      {"<SimBase.Document>\r\n<Launch.Addon>\r\n<Name>Other</Name>\r\n</Launch.Addon>\r\n</simbase.document>trailing",
       other + "\r\n" + Ours("\r\n") + "</simbase.document>trailing"},
      // Without its closing tag the list keeps everything; the entry closes the document.
      {"<SimBase.Document>\r\n<Launch.Addon>\r\n<Name>Other</Name>\r\n</Launch.Addon>",
       other + Ours("\r\n") + own_end},
      {"<SimBase.Document>\n<Launch.Addon>\n<Name>Other</Name>\n</Launch.Addon>\n",
       "<SimBase.Document>\n<Launch.Addon>\n<Name>Other</Name>\n</Launch.Addon>\n\n" + Ours("\n") +
           "\n</SimBase.Document>\n"},
      // A name outside any Launch.Addon element is no entry.
      {"<Name>Gondivar</Name>\r\n<Path>C:\\Old</Path>\r\n</Launch.Addon>\r\n",
       "<Name>Gondivar</Name>\r\n<Path>C:\\Old</Path>\r\n</Launch.Addon>\r\n\r\n" + Ours("\r\n") +
           own_end},
  };
  for (const Case& c : cases) {
    Launcher run;
    run.sim.files.AddFile(kExeXml, c.list);
    EXPECT_EQ(run.Register("C:\\GV"), 0);
    EXPECT_EQ(run.List(), c.result) << c.list;
  }
}

TEST(Autostart, AHiddenLaunchListKeepsItsAddOns) {
  Launcher run;
  const std::string list = "<SimBase.Document>\r\n<Launch.Addon><Name>Other</Name></Launch.Addon>\r\n"
                           "</SimBase.Document>\r\n";
  run.sim.files.AddFile(kExeXml, list, {.hidden = true});
  EXPECT_EQ(run.Register("C:\\GV"), 0);
  EXPECT_EQ(run.List(), list.substr(0, list.rfind("</SimBase")) + "\r\n" +
                            Entry("<Path>C:\\GV\\Gondivar.exe</Path>"));
  FileAttributes attributes;
  ASSERT_EQ(run.sim.files.GetAttributes(kExeXml, attributes), FsError::Ok);
  EXPECT_TRUE(attributes.hidden);
}

// Only the values of the entry's Disabled and Path elements change, whatever the layout; every
// other byte of the list stays as it was.
TEST(Autostart, RenewsOnlyTheValuesOfItsOwnEntry) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::string path = "D:\\New\\Gondivar.exe";
  const std::string other = "<Launch.Addon><Disabled>True</Disabled><Path>C:\\Other.exe</Path></Launch.Addon>";
  const Case cases[] = {
      {"disabled entry as this program writes it",
       JoinLines({"<SimBase.Document>", "<Launch.Addon><Disabled>True</Disabled>",
                  "<ManualLoad>False</ManualLoad>", "<name>GONDIVAR</name>",
                  "<Path>C:\\Old\\Gondivar.exe</Path>", "</Launch.Addon>", "<Launch.Addon>",
                  "<Path>C:\\Other.exe</Path>", "</Launch.Addon>", "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", "<Launch.Addon><Disabled>False</Disabled>",
                  "<ManualLoad>False</ManualLoad>", "<name>GONDIVAR</name>", "<Path>" + path + "</Path>",
                  "</Launch.Addon>", "<Launch.Addon>", "<Path>C:\\Other.exe</Path>",
                  "</Launch.Addon>", "</SimBase.Document>"})},
      {"disabled tag on its own line",
       JoinLines({"<Launch.Addon>", "<Disabled>True</Disabled>", "<Name>Gondivar</Name>",
                  "<Path>C:\\Old\\Gondivar.exe</Path>", "</Launch.Addon>"}),
       JoinLines({"<Launch.Addon>", "<Disabled>False</Disabled>", "<Name>Gondivar</Name>",
                  "<Path>" + path + "</Path>", "</Launch.Addon>"})},
      {"the entry before ours is left alone",
       JoinLines({other, "<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>C:\\Old</Path>",
                  "</Launch.Addon>"}),
       JoinLines({other, "<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>" + path + "</Path>",
                  "</Launch.Addon>"})},
      {"one add-on per line",
       "<SimBase.Document>\r\n" + other +
           "\r\n<Launch.Addon><Disabled>True</Disabled><Name>Gondivar</Name>"
           "<Path>C:\\Old</Path></Launch.Addon>\r\n" + other + "\r\n</SimBase.Document>\r\n",
       "<SimBase.Document>\r\n" + other +
           "\r\n<Launch.Addon><Disabled>False</Disabled><Name>Gondivar</Name>"
           "<Path>" + path + "</Path></Launch.Addon>\r\n" + other + "\r\n</SimBase.Document>\r\n"},
      {"path and end tag on one line",
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>C:\\Old</Path></Launch.Addon>",
                  "<Launch.Addon>", "<Disabled>True</Disabled>", "<Path>C:\\Other.exe</Path>",
                  "</Launch.Addon>"}),
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>" + path + "</Path></Launch.Addon>",
                  "<Launch.Addon>", "<Disabled>True</Disabled>", "<Path>C:\\Other.exe</Path>",
                  "</Launch.Addon>"})},
      {"end tag in another letter case",
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>C:\\Old</Path>",
                  "</launch.addon>", other}),
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>" + path + "</Path>",
                  "</launch.addon>", other})},
      {"no end tag before the next add-on",
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Disabled>True</Disabled>",
                  "<Path>C:\\Old</Path>", other}),
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Disabled>False</Disabled>",
                  "<Path>" + path + "</Path>", other})},
      {"no end tag before the document's end",
       JoinLines({"<Launch.Addon><Disabled>True</Disabled>", "<Name>Gondivar</Name>",
                  "<Path>C:\\Old</Path>", "</SimBase.Document>"}),
       JoinLines({"<Launch.Addon><Disabled>False</Disabled>", "<Name>Gondivar</Name>",
                  "<Path>" + path + "</Path>", "</SimBase.Document>"})},
      {"indented, LF line ends, a blank name and trailing text",
       "  <Launch.Addon>\n    <Name> gondivar\t</Name>\n    <Disabled>TRUE</Disabled> <!-- off -->\n"
       "    <Path>C:\\Old</Path>\n  </Launch.Addon>\n</SimBase.Document>\n<!-- end -->",
       "  <Launch.Addon>\n    <Name> gondivar\t</Name>\n    <Disabled>False</Disabled> <!-- off -->\n"
       "    <Path>" + path + "</Path>\n  </Launch.Addon>\n</SimBase.Document>\n<!-- end -->"},
      {"a tag broken off by another is no element",
       "<Launch.Addon><Disabled<x><Name>Gondivar</Name><Path>C:\\Old</Path></Launch.Addon>",
       "<Launch.Addon><Disabled<x><Name>Gondivar</Name><Path>" + path + "</Path></Launch.Addon>"},
      {"an entry without a path gets one",
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "</Launch.Addon>"}),
       JoinLines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>" + path + "</Path>",
                  "</Launch.Addon>"})},
      {"an entry without a path gets one in the list's line end",
       Lines({"<Launch.Addon>", "<Name>Gondivar</Name>", "</Launch.Addon>"}, "\n"),
       Lines({"<Launch.Addon>", "<Name>Gondivar</Name>", "<Path>" + path + "</Path>",
              "</Launch.Addon>"},
             "\n")},
      {"lower-case false, LF line ends",
       Lines({"<Launch.Addon>", "<Disabled>false</Disabled>", "<Name>Gondivar</Name>",
              "<Path>C:\\Old</Path>", "</Launch.Addon>"},
             "\n"),
       Lines({"<Launch.Addon>", "<Disabled>False</Disabled>", "<Name>Gondivar</Name>",
              "<Path>" + path + "</Path>", "</Launch.Addon>"},
             "\n")},
  };
  for (const Case& c : cases) {
    Launcher run;
    run.sim.files.AddFile(kExeXml, c.before);
    EXPECT_EQ(run.Register("D:\\New"), 0) << c.name;
    EXPECT_EQ(run.List(), c.after) << c.name;
  }
}

// Names that merely contain the controller's, and entries in comments, are other people's: the
// controller's entry is added, and theirs stay as they are.
TEST(Autostart, OtherAddOnsAndCommentsAreNotItsEntry) {
  const std::string head =
      "<SimBase.Document>\r\n"
      "<!-- <Launch.Addon><Name>Gondivar</Name><Path>C:\\Was.exe</Path></Launch.Addon> -->\r\n"
      "<Launch.Addon>\r\n<Name>Gondivar Helper Tool</Name>\r\n<Path>C:\\Tool.exe</Path>\r\n"
      "</Launch.Addon>\r\n";
  Launcher run;
  run.sim.files.AddFile(kExeXml, head + "</SimBase.Document>\r\n");
  EXPECT_EQ(run.Register("C:\\GV"), 0);
  EXPECT_EQ(run.List(), head + "\r\n" + Entry("<Path>C:\\GV\\Gondivar.exe</Path>"));
}

// An entry appended into a list that ends inside a comment or an open attribute value would
// never be seen by the simulator, nor one whose start tag a declaration left open swallows: the
// list stays as it was and the pilot is told.
TEST(Autostart, AListWithUnfinishedMarkupIsLeftAlone) {
  for (const char* list : {"<SimBase.Document>\r\n<!-- old entries\r\n",
                           "<SimBase.Document Type=\"Launch>\r\n",
                           "<SimBase.Document>\r\n<Launch.Addon>\r\n<!DOCTYPE launch\r\n"}) {
    Launcher run;
    run.sim.files.AddFile(kExeXml, list);
    EXPECT_EQ(run.Register("C:\\GV"), 2) << list;
    EXPECT_EQ(run.List(), list);
    ASSERT_EQ(run.sim.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.sim.dialogs.shown[0].text,
              "exe.xml could not be updated: unfinished markup\r\rset the autostart manually !");
  }
}

TEST(Autostart, AnEmptyListIsWrittenAnewAndUTF16IsLeftAlone) {
  for (const char* empty : {"", " \r\n\t\r\n"}) {
    Launcher run;
    run.sim.files.AddFile(kExeXml, empty);
    EXPECT_EQ(run.Register("C:\\GV"), 0);
    EXPECT_EQ(run.List(), kHead + Entry("<Path>C:\\GV\\Gondivar.exe</Path>"));
  }
  {
    // In the line end of the list it replaces.
    Launcher run;
    run.sim.files.AddFile(kExeXml, "\n\n");
    EXPECT_EQ(run.Register("C:\\GV"), 0);
    std::string lf = kHead + Entry("<Path>C:\\GV\\Gondivar.exe</Path>");
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    EXPECT_EQ(run.List(), lf);
  }
  Launcher run;
  const std::string utf16("\xFF\xFE<\0S\0i\0m\0B\0a\0s\0e\0>\0\r\0\n\0", 24);
  run.sim.files.AddFile(kExeXml, utf16);
  EXPECT_EQ(run.Register("C:\\GV"), 2);
  EXPECT_EQ(run.List(), utf16);
  ASSERT_EQ(run.sim.dialogs.shown.size(), 1u);
  EXPECT_EQ(run.sim.dialogs.shown[0].text,
            "exe.xml could not be read: UTF-16 text\r\rset the autostart manually !");
}

TEST(Autostart, ALaunchListOfAnyLengthIsUpdatedWhole) {
  std::vector<std::string> lines = {"<SimBase.Document>"};
  for (int i = 0; i < 6000; ++i) lines.push_back("<!-- " + std::to_string(i) + " -->");
  lines.insert(lines.end(), {"<Launch.Addon><Disabled>True</Disabled>", "<x/>",
                             "<Name>Gondivar</Name>", "<Path>C:\\Old</Path>", "</Launch.Addon>",
                             "<!-- <eof> -->", "</SimBase.Document>"});
  Launcher run;
  run.sim.files.AddFile(kExeXml, JoinLines(lines));
  EXPECT_EQ(run.Register("C:\\GV"), 0);
  const std::vector<std::string> after = SplitLines(run.List());
  ASSERT_EQ(after.size(), lines.size());
  EXPECT_EQ(after[6001], "<Launch.Addon><Disabled>False</Disabled>");
  EXPECT_EQ(after[6004], "<Path>C:\\GV\\Gondivar.exe</Path>");
  EXPECT_EQ(after.back(), "</SimBase.Document>");
}

TEST(Autostart, FailuresAreReportedAndChangeNothing) {
  {
    Launcher run;
    run.sim.registry.Remove(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata");
    EXPECT_NE(run.Register("C:\\GV"), 0);
    ASSERT_EQ(run.sim.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.sim.dialogs.shown[0].title, "Error");
    EXPECT_EQ(run.sim.dialogs.shown[0].text,
              "Exe.xml path not found in registry,   \r\rset the autostart manually !");
    EXPECT_FALSE(run.sim.files.Exists(kExeXml));
  }
  {
    // A user name outside the code page: the folder is named as the system gave it.
    Launcher run;
    const std::string folder = "C:\\Users\\????\\AppData\\Roaming";
    run.sim.registry.SetText(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata", folder);
    EXPECT_EQ(run.Register("C:\\GV"), 1);
    ASSERT_EQ(run.sim.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.sim.dialogs.shown[0].text, OutsideCodePageMessage(folder));
    EXPECT_EQ(RunAutostartRemoval(run.sim.registry, run.sim.files), 1);
  }
  {
    Launcher run;
    const std::string list = "<SimBase.Document>\r\n</SimBase.Document>\r\n";
    run.sim.files.AddFile(kExeXml, list, {.read_only = true});
    EXPECT_NE(run.Register("C:\\GV"), 0);
    EXPECT_EQ(run.List(), list);
    ASSERT_EQ(run.sim.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.sim.files.Names("C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX").size(), 3u)
        << run.sim.files.ToString();
  }
}

TEST(IsRemovalArgument, IsSlashRemoveInAnyLetterCase) {
  for (const char* argument : {"/remove", "/REMOVE", "/Remove  "}) {
    EXPECT_TRUE(IsRemovalArgument(argument)) << argument;
  }
  for (const char* argument : {"", "C:\\remove", "/removed", "/remove C:\\GV", "\"C:\\GV\""}) {
    EXPECT_FALSE(IsRemovalArgument(argument)) << argument;
  }
}

// Each list in the form its writer gave it: the registration writes its lines in the list's own
// line end and keeps every other byte, the closing tag and what follows it included; the
// removal gives back the list byte for byte, and a registration after it the same list again.
TEST(AutostartRemoval, GivesBackTheListBeforeTheRegistration) {
  struct Case {
    const char* name;
    std::string list;
    std::string registered;
  };
  const std::string end = "</SimBase.Document>";
  // The text before the closing tag: a declaration, the document's start and another add-on.
  auto before = [](const std::string& line_end) {
    return Lines({"<?xml version=\"1.0\"?>", "<SimBase.Document>", "<Launch.Addon>",
                  "<Name>Other</Name>", "</Launch.Addon>"},
                 line_end);
  };
  // A list as one installer writes it, all of it on one line.
  const std::string one_line =
      "<SimBase.Document Type=\"Launch\" version=\"1,0\"><Descr>Launch</Descr><Launch.Addon>"
      "<Name>Other</Name><Path>C:\\Other.exe</Path></Launch.Addon>";
  auto head = [](const std::string& line_end) {
    return Lines({"<?xml version=\"1.0\" encoding=\"Windows-1252\"?>",
                  "<SimBase.Document Type=\"Launch\" version=\"1,0\">", "<Descr>Launch</Descr>",
                  "<Filename>EXE.xml</Filename>", "<Disabled>False</Disabled>"},
                 line_end);
  };
  const std::string head_lf = head("\n");
  const std::string head_lf_unended = head_lf.substr(0, head_lf.size() - 1);
  const std::string lower_case = Lines(
      {"<SimBase.Document Type=\"Launch\" version=\"1,0\">", "<Disabled>false</Disabled>",
       "<Launch.ManualLoad>false</Launch.ManualLoad>", "<Launch.Addon>",
       "<Disabled>false</Disabled>", "<ManualLoad>false</ManualLoad>", "<Name>Other</Name>",
       "</Launch.Addon>"},
      "\n");
  const std::string other = "<Launch.Addon>\r\n<Name>Other</Name>\r\n</Launch.Addon>\r\n";
  const Case cases[] = {
      {"as this program writes it", before("\r\n") + end + "\r\n",
       before("\r\n") + "\r\n" + Ours("\r\n") + end + "\r\n"},
      {"LF line ends", before("\n") + end + "\n", before("\n") + "\n" + Ours("\n") + end + "\n"},
      {"CR line ends", before("\r") + end + "\r", before("\r") + "\r" + Ours("\r") + end + "\r"},
      {"no final line end", before("\r\n") + end, before("\r\n") + "\r\n" + Ours("\r\n") + end},
      {"LF, no final line end", before("\n") + end, before("\n") + "\n" + Ours("\n") + end},
      {"one line with an LF end", one_line + end + "\n", one_line + "\n" + Ours("\n") + end + "\n"},
      {"one line without a line end", one_line + end, one_line + "\r\n" + Ours("\r\n") + end},
      {"only the header", head("\r\n"),
       head("\r\n") + "\r\n" + Ours("\r\n") + "\r\n" + end + "\r\n"},
      {"only the header, LF, no final line end", head_lf_unended,
       head_lf + Ours("\n") + "\n" + end + "\n"},
      {"an empty line after the closing tag", before("\r\n") + end + "\r\n\r\n",
       before("\r\n") + "\r\n" + Ours("\r\n") + end + "\r\n\r\n"},
      {"text after a closing tag in lower case", before("\n") + "</simbase.document>\n<!-- -->",
       before("\n") + "\n" + Ours("\n") + "</simbase.document>\n<!-- -->"},
      {"lower-case false", lower_case + end + "\n", lower_case + "\n" + Ours("\n") + end + "\n"},
      {"mixed line ends",
       "<SimBase.Document>\n<Launch.Addon><Name>Other</Name></Launch.Addon>\n" + end + "\r\n",
       "<SimBase.Document>\n<Launch.Addon><Name>Other</Name></Launch.Addon>\n\n" + Ours("\n") +
           end + "\r\n"},
      {"an empty line before the closing tag",
       "<SimBase.Document>\r\n" + other + other + "\r\n" + end + "\r\n",
       "<SimBase.Document>\r\n" + other + other + "\r\n\r\n" + Ours("\r\n") + end + "\r\n"},
      {"the closing tag alone", end + "\r\n", "\r\n" + Ours("\r\n") + end + "\r\n"},
      // A list written anew and emptied by the removal is the new list again.
      {"a new list emptied", kHead + end + "\r\n",
       kHead + Entry("<Path>C:\\GV\\Gondivar.exe</Path>")},
  };
  for (const Case& c : cases) {
    Launcher run;
    run.sim.files.AddFile(kExeXml, c.list);
    ASSERT_EQ(run.Register("C:\\GV"), 0) << c.name;
    EXPECT_EQ(run.List(), c.registered) << c.name;
    EXPECT_EQ(run.Remove(), 0) << c.name;
    EXPECT_EQ(run.List(), c.list) << c.name;
    EXPECT_EQ(run.Register("C:\\GV"), 0) << c.name;
    EXPECT_EQ(run.List(), c.registered) << c.name << ", the second registration";
    EXPECT_TRUE(run.sim.dialogs.shown.empty()) << c.name;
    EXPECT_EQ(run.sim.files.Names("C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX").size(), 3u)
        << run.sim.files.ToString();
  }
}

// Only the controller's element goes, with its indent and line end when it fills its lines;
// every other byte stays.
TEST(AutostartRemoval, TakesOutOnlyItsOwnElement) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::string first = "<Launch.Addon><Name>First</Name><Path>C:\\First.exe</Path></Launch.Addon>";
  const std::string last = "<Launch.Addon><Name>Last</Name><Path>C:\\Last.exe</Path></Launch.Addon>";
  const std::string ours = "<Launch.Addon><Disabled>False</Disabled><Name>Gondivar</Name>"
                           "<Path>C:\\GV\\Gondivar.exe</Path></Launch.Addon>";
  const std::string comment = "<!-- <Launch.Addon><Name>Gondivar</Name></Launch.Addon> -->";
  const Case cases[] = {
      {"one add-on per line, ours between",
       JoinLines({"<SimBase.Document>", first, ours, last, "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", first, last, "</SimBase.Document>"})},
      {"ours first", JoinLines({"<SimBase.Document>", ours, first, last, "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", first, last, "</SimBase.Document>"})},
      {"ours last", JoinLines({"<SimBase.Document>", first, last, ours, "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", first, last, "</SimBase.Document>"})},
      {"ours alone", JoinLines({"<SimBase.Document>", ours, "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", "</SimBase.Document>"})},
      {"odd letter case, indented, LF line ends",
       "<SimBase.Document>\n  <LAUNCH.addon>\n    <name>\tgonDIVAR </name>\n  </launch.ADDON>\n" +
           last + "\n</SimBase.Document>",
       "<SimBase.Document>\n" + last + "\n</SimBase.Document>"},
      {"a comment naming it stays, the entry goes",
       JoinLines({"<SimBase.Document>", comment, first, ours, "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", comment, first, "</SimBase.Document>"})},
      {"sharing a line, it goes alone",
       "<SimBase.Document>" + first + ours + last + "</SimBase.Document>",
       "<SimBase.Document>" + first + last + "</SimBase.Document>"},
      {"a blank line before it stays", JoinLines({first, " ", ours, last}),
       JoinLines({first, " ", last})},
      {"no end tag before the next add-on",
       JoinLines({first, "<Launch.Addon>", "<Name>Gondivar</Name>", last}),
       JoinLines({first, last})},
      {"only the first of two", JoinLines({ours, first, ours}), JoinLines({first, ours})},
      // As the registration appends it, but not where, or not in the list's line end: by its
      // lines, as an earlier version wrote it.
      {"as the registration writes it, another add-on after it",
       JoinLines({"<SimBase.Document>", first, ""}) + Ours("\r\n") +
           JoinLines({last, "</SimBase.Document>"}),
       JoinLines({"<SimBase.Document>", first, last, "</SimBase.Document>"})},
      {"appended by an earlier version to an LF list",
       "<SimBase.Document>\n" + last + "\n\r\n" + Ours("\r\n") + "</SimBase.Document>\r\n",
       "<SimBase.Document>\n" + last + "\n</SimBase.Document>\r\n"},
      // As the registration appends it, disabled since by hand: with the line end before it.
      {"appended to a list on one line, disabled since",
       "<SimBase.Document>" + first + "\n" + Ours("\n", "true") + "</SimBase.Document>\n",
       "<SimBase.Document>" + first + "</SimBase.Document>\n"},
  };
  for (const Case& c : cases) {
    Launcher run;
    run.sim.files.AddFile(kExeXml, c.before);
    EXPECT_EQ(run.Remove(), 0) << c.name;
    EXPECT_EQ(run.List(), c.after) << c.name;
  }
}

// Nothing to take out, or a list it must not change: the list stays as it was, nothing is
// written (every write would fail), and no message waits for an answer.
TEST(AutostartRemoval, ChangesNothingWhereItHasNothingToDo) {
  struct Case {
    const char* name;
    std::optional<std::string> list;  // none: no list at all
    int exit_code;
  };
  const std::string utf16("\xFF\xFE<\0N\0a\0m\0e\0>\0G\0o\0n\0d\0i\0v\0a\0r\0", 22);
  const Case cases[] = {
      {"no list", std::nullopt, 0},
      {"no entry",
       JoinLines({"<SimBase.Document>", "<!-- <Launch.Addon><Name>Gondivar</Name></Launch.Addon> -->",
                  "<Launch.Addon><Name>Gondivar Helper Tool</Name></Launch.Addon>",
                  "<Name>Gondivar</Name>", "</SimBase.Document>"}),
       0},
      {"UTF-16", utf16, 2},
  };
  for (const Case& c : cases) {
    Launcher run;
    if (c.list) run.sim.files.AddFile(kExeXml, *c.list);
    for (FsOp op : {FsOp::Write, FsOp::WriteNew, FsOp::Replace, FsOp::Move, FsOp::Delete}) {
      run.sim.files.FailAlways(op, "\\FSX\\", FsError::Failed);
    }
    EXPECT_EQ(run.Remove(), c.exit_code) << c.name;
    EXPECT_EQ(run.sim.files.Content(kExeXml), c.list) << c.name;
    EXPECT_TRUE(run.sim.dialogs.shown.empty()) << c.name;
  }
}

TEST(AutostartRemoval, FailuresChangeNothingAndShowNothing) {
  const std::string list = JoinLines(
      {"<SimBase.Document>", "<Launch.Addon><Name>Gondivar</Name></Launch.Addon>", "</SimBase.Document>"});
  {
    Launcher run;
    run.sim.files.AddFile(kExeXml, list);
    run.sim.registry.Remove(RegistryRoot::CurrentUser, kShellFoldersKey, "appdata");
    EXPECT_EQ(run.Remove(), 1);
    EXPECT_EQ(run.List(), list);
    EXPECT_TRUE(run.sim.dialogs.shown.empty());
  }
  {
    Launcher run;
    run.sim.files.AddFile(kExeXml, list, {.read_only = true});
    EXPECT_EQ(run.Remove(), 2);
    EXPECT_EQ(run.List(), list);
    EXPECT_TRUE(run.sim.dialogs.shown.empty());
    EXPECT_EQ(run.sim.files.Names("C:\\Users\\Pilot\\AppData\\Roaming\\Microsoft\\FSX").size(), 3u)
        << run.sim.files.ToString();
  }
}

// The installations whose launch lists the program works on: the Steam edition installed beside
// the boxed one keeps a list of its own.
struct Installations {
  const char* name;
  void (*install)(FakeInstallation&);
  bool boxed_list, steam_list;
};
const Installations kInstallations[] = {
    {"both editions", [](FakeInstallation& sim) { sim.AddSteamEdition(); }, true, true},
    {"the Steam edition beside a boxed one removed since",
     [](FakeInstallation& sim) {
       sim.AddSteamEdition();
       sim.RemoveBoxedEdition();
     },
     false, true},
    {"the boxed edition, the Steam edition's configuration left behind",
     [](FakeInstallation& sim) {
       sim.AddSteamEdition();
       sim.registry.Remove(RegistryRoot::CurrentUser, kSteamEditionKey, kSteamEditionValue);
     },
     true, false},
    // Alone, the boxed edition's list is found from the application-data folder, as ever.
    {"the boxed edition without its folder in the registry",
     [](FakeInstallation& sim) {
       sim.registry.Remove(RegistryRoot::LocalMachine, kSimulatorKey, "setuppath");
     },
     true, false},
};

std::string ListWith(const std::string& name) {
  return "<SimBase.Document>\r\n<Launch.Addon>\r\n<Name>" + name +
         "</Name>\r\n</Launch.Addon>\r\n</SimBase.Document>\r\n";
}

std::string EntryFor(const std::string& folder) {
  return Entry("<Path>" + folder + "\\Gondivar.exe</Path>");
}

// `list` (from ListWith) with the controller's entry appended for `folder`.
std::string Appended(const std::string& list, const std::string& folder) {
  return list.substr(0, list.rfind("</SimBase")) + "\r\n" + EntryFor(folder);
}

TEST(AutostartEditions, RegistersAndRenewsTheListOfEachInstallation) {
  for (const Installations& c : kInstallations) {
    Launcher run;
    c.install(run.sim);
    const std::string boxed = ListWith("Other");
    run.sim.files.AddFile(kExeXml, boxed);  // the Steam edition's list is not there yet
    for (const char* folder : {"C:\\GV", "D:\\New"}) {
      EXPECT_EQ(run.Register(folder), 0) << c.name;
      EXPECT_EQ(run.List(kExeXml), c.boxed_list ? Appended(boxed, folder) : boxed) << c.name;
      EXPECT_EQ(run.List(kSteamExeXml), c.steam_list ? kHead + EntryFor(folder) : "<missing>")
          << c.name << "\n" << run.sim.files.ToString();
    }
    EXPECT_TRUE(run.sim.dialogs.shown.empty()) << c.name;
  }
}

// Each list as the registration left it: the removal gives back the list from before, byte for
// byte, and leaves the list of an installation that is not there alone.
TEST(AutostartEditions, RemovalGivesBackTheListOfEachInstallation) {
  for (const Installations& c : kInstallations) {
    Launcher run;
    c.install(run.sim);
    const std::string boxed = ListWith("Boxed Tool");
    const std::string steam = ListWith("Steam Tool");
    run.sim.files.AddFile(kExeXml, Appended(boxed, "C:\\GV"));
    run.sim.files.AddFile(kSteamExeXml, Appended(steam, "C:\\GV"));
    for (int run_number : {1, 2}) {
      EXPECT_EQ(run.Remove(), 0) << c.name << ", run " << run_number;
      EXPECT_EQ(run.List(kExeXml), c.boxed_list ? boxed : Appended(boxed, "C:\\GV")) << c.name;
      EXPECT_EQ(run.List(kSteamExeXml), c.steam_list ? steam : Appended(steam, "C:\\GV"))
          << c.name;
    }
    EXPECT_TRUE(run.sim.dialogs.shown.empty()) << c.name;
  }
}

// A list that cannot be changed is left as it was and named in the one message; the other
// installation's list is still registered, and taken out again by the removal.
TEST(AutostartEditions, AFailingListLeavesTheOtherRegisteredAndCleaned) {
  enum class Fault { None, ReadOnly, Utf16, Unfinished };
  struct Case {
    const char* name;
    bool boxed_installed;
    Fault boxed, steam;
    std::string message;
    int removal_exit_code;
  };
  const std::string again = "\r\rset the autostart manually !";
  const Case cases[] = {
      {"the Steam edition's list read-only", true, Fault::None, Fault::ReadOnly,
       "FSX Steam Edition: exe.xml could not be written: access denied" + again, 2},
      {"the Steam edition's list in UTF-16", true, Fault::None, Fault::Utf16,
       "FSX Steam Edition: exe.xml could not be read: UTF-16 text" + again, 2},
      {"the boxed edition's list unfinished", true, Fault::Unfinished, Fault::None,
       "FSX: exe.xml could not be updated: unfinished markup" + again, 0},
      {"both lists", true, Fault::Utf16, Fault::ReadOnly,
       "FSX: exe.xml could not be read: UTF-16 text\r"
       "FSX Steam Edition: exe.xml could not be written: access denied" + again, 2},
      // With one installation the message is the one it always was.
      {"the Steam edition alone, its list read-only", false, Fault::None, Fault::ReadOnly,
       "exe.xml could not be written: access denied" + again, 2},
  };
  const std::string ours = JoinLines(
      {"<SimBase.Document>",
       "<Launch.Addon><Disabled>True</Disabled><Name>Gondivar</Name>"
       "<Path>C:\\Old\\Gondivar.exe</Path></Launch.Addon>",
       "</SimBase.Document>"});
  const std::string utf16("\xFF\xFE<\0N\0a\0m\0e\0>\0G\0o\0n\0d\0i\0v\0a\0r\0", 22);
  for (const Case& c : cases) {
    Launcher run;
    run.sim.AddSteamEdition();
    if (!c.boxed_installed) run.sim.RemoveBoxedEdition();
    std::map<std::string, std::string> before;
    std::vector<std::pair<const char*, Fault>> lists = {{kSteamExeXml, c.steam}};
    if (c.boxed_installed) lists.insert(lists.begin(), {kExeXml, c.boxed});
    for (const auto& [path, fault] : lists) {
      switch (fault) {
        case Fault::None: before[path] = ListWith("Other"); break;
        case Fault::ReadOnly: before[path] = ours; break;
        case Fault::Utf16: before[path] = utf16; break;
        case Fault::Unfinished: before[path] = "<SimBase.Document>\r\n<!-- old entries\r\n"; break;
      }
      run.sim.files.AddFile(path, before[path], {.read_only = fault == Fault::ReadOnly});
    }
    auto registered = [&](const char* path, Fault fault) {
      return fault == Fault::None ? Appended(before[path], "C:\\GV") : before[path];
    };
    EXPECT_EQ(run.Register("C:\\GV"), 2) << c.name;
    for (const auto& [path, fault] : lists) {
      EXPECT_EQ(run.List(path), registered(path, fault)) << c.name << ": " << path;
    }
    ASSERT_EQ(run.sim.dialogs.shown.size(), 1u) << c.name;
    EXPECT_EQ(run.sim.dialogs.shown[0].title, "Error");
    EXPECT_EQ(run.sim.dialogs.shown[0].text, c.message) << c.name;

    EXPECT_EQ(run.Remove(), c.removal_exit_code) << c.name;
    for (const auto& [path, content] : before) {
      EXPECT_EQ(run.List(path.c_str()), content) << c.name << ": " << path;
    }
    EXPECT_EQ(run.sim.dialogs.shown.size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace gv
