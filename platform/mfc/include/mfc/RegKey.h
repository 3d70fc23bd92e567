#pragma once
// ATL's CRegKey: one open registry key, closed when the object goes. Copying
// hands the key over, as ATL does: the source is left without one.
#include <win32/Registry.h>
#include <win32/Types.h>

class CAtlTransactionManager;

class CRegKey {
 public:
  CRegKey() = default;
  explicit CRegKey(HKEY hKey) : m_hKey(hKey) {}
  CRegKey(CRegKey& key);
  CRegKey& operator=(CRegKey& key);
  ~CRegKey() { Close(); }

  operator HKEY() const { return m_hKey; }

  // Win32 results; on failure the object keeps the key it had.
  LONG Open(HKEY hKeyParent, LPCWSTR lpszKeyName, REGSAM samDesired = KEY_READ | KEY_WRITE);
  LONG Create(HKEY hKeyParent, LPCWSTR lpszKeyName, LPWSTR lpszClass = nullptr,
              DWORD dwOptions = REG_OPTION_NON_VOLATILE, REGSAM samDesired = KEY_READ | KEY_WRITE,
              LPSECURITY_ATTRIBUTES lpSecAttr = nullptr, LPDWORD lpdwDisposition = nullptr);
  LONG Close();
  void Attach(HKEY hKey);
  HKEY Detach();

  // Sizes are in characters (strings) or bytes, in: the buffer, out: the data.
  // A short buffer gives ERROR_MORE_DATA with the size needed; a value of
  // another type gives ERROR_INVALID_DATA.
  LONG QueryStringValue(LPCWSTR pszValueName, LPWSTR pszValue, ULONG* pnChars);
  LONG QueryMultiStringValue(LPCWSTR pszValueName, LPWSTR pszValue, ULONG* pnChars);
  LONG QueryDWORDValue(LPCWSTR pszValueName, DWORD& dwValue);
  LONG QueryQWORDValue(LPCWSTR pszValueName, ULONGLONG& qwValue);
  LONG QueryBinaryValue(LPCWSTR pszValueName, void* pValue, ULONG* pnBytes);
  LONG QueryValue(LPCWSTR pszValueName, DWORD* pdwType, void* pData, ULONG* pnBytes);

  // A null text is ERROR_INVALID_DATA.
  LONG SetStringValue(LPCWSTR pszValueName, LPCWSTR pszValue, DWORD dwType = REG_SZ);
  // Strings one after the other, each with its zero, and a final zero.
  LONG SetMultiStringValue(LPCWSTR pszValueName, LPCWSTR pszValue);
  LONG SetDWORDValue(LPCWSTR pszValueName, DWORD dwValue);
  LONG SetQWORDValue(LPCWSTR pszValueName, ULONGLONG qwValue);
  LONG SetBinaryValue(LPCWSTR pszValueName, const void* pValue, ULONG nBytes);
  LONG SetValue(LPCWSTR pszValueName, DWORD dwType, const void* pValue, ULONG nBytes);

  LONG DeleteValue(LPCWSTR lpszValue);
  // Only a key without sub keys.
  LONG DeleteSubKey(LPCWSTR lpszSubKey);
  // The sub key and everything below it.
  LONG RecurseDeleteKey(LPCWSTR lpszKey);
  // pnNameLength in characters: in, the buffer; out, the name without terminator.
  LONG EnumKey(DWORD iIndex, LPWSTR pszName, LPDWORD pnNameLength, FILETIME* pftLastWriteTime = nullptr);

  HKEY m_hKey = nullptr;
  REGSAM m_samWOW64 = 0;
  CAtlTransactionManager* m_pTM = nullptr;  // transactions are not supported: stays null
};
