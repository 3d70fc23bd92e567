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
                                                &kPrintdeskPlotterSettingsChinese,
                                                &kPrintdeskPlotterWizardsEnglish, &kPrintdeskPlotterWizardsChinese,
                                                &kPrintdeskPublishCoreEnglish, &kPrintdeskPublishCoreChinese,
                                                &kPrintdeskPublishOptionsEnglish, &kPrintdeskPublishOptionsChinese,
                                                &kPrintdeskPublishDialogEnglish, &kPrintdeskPublishDialogChinese,
                                                &kPrintdeskPlotServiceEnglish, &kPrintdeskPlotServiceChinese};

// Plot, Pan, Zoom, Zoom Window, Zoom Original, Close.
const unsigned short kMenu1964[] = {0, 0, 144, 80, 114, 101, 118, 105, 101, 119, 0, 0, 937, 80, 108, 111, 116, 0, 0, 59434, 80, 97, 110, 0, 0, 59435, 90, 111, 111, 109, 0, 0, 59437, 90, 111, 111, 109, 32, 87, 105, 110, 100, 111, 119, 0, 0, 59436, 90, 111, 111, 109, 32, 79, 114, 105, 103, 105, 110, 97, 108, 0, 128, 58112, 67, 108, 111, 115, 101, 0};

// The publish dialog's sheet list menu (2036) and its sort menu (815).
const unsigned short kMenu2036[] = {0, 0, 144, 83, 104, 101, 101, 116, 115, 0, 0, 880, 83, 97, 118, 101, 32, 83, 104, 101, 101, 116, 32, 76, 105, 115, 116, 46, 46, 46, 0, 0, 883, 82, 101, 109, 111, 118, 101, 32, 83, 104, 101, 101, 116, 115, 0, 0, 887, 82, 101, 109, 111, 118, 101, 32, 65, 108, 108, 0, 2048, 0, 0, 0, 884, 77, 111, 118, 101, 32, 85, 112, 0, 0, 893, 77, 111, 118, 101, 32, 68, 111, 119, 110, 0, 2048, 0, 0, 0, 888, 82, 101, 110, 97, 109, 101, 32, 83, 104, 101, 101, 116, 0, 0, 889, 67, 104, 97, 110, 103, 101, 32, 80, 97, 103, 101, 32, 83, 101, 116, 117, 112, 46, 46, 46, 0, 0, 890, 67, 111, 112, 121, 32, 83, 101, 108, 101, 99, 116, 101, 100, 32, 83, 104, 101, 101, 116, 115, 0, 2048, 0, 0, 0, 891, 73, 110, 99, 108, 117, 100, 101, 32, 76, 97, 121, 111, 117, 116, 115, 32, 119, 104, 101, 110, 32, 65, 100, 100, 105, 110, 103, 32, 83, 104, 101, 101, 116, 115, 0, 128, 892, 73, 110, 99, 108, 117, 100, 101, 32, 77, 111, 100, 101, 108, 32, 119, 104, 101, 110, 32, 65, 100, 100, 105, 110, 103, 32, 83, 104, 101, 101, 116, 115, 0};
const unsigned short kMenu815[] = {0, 0, 144, 83, 111, 114, 116, 0, 0, 813, 65, 115, 99, 101, 110, 100, 105, 110, 103, 0, 128, 814, 68, 101, 115, 99, 101, 110, 100, 105, 110, 103, 0};

// The plotter settings tree's node icons; 2047 is the changed mark.
const unsigned char kSettingsNode2027[] = {
#include "SettingsNode2027.inc"
};
const unsigned char kSettingsNode2030[] = {
#include "SettingsNode2030.inc"
};
const unsigned char kSettingsNode2032[] = {
#include "SettingsNode2032.inc"
};
const unsigned char kSettingsNode2034[] = {
#include "SettingsNode2034.inc"
};
const unsigned char kSettingsNode2035[] = {
#include "SettingsNode2035.inc"
};
const unsigned char kSettingsNode2036[] = {
#include "SettingsNode2036.inc"
};
const unsigned char kSettingsNode2037[] = {
#include "SettingsNode2037.inc"
};
const unsigned char kSettingsNode2038[] = {
#include "SettingsNode2038.inc"
};
const unsigned char kSettingsNode2040[] = {
#include "SettingsNode2040.inc"
};
const unsigned char kSettingsNode2041[] = {
#include "SettingsNode2041.inc"
};
const unsigned char kSettingsNode2042[] = {
#include "SettingsNode2042.inc"
};
const unsigned char kSettingsNode2043[] = {
#include "SettingsNode2043.inc"
};
const unsigned char kSettingsNode2044[] = {
#include "SettingsNode2044.inc"
};
const unsigned char kSettingsNode2046[] = {
#include "SettingsNode2046.inc"
};
const unsigned char kSettingsNode2047[] = {
#include "SettingsNode2047.inc"
};
const unsigned char kSettingsNode2048[] = {
#include "SettingsNode2048.inc"
};
const unsigned char kSettingsNode2082[] = {
#include "SettingsNode2082.inc"
};
const unsigned char kSettingsNode2083[] = {
#include "SettingsNode2083.inc"
};
const unsigned char kSettingsNode2084[] = {
#include "SettingsNode2084.inc"
};
// The publish sheet list's icons: model, page setup and layout sheets,
// each without and with an error, then the status good and failed.
const unsigned char kSheetStatus409[] = {
#include "SheetStatus409.inc"
};
const unsigned char kSheetStatus410[] = {
#include "SheetStatus410.inc"
};
const unsigned char kSheetStatus411[] = {
#include "SheetStatus411.inc"
};
const unsigned char kSheetStatus412[] = {
#include "SheetStatus412.inc"
};
const unsigned char kSheetStatus413[] = {
#include "SheetStatus413.inc"
};
const unsigned char kSheetStatus414[] = {
#include "SheetStatus414.inc"
};
const unsigned char kSheetStatus415[] = {
#include "SheetStatus415.inc"
};
const unsigned char kSheetStatus416[] = {
#include "SheetStatus416.inc"
};
const ZarnRawResource kMenus[] = {{4, 1964, kMenu1964, sizeof(kMenu1964)},
                                   {3, 2027, kSettingsNode2027, sizeof(kSettingsNode2027)},
                                   {3, 2030, kSettingsNode2030, sizeof(kSettingsNode2030)},
                                   {3, 2032, kSettingsNode2032, sizeof(kSettingsNode2032)},
                                   {3, 2034, kSettingsNode2034, sizeof(kSettingsNode2034)},
                                   {3, 2035, kSettingsNode2035, sizeof(kSettingsNode2035)},
                                   {3, 2036, kSettingsNode2036, sizeof(kSettingsNode2036)},
                                   {3, 2037, kSettingsNode2037, sizeof(kSettingsNode2037)},
                                   {3, 2038, kSettingsNode2038, sizeof(kSettingsNode2038)},
                                   {3, 2040, kSettingsNode2040, sizeof(kSettingsNode2040)},
                                   {3, 2041, kSettingsNode2041, sizeof(kSettingsNode2041)},
                                   {3, 2042, kSettingsNode2042, sizeof(kSettingsNode2042)},
                                   {3, 2043, kSettingsNode2043, sizeof(kSettingsNode2043)},
                                   {3, 2044, kSettingsNode2044, sizeof(kSettingsNode2044)},
                                   {3, 2046, kSettingsNode2046, sizeof(kSettingsNode2046)},
                                   {3, 2047, kSettingsNode2047, sizeof(kSettingsNode2047)},
                                   {3, 2048, kSettingsNode2048, sizeof(kSettingsNode2048)},
                                   {3, 2082, kSettingsNode2082, sizeof(kSettingsNode2082)},
                                   {3, 2083, kSettingsNode2083, sizeof(kSettingsNode2083)},
                                   {3, 2084, kSettingsNode2084, sizeof(kSettingsNode2084)},
                                   {4, 2036, kMenu2036, sizeof(kMenu2036)},
                                   {4, 815, kMenu815, sizeof(kMenu815)},
                                   {3, 409, kSheetStatus409, sizeof(kSheetStatus409)},
                                   {3, 410, kSheetStatus410, sizeof(kSheetStatus410)},
                                   {3, 411, kSheetStatus411, sizeof(kSheetStatus411)},
                                   {3, 412, kSheetStatus412, sizeof(kSheetStatus412)},
                                   {3, 413, kSheetStatus413, sizeof(kSheetStatus413)},
                                   {3, 414, kSheetStatus414, sizeof(kSheetStatus414)},
                                   {3, 415, kSheetStatus415, sizeof(kSheetStatus415)},
                                   {3, 416, kSheetStatus416, sizeof(kSheetStatus416)}};

const ZarnResourceTable kTable =
    zarnWithRawResources(zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages), kMenus);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
