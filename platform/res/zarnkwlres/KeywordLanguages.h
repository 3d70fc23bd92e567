#pragma once
// The language tables of zarnkwlres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kKeywordEnglish;
extern const ZarnLanguageTable kKeywordChinese;
