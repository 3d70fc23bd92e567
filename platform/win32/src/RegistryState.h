#pragma once
// The registry's state: the trees of the predefined keys, the open handles
// and the file behind them. Every member but instance() expects the caller
// to hold mutex().
#include <win32/Types.h>

#include "RegistryTree.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zwin32 {

struct OpenKey {
  std::shared_ptr<RegistryKey> key;
  REGSAM access = 0;
};

class RegistryState {
 public:
  static RegistryState& instance();

  std::mutex& mutex() { return mutex_; }

  void useFile(const char* path);
  const std::string& filePath();

  // The key behind a handle (a predefined key or an open one): ERROR_SUCCESS,
  // ERROR_INVALID_HANDLE or ERROR_KEY_DELETED.
  LSTATUS resolve(HKEY handle, OpenKey& out);
  HKEY open(const std::shared_ptr<RegistryKey>& key, REGSAM access);
  bool close(HKEY handle);

  // Notes a change of keys (or of anything); the file gets it at the next
  // flush.
  void changed();
  // Notes that a value is about to be set or removed, remembering it as it
  // was, so that a flush sees at little cost when values were only set
  // back (a setting turned off and on again around a command).
  void valueChanging(const std::shared_ptr<RegistryKey>& key, std::wstring_view name);
  // Writes the file when it no longer holds what is in memory.
  LSTATUS flush();
  // Grows with every change in memory (see zarnRegistryChangeCount).
  unsigned long long changeCount() const { return changes_; }

 private:
  RegistryState();
  void reset();
  void load();
  void noteUnsaved();
  // Whether every value set since the last flush is as it was then.
  bool valuesAsBefore() const;

  std::mutex mutex_;
  std::string path_;
  bool loaded_ = false;
  bool keepFile_ = false;       // the file could not be read: never overwrite it
  bool backUpFirst_ = false;    // the file had bad lines: copy it to .bad before rewriting
  bool unsaved_ = false;
  unsigned long long changes_ = 0;
  bool keysChanged_ = false;    // since the last flush, beyond the values below
  struct ValueBefore {
    std::shared_ptr<RegistryKey> key;
    std::wstring name;
    std::optional<RegistryValue> value;  // none: it did not exist
  };
  std::vector<ValueBefore> valuesBefore_;
  bool flushAtExit_ = false;    // the exit handler is registered
  std::string written_;         // the text the file holds, as we would write it
  std::shared_ptr<RegistryKey> roots_[5];
  std::map<uintptr_t, OpenKey> handles_;
  uintptr_t nextHandle_ = 0x1000;
};

}  // namespace zwin32
