#pragma once
// Where spacekit and the plug-ins built on it take their texts and dialog
// templates from: sculptor's resource library sculptorres, in the folder of
// the sculptor module (the host program's folder when sculptor is not
// loaded). light and shadekit use it through g_ResourceHandle.
#include <spacekit/SpacekitApi.h>

#include <win32/Types.h>

// The library, loaded on first use and kept; null when it cannot be loaded,
// and then the next call tries again. Nothing is reported: every text then
// is its built-in default.
SPACEKIT_API HINSTANCE g_ResourceHandle();

namespace KvExUtils {
// "sculptor.nrx": the module whose folder holds the resource library.
SPACEKIT_API const wchar_t* GetModuleName();
}  // namespace KvExUtils
