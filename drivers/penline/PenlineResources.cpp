// penline's own resources: its dialogs and texts in each language
// (PenlineEnglish.cpp, PenlineChinese.cpp).
#include "PenlineLanguages.h"

namespace {

const ZarnLanguageTable* const kLanguages[] = {&kPenlineEnglish, &kPenlineChinese};
const ZarnResourceTable kTable = zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages);

}  // namespace

extern "C" const ZarnResourceTable* zarnResourceTable() { return &kTable; }
