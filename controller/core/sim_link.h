#pragma once
// How the controller speaks to the simulator: one connection per operation, opened under the
// operation's own client name and closed at once; the aircraft data it asks for; the camera
// command.
#include <cstdint>
#include <string>

#include "pose.h"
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

// The offsets that a camera command carries; the angles always go along.
enum class Offset : unsigned { kNone = 0, kX = 1, kY = 2, kZ = 4, kAll = 7 };
constexpr Offset operator|(Offset a, Offset b) {
  return static_cast<Offset>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Sends one camera command over its own connection: the current view takes the pose (a whole
// pose, not a step); an offset not among `offsets` goes as kIgnoreValue and stays as the view
// has it. Nothing is sent when the connection does not open.
void SendCameraCommand(SimulatorLink& link, const CameraPose& pose,
                       Offset offsets = Offset::kAll);

}  // namespace gv
