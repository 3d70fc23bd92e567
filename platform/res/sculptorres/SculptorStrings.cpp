// sculptor's resources, which spacekit, light and shadekit share: the
// dialogs and bitmaps of every language; the texts and the dialogs that
// show words are in the language tables.
#include "SculptorLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

// The message dialog: the layout is redone as it paints, so positions here
// are a start. Button 10000 is hidden and holds the default style until the
// dialog hands it to OK or Cancel.
const ZarnDialogItem kMessageDialogItems[] = {
    {L"Button", L"", 10001, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 62, 120, 10},
    {L"Button", L"", 10000, WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 7, 40, 10, 10},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 124, 60, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 177, 60, 50, 14},
};

const ZarnDialogTemplate kMessageDialog =
    zarnDialogTemplate(6300, L"", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 232,
                       80, L"MS Shell Dlg", 8, kMessageDialogItems);

const ZarnDialogTemplate* const kDialogs[] = {&kMessageDialog};

// The two dials of VPOINT's picture, drawn on 232 x 170 pixels: the angle
// in the XY plane on a compass about (71, 68), the angle from the plane on
// a half dial about (155, 68).
const unsigned char kViewpointDials[] = {
#include "ViewpointDials.inc"
};

const ZarnBitmapEntry kBitmaps[] = {
    {7012, kViewpointDials, sizeof(kViewpointDials)},
};

const ZarnLanguageTable* const kLanguages[] = {&kSculptorEnglish, &kSculptorChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
