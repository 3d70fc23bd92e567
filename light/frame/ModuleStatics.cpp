// light's static initialisers, before its DLL entry.
#include <moduleframe/KeywordLibrary.h>

namespace {

// The host keyword library: local command names and keyword lists come from it.
[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);

}  // namespace
