// SimConnect.dll of the stand-in simulator: the seven operations the controller uses, with the
// real library's calling convention and export names, answering as the state folder says and
// writing every call into its call log.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ports/simulator_messages.h"
#include "standin_state.h"
#include "win32/win32_api.h"

namespace {

using gv::standin::State;

constexpr HRESULT kFailed = static_cast<HRESULT>(0x80004005);

struct Connection {
  std::string client;
  bool greeted = false;
  bool requested = false;
  bool answered = false;
  DWORD request_id = 0;
  ULONGLONG requested_at = 0;
  std::vector<std::uint8_t> message;
};

std::map<UINT_PTR, Connection> g_connections;
UINT_PTR g_next_handle = 1;
State g_state;
FILETIME g_state_written{};
std::string g_folder;  // the state folder, ending in "\"

std::string StateFolder() {
  if (g_folder.empty()) {
    HMODULE self = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&StateFolder), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    std::string folder = path;
    folder.resize(folder.find_last_of('\\') + 1);
    g_folder = folder + "standin\\";
  }
  return g_folder;
}

// The state file is looked at again at most once a second, and read only when it has
// changed: the stand-in's own cost stays out of what the controller is measured to cost. The
// library starts no thread of its own (under emulation they are the least sure part).
void RefreshState() {
  static ULONGLONG next_look = 0;
  const ULONGLONG now = GetTickCount64();
  if (now < next_look) return;
  next_look = now + 1000;
  const std::string path = StateFolder() + "state.txt";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return;
  if (CompareFileTime(&data.ftLastWriteTime, &g_state_written) == 0) return;
  g_state_written = data.ftLastWriteTime;
  const std::string text = gv::standin::ReadWholeFile(path);
  g_state = gv::standin::ParseState(text);
}

// Writes the line that `make_line` makes, which it makes only while calls are logged: the
// controller's every tick passes through here.
template <typename MakeLine>
void Log(MakeLine make_line) {
  if (!g_state.log) return;
  if (FILE* file = std::fopen((StateFolder() + "calls.log").c_str(), "ab")) {
    std::fprintf(file, "%s\n", make_line().c_str());  // read on Linux by the tests
    std::fclose(file);
  }
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

Connection* Find(HANDLE handle) {
  const auto found = g_connections.find(reinterpret_cast<UINT_PTR>(handle));
  return found == g_connections.end() ? nullptr : &found->second;
}

std::string ClientOf(HANDLE handle) {
  const Connection* connection = Find(handle);
  return connection ? connection->client : "?";
}

// The system's time now, in 100 ns units since 1601: the clock that every process of the session
// reads alike, so that a key's injection and its command at the simulator compare.
ULONGLONG SystemTimeNow() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// One line "CALL;CLIENT;TIME" for the key latency benchmark, the time taken as the call came.
void Stamp(const char* call, HANDLE handle) {
  if (!g_state.stamps) return;
  const ULONGLONG now = SystemTimeNow();
  if (FILE* file = std::fopen((StateFolder() + "stamps.log").c_str(), "ab")) {
    std::fprintf(file, "%s;%s;%llu\n", call, ClientOf(handle).c_str(),
                 static_cast<unsigned long long>(now));
    std::fclose(file);
  }
}

// The simulator's process writes the saved flight: the library asks it through the state
// folder, one line a request (the path, the delay, the flight's text on one line).
void AskForSavedFlight(const std::string& path) {
  std::string flight = gv::standin::SavedFlightText(g_state);
  for (char& c : flight) {
    if (c == '\r') c = '\x1e';
    if (c == '\n') c = '\x1f';
  }
  if (FILE* file = std::fopen((StateFolder() + "saves.txt").c_str(), "ab")) {
    std::fprintf(file, "%s\t%d\t%s\n", path.c_str(), g_state.save_ms, flight.c_str());
    std::fclose(file);
  }
}

}  // namespace

// Exported under their plain names by simconnect_standin.def.
extern "C" {

HRESULT WINAPI SimConnect_Open(HANDLE* handle, LPCSTR name, HWND, DWORD, HANDLE, DWORD) {
  RefreshState();
  const std::string client = name ? name : "";
  if (!g_state.accept || handle == nullptr) {
    Log([&] { return "Open;" + client + ";refused"; });
    return kFailed;
  }
  const UINT_PTR id = g_next_handle++;
  g_connections[id].client = client;
  *handle = reinterpret_cast<HANDLE>(id);
  Log([&] { return "Open;" + client + ";0"; });
  return S_OK;
}

HRESULT WINAPI SimConnect_Close(HANDLE handle) {
  Log([&] { return "Close;" + ClientOf(handle); });
  return g_connections.erase(reinterpret_cast<UINT_PTR>(handle)) ? S_OK : kFailed;
}

HRESULT WINAPI SimConnect_CameraSetRelative6DOF(HANDLE handle, float x, float y, float z,
                                                float pitch, float bank, float heading) {
  Stamp("CameraSetRelative6DOF", handle);
  Log([&] {
    return "CameraSetRelative6DOF;" + ClientOf(handle) + ";" + Number(x) + ";" + Number(y) + ";" +
           Number(z) + ";" + Number(pitch) + ";" + Number(bank) + ";" + Number(heading);
  });
  return Find(handle) ? S_OK : kFailed;
}

HRESULT WINAPI SimConnect_AddToDataDefinition(HANDLE handle, DWORD definition, LPCSTR variable,
                                              LPCSTR units, DWORD type, float epsilon,
                                              DWORD datum) {
  Log([&] {
    return "AddToDataDefinition;" + ClientOf(handle) + ";" + std::to_string(definition) + ";" +
           (variable ? variable : "") + ";" + (units ? units : "") + ";" + std::to_string(type) +
           ";" + Number(epsilon) + ";" + std::to_string(datum);
  });
  return Find(handle) ? S_OK : kFailed;
}

HRESULT WINAPI SimConnect_RequestDataOnSimObjectType(HANDLE handle, DWORD request, DWORD definition,
                                                     DWORD radius, DWORD type) {
  Log([&] {
    return "RequestDataOnSimObjectType;" + ClientOf(handle) + ";" + std::to_string(request) + ";" +
           std::to_string(definition) + ";" + std::to_string(radius) + ";" + std::to_string(type);
  });
  Connection* connection = Find(handle);
  if (!connection) return kFailed;
  connection->requested = true;
  connection->answered = false;
  connection->request_id = request;
  connection->requested_at = GetTickCount64();
  return S_OK;
}

HRESULT WINAPI SimConnect_GetNextDispatch(HANDLE handle, void** message, DWORD* size) {
  Connection* connection = Find(handle);
  if (!connection || !message || !size) return kFailed;
  auto& bytes = connection->message;
  if (!connection->greeted) {
    connection->greeted = true;
    bytes = gv::simconnect::OpenMessage();
    Log([&] { return "GetNextDispatch;" + connection->client + ";open"; });
  } else {
    // Polls without an answer are not logged: there are many.
    if (!connection->requested || connection->answered || g_state.reply_ms < 0 ||
        GetTickCount64() < connection->requested_at + static_cast<ULONGLONG>(g_state.reply_ms)) {
      return kFailed;
    }
    connection->answered = true;
    bytes = gv::simconnect::AircraftDataMessage(connection->request_id, 47.5, 8.5, g_state.altitude,
                                                g_state.ground, g_state.aircraft);
    Log([&] { return "GetNextDispatch;" + connection->client + ";data;" + g_state.aircraft; });
  }
  *message = bytes.data();
  *size = static_cast<DWORD>(bytes.size());
  return S_OK;
}

HRESULT WINAPI SimConnect_FlightSave(HANDLE handle, LPCSTR path, LPCSTR title, LPCSTR description,
                                     DWORD flags) {
  Stamp("FlightSave", handle);
  Log([&] {
    return "FlightSave;" + ClientOf(handle) + ";" + (path ? path : "") + ";" +
           (title ? title : "") + ";" + (description ? description : "") + ";" +
           std::to_string(flags);
  });
  if (!Find(handle) || !path) return kFailed;
  RefreshState();
  if (g_state.save_ms >= 0) AskForSavedFlight(path);
  return S_OK;
}

}  // extern "C"
