#pragma once
// The language tables of penline's own resources.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kPenlineEnglish;
extern const ZarnLanguageTable kPenlineChinese;
