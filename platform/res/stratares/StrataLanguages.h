#pragma once
// The language tables of stratares.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kStrataEnglish;
extern const ZarnLanguageTable kStrataChinese;
