#pragma once
// The language tables of printdeskres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kPrintdeskEnglish;
extern const ZarnLanguageTable kPrintdeskChinese;
extern const ZarnLanguageTable kPrintdeskStampsEnglish;
extern const ZarnLanguageTable kPrintdeskStampsChinese;
