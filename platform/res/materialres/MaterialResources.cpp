// material's wordless dialog templates, its context menu and its language
// tables. The panel (109) lays its windows out in code; the strip (110)
// holds the seven buttons. The templates with words are in MaterialDialogs.h.
#include "MaterialLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

// The static covers only a 10 by 10 corner of the 150 by 300 panel, so its final size has to come
// from the layout code.
const ZarnDialogItem kPanelItems[] = {
    {L"Static", L"", 103, WS_VISIBLE, 0, 0, 0, 10, 10},
};
// WS_CHILD means the panel needs a parent window. WS_CLIPCHILDREN keeps the panel's own painting
// out of its child windows, which would otherwise flicker when the background is erased.
const ZarnDialogTemplate kPanel =
    zarnDialogTemplate(109, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 150, 300, nullptr, 0, kPanelItems);

// Each button is 14 wide and starts 16 after the one before, which leaves a gap of 2. The seventh
// starts at 96 and ends at 110, so the strip's width of 150 has room for two more, at 112 and 128.
// 5002 is an automatic check box and flips its own checked state on a click; the others are plain
// push buttons.
const ZarnDialogItem kStripItems[] = {
    {L"Button", L"", 5001, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 14, 14},
    {L"Button", L"", 5002, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 16, 0, 14, 14},
    {L"Button", L"", 5003, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 32, 0, 14, 14},
    {L"Button", L"", 5004, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 48, 0, 14, 14},
    {L"Button", L"", 5005, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 64, 0, 14, 14},
    {L"Button", L"", 5006, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 80, 0, 14, 14},
    {L"Button", L"", 5007, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 96, 0, 14, 14},
};
// The strip is exactly as high as its buttons, 14, so a taller button would be cut off unless this
// height grows too.
const ZarnDialogTemplate kStrip =
    zarnDialogTemplate(110, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 150, 14, nullptr, 0, kStripItems);

// A template must be listed here to get into kTable; defining it above is not enough.
const ZarnDialogTemplate* const kDialogs[] = {&kPanel, &kStrip};

// English and Chinese each bring two tables, one for the texts and one for HELP. In English the
// two sets of ids stay apart: the texts end at 32901 and the help lines start at 64000. Only
// addresses are taken here, so this array does not depend on the order in which the tables in the
// other files are initialised.
const ZarnLanguageTable* const kLanguages[] = {&kMaterialEnglish, &kMaterialChinese, &kMaterialHelpEnglish,
                                               &kMaterialHelpChinese};

// The strip's and the editor's icons (16 x 16, transparent ground) and the
// bitmaps: the editor's lock brackets (2010, 2011), the shape menu's
// pictures (2013 box, 2014 column, 2015 sphere), the section toggles
// (32821 open, 32822 collapsed; white is transparent) and the in-use mark
// (38004, magenta on black).
const unsigned char kIcon9001[] = {
#include "MaterialIcon9001.inc"
};
// The .inc file supplies the list of bytes between the braces, so the compiler works out the
// array's length from it.
const unsigned char kIcon9002[] = {
#include "MaterialIcon9002.inc"
};
const unsigned char kIcon9003[] = {
#include "MaterialIcon9003.inc"
};
const unsigned char kIcon9004[] = {
#include "MaterialIcon9004.inc"
};
const unsigned char kIcon9005[] = {
#include "MaterialIcon9005.inc"
};
const unsigned char kIcon9006[] = {
#include "MaterialIcon9006.inc"
};
const unsigned char kIcon9007[] = {
#include "MaterialIcon9007.inc"
};
const unsigned char kIcon9008[] = {
#include "MaterialIcon9008.inc"
};
const unsigned char kIcon9009[] = {
#include "MaterialIcon9009.inc"
};
const unsigned char kIcon9010[] = {
#include "MaterialIcon9010.inc"
};
const unsigned char kIcon9011[] = {
#include "MaterialIcon9011.inc"
};
const unsigned char kIcon9012[] = {
#include "MaterialIcon9012.inc"
};
const unsigned char kIcon9013[] = {
#include "MaterialIcon9013.inc"
};
const unsigned char kBitmap2010[] = {
#include "MaterialBitmap2010.inc"
};
const unsigned char kBitmap2011[] = {
#include "MaterialBitmap2011.inc"
};
const unsigned char kBitmap2013[] = {
#include "MaterialBitmap2013.inc"
};
const unsigned char kBitmap2014[] = {
#include "MaterialBitmap2014.inc"
};
const unsigned char kBitmap2015[] = {
#include "MaterialBitmap2015.inc"
};
const unsigned char kBitmap32821[] = {
#include "MaterialBitmap32821.inc"
};
const unsigned char kBitmap32822[] = {
#include "MaterialBitmap32822.inc"
};
const unsigned char kBitmap38004[] = {
#include "MaterialBitmap38004.inc"
};
// sizeof gives the byte count because each name is an array, not a pointer, so a replaced picture
// needs no length changed here. The id is written in the row as well as in the array's name, and
// the two must be kept in step by hand.
const ZarnBitmapEntry kBitmaps[] = {
    {2010, kBitmap2010, sizeof(kBitmap2010)},
    {2011, kBitmap2011, sizeof(kBitmap2011)},
    {2013, kBitmap2013, sizeof(kBitmap2013)},
    {2014, kBitmap2014, sizeof(kBitmap2014)},
    {2015, kBitmap2015, sizeof(kBitmap2015)},
    {32821, kBitmap32821, sizeof(kBitmap32821)},
    {32822, kBitmap32822, sizeof(kBitmap32822)},
    {38004, kBitmap38004, sizeof(kBitmap38004)},
};

// The icons travel as raw resources, each row with the same leading 3, while the bitmaps have an
// entry type of their own without that field.
const ZarnRawResource kRaws[] = {
    {3, 9001, kIcon9001, sizeof(kIcon9001)},
    {3, 9002, kIcon9002, sizeof(kIcon9002)},
    {3, 9003, kIcon9003, sizeof(kIcon9003)},
    {3, 9004, kIcon9004, sizeof(kIcon9004)},
    {3, 9005, kIcon9005, sizeof(kIcon9005)},
    {3, 9006, kIcon9006, sizeof(kIcon9006)},
    {3, 9007, kIcon9007, sizeof(kIcon9007)},
    {3, 9008, kIcon9008, sizeof(kIcon9008)},
    {3, 9009, kIcon9009, sizeof(kIcon9009)},
    {3, 9010, kIcon9010, sizeof(kIcon9010)},
    {3, 9011, kIcon9011, sizeof(kIcon9011)},
    {3, 9012, kIcon9012, sizeof(kIcon9012)},
    {3, 9013, kIcon9013, sizeof(kIcon9013)},
};

// The inner call builds a table from the dialogs, bitmaps and languages, and the outer call adds
// the icons to it.
const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages), kRaws);

}  // namespace

// kTable is private to this file, so this function is how other code reaches it. Each call returns
// the same static object, which the caller must not delete.
const ZarnResourceTable* zarnResourceTable() { return &kTable; }
