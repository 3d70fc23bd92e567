/*
 * Stores a key's sub keys and values in vectors, each with a hash map by lower-cased name beside
 * it for lookups that ignore case. Every change has to update vector and map together. Parents own
 * their sub keys through shared pointers, while the map and parent_ hold raw ones, so removing a
 * key unlinks it and marks its whole subtree deleted for those who still hold it.
 */
#include "RegistryTree.h"

#include "CaseFold.h"

#include <algorithm>

namespace zwin32 {

RegistryKey* RegistryKey::findSubkey(std::wstring_view name) const {
  auto found = subkeyIndex_.find(lowerCase(name));
  return found == subkeyIndex_.end() ? nullptr : found->second;
}

// The name must not exist yet; callers look with findSubkey() first, as readSection() does. A
// duplicate would take over the map entry while both stayed in the vector.
RegistryKey& RegistryKey::addSubkey(std::wstring name, bool isVolatile) {
  auto subkey = std::make_shared<RegistryKey>(std::move(name), isVolatile);
  subkey->parent_ = this;
  subkeyIndex_[lowerCase(subkey->name_)] = subkey.get();
  // Comparing with the last key is enough, as the flag once cleared stays so until the next sort.
  // After A and C, adding B clears it.
  if (!subkeys_.empty() && compareIgnoreCase(subkeys_.back()->name_, subkey->name_) > 0) subkeysSorted_ = false;
  subkeys_.push_back(std::move(subkey));
  return *subkeys_.back();
}

const std::vector<std::shared_ptr<RegistryKey>>& RegistryKey::subkeys() const {
  if (!subkeysSorted_) {
    std::sort(subkeys_.begin(), subkeys_.end(),
              [](const auto& a, const auto& b) { return compareIgnoreCase(a->name_, b->name_) < 0; });
    subkeysSorted_ = true;
  }
  return subkeys_;
}

void RegistryKey::removeSubkey(RegistryKey& subkey) {
  auto found = std::find_if(subkeys_.begin(), subkeys_.end(), [&](const auto& k) { return k.get() == &subkey; });
  if (found == subkeys_.end()) return;
  // Holds the key past the erase, which may drop the last other reference, since its name and
  // markDeleted() are still needed.
  std::shared_ptr<RegistryKey> keep = *found;
  subkeys_.erase(found);
  subkeyIndex_.erase(lowerCase(keep->name_));
  keep->markDeleted();
}

void RegistryKey::removeAll() {
  // Marks what is below; this key itself is not marked deleted.
  for (auto& subkey : subkeys_) subkey->markDeleted();
  subkeys_.clear();
  subkeyIndex_.clear();
  values_.clear();
  valueIndex_.clear();
}

void RegistryKey::markDeleted() {
  deleted_ = true;
  // An open handle can keep a deleted key alive longer than its parent, so the pointer must not
  // stay.
  parent_ = nullptr;
  for (auto& subkey : subkeys_) subkey->markDeleted();
}

const RegistryValue* RegistryKey::findValue(std::wstring_view name) const {
  auto found = valueIndex_.find(lowerCase(name));
  // Points into values_, so it holds only until a value is added or removed.
  return found == valueIndex_.end() ? nullptr : &values_[found->second];
}

void RegistryKey::setValue(std::wstring_view name, DWORD type, std::vector<BYTE> data) {
  // emplace() leaves an existing entry alone; a new one gets the index that push_back() is about
  // to fill. Overwriting keeps the value's place and the spelling of its name.
  auto [found, added] = valueIndex_.emplace(lowerCase(name), values_.size());
  if (added) {
    values_.push_back(RegistryValue{std::wstring(name), type, std::move(data)});
  } else {
    RegistryValue& value = values_[found->second];
    value.type = type;
    value.data = std::move(data);
  }
}

bool RegistryKey::removeValue(std::wstring_view name) {
  auto found = valueIndex_.find(lowerCase(name));
  if (found == valueIndex_.end()) return false;
  // Copied first, because erasing the entry makes the iterator invalid. With a, b, c at 0, 1, 2,
  // removing b leaves c at 1.
  const size_t position = found->second;
  valueIndex_.erase(found);
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
  // The values after it moved up one.
  for (auto& entry : valueIndex_)
    if (entry.second > position) --entry.second;
  return true;
}

}  // namespace zwin32
