#pragma once
#include <map>
#include <string>
#include <tuple>

#include "ports/registry.h"

namespace gv {

// Registry values held in memory; keys and value names compared without letter case.
class FakeRegistry : public Registry {
 public:
  // A text value stored as the system stores REG_SZ: the text and its terminating NUL.
  void SetText(RegistryRoot root, const std::string& key, const std::string& name,
               const std::string& text);
  void SetDword(RegistryRoot root, const std::string& key, const std::string& name,
                std::uint32_t value);
  void SetData(RegistryRoot root, const std::string& key, const std::string& name,
               const RegistryData& data);
  void Remove(RegistryRoot root, const std::string& key, const std::string& name);

  bool QueryValue(RegistryRoot root, const std::string& key, const std::string& name,
                  RegistryData& data) override;

 private:
  using Id = std::tuple<RegistryRoot, std::string, std::string>;
  static Id MakeId(RegistryRoot root, const std::string& key, const std::string& name);
  std::map<Id, RegistryData> values_;
};

}  // namespace gv
