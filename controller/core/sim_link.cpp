/*
 * Asks the simulator for the user's aircraft, decodes the reply and sends camera poses.
 * RequestAircraftData and ReadAircraftDataMessage are two halves of one exchange on a connection
 * the caller holds: the reply is matched by request number and read in the order the datums were
 * added. SendCameraCommand stands apart and opens and closes a connection of its own.
 */
#include "sim_link.h"

#include <algorithm>
#include <cstring>

#include "ports/simulator_messages.h"

namespace gv {
namespace {

constexpr std::uint32_t kDataDefinition = 0;
constexpr std::uint32_t kAircraftRequest = 0;
constexpr std::uint32_t kUserAircraft = 0;
constexpr std::uint32_t kFloat64 = 4;
constexpr std::uint32_t kText256 = 9;


struct Datum {
  const char* variable;
  const char* units;
  std::uint32_t type;
};
// The order is the record's layout: ReadAircraftDataMessage expects four doubles and then the
// title, so a change here needs the same change there.
constexpr Datum kAircraftDatums[] = {
    {"PLANE LATITUDE", "Degrees", kFloat64},
    {"PLANE LONGITUDE", "Degrees", kFloat64},
    {"PLANE ALTITUDE", "Feet", kFloat64},
    {"GROUND ALTITUDE", "Feet", kFloat64},
    {"TITLE", "", kText256},
};

// Copied rather than cast, since the bytes need not be aligned for a 32-bit read.
std::uint32_t WordAt(const std::uint8_t* message, std::size_t at) {
  std::uint32_t word;
  std::memcpy(&word, message + at, sizeof word);
  return word;
}

}  // namespace

void RequestAircraftData(SimulatorLink& link, SimulatorLink::Handle handle) {
  std::uint32_t datum = 0;
  for (const auto& [variable, units, type] : kAircraftDatums) {
    link.AddToDataDefinition(handle, kDataDefinition, variable, units, type, 0.0f, datum++);
  }
  link.RequestDataOnSimObjectType(handle, kAircraftRequest, kDataDefinition, 0, kUserAircraft);
}

bool ReadAircraftDataMessage(const std::uint8_t* message, std::uint32_t size, AircraftData& data) {
  using namespace simconnect;
  // Must come first: the reads below rely on the message being long enough.
  if (message == nullptr || size < kAircraftMessageSize) return false;
  if (WordAt(message, kKindOffset) != kDataByObjectTypeKind) return false;
  if (WordAt(message, kRequestOffset) != kAircraftRequest) return false;
  double values[4];
  std::memcpy(values, message + kRecordOffset, sizeof values);
  // The title follows the four doubles, 32 bytes into the record.
  const char* title = reinterpret_cast<const char*>(message + kRecordOffset + sizeof values);
  data.latitude = values[0];
  data.longitude = values[1];
  data.altitude = values[2];
  data.ground_altitude = values[3];
  // The search ends at kTitleBytes, so a title without a NUL is taken whole and not read past its
  // field.
  data.title.assign(title, std::find(title, title + kTitleBytes, '\0'));
  return true;
}

void SendCameraCommand(SimulatorLink& link, const CameraPose& pose, Offset offsets) {
  const auto sent = [offsets](Offset offset, float value) {
    // With kX | kZ (5), the test for kY (2) gives 0, so y goes out as kIgnoreValue.
    return (static_cast<unsigned>(offsets) & static_cast<unsigned>(offset)) ? value : kIgnoreValue;
  };
  SimulatorLink::Handle handle = 0;
  if (link.Open(handle, kCommandClient) != 0) return;
  link.CameraSetRelative6DOF(handle, sent(Offset::kX, pose.x), sent(Offset::kY, pose.y),
                             sent(Offset::kZ, pose.z), pose.pitch, pose.bank, pose.heading);
  link.Close(handle);
}

}  // namespace gv
