// printdesk's static initialisers, in the order they must run: the host
// keyword library, then the publish labels (which load printdeskres).
#include "PrintdeskCommands.h"

#include <moduleframe/KeywordLibrary.h>

namespace {

[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);
[[maybe_unused]] const bool labelsLoaded = (loadPublishLabels(), true);

}  // namespace
