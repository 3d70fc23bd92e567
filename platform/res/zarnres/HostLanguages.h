#pragma once
// The language tables of zarnres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kHostEnglish;
extern const ZarnLanguageTable kHostChinese;
// What the host tells of drawings read and of palettes.
extern const ZarnLanguageTable kHostNoticesEnglish;
extern const ZarnLanguageTable kHostNoticesChinese;
// One line on each command, for HELP.
extern const ZarnLanguageTable kHostHelpEnglish;
extern const ZarnLanguageTable kHostHelpChinese;
// What the host and the stand-ins say of script lines a window could not use.
extern const ZarnLanguageTable kHostScriptLinesEnglish;
extern const ZarnLanguageTable kHostScriptLinesChinese;
// The drawing library's result codes: what its errors tell the user.
extern const ZarnLanguageTable kHostResultsEnglish;
extern const ZarnLanguageTable kHostResultsChinese;
// Why a run of zarn failed, and what it tells on standard error.
extern const ZarnLanguageTable kHostRunEnglish;
extern const ZarnLanguageTable kHostRunChinese;
