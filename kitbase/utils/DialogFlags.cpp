/*
 * Keeps yes/no values in the current profile; reading and writing build the same path, so what one
 * stores the other finds.
 */
#include <kitbase/utils/DialogFlags.h>

#include <kitbase/utils/KvEdRegistry.h>

#include <string>

namespace jwutads {

namespace {

// The value's path below the profile's key.
std::wstring flagPath(const wchar_t* name) { return std::wstring(L"Dialogs\\Options\\") + name; }

}  // namespace

void GetValueFromReg(const wchar_t* name, DWORD& value) {
  value = 0;
  if (!name || !*name) return;
  CKvEdRegistry profile;
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS) return;
  value = profile.GetValueDW(flagPath(name).c_str(), 0, 0, 1);
}

void SetValueFromReg(const wchar_t* name, DWORD value) {
  if (!name || !*name) return;
  CKvEdRegistry profile;
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS) return;
  // Stored as 0 or 1, for instance 5 as 1, because the reader takes values from 0 to 1 alone.
  profile.SetValueI(flagPath(name).c_str(), value != 0 ? 1 : 0);
}

}  // namespace jwutads
