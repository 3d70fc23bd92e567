// printdesk's resources, which printcore reads as well: its texts and
// dialog templates in each language (PrintdeskEnglish.cpp, PrintdeskChinese.cpp),
// and the preview's context menu (1964), whose items the preview names
// after its bar's buttons in the user's language.
#include "PrintdeskLanguages.h"

namespace {

// Twelve subjects, each as an English table followed by its Chinese one, 24 pointers in all.
// Declaring a table in PrintdeskLanguages.h does not enter it here; kTable knows only the tables
// in this list. Taking addresses needs no finished table, so the order in which the source files
// are initialized does not matter to this array.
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
                                                &kPrintdeskPlotServiceEnglish, &kPrintdeskPlotServiceChinese, &kPrintdeskHelpEnglish,
                                               &kPrintdeskHelpChinese};

// The plotter settings tree's node icons; 2047 is the changed mark.
const unsigned char kSettingsNode2027[] = {
#include "SettingsNode2027.inc"
};
// The include drops a list of byte values between the braces, so the .inc file may hold nothing
// but initializers and comments. The element type is unsigned char because values above 127 would
// not fit a signed char in a braced list.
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
// The ids run with gaps, here from 2038 to 2040. The number in the array's name matches the id in
// its kMenus row, and only that row makes the id count; the name is for the reader.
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
// Although it is a mark and not a node of its own, it is stored and listed like the node icons
// around it.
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
// With the order given above, a kind's error icon has the id after its plain one: 409 and 410 for
// model sheets, 411 and 412 for page setups, 413 and 414 for layouts. Keep the pairs adjacent when
// replacing pictures.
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
// From here on the icons show a status, not a kind of sheet, so the pairing of plain and error
// icon ends at 414.
const unsigned char kSheetStatus415[] = {
#include "SheetStatus415.inc"
};
const unsigned char kSheetStatus416[] = {
#include "SheetStatus416.inc"
};
// Lists the 19 settings icons and then the 8 sheet icons, 27 rows in all. A row gives the leading
// 3 they have in common, the id, the bytes and their number. sizeof works as that number because
// the arrays are complete in this file and their elements are one byte wide; on a pointer it would
// give the pointer's size instead. An array added above stays out of the resources until it gets a
// row here.
const ZarnRawResource kMenus[] = {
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
                                   {3, 409, kSheetStatus409, sizeof(kSheetStatus409)},
                                   {3, 410, kSheetStatus410, sizeof(kSheetStatus410)},
                                   {3, 411, kSheetStatus411, sizeof(kSheetStatus411)},
                                   {3, 412, kSheetStatus412, sizeof(kSheetStatus412)},
                                   {3, 413, kSheetStatus413, sizeof(kSheetStatus413)},
                                   {3, 414, kSheetStatus414, sizeof(kSheetStatus414)},
                                   {3, 415, kSheetStatus415, sizeof(kSheetStatus415)},
                                   {3, 416, kSheetStatus416, sizeof(kSheetStatus416)}};

// The plot style editor's pictures (white shows what is under them): the
// line end, join and fill strips and the lineweight dialog's in-use mark.
const unsigned char kPlotStyleEnds2067[] = {
#include "PlotStyleEnds2067.inc"
};
// Goes into kBitmaps, not kMenus, as do the other three pictures of this group.
const unsigned char kPlotStyleJoins2068[] = {
#include "PlotStyleJoins2068.inc"
};
const unsigned char kPlotStyleFills2069[] = {
#include "PlotStyleFills2069.inc"
};
const unsigned char kLineweightUse2074[] = {
#include "LineweightUse2074.inc"
};
// Rows have no leading type number as those of kMenus do, since this table holds bitmaps alone.
// The id must be the one the editors load the picture by.
const ZarnBitmapEntry kBitmaps[] = {
    {2067, kPlotStyleEnds2067, sizeof(kPlotStyleEnds2067)},
    {2068, kPlotStyleJoins2068, sizeof(kPlotStyleJoins2068)},
    {2069, kPlotStyleFills2069, sizeof(kPlotStyleFills2069)},
    {2074, kLineweightUse2074, sizeof(kLineweightUse2074)},
};

// Built in two steps: the inner call joins the four bitmaps with the language tables, and the
// outer one adds the raw rows of kMenus. The null pointer with a count of 0 passes no entries for
// the first table, as texts come in through kLanguages. The bitmap count is worked out from the
// array, so a new row needs no change here.
const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(nullptr, 0, kBitmaps, sizeof(kBitmaps) / sizeof(kBitmaps[0]), kLanguages), kMenus);

}  // namespace

// The one way to the table from outside, since kTable itself is local to this file. The caller
// gets the address of a static object, the same at each call, and must not free it.
const ZarnResourceTable* zarnResourceTable() { return &kTable; }
