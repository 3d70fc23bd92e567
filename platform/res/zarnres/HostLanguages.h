#pragma once
// The language tables of zarnres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kHostEnglish;
extern const ZarnLanguageTable kHostChinese;
