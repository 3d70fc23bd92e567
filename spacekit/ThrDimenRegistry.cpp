// Registry settings of CJwThrDimenComnFun under HKEY_CURRENT_USER.
#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/KvEdRegistry.h>

#include <host/System.h>
#include <win32/Registry.h>

namespace {
constexpr unsigned long kProfileNameSize = 260;
}  // namespace

// Returns the Win32 status of opening the Profiles key; path is written only when that is
// ERROR_SUCCESS.
int CJwThrDimenComnFun::GetCurrentRegistryPath(CString& path) {
  CKvEdRegistry registry = CKvEdRegistry::REG_HKEY_CURRENT_USER();
  CString profiles;
  profiles.Format(L"%s\\Profiles", kvrxProductKey());
  const LONG status = registry.open(profiles);
  if (status == ERROR_SUCCESS) {
    // The current profile's name is the key's unnamed value.
    wchar_t profile[kProfileNameSize] = {};
    registry.GetValueS(L" ", profile, L"", kProfileNameSize);
    path = profiles + L"\\" + profile;
    registry.close();
  }
  return status;
}

// The status returned is that of opening the key, which asks for write access as well as read
// access.
int CJwThrDimenComnFun::ReadCurSetupParamFromReg(CString keyPath, CString valueName, DWORD& value) {
  CRegKey key;
  const LONG status = key.Open(HKEY_CURRENT_USER, keyPath, KEY_READ | KEY_WRITE);
  if (status == ERROR_SUCCESS) {
    // Goes in as the size of the buffer behind value, in bytes.
    ULONG bytes = sizeof(DWORD);
    key.QueryValue(valueName, nullptr, &value, &bytes);
    key.Close();
  }
  return status;
}

int CJwThrDimenComnFun::WriteCurSetupParamToReg(CRegKey key, CString keyPath, CString valueName, int value) {
  LONG status = key.Open(HKEY_CURRENT_USER, keyPath, KEY_READ | KEY_WRITE);
  // Only a missing key leads to its creation; any other failure, such as denied access, goes back
  // to the caller as it is.
  if (status == ERROR_FILE_NOT_FOUND) {
    // The key object carries no transaction here (the registry has none),
    // so the key is made plainly.
    HKEY created = nullptr;
    status = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &created, nullptr);
    // Hands the raw handle to key, so that the write and the Close below serve an opened and a
    // created key alike.
    if (status == ERROR_SUCCESS) key.Attach(created);
  }
  if (status == ERROR_SUCCESS) {
    // The setting is stored as a switch: 1 stays 1, and any other number, 2 or -1 included, is
    // written as 0.
    key.SetDWORDValue(valueName, value == 1 ? 1 : 0);
    key.Close();
  }
  return status;
}
