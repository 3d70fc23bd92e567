// strata's texts in English.
#include "StrataLanguages.h"

const ZarnLanguageTable kStrataEnglish = {ZARN_LANGUAGE_ENGLISH, nullptr, 0, nullptr, 0};
