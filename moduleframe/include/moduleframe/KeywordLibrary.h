#pragma once
// The host keyword library zarnkwlres: local command names and keyword
// lists. Each module loads its own reference among its static initialisers
// and keeps it for its lifetime.
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

// LoadLibraryW("zarnkwlres"). A missing library leaves the handle null, and
// keyword texts then come from the host executable's table or their defaults.
void loadKeywordLibrary();

HINSTANCE keywordLibraryHandle();

#pragma GCC visibility pop
