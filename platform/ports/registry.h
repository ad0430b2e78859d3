#pragma once
// The Windows registry, read only, in the 32-bit view where the simulator keeps its keys.
#include <cstdint>
#include <string>

namespace gv {

enum class RegistryRoot { LocalMachine, CurrentUser };

struct RegistryData {
  enum class Type { Text, Dword, Other };
  Type type = Type::Other;
  std::string text;     // Text: the stored bytes, its terminating NUL included when stored
  std::uint32_t dword = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // False when the key cannot be opened or the value cannot be read.
  virtual bool QueryValue(RegistryRoot root, const std::string& key, const std::string& name,
                          RegistryData& data) = 0;
};

}  // namespace gv
