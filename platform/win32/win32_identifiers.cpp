#include "win32/win32_identifiers.h"

#include "win32/handles.h"
#include "win32/win32_api.h"

#include <rpc.h>  // needs <windows.h> before it

namespace gv {
namespace {

struct RpcTextTraits {
  using Value = RPC_CSTR;
  static Value Invalid() { return nullptr; }
  static bool Close(Value value) { return RpcStringFreeA(&value) == RPC_S_OK; }
};

}  // namespace

bool Win32Identifiers::NewUuidText(std::string& text) {
  UUID uuid{};
  // Local-only uniqueness (no network card to take an address from) is good enough for a
  // camera's Guid line; any other status leaves the UUID undefined.
  const RPC_STATUS status = UuidCreate(&uuid);
  if (status != RPC_S_OK && status != RPC_S_UUID_LOCAL_ONLY) return false;
  win32::UniqueHandle<RpcTextTraits> string;
  if (UuidToStringA(&uuid, string.Receive()) != RPC_S_OK || !string) return false;
  text.assign(reinterpret_cast<const char*>(string.Get()));
  return true;
}

}  // namespace gv
