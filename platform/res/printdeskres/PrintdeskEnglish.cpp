// printdesk (and printcore)'s texts in English.
#include "PrintdeskLanguages.h"

const ZarnLanguageTable kPrintdeskEnglish = {ZARN_LANGUAGE_ENGLISH, nullptr, 0, nullptr, 0};
