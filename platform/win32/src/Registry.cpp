// The registry API over RegistryState.
#include <win32/Environment.h>
#include <win32/Registry.h>

#include "RegistryState.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace zwin32 {
namespace {

using Lock = std::lock_guard<std::mutex>;

// The one registry state of the process. The API functions take its mutex before they resolve a
// handle and hold it until they return, because they work on plain RegistryKey pointers in
// between.
RegistryState& state() { return RegistryState::instance(); }

// Turns the rights a caller asks for into the ones stored with the handle. The 32/64-bit view
// flags are dropped and generic rights become registry ones, so a handle opened with GENERIC_READ
// later passes a test for KEY_QUERY_VALUE.
REGSAM effectiveAccess(REGSAM asked) {
  REGSAM access = asked & 0x0000FFFF & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  access |= asked & (DELETE | READ_CONTROL | 0x000C0000);
  if (asked & (GENERIC_ALL | MAXIMUM_ALLOWED)) access |= KEY_ALL_ACCESS;
  if (asked & GENERIC_READ) access |= KEY_READ;
  if (asked & GENERIC_WRITE) access |= KEY_WRITE;
  return access;
}

// A needed mask of several rights passes only if the handle has each of them.
bool allows(const OpenKey& key, REGSAM needed) { return (key.access & needed) == needed; }

// The names of a sub key path. A leading backslash is allowed under
// HKEY_CLASSES_ROOT only, as on Windows; one trailing backslash is ignored.
LSTATUS splitPath(HKEY base, const wchar_t* subKey, std::vector<std::wstring_view>& names) {
  // Null counts as an empty path, which gives no names and so means the base key itself. The names
  // are views into subKey and live no longer than it does.
  std::wstring_view path = subKey ? subKey : L"";
  if (!path.empty() && path.front() == L'\\') {
    if (base != HKEY_CLASSES_ROOT) return ERROR_BAD_PATHNAME;
    path.remove_prefix(1);
  }
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  names.reserve(16);  // one allocation for the paths of every day
  while (!path.empty()) {
    size_t slash = path.find(L'\\');
    std::wstring_view name = path.substr(0, slash);
    // Reached by a doubled backslash inside the path, or by a second one at either end.
    if (name.empty()) return ERROR_BAD_PATHNAME;
    names.push_back(name);
    path.remove_prefix(slash == std::wstring_view::npos ? path.size() : slash + 1);
  }
  return ERROR_SUCCESS;
}

// The key at subKey below base, or an error.
LSTATUS findKey(HKEY base, const wchar_t* subKey, REGSAM needed, OpenKey& baseKey, RegistryKey*& found) {
  LSTATUS status = state().resolve(base, baseKey);
  if (status != ERROR_SUCCESS) return status;
  // Tests the rights of the base handle, not of the key found; a needed value of 0 skips the test.
  if (needed && !allows(baseKey, needed)) return ERROR_ACCESS_DENIED;
  std::vector<std::wstring_view> names;
  status = splitPath(base, subKey, names);
  if (status != ERROR_SUCCESS) return status;
  // A plain pointer, to be used only while the caller holds the lock. With no names to walk it
  // stays at the base key.
  found = baseKey.key.get();
  for (std::wstring_view name : names) {
    found = found->findSubkey(name);
    if (!found) return ERROR_FILE_NOT_FOUND;
  }
  return ERROR_SUCCESS;
}

// The file holds one key per line: no control characters in key names.
bool isValidKeyName(std::wstring_view name) {
  for (wchar_t c : name)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// Copies value data out with the API's size protocol.
LSTATUS copyData(const std::vector<BYTE>& bytes, void* data, LPDWORD size) {
  // With no size there is nothing to report; callers have already refused a buffer without one.
  if (!size) return ERROR_SUCCESS;
  DWORD needed = static_cast<DWORD>(bytes.size());
  // A value of 8 bytes with room for 4 sets the size to 8 and leaves the buffer untouched. With a
  // null buffer the same size is reported as success, so callers can ask first and allocate after.
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

// Sizes here are in characters: the one passed in counts the terminator, the one handed back
// doesn't. The name `Run` needs 4 and returns 3. When the buffer is too small the size stays as it
// was, unlike in copyData.
LSTATUS copyName(const std::wstring& name, LPWSTR buffer, LPDWORD size) {
  if (name.size() >= *size) return ERROR_MORE_DATA;
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Maps a value's type to its filter bit for RegGetValueW. A type not listed gives 0, which no
// filter accepts.
DWORD typeFlag(DWORD type) {
  switch (type) {
    case REG_NONE: return RRF_RT_REG_NONE;
    case REG_SZ: return RRF_RT_REG_SZ;
    case REG_EXPAND_SZ: return RRF_RT_REG_EXPAND_SZ;
    case REG_BINARY: return RRF_RT_REG_BINARY;
    case REG_DWORD: return RRF_RT_REG_DWORD;
    case REG_MULTI_SZ: return RRF_RT_REG_MULTI_SZ;
    case REG_QWORD: return RRF_RT_REG_QWORD;
    default: return 0;
  }
}

bool isStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The text of string data, up to its first terminator.
std::wstring textOf(const std::vector<BYTE>& bytes) {
  // Stored data may have any length, so bytes that don't fill a whole character are left out.
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(&text[0], bytes.data(), text.size() * sizeof(wchar_t));
  return text.substr(0, text.find(L'\0'));
}

// The reverse of textOf; the extra character is the terminator, which counts as part of the data.
std::vector<BYTE> bytesOf(const std::wstring& text) {
  std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.c_str(), bytes.size());
  return bytes;
}

// String data as RegGetValueW hands it out: ending with its terminator(s).
std::vector<BYTE> terminated(std::vector<BYTE> bytes, DWORD type) {
  // Cuts off an incomplete last character, so that the terminators below start on a character
  // boundary.
  bytes.resize(bytes.size() / sizeof(wchar_t) * sizeof(wchar_t));
  size_t units = bytes.size() / sizeof(wchar_t);
  // A REG_MULTI_SZ list ends with the terminator of its last string and one more for the list.
  size_t wanted = type == REG_MULTI_SZ ? 2 : 1;
  size_t zeros = 0;
  // Counts the zeros already at the end, stopping at the number wanted, so data that is properly
  // ended doesn't grow.
  for (size_t i = units; i > 0 && zeros < wanted; --i) {
    wchar_t c;
    std::memcpy(&c, &bytes[(i - 1) * sizeof(wchar_t)], sizeof c);
    if (c != L'\0') break;
    ++zeros;
  }
  // A REG_SZ `ab` stored without a terminator grows from 2 to 3 characters; a list holding `a` and
  // one zero gets a second zero.
  bytes.resize(bytes.size() + (wanted - zeros) * sizeof(wchar_t), 0);
  return bytes;
}

// Asks for the length first, then expands into a string of that size. The length includes the
// terminator, which the final resize takes off again; a length of 0 gives an empty text.
std::wstring expanded(const std::wstring& text) {
  DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  std::wstring out(needed, L'\0');
  ExpandEnvironmentStringsW(text.c_str(), &out[0], needed);
  out.resize(needed ? needed - 1 : 0);
  return out;
}

// Shared by both delete calls. It takes the lock itself, and the mutex isn't recursive, so it must
// not be called with the lock held. An empty subKey names the key itself, while null is an error.
LSTATUS deleteKey(HKEY key, LPCWSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  Lock lock(state().mutex());
  OpenKey base;
  RegistryKey* target = nullptr;
  LSTATUS status = findKey(key, subKey, 0, base, target);
  if (status != ERROR_SUCCESS) return status;
  // Refuses a key without a parent, and one that still has subkeys; RegDeleteTreeW is the call
  // that takes a whole branch.
  if (!target->parent() || !target->subkeys().empty()) return ERROR_ACCESS_DENIED;
  // The target may be gone after this, so it must not be used below.
  target->parent()->removeSubkey(*target);
  state().changed();
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace zwin32

using namespace zwin32;

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Lock lock(state().mutex());
  OpenKey base;
  RegistryKey* found = nullptr;
  // Passes 0 as the needed rights, so a key can be opened through a handle whatever rights that
  // handle has.
  LSTATUS status = findKey(key, subKey, 0, base, found);
  if (status != ERROR_SUCCESS) return status;
  *result = state().open(found->shared_from_this(), effectiveAccess(access));
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR, DWORD options, REGSAM access,
                        LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  if (!result || reserved != 0) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Lock lock(state().mutex());
  OpenKey base;
  LSTATUS status = state().resolve(key, base);
  if (status != ERROR_SUCCESS) return status;
  std::vector<std::wstring_view> names;
  status = splitPath(key, subKey, names);
  if (status != ERROR_SUCCESS) return status;
  // Applies to each key created on the way, not just to the last one.
  bool isVolatile = options & REG_OPTION_VOLATILE;
  bool created = false;
  RegistryKey* current = base.key.get();
  // Walks down the path and adds what is missing. Under a key just added nothing can be found, so
  // once one name is new the rest are too, and created also tells whether the last key is new.
  for (std::wstring_view name : names) {
    RegistryKey* next = current->findSubkey(name);
    if (!next) {
      if (current == base.key.get() && !allows(base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      if (!isValidKeyName(name)) return ERROR_INVALID_PARAMETER;
      // A lasting key can't sit below a volatile one.
      if (current->isVolatile() && !isVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
      next = &current->addSubkey(std::wstring(name), isVolatile);
      created = true;
    }
    current = next;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = state().open(current->shared_from_this(), effectiveAccess(access));
  if (created) state().changed();
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  Lock lock(state().mutex());
  return state().close(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  // A buffer without a size can't be filled, but a size without a buffer is a valid question for
  // the length.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Lock lock(state().mutex());
  OpenKey open;
  LSTATUS status = state().resolve(key, open);
  if (status != ERROR_SUCCESS) return status;
  if (!allows(open, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  // A null name means the key's default value, kept under the empty name.
  const RegistryValue* value = open.key->findValue(name ? name : L"");
  if (!value) return ERROR_FILE_NOT_FOUND;
  // Set before the copy, so the type is known even when the buffer turns out too small.
  if (type) *type = value->type;
  return copyData(value->data, data, size);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  // Null data with size 0 is allowed and stores an empty value.
  if (!data && size > 0) return ERROR_NOACCESS;
  Lock lock(state().mutex());
  OpenKey open;
  LSTATUS status = state().resolve(key, open);
  if (status != ERROR_SUCCESS) return status;
  if (!allows(open, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // Must come before the value is replaced, as in RegDeleteValueW, which also calls it ahead of
  // its change.
  state().valueChanging(open.key, name ? name : L"");
  // The bytes are stored as given, with no terminator added to strings; RegGetValueW makes up for
  // that when reading.
  open.key->setValue(name ? name : L"", type, std::vector<BYTE>(data, data + size));
  return ERROR_SUCCESS;
}

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD flags, LPDWORD type, PVOID data,
                     LPDWORD size) {
  // The filter must name at least one type, or no value could match.
  if ((data && !size) || !(flags & RRF_RT_ANY)) return ERROR_INVALID_PARAMETER;
  // Without RRF_NOEXPAND such a value is expanded and becomes REG_SZ, so a filter asking for
  // REG_EXPAND_SZ could never match it. The full RRF_RT_ANY mask is let through, since it accepts
  // the result as well.
  if ((flags & RRF_RT_REG_EXPAND_SZ) && !(flags & RRF_NOEXPAND) && (flags & RRF_RT_ANY) != RRF_RT_ANY)
    return ERROR_INVALID_PARAMETER;
  Lock lock(state().mutex());
  OpenKey base;
  RegistryKey* found = nullptr;
  LSTATUS status = findKey(key, subKey, KEY_QUERY_VALUE, base, found);
  const RegistryValue* value = status == ERROR_SUCCESS ? found->findValue(name ? name : L"") : nullptr;
  if (status == ERROR_SUCCESS && !value) status = ERROR_FILE_NOT_FOUND;
  DWORD valueType = value ? value->type : REG_NONE;
  std::vector<BYTE> bytes;
  if (value) {
    // Works on a copy, so expansion and added terminators never reach the stored value.
    bytes = value->data;
    if (valueType == REG_EXPAND_SZ && !(flags & RRF_NOEXPAND)) {
      bytes = bytesOf(expanded(textOf(bytes)));
      // From here on the value counts as REG_SZ, both for the filter and for the type reported.
      valueType = REG_SZ;
    } else if (isStringType(valueType)) {
      bytes = terminated(std::move(bytes), valueType);
    }
    // Tested after expansion: a REG_EXPAND_SZ value passes RRF_RT_REG_SZ unless RRF_NOEXPAND is
    // set.
    if (!(typeFlag(valueType) & flags)) status = ERROR_UNSUPPORTED_TYPE;
  }
  if (status == ERROR_SUCCESS) {
    if (type) *type = valueType;
    // The size covers the expanded or terminated data, so it can differ from what RegQueryValueExW
    // reports for the same value.
    status = copyData(bytes, data, size);
  }
  if (status != ERROR_SUCCESS && (flags & RRF_ZEROONFAILURE) && data && size) std::memset(data, 0, *size);
  return status;
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) {
  Lock lock(state().mutex());
  OpenKey open;
  LSTATUS status = state().resolve(key, open);
  if (status != ERROR_SUCCESS) return status;
  if (!allows(open, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  // Looked up first, so that no change is announced for a value that doesn't exist.
  if (!open.key->findValue(name ? name : L"")) return ERROR_FILE_NOT_FOUND;
  state().valueChanging(open.key, name ? name : L"");
  open.key->removeValue(name ? name : L"");
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) { return deleteKey(key, subKey); }

// The registry view and the reserved argument have no effect here.
LSTATUS RegDeleteKeyExW(HKEY key, LPCWSTR subKey, REGSAM, DWORD) { return deleteKey(key, subKey); }

LSTATUS RegDeleteTreeW(HKEY key, LPCWSTR subKey) {
  Lock lock(state().mutex());
  OpenKey base;
  RegistryKey* target = nullptr;
  LSTATUS status = findKey(key, subKey, 0, base, target);
  if (status != ERROR_SUCCESS) return status;
  // Null empties the key but leaves it in place. A path removes the key it names together with
  // what lies below; an empty path names the key itself.
  if (!subKey) {
    target->removeAll();
  } else if (target->parent()) {
    target->parent()->removeSubkey(*target);
  } else {
    return ERROR_ACCESS_DENIED;  // a predefined key itself
  }
  state().changed();
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                      LPDWORD classSize, PFILETIME lastWriteTime) {
  if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
  Lock lock(state().mutex());
  OpenKey open;
  LSTATUS status = state().resolve(key, open);
  if (status != ERROR_SUCCESS) return status;
  if (!allows(open, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  const auto& subkeys = open.key->subkeys();
  // Callers count the index up from 0 until this error ends the loop.
  if (index >= subkeys.size()) return ERROR_NO_MORE_ITEMS;
  status = copyName(subkeys[index]->name(), name, nameSize);
  if (status != ERROR_SUCCESS) return status;
  // Classes are not kept, RegCreateKeyExW ignores the one it is given, so an empty one is
  // reported.
  if (keyClass && classSize && *classSize > 0) keyClass[0] = L'\0';
  if (classSize) *classSize = 0;
  // No write times are kept either; the caller gets zero.
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  Lock lock(state().mutex());
  OpenKey open;
  LSTATUS status = state().resolve(key, open);
  if (status != ERROR_SUCCESS) return status;
  if (!allows(open, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const auto& values = open.key->values();
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& value = values[index];
  // The name and type are written before the data, so when the data doesn't fit they are already
  // filled in, and nameSize has changed from the buffer's size to the name's length. It must be
  // set again before a retry.
  status = copyName(value.name, name, nameSize);
  if (status != ERROR_SUCCESS) return status;
  if (type) *type = value.type;
  return copyData(value.data, data, dataSize);
}

LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                         LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptorSize,
                         PFILETIME lastWriteTime) {
  Lock lock(state().mutex());
  OpenKey open;
  LSTATUS status = state().resolve(key, open);
  if (status != ERROR_SUCCESS) return status;
  if (!allows(open, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  // Name lengths are in characters without the terminator, data in bytes. If the longest value
  // name is `Path` the result is 4, and RegEnumValueW needs room for 5.
  DWORD longestKey = 0, longestName = 0, largestData = 0;
  for (const auto& subkey : open.key->subkeys())
    longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(subkey->name().size()));
  for (const RegistryValue& value : open.key->values()) {
    longestName = std::max<DWORD>(longestName, static_cast<DWORD>(value.name.size()));
    largestData = std::max<DWORD>(largestData, static_cast<DWORD>(value.data.size()));
  }
  if (keyClass && classSize && *classSize > 0) keyClass[0] = L'\0';
  if (classSize) *classSize = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(open.key->subkeys().size());
  if (maxSubKeyLength) *maxSubKeyLength = longestKey;
  if (maxClassLength) *maxClassLength = 0;
  if (values) *values = static_cast<DWORD>(open.key->values().size());
  if (maxValueNameLength) *maxValueNameLength = longestName;
  if (maxValueLength) *maxValueLength = largestData;
  if (securityDescriptorSize) *securityDescriptorSize = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY key) {
  Lock lock(state().mutex());
  OpenKey open;
  // The handle only has to be valid; the flush then covers the whole state, not just this key.
  LSTATUS status = state().resolve(key, open);
  return status == ERROR_SUCCESS ? state().flush() : status;
}
