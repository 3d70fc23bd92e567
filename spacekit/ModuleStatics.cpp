// spacekit's static initialisers.
#include <moduleframe/KeywordLibrary.h>

namespace {

// The host keyword library, for the modules built on spacekit; kept loaded.
[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);

}  // namespace
