/*
 * Stores named values in one section of the profile store, so that what kvedSetEnv writes,
 * kvedGetEnv reads back.
 */
#include <host/EnvironmentValues.h>

#include <host/ProfileStore.h>
#include <host/StatusCodes.h>

#include <cwchar>

namespace {

constexpr wchar_t kSection[] = L"General";
// Missing values are told apart from empty ones by a default no value holds.
constexpr wchar_t kMissing[] = L"\x1\x2missing";

}  // namespace

int kvedGetEnv(const wchar_t* name, wchar_t* buffer, int size) {
  if (!name || !*name || !buffer || size <= 0) return RTERROR;
  const OdString value = CJwProfileStore().getString(kSection, name, kMissing);
  // The terminator counts: "abc" needs a size of 4, and with 3 the call fails and leaves the
  // buffer untouched.
  if (value == kMissing || value.getLength() + 1 > size) return RTERROR;
  std::wmemcpy(buffer, value.c_str(), static_cast<size_t>(value.getLength()) + 1);
  return RTNORM;
}

int kvedSetEnv(const wchar_t* name, const wchar_t* value) {
  if (!name || !*name) return RTERROR;
  return CJwProfileStore().setString(kSection, name, value ? value : L"") ? RTNORM : RTERROR;
}
