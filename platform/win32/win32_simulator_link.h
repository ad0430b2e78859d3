#pragma once
// The simulator's client library, loaded at run time: beside the program first, then from the
// system's side-by-side store, the newest version there first. Without it every connection
// fails to open.
#include "ports/simulator_link.h"
#include "win32/handles.h"

namespace gv {

class Win32SimulatorLink : public SimulatorLink {
 public:
  // `program_folder` without a "\" at its end.
  explicit Win32SimulatorLink(const std::string& program_folder);
  Win32SimulatorLink(const Win32SimulatorLink&) = delete;
  Win32SimulatorLink& operator=(const Win32SimulatorLink&) = delete;

  bool Loaded() const { return library_.Valid(); }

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

  // The library's seven operations, with its calling convention.
  struct Functions {
    HRESULT(WINAPI* open)(HANDLE*, LPCSTR, HWND, DWORD, HANDLE, DWORD) = nullptr;
    HRESULT(WINAPI* close)(HANDLE) = nullptr;
    HRESULT(WINAPI* camera_set_relative_6dof)(HANDLE, float, float, float, float, float,
                                              float) = nullptr;
    HRESULT(WINAPI* add_to_data_definition)(HANDLE, DWORD, LPCSTR, LPCSTR, DWORD, float,
                                            DWORD) = nullptr;
    HRESULT(WINAPI* request_data_on_sim_object_type)(HANDLE, DWORD, DWORD, DWORD,
                                                     DWORD) = nullptr;
    HRESULT(WINAPI* get_next_dispatch)(HANDLE, void**, DWORD*) = nullptr;
    HRESULT(WINAPI* flight_save)(HANDLE, LPCSTR, LPCSTR, LPCSTR, DWORD) = nullptr;
  };

 private:
  win32::LibraryHandle library_;
  Functions functions_;
};

}  // namespace gv
