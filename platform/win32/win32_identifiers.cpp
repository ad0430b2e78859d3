#include "win32/win32_identifiers.h"

#include "win32/win32_api.h"

#include <rpc.h>  // needs <windows.h> before it

namespace gv {

bool Win32Identifiers::NewUuidText(std::string& text) {
  UUID uuid{};
  // Local-only uniqueness (no network card to take an address from) is good enough for a
  // camera's Guid line; any other status leaves the UUID undefined.
  const RPC_STATUS status = UuidCreate(&uuid);
  if (status != RPC_S_OK && status != RPC_S_UUID_LOCAL_ONLY) return false;
  RPC_CSTR string = nullptr;
  if (UuidToStringA(&uuid, &string) != RPC_S_OK || string == nullptr) return false;
  text.assign(reinterpret_cast<const char*>(string));
  RpcStringFreeA(&string);
  return true;
}

}  // namespace gv
