// penraster's own resources: its dialogs (the print pool's among them) and
// texts in each language (PenrasterEnglish.cpp, PenrasterChinese.cpp).
#include "PenrasterLanguages.h"

namespace {

const ZarnLanguageTable* const kLanguages[] = {&kPenrasterEnglish, &kPenrasterChinese};
const ZarnResourceTable kTable = zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages);

}  // namespace

extern "C" const ZarnResourceTable* zarnResourceTable() { return &kTable; }
