/*
 * Keeps one registry for the whole process in memory and mirrors it in a text file. Resolving a
 * handle loads the file into the five root trees on first use; changes are noted as they are made,
 * and a flush turns the trees back into text and replaces the file only if that text differs from
 * what it last held. The state's own methods take no lock, so the free functions at the end lock
 * the mutex before they call in.
 */
#include "RegistryState.h"

#include <win32/AtomicFile.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>
#include <win32/Registry.h>
#include <win32/RegistryStore.h>
#include <win32/Utf16.h>

#include "CaseFold.h"
#include "RegistryText.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace zwin32 {
namespace {

// The order matches the handles in rootIndex() and the slots of roots_: index 1 is
// HKEY_CURRENT_USER in all three, so a root moved here has to move there too.
const wchar_t* const kRootNames[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE",
                                     L"HKEY_USERS", L"HKEY_CURRENT_CONFIG"};

int rootIndex(HKEY handle) {
  const HKEY predefined[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                             HKEY_CURRENT_CONFIG};
  for (int i = 0; i < 5; ++i)
    if (predefined[i] == handle) return i;
  return -1;
}

std::string defaultPath() {
  const char* chosen = std::getenv("ZARN_REGISTRY");
  // A variable that is set but empty counts as not set, here and for HOME below.
  if (chosen && *chosen) return chosen;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* user = getpwuid(getuid());
    home = user ? user->pw_dir : "/tmp";
  }
  return std::string(home) + "/.zarn/registry.reg";
}

// A line on standard error in the user's language: the text with a path
// or a reason and a count.
void report(unsigned id, const wchar_t* builtIn, const std::string& subject, int count = 0) {
  // The count is passed even to texts that have no place for it, such as 41147.
  const std::wstring what = zarnFormat(zarnHostLibraryText(id, builtIn), zarnFromUtf8(subject).c_str(), count);
  const std::wstring line = zarnFormat(zarnHostLibraryText(41146, L"zarn registry: %s"), what.c_str());
  // After what the command line printed before it, where both go to one file.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", zarnToUtf8(line).c_str());
}

void flushAtExit() { zarnRegistryFlush(); }

}  // namespace

RegistryState& RegistryState::instance() {
  static RegistryState& state = *new RegistryState;  // usable from any static destructor
  return state;
}

RegistryState::RegistryState() { reset(); }

// The change count goes up instead of back to zero, so a count taken earlier differs from a later
// one. nextHandle_ and flushAtExit_ are left alone as well: old handle numbers are not handed out
// again, and the exit handler is registered once.
void RegistryState::reset() {
  ++changes_;
  for (int i = 0; i < 5; ++i) roots_[i] = std::make_shared<RegistryKey>(kRootNames[i]);
  handles_.clear();
  loaded_ = keepFile_ = backUpFirst_ = unsaved_ = keysChanged_ = false;
  valuesBefore_.clear();
  written_.clear();
}

// The flush comes first because it still needs the old path and trees, which reset() drops. A null
// path leaves path_ empty, so that filePath() works out the default; the new file is read at the
// next resolve().
void RegistryState::useFile(const char* path) {
  flush();
  reset();
  path_ = path ? path : "";
}

const std::string& RegistryState::filePath() {
  // Worked out once and kept: a later change of the environment has no effect until useFile()
  // clears the path.
  if (path_.empty()) path_ = defaultPath();
  return path_;
}

void RegistryState::load() {
  if (loaded_) return;
  // Set before the file is read, so that a missing or unreadable file is tried once and not at
  // every resolve().
  loaded_ = true;
  ++changes_;
  std::string text, error;
  switch (readWholeFile(filePath(), text, error)) {
    // A missing file is an empty registry. written_ stays empty, which no output of
    // writeRegistryText() equals because of its header line, so the first flush with a real change
    // creates the file.
    case FileRead::Missing:
      return;
    case FileRead::Failed:
      keepFile_ = true;
      report(41147, L"%s; changes stay in memory", error);
      return;
    case FileRead::Read:
      break;
  }
  RegistryRoots roots;
  for (int i = 0; i < 5; ++i) roots.emplace_back(kRootNames[i], roots_[i].get());
  size_t badLines = readRegistryText(text, roots);
  if (badLines > 0) {
    backUpFirst_ = true;
    report(41148, L"%s: %d lines could not be read and were skipped", filePath(), static_cast<int>(badLines));
  }
  // Made from the trees, not copied from the file, so that comments, spacing or section order
  // edited by hand do not look like a change to flush().
  written_ = writeRegistryText(roots);
}

LSTATUS RegistryState::resolve(HKEY handle, OpenKey& out) {
  load();
  int root = rootIndex(handle);
  if (root >= 0) {
    out = OpenKey{roots_[root], KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  auto found = handles_.find(reinterpret_cast<uintptr_t>(handle));
  if (found == handles_.end()) return ERROR_INVALID_HANDLE;
  // The result is filled in for a deleted key too; the return value tells the two cases apart.
  out = found->second;
  return out.key->deleted() ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// Handles run 0x1000, 0x1004, 0x1008 and so on, and closing one does not free its number. The
// shared pointer keeps the key's memory valid even after the key is deleted from its tree.
HKEY RegistryState::open(const std::shared_ptr<RegistryKey>& key, REGSAM access) {
  uintptr_t id = nextHandle_;
  nextHandle_ += 4;
  handles_[id] = OpenKey{key, access};
  return reinterpret_cast<HKEY>(id);
}

bool RegistryState::close(HKEY handle) {
  // Closing a predefined key succeeds and does nothing; closing an opened handle a second time
  // returns false.
  if (rootIndex(handle) >= 0) return true;
  return handles_.erase(reinterpret_cast<uintptr_t>(handle)) > 0;
}

void RegistryState::changed() {
  ++changes_;
  keysChanged_ = true;
  noteUnsaved();
}

// Has to be called before the value is touched, since the old state is copied here. Only the first
// note for a value since the last flush counts: for 1, then 0, then 1 again, the 1 is remembered
// and valuesAsBefore() finds no difference.
void RegistryState::valueChanging(const std::shared_ptr<RegistryKey>& key, std::wstring_view name) {
  ++changes_;
  for (const ValueBefore& before : valuesBefore_)
    if (before.key == key && equalsIgnoreCase(before.name, name)) return noteUnsaved();
  const RegistryValue* value = key->findValue(name);
  valuesBefore_.push_back(
      ValueBefore{key, std::wstring(name), value ? std::optional<RegistryValue>(*value) : std::nullopt});
  noteUnsaved();
}

bool RegistryState::valuesAsBefore() const {
  for (const ValueBefore& before : valuesBefore_) {
    // A deleted key counts as one without values.
    const RegistryValue* now = before.key->deleted() ? nullptr : before.key->findValue(before.name);
    // With either side missing, the two agree only if both are: a value that was created and then
    // removed again is no change.
    if (!now || !before.value) {
      if (now || before.value) return false;
      continue;
    }
    if (now->type != before.value->type || now->data != before.value->data) return false;
  }
  return true;
}

void RegistryState::noteUnsaved() {
  unsaved_ = true;
  if (!flushAtExit_) {
    // Registered at the first change, so that it runs before the
    // destructors of what was made before (a test's sandbox folder).
    flushAtExit_ = true;
    std::atexit(flushAtExit);
  }
}

LSTATUS RegistryState::flush() {
  if (!unsaved_) return ERROR_SUCCESS;
  if (!keysChanged_ && valuesAsBefore()) {
    unsaved_ = false;
    valuesBefore_.clear();
    return ERROR_SUCCESS;
  }
  // unsaved_ stays set, so each later flush with changes to write reports this again.
  if (keepFile_) {
    report(41149, L"%s was not readable and is left as it is; the changes stay in memory", filePath());
    return ERROR_WRITE_FAULT;
  }
  RegistryRoots roots;
  for (int i = 0; i < 5; ++i) roots.emplace_back(kRootNames[i], roots_[i].get());
  std::string text = writeRegistryText(roots);
  // Changes undone before the flush (a setting turned off and on again
  // around a command) leave the file as it is.
  if (text == written_) {
    unsaved_ = keysChanged_ = false;
    valuesBefore_.clear();
    return ERROR_SUCCESS;
  }
  std::string error;
  // The copy has to succeed before the file is replaced, or the lines that could not be read would
  // be lost. The flag is cleared once the copy exists, so a failure of the main write below does
  // not lead to a second copy.
  if (backUpFirst_) {
    std::string original;
    if (readWholeFile(filePath(), original, error) == FileRead::Failed ||
        !writeFileAtomically(filePath() + ".bad", original, error, filePath())) {
      report(41150, L"%s; the changes stay in memory", error);
      return ERROR_WRITE_FAULT;
    }
    backUpFirst_ = false;
  }
  if (!writeFileAtomically(filePath(), text, error)) {
    report(41150, L"%s; the changes stay in memory", error);
    return ERROR_WRITE_FAULT;
  }
  // Reached only after a successful write. On the failures above the notes of what changed are
  // kept, and the next flush tries again.
  written_ = std::move(text);
  unsaved_ = keysChanged_ = false;
  valuesBefore_.clear();
  return ERROR_SUCCESS;
}

}  // namespace zwin32

void zarnRegistryUseFile(const char* path) {
  zwin32::RegistryState& state = zwin32::RegistryState::instance();
  std::lock_guard<std::mutex> lock(state.mutex());
  state.useFile(path);
}

bool zarnRegistryFlush() {
  zwin32::RegistryState& state = zwin32::RegistryState::instance();
  std::lock_guard<std::mutex> lock(state.mutex());
  // True also when there was nothing to write.
  return state.flush() == ERROR_SUCCESS;
}

unsigned long long zarnRegistryChangeCount() {
  zwin32::RegistryState& state = zwin32::RegistryState::instance();
  std::lock_guard<std::mutex> lock(state.mutex());
  return state.changeCount();
}

// Returns a copy, so the caller can read it without the lock. Asking for the path does not load
// the file.
std::string zarnRegistryFilePath() {
  zwin32::RegistryState& state = zwin32::RegistryState::instance();
  std::lock_guard<std::mutex> lock(state.mutex());
  return state.filePath();
}
