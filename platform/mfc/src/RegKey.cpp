/*
 * Holds one open registry key and reads, writes, enumerates and deletes values and sub keys
 * through it. Open and Create fill m_hKey, which the later calls act on, and keep the 32-bit or
 * 64-bit view asked for in m_samWOW64, so that deletions go to the same view. The typed queries
 * check the stored type before they report success; the typed setters go through SetValue.
 * Failures come back as Win32 status codes, not as exceptions. Copying moves the handle out of the
 * source, so the two objects never share it.
 */
#include <mfc/RegKey.h>

#include <cwchar>

namespace {

constexpr REGSAM kViewFlags = KEY_WOW64_32KEY | KEY_WOW64_64KEY;
constexpr ULONG kCharSize = sizeof(wchar_t);

// The terminator is counted, because the registry stores it as part of a string: "abc" is 4
// characters, or 8 bytes where wchar_t has two.
ULONG textBytes(LPCWSTR text) { return static_cast<ULONG>((std::wcslen(text) + 1) * kCharSize); }

}  // namespace

CRegKey::CRegKey(CRegKey& key) : m_samWOW64(key.m_samWOW64), m_pTM(key.m_pTM) { Attach(key.Detach()); }

CRegKey& CRegKey::operator=(CRegKey& key) {
  // Without this test, Close would shut the very key that is about to be moved.
  if (this != &key) {
    Close();
    m_samWOW64 = key.m_samWOW64;
    m_pTM = key.m_pTM;
    Attach(key.Detach());
  }
  return *this;
}

LONG CRegKey::Open(HKEY hKeyParent, LPCWSTR lpszKeyName, REGSAM samDesired) {
  // The new key goes into a local first. A failed open thus keeps the current key, and hKeyParent
  // may be this object's own handle, which has to stay open until the call returns.
  HKEY hKey = nullptr;
  LONG result = RegOpenKeyExW(hKeyParent, lpszKeyName, 0, samDesired, &hKey);
  if (result == ERROR_SUCCESS) {
    Close();
    m_hKey = hKey;
    // Close resets the view to 0, so it can be stored only afterwards.
    m_samWOW64 = samDesired & kViewFlags;
  }
  return result;
}

LONG CRegKey::Create(HKEY hKeyParent, LPCWSTR lpszKeyName, LPWSTR lpszClass, DWORD dwOptions,
                     REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecAttr, LPDWORD lpdwDisposition) {
  DWORD disposition = 0;
  HKEY hKey = nullptr;
  LONG result = RegCreateKeyExW(hKeyParent, lpszKeyName, 0, lpszClass, dwOptions, samDesired, lpSecAttr,
                                &hKey, &disposition);
  // Written on failure too, so the caller never reads an unset value.
  if (lpdwDisposition) *lpdwDisposition = disposition;
  if (result == ERROR_SUCCESS) {
    Close();
    m_hKey = hKey;
    m_samWOW64 = samDesired & kViewFlags;
  }
  return result;
}

LONG CRegKey::Close() {
  LONG result = ERROR_SUCCESS;
  if (m_hKey) {
    result = RegCloseKey(m_hKey);
    m_hKey = nullptr;
  }
  m_samWOW64 = 0;
  return result;
}

void CRegKey::Attach(HKEY hKey) {
  // Attaching the handle already held must not close it.
  if (hKey != m_hKey) Close();
  m_hKey = hKey;
}

// Gives up ownership without closing; the caller has to close the returned handle.
HKEY CRegKey::Detach() {
  HKEY hKey = m_hKey;
  m_hKey = nullptr;
  m_samWOW64 = 0;
  return hKey;
}

LONG CRegKey::QueryValue(LPCWSTR pszValueName, DWORD* pdwType, void* pData, ULONG* pnBytes) {
  return RegQueryValueExW(m_hKey, pszValueName, nullptr, pdwType, static_cast<LPBYTE>(pData), pnBytes);
}

// On entry *pnChars is the buffer's capacity in characters, on return the length with its
// terminator. A null pszValue only asks for that length. Errors other than ERROR_MORE_DATA leave
// the count at 0.
LONG CRegKey::QueryStringValue(LPCWSTR pszValueName, LPWSTR pszValue, ULONG* pnChars) {
  if (!pnChars) return ERROR_INVALID_PARAMETER;
  DWORD type = REG_NONE;
  ULONG bytes = *pnChars * kCharSize;
  *pnChars = 0;
  LONG result = RegQueryValueExW(m_hKey, pszValueName, nullptr, &type, reinterpret_cast<LPBYTE>(pszValue), &bytes);
  if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return result;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
  // ERROR_MORE_DATA reports the size the caller needs.
  if (result == ERROR_SUCCESS && pszValue) {
    // The registry does not enforce termination, so the last character is checked. With two-byte
    // characters, 6 bytes are 3 characters and pszValue[2] must be null; 5 bytes are refused as a
    // broken character.
    if (bytes == 0)
      pszValue[0] = 0;
    else if (bytes % kCharSize != 0 || pszValue[bytes / kCharSize - 1] != 0)
      return ERROR_INVALID_DATA;
  }
  *pnChars = bytes / kCharSize;
  return result;
}

LONG CRegKey::QueryMultiStringValue(LPCWSTR pszValueName, LPWSTR pszValue, ULONG* pnChars) {
  if (!pnChars) return ERROR_INVALID_PARAMETER;
  // Two characters are the least that can hold the pair of nulls closing a list.
  if (pszValue && *pnChars < 2) return ERROR_INSUFFICIENT_BUFFER;
  DWORD type = REG_NONE;
  ULONG bytes = *pnChars * kCharSize;
  *pnChars = 0;
  LONG result = RegQueryValueExW(m_hKey, pszValueName, nullptr, &type, reinterpret_cast<LPBYTE>(pszValue), &bytes);
  if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return result;
  if (type != REG_MULTI_SZ) return ERROR_INVALID_DATA;
  // A list must end in two nulls, one for its last string and one for the list: "a", "b" takes 5
  // characters. A lone null passes as an empty list, which is what SetMultiStringValue writes for
  // one.
  if (result == ERROR_SUCCESS && pszValue &&
      (bytes % kCharSize != 0 || bytes / kCharSize < 1 || pszValue[bytes / kCharSize - 1] != 0 ||
       (bytes / kCharSize > 1 && pszValue[bytes / kCharSize - 2] != 0)))
    return ERROR_INVALID_DATA;
  *pnChars = bytes / kCharSize;
  return result;
}

LONG CRegKey::QueryDWORDValue(LPCWSTR pszValueName, DWORD& dwValue) {
  DWORD type = REG_NONE;
  DWORD value = 0;
  // Doubles as the capacity: longer data fails with ERROR_MORE_DATA before the type is looked at.
  // The caller's variable changes only on success.
  ULONG bytes = sizeof(value);
  LONG result = RegQueryValueExW(m_hKey, pszValueName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_DWORD || bytes != sizeof(value)) return ERROR_INVALID_DATA;
  dwValue = value;
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryQWORDValue(LPCWSTR pszValueName, ULONGLONG& qwValue) {
  DWORD type = REG_NONE;
  ULONGLONG value = 0;
  ULONG bytes = sizeof(value);
  LONG result = RegQueryValueExW(m_hKey, pszValueName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &bytes);
  if (result != ERROR_SUCCESS) return result;
  if (type != REG_QWORD || bytes != sizeof(value)) return ERROR_INVALID_DATA;
  qwValue = value;
  return ERROR_SUCCESS;
}

LONG CRegKey::QueryBinaryValue(LPCWSTR pszValueName, void* pValue, ULONG* pnBytes) {
  if (!pnBytes) return ERROR_INVALID_PARAMETER;
  DWORD type = REG_NONE;
  // The caller's count goes straight to the call, so even a value refused for its type has already
  // updated it.
  LONG result = RegQueryValueExW(m_hKey, pszValueName, nullptr, &type, static_cast<LPBYTE>(pValue), pnBytes);
  if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return result;
  if (type != REG_BINARY) return ERROR_INVALID_DATA;
  return result;
}

LONG CRegKey::SetValue(LPCWSTR pszValueName, DWORD dwType, const void* pValue, ULONG nBytes) {
  return RegSetValueExW(m_hKey, pszValueName, 0, dwType, static_cast<const BYTE*>(pValue), nBytes);
}

LONG CRegKey::SetStringValue(LPCWSTR pszValueName, LPCWSTR pszValue, DWORD dwType) {
  if (!pszValue) return ERROR_INVALID_DATA;
  return SetValue(pszValueName, dwType, pszValue, textBytes(pszValue));
}

LONG CRegKey::SetMultiStringValue(LPCWSTR pszValueName, LPCWSTR pszValue) {
  if (!pszValue) return ERROR_INVALID_DATA;
  // Steps from string to string until it stands on the null that closes the list. For "a", "bc" it
  // moves from 0 to 2 to 5, and the 1 added below makes 6 characters.
  const wchar_t* end = pszValue;
  while (*end) end += std::wcslen(end) + 1;
  ULONG bytes = static_cast<ULONG>((end - pszValue + 1) * kCharSize);
  return SetValue(pszValueName, REG_MULTI_SZ, pszValue, bytes);
}

LONG CRegKey::SetDWORDValue(LPCWSTR pszValueName, DWORD dwValue) {
  return SetValue(pszValueName, REG_DWORD, &dwValue, sizeof(dwValue));
}

LONG CRegKey::SetQWORDValue(LPCWSTR pszValueName, ULONGLONG qwValue) {
  return SetValue(pszValueName, REG_QWORD, &qwValue, sizeof(qwValue));
}

LONG CRegKey::SetBinaryValue(LPCWSTR pszValueName, const void* pValue, ULONG nBytes) {
  return SetValue(pszValueName, REG_BINARY, pValue, nBytes);
}

LONG CRegKey::DeleteValue(LPCWSTR lpszValue) { return RegDeleteValueW(m_hKey, lpszValue); }

// Only the extended call accepts a view; without one the plain call does. Neither removes a key
// that still has sub keys, hence RecurseDeleteKey.
LONG CRegKey::DeleteSubKey(LPCWSTR lpszSubKey) {
  return m_samWOW64 ? RegDeleteKeyExW(m_hKey, lpszSubKey, m_samWOW64, 0) : RegDeleteKeyW(m_hKey, lpszSubKey);
}

LONG CRegKey::RecurseDeleteKey(LPCWSTR lpszKey) {
  CRegKey key;
  // Passing the view on makes Open store it in the local object, so the nested calls and their
  // deletions stay in that view.
  LONG result = key.Open(m_hKey, lpszKey, KEY_READ | KEY_WRITE | m_samWOW64);
  if (result != ERROR_SUCCESS) return result;
  // Deleting a sub key shifts the rest down, so index 0 until none is left.
  wchar_t name[256];
  DWORD length = 256;
  while (RegEnumKeyExW(key.m_hKey, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    result = key.RecurseDeleteKey(name);
    if (result != ERROR_SUCCESS) return result;
    // The enumeration replaced the capacity with the length of the name it found, so a longer next
    // name would not fit.
    length = 256;
  }
  // The loop ends on any enumeration error, not just at the end; if sub keys remain, the deletion
  // below fails and reports it.
  key.Close();
  return DeleteSubKey(lpszKey);
}

LONG CRegKey::EnumKey(DWORD iIndex, LPWSTR pszName, LPDWORD pnNameLength, FILETIME* pftLastWriteTime) {
  // A local receives the time, so the caller's is changed only on success and may be null.
  FILETIME lastWrite{};
  LONG result = RegEnumKeyExW(m_hKey, iIndex, pszName, pnNameLength, nullptr, nullptr, nullptr, &lastWrite);
  if (result == ERROR_SUCCESS && pftLastWriteTime) *pftLastWriteTime = lastWrite;
  return result;
}
