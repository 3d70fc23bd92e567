#pragma once
// Registry paths of the profiles, below HKEY_CURRENT_USER.
#include <string>

namespace zarn::host {

std::wstring profilesKeyPath();          // "<product key>\Profiles"
std::wstring currentProfileName();       // the unnamed value there; empty when unset
// "<product key>\Profiles\<current>", or empty when the current profile
// is unset or does not exist.
std::wstring currentProfileKeyPath();
// After a write below the current profile's key that succeeded and was,
// by the change count, the registry's only change since
// `changeCountBefore`: the key found before still holds.
void keepProfileKeyThroughOwnChange(unsigned long long changeCountBefore);
// Makes "<<Unnamed Profile>>" current when there is no profile at all, and
// the first profile current when the current one is unset or missing.
void ensureCurrentProfile();

}  // namespace zarn::host
