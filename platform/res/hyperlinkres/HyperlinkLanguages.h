#pragma once
// The language tables of hyperlinkres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kHyperlinkEnglish;
extern const ZarnLanguageTable kHyperlinkChinese;
// One line on each command, for HELP.
extern const ZarnLanguageTable kHyperlinkHelpEnglish;
extern const ZarnLanguageTable kHyperlinkHelpChinese;
