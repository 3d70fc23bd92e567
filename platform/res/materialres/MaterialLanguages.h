#pragma once
// The language tables of materialres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kMaterialEnglish;
extern const ZarnLanguageTable kMaterialChinese;
// One line on each command, for HELP.
extern const ZarnLanguageTable kMaterialHelpEnglish;
extern const ZarnLanguageTable kMaterialHelpChinese;
