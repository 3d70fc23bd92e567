#include <kitbase/utils/KvEdRegistry.h>

#include <host/Profiles.h>
#include <host/RegistryAccess.h>
#include <host/System.h>
#include <drawing/ResBuf.h>
#include <win32/Environment.h>
#include <win32/Format.h>
#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <vector>

namespace {

// Every key is opened or created with these rights.
constexpr REGSAM kAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr DWORD kTextBufferSize = 256;
constexpr const wchar_t* kNoNumber = L"*ERROR*";

wchar_t* duplicate(const wchar_t* text) { return text ? _wcsdup(text) : nullptr; }

bool isBlank(const wchar_t* text) {
  for (; *text; ++text) {
    if (!std::iswspace(*text)) return false;
  }
  return true;
}

// Copies at most size-1 characters and a terminator.
void copyBounded(wchar_t* buffer, unsigned long size, const std::wstring& text) {
  if (!buffer || size == 0) return;
  const size_t count = std::min<size_t>(text.size(), size - 1);
  std::wmemcpy(buffer, text.c_str(), count);
  buffer[count] = L'\0';
}

bool isTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// A text value read whole into buffer: of a text type, no longer than size
// characters, and ended by its zero.
bool readTextValue(HKEY key, const wchar_t* name, wchar_t* buffer, unsigned long size) {
  if (!buffer || size == 0) return false;
  DWORD type = REG_NONE;
  DWORD bytes = static_cast<DWORD>(std::min<unsigned long>(size, 0x3FFFFFFF) * sizeof(wchar_t));
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS)
    return false;
  if (!isTextType(type) || bytes % sizeof(wchar_t) != 0 || bytes == 0) return false;
  return buffer[bytes / sizeof(wchar_t) - 1] == L'\0';
}

// "%NAME%rest" with NAME set becomes the variable's value followed by rest.
std::wstring expandLeadingVariable(const std::wstring& stored) {
  CString text(stored.c_str());
  text.Trim();
  const int lastPercent = text.ReverseFind(L'%');
  if (lastPercent < 0 || text.Find(L'%') == lastPercent) return stored;
  CString name = text.Left(lastPercent + 1);
  name.Trim(L'%');
  const CString rest = text.Mid(lastPercent + 1);
  // A value longer than the buffer leaves it empty, as GetEnvironmentVariableW does.
  wchar_t value[MAX_PATH] = {};
  if (GetEnvironmentVariableW(name, value, MAX_PATH) == 0) return stored;
  return std::wstring(value) + static_cast<const wchar_t*>(rest);
}

// The profile key text without its root's name ("HKEY_CURRENT_USER\...").
bool stripRootName(const wchar_t* key, CString& out) {
  const wchar_t* backslash = key ? std::wcschr(key, L'\\') : nullptr;
  if (!backslash) return false;
  out = backslash + 1;
  return true;
}

// The registry key of a profile as the profile manager gives it.
bool profileKeyOf(KvApProfileManager& profiles, const wchar_t* name, CString& out, bool& found) {
  wchar_t* key = nullptr;
  profiles.ProfileRegistryKey(key, name);
  found = key != nullptr;
  const bool stripped = found && stripRootName(key, out);
  if (key) odutDelBuffer(key);
  return stripped;
}

}  // namespace

// Construction and keys ------------------------------------------------------

CKvEdRegistry::CKvEdRegistry() : m_root(nullptr), m_path(nullptr) {}

CKvEdRegistry::CKvEdRegistry(HKEY predefined) : m_key(predefined), m_root(predefined), m_path(nullptr) {}

CKvEdRegistry::CKvEdRegistry(const CKvEdRegistry& source) : m_root(nullptr), m_path(nullptr) {
  takeOver(source);
}

CKvEdRegistry& CKvEdRegistry::operator=(const CKvEdRegistry& source) {
  if (this != &source) {
    close();
    takeOver(source);
  }
  return *this;
}

CKvEdRegistry::~CKvEdRegistry() { close(); }

void CKvEdRegistry::takeOver(const CKvEdRegistry& source) {
  m_root = source.m_root;
  setPath(source.m_path);
  // The key has one owner: the copy takes it, as CRegKey's copy does.
  m_key.Attach(const_cast<CKvEdRegistry&>(source).m_key.Detach());
}

void CKvEdRegistry::setPath(const wchar_t* path) {
  wchar_t* copy = duplicate(path);
  std::free(m_path);
  m_path = copy;
}

CKvEdRegistry CKvEdRegistry::REG_HKEY_CLASSES_ROOT() { return CKvEdRegistry(HKEY_CLASSES_ROOT); }
CKvEdRegistry CKvEdRegistry::REG_HKEY_CURRENT_USER() { return CKvEdRegistry(HKEY_CURRENT_USER); }
CKvEdRegistry CKvEdRegistry::REG_HKEY_LOCAL_MACHINE() { return CKvEdRegistry(HKEY_LOCAL_MACHINE); }
CKvEdRegistry CKvEdRegistry::REG_HKEY_USERS() { return CKvEdRegistry(HKEY_USERS); }
CKvEdRegistry CKvEdRegistry::REG_HKEY_CURRENT_CONFIG() { return CKvEdRegistry(HKEY_CURRENT_CONFIG); }

LONG CKvEdRegistry::open(const wchar_t* path) {
  close();
  setPath(path);
  HKEY opened = nullptr;
  const LONG result = RegOpenKeyExW(m_root, path, 0, kAccess, &opened);
  if (result == ERROR_SUCCESS) m_key.Attach(opened);
  return result;
}

LONG CKvEdRegistry::createSubKey(const wchar_t* name, CRegKey& out) {
  return out.Create(m_key, name ? name : L"", nullptr, REG_OPTION_NON_VOLATILE, kAccess);
}

LONG CKvEdRegistry::openSubKey(const wchar_t* name, CKvEdRegistry& sub) {
  CRegKey created;
  const LONG result = createSubKey(name, created);
  if (result != ERROR_SUCCESS) return result;
  // Built before anything of sub changes: sub may be this object.
  CString path;
  if (m_path) path.Format(L"%s\\%s", m_path, name ? name : L"");
  else path = name ? name : L"";
  sub.m_key.Close();
  sub.m_key.Attach(created.Detach());
  sub.m_root = m_root;
  sub.setPath(path);
  return ERROR_SUCCESS;
}

LONG CKvEdRegistry::close() {
  std::free(m_path);
  m_path = nullptr;
  return m_key.Close();
}

LONG CKvEdRegistry::DeleteSubKey(const wchar_t* name) {
  using DeleteKeyEx = LSTATUS (*)(HKEY, LPCWSTR, REGSAM, DWORD);
  // Looked up once per process; older systems lack it.
  static const DeleteKeyEx deleteKeyEx =
      reinterpret_cast<DeleteKeyEx>(GetProcAddress(LoadLibraryW(L"Advapi32.dll"), "RegDeleteKeyExW"));
  if (deleteKeyEx) return deleteKeyEx(m_key, name, 0, 0);
  return RegDeleteKeyW(m_key, name);
}

LONG CKvEdRegistry::DeleteValue(const wchar_t* name) { return RegDeleteValueW(m_key, name); }

// Value paths -------------------------------------------------------------------

int CKvEdRegistry::parseValuePath(const wchar_t* path, std::wstring& name, std::wstring& subkey) {
  if (!path || !*path) return ERROR_PATH_NOT_FOUND;
  const std::wstring text(path);
  const size_t lastBackslash = text.rfind(L'\\');
  if (lastBackslash == std::wstring::npos) {
    name = text;
    subkey.clear();
    return ERROR_SUCCESS;
  }
  subkey = text.substr(0, lastBackslash);
  // Every part before the value's name must name a key.
  if (subkey.empty() || subkey.front() == L'\\' || subkey.back() == L'\\' ||
      subkey.find(L"\\\\") != std::wstring::npos)
    return ERROR_FILE_NOT_FOUND;
  name = text.substr(lastBackslash + 1);
  return ERROR_SUCCESS;
}

LONG CKvEdRegistry::valueKey(const std::wstring& subkey, bool create, CRegKey& holder, HKEY& key) {
  key = m_key;
  if (subkey.empty()) return ERROR_SUCCESS;
  const LONG result = create ? createSubKey(subkey.c_str(), holder)
                             : holder.Open(m_key, subkey.c_str(), kAccess);
  key = holder;
  return result;
}

bool CKvEdRegistry::readValue(const wchar_t* path, DWORD type, void* data, DWORD& bytes) {
  std::wstring name, subkey;
  if (parseValuePath(path, name, subkey) != ERROR_SUCCESS) return false;
  CRegKey holder;
  HKEY key = nullptr;
  if (valueKey(subkey, false, holder, key) != ERROR_SUCCESS) return false;
  DWORD storedType = REG_NONE;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &storedType, static_cast<BYTE*>(data), &bytes) !=
      ERROR_SUCCESS)
    return false;
  return storedType == type;
}

LONG CKvEdRegistry::writeValue(const wchar_t* path, DWORD type, const void* data, DWORD bytes) {
  std::wstring name, subkey;
  const int parsed = parseValuePath(path, name, subkey);
  if (parsed != ERROR_SUCCESS) return parsed;
  CRegKey holder;
  HKEY key = nullptr;
  const LONG opened = valueKey(subkey, true, holder, key);
  if (opened != ERROR_SUCCESS) return opened;
  return RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), bytes);
}

// Readers ---------------------------------------------------------------------------

wchar_t* CKvEdRegistry::GetValueS(const wchar_t* path, wchar_t* buffer, const wchar_t* defaultText,
                                  unsigned long size) {
  if (!buffer || size == 0) return buffer;
  const std::wstring fallback = defaultText ? defaultText : L"";
  std::wstring name, subkey;
  if (parseValuePath(path, name, subkey) != ERROR_SUCCESS) {
    copyBounded(buffer, size, fallback);
    return buffer;
  }
  CRegKey holder;
  HKEY key = nullptr;
  bool found = false;
  if (valueKey(subkey, false, holder, key) == ERROR_SUCCESS) {
    // A blank name stands for the key's unnamed value.
    const wchar_t* valueName = subkey.empty() && isBlank(name.c_str()) ? L"" : name.c_str();
    found = readTextValue(key, valueName, buffer, size);
  }
  copyBounded(buffer, size, expandLeadingVariable(found ? std::wstring(buffer) : fallback));
  return buffer;
}

int CKvEdRegistry::GetValueS(const wchar_t* path, CString& out) {
  std::wstring name, subkey;
  if (parseValuePath(path, name, subkey) != ERROR_SUCCESS) return 0;
  CRegKey holder;
  HKEY key = nullptr;
  if (valueKey(subkey, false, holder, key) != ERROR_SUCCESS) return 0;
  const wchar_t* valueName = subkey.empty() && isBlank(name.c_str()) ? L"" : name.c_str();
  DWORD type = REG_NONE;
  DWORD bytes = 0;
  if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || !isTextType(type))
    return 0;
  std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
          ERROR_SUCCESS ||
      !isTextType(type))
    return 0;
  out = text.data();
  return 1;
}

int CKvEdRegistry::GetValueI(const wchar_t* path, int defaultValue) {
  DWORD value = 0;
  DWORD bytes = sizeof(value);
  if (!readValue(path, REG_DWORD, &value, bytes) || bytes != sizeof(value)) return defaultValue;
  return static_cast<int>(value);
}

DWORD CKvEdRegistry::GetValueDW(const wchar_t* path, DWORD defaultValue, DWORD minimum, DWORD maximum) {
  const DWORD value = static_cast<DWORD>(GetValueI(path, static_cast<int>(defaultValue)));
  return value >= minimum && value <= maximum ? value : defaultValue;
}

int CKvEdRegistry::GetValueB(const wchar_t* path, int defaultValue) {
  wchar_t text[kTextBufferSize];
  GetValueS(path, text, defaultValue ? L"True" : L"False", kTextBufferSize);
  return _wcsicmp(text, L"True") == 0 ? 1 : 0;
}

double CKvEdRegistry::GetValueF(const wchar_t* path, double defaultValue) {
  wchar_t text[kTextBufferSize];
  GetValueS(path, text, kNoNumber, kTextBufferSize);
  if (_wcsicmp(text, kNoNumber) == 0) return defaultValue;
  // A number out of range ("1e999") is no setting to hand on.
  const double value = _wtof(text);
  return std::isfinite(value) ? value : defaultValue;
}

double CKvEdRegistry::GetValueD(const wchar_t* path, double defaultValue, unsigned long byteCount) {
  unsigned char bytes[sizeof(double)] = {};
  DWORD count = static_cast<DWORD>(std::min<unsigned long>(byteCount, sizeof(double)));
  if (!readValue(path, REG_BINARY, bytes, count)) return defaultValue;
  double value;
  std::memcpy(&value, bytes, sizeof(value));
  return std::isfinite(value) ? value : defaultValue;
}

// Writers ---------------------------------------------------------------------------

LONG CKvEdRegistry::SetValueS(const wchar_t* path, const wchar_t* text) {
  // Refused before a subkey is made for it.
  if (!text) return ERROR_INVALID_DATA;
  const DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
  return writeValue(path, REG_SZ, text, bytes);
}

LONG CKvEdRegistry::SetValueI(const wchar_t* path, int value) {
  const DWORD data = static_cast<DWORD>(value);
  return writeValue(path, REG_DWORD, &data, sizeof(data));
}

LONG CKvEdRegistry::SetValueB(const wchar_t* path, int value) {
  return SetValueS(path, value ? L"True" : L"False");
}

LONG CKvEdRegistry::SetValueF(const wchar_t* path, double value) {
  return SetValueS(path, zarnFormat(L"%0.15f", value).c_str());
}

LONG CKvEdRegistry::SetValueD(const wchar_t* path, double value, unsigned long byteCount) {
  const DWORD count = static_cast<DWORD>(std::min<unsigned long>(byteCount, sizeof(double)));
  return writeValue(path, REG_BINARY, &value, count);
}

// Profile keys ------------------------------------------------------------------------

bool CKvEdRegistry::getRegProfileKey(CString& out) {
  KvApProfileManager* profiles = kvProfileManagerPtr();
  if (!profiles) return false;
  OdArray<OdString> names;
  profiles->ProfileListNames(names);
  if (names.isEmpty()) return false;

  bool found = false;
  if (!profileKeyOf(*profiles, names.first().c_str(), out, found)) return false;

  // The profiles key holds the current profile's name as its unnamed value.
  const int lastBackslash = out.ReverseFind(L'\\');
  if (lastBackslash < 0) return false;
  CPxUiRegistryAccess access;
  if (!access.open(HKEY_CURRENT_USER, out.Left(lastBackslash))) return true;
  CString current;
  access.getString(nullptr, current);
  access.close();
  if (current.IsEmpty()) return true;

  CString currentKey;
  if (profileKeyOf(*profiles, current, currentKey, found)) {
    out = currentKey;
    return true;
  }
  return !found;
}

LONG CKvEdRegistry::GetCurrentProfileKey(CKvEdRegistry& out) {
  CString path;
  getRegProfileKey(path);
  return REG_HKEY_CURRENT_USER().openSubKey(path, out);
}

LONG CKvEdRegistry::GetCurrentProfileKeyEx(CKvEdRegistry& out) { return GetCurrentProfileKey(out); }

LONG CKvEdRegistry::GetCurrentFixedProfileKey(CKvEdRegistry& out) {
  CString path;
  path.Format(L"%s\\FixedProfile", kvrxProductKey());
  CKvEdRegistry fixedProfile = REG_HKEY_CURRENT_USER();
  const LONG opened = fixedProfile.open(path);
  if (opened != ERROR_SUCCESS) return opened;
  wchar_t name[MAX_PATH];
  fixedProfile.GetValueS(L" ", name, L"", MAX_PATH);
  return fixedProfile.openSubKey(name, out);
}

CString CKvEdRegistry::GetCurrentConfig() {
  CString path;
  path.Format(L"%s\\Profiles", kvrxProductKey());
  CString name;
  CKvEdRegistry profilesKey = REG_HKEY_CURRENT_USER();
  if (profilesKey.open(path) == ERROR_SUCCESS) profilesKey.GetValueS(L" ", name);
  return name;
}

CKvEdRegistry CKvEdRegistry::RegDialogSettingRoot() {
  CString path;
  getRegProfileKey(path);
  path += L"\\Dialogs";
  CKvEdRegistry dialogs;
  REG_HKEY_CURRENT_USER().openSubKey(path, dialogs);
  return dialogs;
}
