#pragma once
// One registry key and typed values below it: the settings of every dialog
// live under the current profile's key "Dialogs" (RegDialogSettingRoot).
//
// A value path names a value of the open key, or, with backslashes, a value
// of a subkey ("Sub\\Deeper\\Name"); a path ending in a backslash names the
// subkey's unnamed value. Readers never fail: they return the caller's
// default and create nothing. Writers create missing subkeys and return the
// Win32 error code, or 2 (an empty part before the last backslash) or 3 (an
// empty path) for a bad path. Booleans are stored as "True"/"False", reals
// as the text "%0.15f", integers as REG_DWORD.
//
// While an object lives, the character-type locale is simplified Chinese.
#include <kitbase/utils/KitbaseApi.h>
#include <kitbase/utils/KvAutoSetLocale.h>

#include <mfc/CString.h>
#include <mfc/RegKey.h>
#include <win32/Types.h>

#include <string>

class KITBASE_API CKvEdRegistry {
 public:
  CKvEdRegistry();
  // Copies root and path and takes the source's open key over, leaving the
  // source without one (as CRegKey copies).
  CKvEdRegistry(const CKvEdRegistry& source);
  virtual ~CKvEdRegistry();

  // Objects on a predefined key, with no path.
  static CKvEdRegistry REG_HKEY_CLASSES_ROOT();
  static CKvEdRegistry REG_HKEY_CURRENT_USER();
  static CKvEdRegistry REG_HKEY_LOCAL_MACHINE();
  static CKvEdRegistry REG_HKEY_USERS();
  static CKvEdRegistry REG_HKEY_CURRENT_CONFIG();

  // Opens path below the root without creating it; the path is kept even
  // when the key cannot be opened.
  LONG open(const wchar_t* path);
  // Opens or creates name below this key into sub (sub's old key is closed);
  // sub's path becomes this path and name. On failure sub is unchanged.
  LONG openSubKey(const wchar_t* name, CKvEdRegistry& sub);
  LONG close();
  // A subkey without subkeys of its own.
  LONG DeleteSubKey(const wchar_t* name);
  LONG DeleteValue(const wchar_t* name);

  // The text into buffer (size characters), else the default. A blank path
  // (" ") reads the key's unnamed value. A text of the form "%NAME%rest"
  // becomes the variable's value followed by rest when NAME is set, cut to
  // fit the buffer.
  wchar_t* GetValueS(const wchar_t* path, wchar_t* buffer, const wchar_t* defaultText, unsigned long size);
  // 1 when a text value was read into out, else 0 (out untouched). No expansion.
  int GetValueS(const wchar_t* path, CString& out);
  int GetValueI(const wchar_t* path, int defaultValue);
  // The default also when the stored value lies outside [minimum, maximum].
  DWORD GetValueDW(const wchar_t* path, DWORD defaultValue, DWORD minimum, DWORD maximum);
  // 1 for a stored "True" in any letter case, 0 for any other text.
  int GetValueB(const wchar_t* path, int defaultValue);
  // 0.0 for a stored text that is no number.
  double GetValueF(const wchar_t* path, double defaultValue);
  // A REG_BINARY value of at most byteCount bytes (8 at most).
  double GetValueD(const wchar_t* path, double defaultValue, unsigned long byteCount);

  LONG SetValueS(const wchar_t* path, const wchar_t* text);  // ERROR_INVALID_DATA for null
  LONG SetValueI(const wchar_t* path, int value);
  LONG SetValueB(const wchar_t* path, int value);
  LONG SetValueF(const wchar_t* path, double value);
  LONG SetValueD(const wchar_t* path, double value, unsigned long byteCount);

  // The current profile's key below HKEY_CURRENT_USER, from the host's
  // profile manager; false when the host lists no profile or gives no key.
  static bool getRegProfileKey(CString& out);
  // Opens or creates the profile's key into out.
  static LONG GetCurrentProfileKey(CKvEdRegistry& out);
  static LONG GetCurrentProfileKeyEx(CKvEdRegistry& out);
  // The key named by the unnamed value of "<product>\FixedProfile".
  static LONG GetCurrentFixedProfileKey(CKvEdRegistry& out);
  // The current profile's name; empty when the host keeps none.
  static CString GetCurrentConfig();
  // The profile's "Dialogs" key, created when missing; without a key when
  // that fails.
  static CKvEdRegistry RegDialogSettingRoot();

  bool isOpen() const { return m_key.m_hKey != nullptr; }
  // Below the root, as open and openSubKey built it; null when none.
  const wchar_t* path() const { return m_path; }

 private:
  explicit CKvEdRegistry(HKEY predefined);
  CKvEdRegistry& operator=(const CKvEdRegistry& source);

  LONG createSubKey(const wchar_t* name, CRegKey& out);
  void setPath(const wchar_t* path);
  void takeOver(const CKvEdRegistry& source);

  // 0, 2 or 3 (see above); subkey is empty when the path has no backslash.
  static int parseValuePath(const wchar_t* path, std::wstring& name, std::wstring& subkey);
  // The key that holds a value: this key when subkey is empty, else the
  // subkey opened (or, for writers, created) into holder.
  LONG valueKey(const std::wstring& subkey, bool create, CRegKey& holder, HKEY& key);
  // Raw data of a value of the given type; false for anything else.
  bool readValue(const wchar_t* path, DWORD type, void* data, DWORD& bytes);
  LONG writeValue(const wchar_t* path, DWORD type, const void* data, DWORD bytes);

  CRegKey m_key;
  HKEY m_root;
  wchar_t* m_path;
  CKvAutoSetLocale m_localeGuard;
};
