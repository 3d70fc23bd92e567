#pragma once
// The language tables of sculptorres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kSculptorEnglish;
extern const ZarnLanguageTable kSculptorChinese;
