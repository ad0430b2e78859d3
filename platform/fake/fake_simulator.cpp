/*
 * Plays the simulator's side of the link from public settings that a test may change between
 * calls. Open hands out a handle to an entry in connections_; the later calls look it up through
 * Find and fail once it is closed. A data request only marks its connection, and the answer is
 * built in GetNextDispatch when enough polls and time have passed. FlightSave takes the flight's
 * text at once and leaves writing the files to a task on the event loop.
 */
#include "fake/fake_simulator.h"

#include "ports/simulator_messages.h"

#include <algorithm>
#include <cstring>

namespace gv {
namespace {

// The file's path with another extension: the companions of a saved flight.
std::string WithExtension(const std::string& path, const std::string& extension) {
  // Finds the last dot or backslash, whichever comes later, so a dot in a folder name is not taken
  // for an extension: "C:\a\x.FLT" gives "C:\a\x.WX", but "C:\a.b\x" gives "C:\a.b\x.WX".
  const auto dot = path.find_last_of(".\\");
  const auto base = dot != std::string::npos && path[dot] == '.' ? path.substr(0, dot) : path;
  return base + extension;
}

}  // namespace

int FakeSimulator::OpenConnections() const {
  int open = 0;
  for (const auto& [handle, connection] : connections_) open += connection.open ? 1 : 0;
  return open;
}

std::vector<std::string> FakeSimulator::ClientsOf(const std::string& op) const {
  std::vector<std::string> clients;
  for (const auto& call : calls) {
    if (call.op == op) clients.push_back(call.client);
  }
  return clients;
}

FakeSimulator::Connection* FakeSimulator::Find(Handle handle) {
  const auto found = connections_.find(handle);
  return found == connections_.end() || !found->second.open ? nullptr : &found->second;
}

void FakeSimulator::Record(Handle handle, std::string op, std::vector<double> numbers,
                           std::vector<std::string> texts) {
  // Searches the map itself, not through Find, so a call on a closed connection is still logged
  // under its client's name; an unknown handle gets an empty one.
  const auto found = connections_.find(handle);
  calls.push_back({std::move(op), found == connections_.end() ? "" : found->second.client,
                   std::move(numbers), std::move(texts)});
}

std::int32_t FakeSimulator::Open(Handle& handle, const std::string& client_name) {
  // Logged before the refusal, so failed attempts appear in calls too.
  calls.push_back({"Open", client_name, {}, {client_name}});
  if (!running || refused_clients.count(client_name) != 0) return kFailed;
  handle = next_handle_++;
  connections_[handle].client = client_name;
  return 0;
}

std::int32_t FakeSimulator::Close(Handle handle) {
  Record(handle, "Close", {});
  Connection* connection = Find(handle);
  if (connection == nullptr) return kFailed;
  connection->open = false;
  return 0;
}

std::int32_t FakeSimulator::CameraSetRelative6DOF(Handle handle, float x, float y, float z,
                                                  float pitch, float bank, float heading) {
  Record(handle, "CameraSetRelative6DOF", {x, y, z, pitch, bank, heading});
  if (Find(handle) == nullptr) return kFailed;
  camera_commands.push_back({x, y, z, pitch, bank, heading});
  return 0;
}

std::int32_t FakeSimulator::AddToDataDefinition(Handle handle, std::uint32_t definition,
                                                const std::string& variable,
                                                const std::string& units, std::uint32_t data_type,
                                                float epsilon, std::uint32_t datum) {
  Record(handle, "AddToDataDefinition",
         {double(definition), double(data_type), epsilon, double(datum)}, {variable, units});
  // The definition is only logged; the answer carries the same aircraft fields whatever was added
  // here.
  return Find(handle) == nullptr ? kFailed : 0;
}

std::int32_t FakeSimulator::RequestDataOnSimObjectType(Handle handle, std::uint32_t request,
                                                       std::uint32_t definition,
                                                       std::uint32_t radius,
                                                       std::uint32_t object_type) {
  Record(handle, "RequestDataOnSimObjectType",
         {double(request), double(definition), double(radius), double(object_type)});
  Connection* connection = Find(handle);
  if (connection == nullptr) return kFailed;
  // A connection holds one request: a new one replaces an unanswered one and starts its poll count
  // and waiting time afresh.
  connection->requested = true;
  connection->answered = false;
  connection->request_id = request;
  connection->requested_at = loop_.NowMs();
  connection->polls_since_request = 0;
  return 0;
}

std::int32_t FakeSimulator::GetNextDispatch(Handle handle, const std::uint8_t*& message,
                                            std::uint32_t& size) {
  ++polls;
  Connection* connection = Find(handle);
  if (connection == nullptr) return kFailed;
  // The bytes stay in the connection, so the pointer handed out holds until its next message
  // overwrites them.
  auto& bytes = connection->message;
  // This poll does not count towards a request already made: with reply_after_polls at 1, the
  // first poll gives the opening message and the second the answer.
  if (!connection->greeted) {
    // Every connection first hands out its opening message, which the controller drops.
    connection->greeted = true;
    bytes = simconnect::OpenMessage();
  } else {
    if (!connection->requested || connection->answered) return kFailed;
    // Polls that come too early count as well. With 3 polls and 100 ms set, a third poll at 40 ms
    // fails, and the next one at 100 ms or later is answered.
    ++connection->polls_since_request;
    if (!reply_after_polls || connection->polls_since_request < *reply_after_polls ||
        loop_.NowMs() < connection->requested_at + reply_after_ms) {
      return kFailed;
    }
    connection->answered = true;
    bytes = simconnect::AircraftDataMessage(connection->request_id, latitude, longitude, altitude,
                                            ground_altitude, aircraft_title);
  }
  message = bytes.data();
  size = static_cast<std::uint32_t>(bytes.size());
  return 0;
}

std::int32_t FakeSimulator::FlightSave(Handle handle, const std::string& path,
                                       const std::string& title, const std::string& description,
                                       std::uint32_t flags) {
  Record(handle, "FlightSave", {double(flags)}, {path, title, description});
  if (Find(handle) == nullptr) return kFailed;
  // Without a delay set the call still reports success, though no file will follow.
  if (save_after_ms) {
    // The flight as it is now; writing it takes the simulator a while.
    loop_.PostAt(loop_.NowMs() + *save_after_ms,
                 [this, path, flight = SavedFlight()] { WriteSavedFlight(path, flight); });
  }
  return 0;
}

std::string FakeSimulator::SavedFlight() const {
  std::string flight = "[Main]\r\nTitle=Kamera ermitteln\r\nDescription=Temporaere Datei\r\n";
  int number = 1;
  for (const auto& [id, zoom] : zooms) {
    flight += "[Camera.1." + std::to_string(number++) + "]\r\nGuid=" + id + "\r\nZoom=" + zoom +
              "\r\n";
  }
  flight += "[Views.0]\r\n";
  if (!current_camera_id.empty()) flight += "CurrentCamera=" + current_camera_id + "\r\n";
  return flight;
}

void FakeSimulator::WriteSavedFlight(const std::string& path, const std::string& flight) {
  if (!running) return;  // a simulator that has closed writes nothing more
  files_.AddFile(path, flight);
  files_.AddFile(WithExtension(path, ".WX"), "[Weather]\r\n");
  files_.AddFile(WithExtension(path, ".FSSAVE"), "[Save]\r\n");
}

}  // namespace gv
