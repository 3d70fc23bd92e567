// sculptor's static initialisers, in one translation unit so that they run
// in the order they are written here, before sculptor's DLL entry.
#include <moduleframe/KeywordLibrary.h>

namespace {

// The host keyword library, first: local command names come from it.
[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);

}  // namespace
