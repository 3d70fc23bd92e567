// sculptor (and spacekit, light, shadekit)'s texts in English.
#include "SculptorLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {7990, L"\nReport written to %s."},
};

}  // namespace

const ZarnLanguageTable kSculptorEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
