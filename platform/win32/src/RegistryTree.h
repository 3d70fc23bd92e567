#pragma once
// The registry's keys and values in memory.
#include <win32/Types.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zwin32 {

struct RegistryValue {
  std::wstring name;        // empty: the key's unnamed value
  DWORD type = 0;
  std::vector<BYTE> data;   // the bytes as the API caller passed them
};

// Open handles share a key, so a key deleted while open stays valid memory
// and answers ERROR_KEY_DELETED.
class RegistryKey : public std::enable_shared_from_this<RegistryKey> {
 public:
  explicit RegistryKey(std::wstring name, bool isVolatile = false)
      : name_(std::move(name)), volatile_(isVolatile) {}

  const std::wstring& name() const { return name_; }
  bool deleted() const { return deleted_; }
  bool isVolatile() const { return volatile_; }
  // Null for a root and for a deleted key.
  RegistryKey* parent() const { return parent_; }

  // Sub keys in the order of their names ignoring case.
  const std::vector<std::shared_ptr<RegistryKey>>& subkeys() const;
  RegistryKey* findSubkey(std::wstring_view name) const;
  RegistryKey& addSubkey(std::wstring name, bool isVolatile);
  // Unlinks the sub key and marks it and everything below it deleted.
  void removeSubkey(RegistryKey& subkey);
  void removeAll();

  // Values in the order they were first set.
  const std::vector<RegistryValue>& values() const { return values_; }
  const RegistryValue* findValue(std::wstring_view name) const;
  void setValue(std::wstring_view name, DWORD type, std::vector<BYTE> data);
  bool removeValue(std::wstring_view name);

 private:
  void markDeleted();

  std::wstring name_;
  bool volatile_ = false;
  bool deleted_ = false;
  RegistryKey* parent_ = nullptr;
  // Put in order when next asked for: keys read or made out of order are
  // sorted once, not moved along one by one.
  mutable std::vector<std::shared_ptr<RegistryKey>> subkeys_;
  mutable bool subkeysSorted_ = true;
  std::vector<RegistryValue> values_;
  // By lower-cased name, so that a key of many sub keys or values is read
  // and looked up in linear time.
  std::unordered_map<std::wstring, RegistryKey*> subkeyIndex_;
  std::unordered_map<std::wstring, size_t> valueIndex_;  // into values_
};

}  // namespace zwin32
