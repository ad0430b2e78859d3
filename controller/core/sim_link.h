#pragma once
// How the controller speaks to the simulator: one connection per operation, opened under the
// operation's own client name and closed at once; the aircraft data it asks for; the camera
// command.
#include <cstdint>
#include <string>

#include "ports/simulator_link.h"

namespace gv {

inline constexpr char kWatchClient[] = "show_aircraft";
inline constexpr char kCommandClient[] = "MYAPP1";
inline constexpr char kDataClient[] = "MYAPP2";
inline constexpr char kSnapshotClient[] = "Cam_Save";

// What the data request of the user's aircraft returns.
struct AircraftData {
  double latitude = 0;
  double longitude = 0;
  double altitude = 0;         // feet
  double ground_altitude = 0;  // feet
  std::string title;           // up to its first NUL
};

// Adds the five datums of data definition 0 on `handle` and asks for them for the user's
// aircraft (request 0).
void RequestAircraftData(SimulatorLink& link, SimulatorLink::Handle handle);

// Reads a message the link handed out: true, with `data` filled, when it is the data of
// request 0; any other message (or one too short to hold the record) leaves `data` alone.
bool ReadAircraftDataMessage(const std::uint8_t* message, std::uint32_t size, AircraftData& data);

// Sends one camera command over its own connection: the current view takes these offsets
// and angles (a whole pose, not a step); kIgnoreValue leaves a field unchanged. Nothing is sent
// when the connection does not open.
void SendCameraCommand(SimulatorLink& link, float x, float y, float z, float pitch, float bank,
                       float heading);

}  // namespace gv
