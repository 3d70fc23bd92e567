// printdesk's resources, which printcore reads as well: its texts and
// dialog templates in each language (PrintdeskEnglish.cpp, PrintdeskChinese.cpp).
#include "PrintdeskLanguages.h"

namespace {

const ZarnLanguageTable* const kLanguages[] = {&kPrintdeskEnglish, &kPrintdeskChinese, &kPrintdeskPlotStyleEnglish,
                                                &kPrintdeskPlotStyleChinese, &kPrintdeskStampsEnglish,
                                                &kPrintdeskStampsChinese,
                                                &kPrintdeskNewPlotStyleEnglish, &kPrintdeskNewPlotStyleChinese};

const ZarnResourceTable kTable = zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
