#pragma once
// What BCMenu reads from the system to pick its drawing style, uncached, so
// that each reading can be checked on its own.
#include <kitbase/utils/KitbaseApi.h>

#include <win32/SystemVersion.h>

// The Windows generation code of a GetVersion answer and the version
// structure (null: it could not be had): 0 old non-NT, 1 NT other than
// 4.x, 5.0 and 5.1, 2 non-NT 4.0 and later, 3 non-NT 4.10, 4 non-NT 4.90,
// 5 NT 4.x, 6 NT 5.0, 7 NT 5.1 (XP).
KITBASE_API int bcMenuOsGeneration(DWORD version, const OSVERSIONINFOW* info);
// Whether the user's current theme is "Windows Classic.theme".
KITBASE_API bool bcMenuReadClassicTheme();
