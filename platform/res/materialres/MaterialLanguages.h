#pragma once
// The language tables of materialres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kMaterialEnglish;
extern const ZarnLanguageTable kMaterialChinese;
