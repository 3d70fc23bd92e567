#pragma once
// The language tables of stratares.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kStrataEnglish;
extern const ZarnLanguageTable kStrataChinese;
// One line on each command, for HELP.
extern const ZarnLanguageTable kStrataHelpEnglish;
extern const ZarnLanguageTable kStrataHelpChinese;
