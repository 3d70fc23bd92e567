// strata's static initialisers, in one translation unit so that they run
// in the order they are written here, before strata's DLL entry.
#include "ModuleValues.h"

#include <moduleframe/KeywordLibrary.h>

namespace {

// The host keyword library, first: the command's local name comes from it.
[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);
// The per-document values, listening to the host's documents from now on.
[[maybe_unused]] const bool documentDataMade = (docData(), true);

}  // namespace
