#pragma once
// The simulator's client library, as the seven operations the controller uses. Each returns
// the library's result: 0 for success. When the library cannot be loaded, every Open fails
// and the other operations are never reached.
#include <cstdint>
#include <string>

namespace gv {

class SimulatorLink {
 public:
  using Handle = std::uintptr_t;

  virtual ~SimulatorLink() = default;

  // Opens a connection under `client_name`; the window, user event, event handle and
  // configuration index the controller passes are always 0.
  virtual std::int32_t Open(Handle& handle, const std::string& client_name) = 0;
  virtual std::int32_t Close(Handle handle) = 0;
  virtual std::int32_t CameraSetRelative6DOF(Handle handle, float x, float y, float z,
                                             float pitch, float bank, float heading) = 0;
  virtual std::int32_t AddToDataDefinition(Handle handle, std::uint32_t definition,
                                           const std::string& variable, const std::string& units,
                                           std::uint32_t data_type, float epsilon,
                                           std::uint32_t datum) = 0;
  virtual std::int32_t RequestDataOnSimObjectType(Handle handle, std::uint32_t request,
                                                  std::uint32_t definition, std::uint32_t radius,
                                                  std::uint32_t object_type) = 0;
  // Takes the next message: 0 with its bytes, which stay valid until the next call on the
  // same handle; anything else when none is waiting.
  virtual std::int32_t GetNextDispatch(Handle handle, const std::uint8_t*& message,
                                       std::uint32_t& size) = 0;
  // The simulator writes the flight there some time later, with a ".WX" and a ".FSSAVE" file
  // of the same base name beside it.
  virtual std::int32_t FlightSave(Handle handle, const std::string& path, const std::string& title,
                                  const std::string& description, std::uint32_t flags) = 0;
};

}  // namespace gv
