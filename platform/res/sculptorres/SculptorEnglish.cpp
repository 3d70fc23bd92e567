// sculptor (and spacekit, light, shadekit)'s texts in English.
#include "SculptorLanguages.h"

const ZarnLanguageTable kSculptorEnglish = {ZARN_LANGUAGE_ENGLISH, nullptr, 0, nullptr, 0};
