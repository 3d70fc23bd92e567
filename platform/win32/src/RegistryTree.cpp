#include "RegistryTree.h"

#include "CaseFold.h"

#include <algorithm>

namespace zwin32 {

RegistryKey* RegistryKey::findSubkey(std::wstring_view name) const {
  for (const auto& subkey : subkeys_)
    if (equalsIgnoreCase(subkey->name_, name)) return subkey.get();
  return nullptr;
}

RegistryKey& RegistryKey::addSubkey(std::wstring name, bool isVolatile) {
  auto subkey = std::make_shared<RegistryKey>(std::move(name), isVolatile);
  subkey->parent_ = this;
  auto position = std::lower_bound(subkeys_.begin(), subkeys_.end(), subkey, [](const auto& a, const auto& b) {
    return compareIgnoreCase(a->name_, b->name_) < 0;
  });
  return **subkeys_.insert(position, std::move(subkey));
}

void RegistryKey::removeSubkey(RegistryKey& subkey) {
  auto found = std::find_if(subkeys_.begin(), subkeys_.end(), [&](const auto& k) { return k.get() == &subkey; });
  if (found == subkeys_.end()) return;
  std::shared_ptr<RegistryKey> keep = *found;
  subkeys_.erase(found);
  keep->markDeleted();
}

void RegistryKey::removeAll() {
  for (auto& subkey : subkeys_) subkey->markDeleted();
  subkeys_.clear();
  values_.clear();
}

void RegistryKey::markDeleted() {
  deleted_ = true;
  parent_ = nullptr;
  for (auto& subkey : subkeys_) subkey->markDeleted();
}

const RegistryValue* RegistryKey::findValue(std::wstring_view name) const {
  for (const RegistryValue& value : values_)
    if (equalsIgnoreCase(value.name, name)) return &value;
  return nullptr;
}

void RegistryKey::setValue(std::wstring_view name, DWORD type, std::vector<BYTE> data) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const RegistryValue& v) { return equalsIgnoreCase(v.name, name); });
  if (found == values_.end()) {
    values_.push_back(RegistryValue{std::wstring(name), type, std::move(data)});
  } else {
    found->type = type;
    found->data = std::move(data);
  }
}

bool RegistryKey::removeValue(std::wstring_view name) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const RegistryValue& v) { return equalsIgnoreCase(v.name, name); });
  if (found == values_.end()) return false;
  values_.erase(found);
  return true;
}

}  // namespace zwin32
