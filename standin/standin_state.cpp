#include "standin_state.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace gv::standin {

State ParseState(const std::string& text) {
  State state;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "accept") state.accept = value != "0";
    if (key == "aircraft") state.aircraft = value;
    if (key == "altitude") state.altitude = std::atof(value.c_str());
    if (key == "ground") state.ground = std::atof(value.c_str());
    if (key == "reply_ms") state.reply_ms = std::atoi(value.c_str());
    if (key == "save_ms") state.save_ms = std::atoi(value.c_str());
    if (key == "camera") state.camera = value;
    if (key == "view") state.view = value;
    if (key == "closed") state.closed = value == "1";
    if (key == "log") state.log = value != "0";
    if (key == "stamps") state.stamps = value == "1";
    if (key == "zoom") {
      const auto blank = value.find(' ');
      if (blank != std::string::npos) {
        state.zooms.emplace_back(value.substr(0, blank), value.substr(blank + 1));
      }
    }
  }
  return state;
}

std::string ReadWholeFile(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

std::string SavedFlightText(const State& state) {
  std::string flight = "[Main]\r\nTitle=Kamera ermitteln\r\nDescription=Temporaere Datei\r\n";
  int number = 1;
  for (const auto& [id, zoom] : state.zooms) {
    flight += "[Camera.1." + std::to_string(number++) + "]\r\nGuid=" + id + "\r\nZoom=" + zoom +
              "\r\n";
  }
  flight += "[Views.0]\r\n";
  if (!state.camera.empty()) flight += "CurrentCamera=" + state.camera + "\r\n";
  return flight;
}

}  // namespace gv::standin
