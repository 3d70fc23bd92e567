#pragma once
// The language tables of penraster's own resources.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kPenrasterEnglish;
extern const ZarnLanguageTable kPenrasterChinese;
