#pragma once
// A stand-in simulator behind the simulator link: it accepts or refuses connections by client
// name, records every call, answers a data request after a chosen number of polls and time (or
// never), and writes the saved flight with its ".WX" and ".FSSAVE" companions into the fake
// file system a chosen time after it was asked to.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake/fake_event_loop.h"
#include "fake/fake_file_system.h"
#include "ports/simulator_link.h"

namespace gv {

class FakeSimulator : public SimulatorLink {
 public:
  FakeSimulator(FakeFileSystem& files, FakeEventLoop& loop) : files_(files), loop_(loop) {}

  // --- what the simulator is doing ---
  bool running = true;                // when false, every connection is refused
  std::set<std::string> refused_clients;
  std::string aircraft_title = "Cessna Skyhawk";
  double latitude = 47.5;
  double longitude = 8.5;
  double altitude = 1500;             // feet
  double ground_altitude = 1400;      // feet
  // A data request is answered once this many polls have been made on its connection and
  // this many milliseconds have passed since the request; never when reply_after_polls is empty.
  std::optional<int> reply_after_polls = 1;
  int reply_after_ms = 0;
  // The saved flight: the current camera identifier (no CurrentCamera line when empty) and the
  // zoom text of each camera, as they are when the flight is saved.
  std::string current_camera_id;
  std::vector<std::pair<std::string, std::string>> zooms;
  // Milliseconds between a flight save and its files; never written when empty.
  std::optional<int> save_after_ms = 150;

  // --- what the controller did ---
  struct Call {
    std::string op;                   // "Open", "Close", "CameraSetRelative6DOF", ...
    std::string client;               // the client name of the connection
    std::vector<double> numbers;      // numeric arguments in the order passed
    std::vector<std::string> texts;   // text arguments in the order passed
  };
  std::vector<Call> calls;
  struct CameraCommand {
    float x, y, z, pitch, bank, heading;
  };
  std::vector<CameraCommand> camera_commands;
  int polls = 0;                      // GetNextDispatch calls, on every connection
  int OpenConnections() const;
  std::vector<std::string> ClientsOf(const std::string& op) const;

  // --- the port ---
  std::int32_t Open(Handle& handle, const std::string& client_name) override;
  std::int32_t Close(Handle handle) override;
  std::int32_t CameraSetRelative6DOF(Handle handle, float x, float y, float z, float pitch,
                                     float bank, float heading) override;
  std::int32_t AddToDataDefinition(Handle handle, std::uint32_t definition,
                                   const std::string& variable, const std::string& units,
                                   std::uint32_t data_type, float epsilon,
                                   std::uint32_t datum) override;
  std::int32_t RequestDataOnSimObjectType(Handle handle, std::uint32_t request,
                                          std::uint32_t definition, std::uint32_t radius,
                                          std::uint32_t object_type) override;
  std::int32_t GetNextDispatch(Handle handle, const std::uint8_t*& message,
                               std::uint32_t& size) override;
  std::int32_t FlightSave(Handle handle, const std::string& path, const std::string& title,
                          const std::string& description, std::uint32_t flags) override;

  static constexpr std::int32_t kFailed = static_cast<std::int32_t>(0x80004005);

 private:
  struct Connection {
    std::string client;
    bool open = true;
    bool greeted = false;             // the opening message has been taken
    bool requested = false;
    bool answered = false;
    std::uint32_t request_id = 0;
    std::int64_t requested_at = 0;
    int polls_since_request = 0;
    std::vector<std::uint8_t> message;
  };
  Connection* Find(Handle handle);
  void Record(Handle handle, std::string op, std::vector<double> numbers,
              std::vector<std::string> texts = {});
  // The saved flight's text for the simulator's state now.
  std::string SavedFlight() const;
  void WriteSavedFlight(const std::string& path, const std::string& flight);

  FakeFileSystem& files_;
  FakeEventLoop& loop_;
  std::map<Handle, Connection> connections_;
  Handle next_handle_ = 0x1000;
};

}  // namespace gv
