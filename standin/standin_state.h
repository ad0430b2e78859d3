#pragma once
// The state folder that the tests and the demo share with the stand-in simulator: what the
// simulator is doing ("state.txt", written by the test) and what it was asked ("calls.log",
// "keys.log", appended by the stand-in). The folder is "standin" beside the stand-in's files.
//
// state.txt holds key=value lines:
//   accept=1              0: every SimConnect client is refused
//   aircraft=Piper Cub    the user aircraft's title
//   altitude=1500         feet
//   ground=1400           feet
//   reply_ms=30           a data request is answered this long after it was made; -1: never
//   save_ms=150           a saved flight is written this long after it was asked for; -1: never
//   camera={...}          the current camera's identifier, in the saved flight
//   zoom={...} 0.70       one line per camera: identifier and zoom text, in the saved flight
//   view=Virtual Cockpit  the view the stand-in's window shows; none when empty
//   closed=1              the stand-in's windows close and it ends
//   log=0                 no call log (for measurements)
//   stamps=1              each camera command and flight save, with the system's time as it
//                         came, into "stamps.log" (for the key latency benchmark)
#include <string>
#include <utility>
#include <vector>

namespace gv::standin {

struct State {
  bool accept = true;
  std::string aircraft = "Piper Cub";
  double altitude = 1500;
  double ground = 1400;
  int reply_ms = 30;
  int save_ms = 150;
  std::string camera;
  std::vector<std::pair<std::string, std::string>> zooms;
  std::string view = "Virtual Cockpit";
  bool closed = false;
  bool log = true;
  bool stamps = false;
};

State ParseState(const std::string& text);

// The whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// The saved flight as the simulator writes it, in the part that the controller reads.
std::string SavedFlightText(const State& state);

}  // namespace gv::standin
