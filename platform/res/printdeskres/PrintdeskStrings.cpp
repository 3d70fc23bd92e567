// printdesk's resources, which printcore reads as well: its texts and
// dialog templates in each language (PrintdeskEnglish.cpp, PrintdeskChinese.cpp),
// and the preview's context menu (1964), whose items the preview names
// after its bar's buttons in the user's language.
#include "PrintdeskLanguages.h"

namespace {

const ZarnLanguageTable* const kLanguages[] = {&kPrintdeskEnglish, &kPrintdeskChinese, &kPrintdeskPlotStyleEnglish,
                                                &kPrintdeskPlotStyleChinese, &kPrintdeskStampsEnglish,
                                                &kPrintdeskStampsChinese, &kPrintdeskPlotterConfigEnglish,
                                                &kPrintdeskPlotterConfigChinese, &kPrintdeskNewPlotStyleEnglish,
                                                &kPrintdeskNewPlotStyleChinese, &kPrintdeskPlotterSettingsEnglish,
                                                &kPrintdeskPlotterSettingsChinese};

// Plot, Pan, Zoom, Zoom Window, Zoom Original, Close.
const unsigned short kMenu1964[] = {0, 0, 144, 80, 114, 101, 118, 105, 101, 119, 0, 0, 937, 80, 108, 111, 116, 0, 0, 59434, 80, 97, 110, 0, 0, 59435, 90, 111, 111, 109, 0, 0, 59437, 90, 111, 111, 109, 32, 87, 105, 110, 100, 111, 119, 0, 0, 59436, 90, 111, 111, 109, 32, 79, 114, 105, 103, 105, 110, 97, 108, 0, 128, 58112, 67, 108, 111, 115, 101, 0};

const ZarnRawResource kMenus[] = {{4, 1964, kMenu1964, sizeof(kMenu1964)}};

const ZarnResourceTable kTable =
    zarnWithRawResources(zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages), kMenus);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
