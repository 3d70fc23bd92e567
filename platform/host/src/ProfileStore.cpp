/*
 * Keeps strings and integers in the registry below the current profile, one key per section. Reads
 * and writes build that key through the same helper, which first makes sure a current profile
 * exists, so even a read can create or switch the profile. Reads fall back to the caller's
 * default, and writes report whether the registry accepted the value.
 */
#include <host/ProfileStore.h>

#include "ProfileKeys.h"

#include <host/AppFolders.h>
#include <host/StatusCodes.h>

#include <win32/Registry.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

using namespace zarn::host;

namespace {

// Empty when there is no profile or no section name; readValue and writeValue take that as
// failure.
std::wstring sectionKey(const wchar_t* section) {
  ensureCurrentProfile();
  const std::wstring profile = currentProfileKeyPath();
  if (profile.empty() || !section || !*section) return {};
  return profile + L"\\" + section;
}

// Reads one value of the type; false when missing or of another type.
bool readValue(const wchar_t* section, const wchar_t* name, DWORD type, std::vector<BYTE>& data) {
  const std::wstring key = sectionKey(section);
  if (key.empty() || !name) return false;
  DWORD storedType = 0;
  DWORD size = 0;
  // Asked without a buffer, the registry gives only type and size; the second call fetches the
  // bytes.
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &storedType, nullptr, &size) != ERROR_SUCCESS ||
      storedType != type)
    return false;
  data.assign(size, 0);
  return RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &storedType, data.data(), &size) ==
         ERROR_SUCCESS;
}

bool writeValue(const wchar_t* section, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  const std::wstring key = sectionKey(section);
  if (key.empty() || !name) return false;
  HKEY handle = nullptr;
  // Creates the section's key when missing, so the first write to a new section works.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LSTATUS status = RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS;
}

}  // namespace

OdString CJwProfileStore::getString(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue) const {
  std::vector<BYTE> data;
  // A stored empty text still has its terminator, so it is returned as empty and not replaced by
  // the default.
  if (!readValue(section, name, REG_SZ, data) || data.size() < sizeof(wchar_t))
    return OdString(defaultValue ? defaultValue : L"");
  const auto* text = reinterpret_cast<const wchar_t*>(data.data());
  return OdString(std::wstring(text, wcsnlen(text, data.size() / sizeof(wchar_t))).c_str());
}

int CJwProfileStore::getInt(const wchar_t* section, const wchar_t* name, int defaultValue) const {
  std::vector<BYTE> data;
  if (!readValue(section, name, REG_DWORD, data) || data.size() != sizeof(DWORD)) return defaultValue;
  DWORD value = 0;
  std::memcpy(&value, data.data(), sizeof value);
  // Undoes the cast in setInt: -1 is stored as 0xFFFFFFFF and comes back as -1.
  return static_cast<int>(value);
}

bool CJwProfileStore::setString(const wchar_t* section, const wchar_t* name, const wchar_t* value) {
  const wchar_t* text = value ? value : L"";
  // The size is in bytes and counts the terminator: "abc" takes four characters.
  return writeValue(section, name, REG_SZ, text, static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t)));
}

bool CJwProfileStore::setInt(const wchar_t* section, const wchar_t* name, int value) {
  const DWORD data = static_cast<DWORD>(value);
  return writeValue(section, name, REG_DWORD, &data, sizeof data);
}

OdString CJwProfileStore::path() const {
  wchar_t folder[MAX_PATH] = {};
  return kvutGetAppDataDir(folder, MAX_PATH) == RTNORM ? OdString(folder) : OdString();
}
