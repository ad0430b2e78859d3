#include "win32/win32_registry.h"

#include <cstring>
#include <utility>
#include <vector>

#include "win32/handles.h"

namespace gv {
namespace {

// Query value, enumerate sub keys, notify: 0x19, without the standard read rights of KEY_READ.
constexpr REGSAM kReadAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
static_assert(kReadAccess == 0x19);

HKEY RootKey(RegistryRoot root) {
  return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

}  // namespace

bool Win32Registry::QueryValue(RegistryRoot root, const std::string& key, const std::string& name,
                               RegistryData& data) {
  win32::KeyHandle handle;
  // The simulator is a 32-bit program: its keys live in the 32-bit view, also for the x86_64
  // build; for the i686 build the flag changes nothing.
  if (RegOpenKeyExA(RootKey(root), key.c_str(), 0, kReadAccess | KEY_WOW64_32KEY,
                    handle.Receive()) != ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(handle.Get(), name.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return false;
  }
  std::vector<BYTE> bytes;
  LONG status;
  // The value may grow between two calls; then ask again with the size it has now.
  do {
    bytes.resize(size);
    size = static_cast<DWORD>(bytes.size());
    status = RegQueryValueExA(handle.Get(), name.c_str(), nullptr, &type,
                              bytes.empty() ? nullptr : bytes.data(), &size);
  } while (status == ERROR_MORE_DATA);
  if (status != ERROR_SUCCESS) return false;
  bytes.resize(size);

  RegistryData result;
  if (type == REG_SZ) {
    result.type = RegistryData::Type::Text;
    result.text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  } else if (type == REG_DWORD && bytes.size() >= sizeof(std::uint32_t)) {
    result.type = RegistryData::Type::Dword;
    std::memcpy(&result.dword, bytes.data(), sizeof(std::uint32_t));
  } else {
    result.type = RegistryData::Type::Other;
  }
  data = std::move(result);
  return true;
}

}  // namespace gv
