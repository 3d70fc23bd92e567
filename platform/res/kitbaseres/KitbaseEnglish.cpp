// kitbase's texts in English.
#include "KitbaseLanguages.h"

const ZarnLanguageTable kKitbaseEnglish = {ZARN_LANGUAGE_ENGLISH, nullptr, 0, nullptr, 0};
