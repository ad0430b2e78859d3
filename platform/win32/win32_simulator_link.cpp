#include "win32/win32_simulator_link.h"

#include <string>

#include "win32/simconnect_assembly.h"

namespace gv {
namespace {

constexpr char kLibraryName[] = "SimConnect.dll";
// What a call returns when the library is not there: a connection that does not open.
constexpr std::int32_t kNotLoaded = static_cast<std::int32_t>(0x80004005);

// The port's handle and the library's are the same bits in two types; nothing is looked up or
// owned here.
HANDLE AsHandle(SimulatorLink::Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// The library from the side-by-side store, one version after the other, each under an
// activation context made from this program's manifest resource for that version.
win32::LibraryHandle LoadFromSideBySideStore() {
  char program[MAX_PATH] = {};
  if (GetModuleFileNameA(nullptr, program, MAX_PATH) == 0) return {};
  for (int resource = kFirstSimConnectManifest; resource <= kLastSimConnectManifest; ++resource) {
    ACTCTXA context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    context.lpSource = program;
    context.hModule = GetModuleHandleA(nullptr);
    context.lpResourceName = MAKEINTRESOURCEA(resource);
    const win32::ActivationContext activation(CreateActCtxA(&context));
    if (!activation) continue;
    win32::LibraryHandle library;
    {
      const win32::ActivationScope active(activation.Get());
      if (active.Active()) library = win32::LibraryHandle(LoadLibraryA(kLibraryName));
    }
    if (library) return library;
  }
  return {};
}

// The pointer type is deduced from the table member, so the signature written there is the one
// used, and nothing checks it against the library. A missing export gives null, which the
// constructor tests after all the lookups.
template <typename Function>
void Find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

Win32SimulatorLink::Win32SimulatorLink(const std::string& program_folder) {
  // Beside the program first: an explicit path, so no other folder is searched.
  library_ = win32::LibraryHandle(LoadLibraryA((program_folder + "\\" + kLibraryName).c_str()));
  if (!library_) library_ = LoadFromSideBySideStore();
  if (!library_) return;
  const HMODULE library = library_.Get();
  Find(library, "SimConnect_Open", functions_.open);
  Find(library, "SimConnect_Close", functions_.close);
  Find(library, "SimConnect_CameraSetRelative6DOF", functions_.camera_set_relative_6dof);
  Find(library, "SimConnect_AddToDataDefinition", functions_.add_to_data_definition);
  Find(library, "SimConnect_RequestDataOnSimObjectType",
       functions_.request_data_on_sim_object_type);
  Find(library, "SimConnect_GetNextDispatch", functions_.get_next_dispatch);
  Find(library, "SimConnect_FlightSave", functions_.flight_save);
  // A library without all seven is not the one we can speak to.
  if (!functions_.open || !functions_.close || !functions_.camera_set_relative_6dof ||
      !functions_.add_to_data_definition || !functions_.request_data_on_sim_object_type ||
      !functions_.get_next_dispatch || !functions_.flight_save) {
    library_.Reset();
    functions_ = {};
  }
}

std::int32_t Win32SimulatorLink::Open(Handle& handle, const std::string& client_name) {
  // kNotLoaded has its top bit set, so it is negative as a signed 32-bit value and counts as a
  // failure in the usual HRESULT tests.
  if (!library_) return kNotLoaded;
  HANDLE opened = nullptr;
  // Neither a window nor an event is given, so the library has nothing to signal; the caller polls
  // GetNextDispatch for messages.
  const HRESULT result = functions_.open(&opened, client_name.c_str(), nullptr, 0, nullptr, 0);
  // On failure the caller's handle keeps the value it had.
  if (SUCCEEDED(result)) handle = reinterpret_cast<Handle>(opened);
  return result;
}

std::int32_t Win32SimulatorLink::Close(Handle handle) {
  return library_ ? functions_.close(AsHandle(handle)) : kNotLoaded;
}

std::int32_t Win32SimulatorLink::CameraSetRelative6DOF(Handle handle, float x, float y, float z,
                                                       float pitch, float bank, float heading) {
  if (!library_) return kNotLoaded;
  return functions_.camera_set_relative_6dof(AsHandle(handle), x, y, z, pitch, bank, heading);
}

std::int32_t Win32SimulatorLink::AddToDataDefinition(Handle handle, std::uint32_t definition,
                                                     const std::string& variable,
                                                     const std::string& units,
                                                     std::uint32_t data_type, float epsilon,
                                                     std::uint32_t datum) {
  if (!library_) return kNotLoaded;
  return functions_.add_to_data_definition(AsHandle(handle), definition, variable.c_str(),
                                           units.c_str(), data_type, epsilon, datum);
}

std::int32_t Win32SimulatorLink::RequestDataOnSimObjectType(Handle handle, std::uint32_t request,
                                                            std::uint32_t definition,
                                                            std::uint32_t radius,
                                                            std::uint32_t object_type) {
  if (!library_) return kNotLoaded;
  return functions_.request_data_on_sim_object_type(AsHandle(handle), request, definition, radius,
                                                    object_type);
}

std::int32_t Win32SimulatorLink::GetNextDispatch(Handle handle, const std::uint8_t*& message,
                                                 std::uint32_t& size) {
  if (!library_) return kNotLoaded;
  void* data = nullptr;
  DWORD length = 0;
  const HRESULT result = functions_.get_next_dispatch(AsHandle(handle), &data, &length);
  // Both outputs change only on success. The bytes are not copied: the pointer leads to the
  // library's memory, which the caller must not free.
  if (SUCCEEDED(result)) {
    message = static_cast<const std::uint8_t*>(data);
    size = length;
  }
  return result;
}

std::int32_t Win32SimulatorLink::FlightSave(Handle handle, const std::string& path,
                                            const std::string& title,
                                            const std::string& description, std::uint32_t flags) {
  if (!library_) return kNotLoaded;
  return functions_.flight_save(AsHandle(handle), path.c_str(), title.c_str(), description.c_str(),
                                flags);
}

}  // namespace gv
