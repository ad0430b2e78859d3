#pragma once
// An aircraft configuration file as pilots have them after a few years of repaints: a UTF-8
// byte-order mark, twenty liveries of which four were pasted at the end of the file (after
// [General], the camera sections and the other sections), tabs around keys and values, quoted
// and unquoted titles, and CR LF and LF line ends mixed.
#include <string>
#include <vector>

namespace gv {

// The titles as the simulator reports them, in file order.
inline std::vector<std::string> PilotAircraftTitles() {
  std::vector<std::string> titles;
  for (int i = 0; i < 20; ++i) titles.push_back("Baron 58 Paint " + std::to_string(i));
  return titles;
}

// The file's lines before their line ends.
inline std::vector<std::string> PilotAircraftLines() {
  const std::vector<std::string> titles = PilotAircraftTitles();
  std::vector<std::string> lines;
  auto livery = [&](int i) {
    lines.push_back("[fltsim." + std::to_string(i) + "]");
    // Written in each of the ways pilots' tools write them.
    switch (i % 4) {
      case 0: lines.push_back("title=" + titles[i]); break;
      case 1: lines.push_back("\ttitle = \"" + titles[i] + "\""); break;
      case 2: lines.push_back("Title=\"" + titles[i] + "\"  "); break;
      case 3: lines.push_back("  TITLE\t=" + titles[i]); break;
    }
    lines.push_back("sim=Baron58");
    lines.push_back("texture=" + std::to_string(i));
    lines.push_back("atc_id=N" + std::to_string(5800 + i));
    lines.push_back("ui_manufacturer=\"Beechcraft\"");
    lines.push_back("description=\"A \"title\" of its own\"\t// painted by a pilot");
    lines.push_back("");
  };
  for (int i = 0; i < 16; ++i) livery(i);
  for (const char* line : {"[General]", "atc_type=BEECH", "atc_model=BE58", "editable=1",
                           "performance=\"Cruise speed 200 kts\"", "Category=Airplane", "",
                           "[CameraDefinition.0]", "Title = \"Virtual Cockpit\"",
                           "Guid = {A0B1C2D3-0000-1111-2222-333344445555}",
                           "\tOrigin = Virtual Cockpit", "\tXyzAdjust\t= TRUE",
                           "\tInitialXyz = -1.5, 0.4, 2.1", "\tInitialPbh = 4, 0, 0", "",
                           "[CameraDefinition.1]", "Title\t=\tWing - Left",
                           "Guid = {A0B1C2D3-0000-1111-2222-333344445556}", "Origin = Center",
                           "XyzAdjust = TRUE", "InitialXyz = -8, 2, -3", "InitialPbh = 10, 0, 300",
                           "", "[CameraDefinition.2]", "Title = \" Tail Spot \"",
                           "Origin = Center", "XyzAdjust = TRUE", "InitialXyz = 0, 3, -40", "",
                           "[flaps.0]", "type=1", "span-outboard=0.5", "",
                           "[contact_points]", "point.0=1, 4.3, 0.0, -4.3, 1600, 0, 0.3, 50",
                           "", "[Views]", "eyepoint=2.1, -1.0, 1.6", ""}) {
    lines.push_back(line);
  }
  for (int i = 16; i < 20; ++i) livery(i);
  return lines;
}

// The file's bytes: a byte-order mark, then the lines with CR LF and LF by turns.
inline std::string PilotAircraftConfig() {
  std::string bytes = "\xEF\xBB\xBF";
  const std::vector<std::string> lines = PilotAircraftLines();
  for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i % 3 == 1 ? "\n" : "\r\n");
  return bytes;
}

}  // namespace gv
