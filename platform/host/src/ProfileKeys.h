#pragma once
// Registry paths of the profiles, below HKEY_CURRENT_USER.
#include <string>

namespace zarn::host {

std::wstring profilesKeyPath();          // "<product key>\Profiles"
std::wstring currentProfileName();       // the unnamed value there; empty when unset
// "<product key>\Profiles\<current>", or empty when the current profile
// is unset or does not exist.
std::wstring currentProfileKeyPath();
// Makes "<<Unnamed Profile>>" current when there is no profile at all, and
// the first profile current when the current one is unset or missing.
void ensureCurrentProfile();

}  // namespace zarn::host
