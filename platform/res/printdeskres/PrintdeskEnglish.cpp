// printdesk (and printcore)'s texts in English.
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {207950, L"\nGroups in configuration \"%s\" nest deeper than %d levels.\n"},
};

}  // namespace

const ZarnLanguageTable kPrintdeskEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
