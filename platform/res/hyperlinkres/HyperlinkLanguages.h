#pragma once
// The language tables of hyperlinkres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kHyperlinkEnglish;
extern const ZarnLanguageTable kHyperlinkChinese;
