// HyperLink's texts in English.
#include "HyperlinkLanguages.h"

const ZarnLanguageTable kHyperlinkEnglish = {ZARN_LANGUAGE_ENGLISH, nullptr, 0, nullptr, 0};
