#pragma once
// The language tables of kitbaseres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kKitbaseEnglish;
extern const ZarnLanguageTable kKitbaseChinese;
