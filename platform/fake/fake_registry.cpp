/*
 * Keeps registry values in one map that setting, removing and querying all address through MakeId.
 * SetText and SetDword only fill in a RegistryData and leave the storing to SetData.
 */
#include "fake/fake_registry.h"

namespace gv {

FakeRegistry::Id FakeRegistry::MakeId(RegistryRoot root, const std::string& key,
                                      const std::string& name) {
  auto upper = [](std::string text) {
    for (char& c : text) {
      // Only a to z are raised, so "ä" and "Ä" in a name stay different.
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  };
  return {root, upper(key), upper(name)};
}

void FakeRegistry::SetText(RegistryRoot root, const std::string& key, const std::string& name,
                           const std::string& text) {
  RegistryData data;
  data.type = RegistryData::Type::Text;
  // The NUL counts in the string's length: "abc" is stored as four characters.
  data.text = text + std::string(1, '\0');
  SetData(root, key, name, data);
}

void FakeRegistry::SetDword(RegistryRoot root, const std::string& key, const std::string& name,
                            std::uint32_t value) {
  RegistryData data;
  data.type = RegistryData::Type::Dword;
  data.dword = value;
  SetData(root, key, name, data);
}

void FakeRegistry::SetData(RegistryRoot root, const std::string& key, const std::string& name,
                           const RegistryData& data) {
  // Replaces an existing value whole, its type included.
  values_[MakeId(root, key, name)] = data;
}

void FakeRegistry::Remove(RegistryRoot root, const std::string& key, const std::string& name) {
  values_.erase(MakeId(root, key, name));
}

bool FakeRegistry::QueryValue(RegistryRoot root, const std::string& key, const std::string& name,
                              RegistryData& data) {
  auto it = values_.find(MakeId(root, key, name));
  // A missing value leaves the caller's data untouched.
  if (it == values_.end()) return false;
  data = it->second;
  return true;
}

}  // namespace gv
