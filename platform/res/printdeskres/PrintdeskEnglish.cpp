// printdesk (and printcore)'s texts in English.
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {20990, L"\nPlot written to %s."},
};

}  // namespace

const ZarnLanguageTable kPrintdeskEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
