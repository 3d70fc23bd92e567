#pragma once
// The language tables of sculptorres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kSculptorEnglish;
extern const ZarnLanguageTable kSculptorChinese;
// The light commands' texts, in tables of their own.
extern const ZarnLanguageTable kLightEnglish;
extern const ZarnLanguageTable kLightChinese;
// The light list's dialog, bitmaps and menus.
extern const ZarnDialogTemplate kLightListDialog;
extern const ZarnBitmapEntry kLightListBitmaps[4];
extern const ZarnRawResource kLightListMenus[3];
// One line on each command, for HELP.
extern const ZarnLanguageTable kSculptorHelpEnglish;
extern const ZarnLanguageTable kSculptorHelpChinese;
