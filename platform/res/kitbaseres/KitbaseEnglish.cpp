// kitbase's texts in English.
#include "KitbaseLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {209901, L"Brackets nest deeper than %d levels"},
};

}  // namespace

const ZarnLanguageTable kKitbaseEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
