// The light list's dialog (7503), its four type bitmaps (7513 to 7516) and
// its three menus (7524 row, 7525 dialog, 7526 palette). The dialog shows
// no words of its own; the menus' item texts are replaced at run time by
// the texts 7527 to 7534 of the user's language.
#include "SculptorLanguages.h"

#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>

namespace {

const ZarnDialogItem kLightListItems[] = {
    {L"Static", L"", 7506, WS_VISIBLE | SS_LEFT, 0, 7, 3, 136, 12},
    {L"SysListView32", L"", 7504, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 7, 17, 136,
     150},
    {L"Button", L"", 7505, WS_VISIBLE | BS_MULTILINE | BS_LEFT | BS_TOP, 0, 7, 172, 136, 56},
};

const unsigned char kDistantPng[] = {
#include "LightDistant.inc"
};
const unsigned char kPointPng[] = {
#include "LightPoint.inc"
};
const unsigned char kSpotPng[] = {
#include "LightSpot.inc"
};
const unsigned char kWebPng[] = {
#include "LightWeb.inc"
};

const unsigned short kMenu7524[] = {0, 0, 144, 76, 105, 103, 104, 116, 0, 0, 7507, 69, 114, 97, 115, 101, 0, 0, 7508, 80, 114, 111, 112, 101, 114, 116, 105, 101, 115, 0, 144, 71, 108, 121, 112, 104, 32, 68, 105, 115, 112, 108, 97, 121, 0, 0, 7509, 65, 117, 116, 111, 0, 0, 7510, 79, 110, 0, 128, 7511, 79, 102, 102, 0};
const unsigned short kMenu7525[] = {0, 0, 144, 76, 105, 115, 116, 0, 128, 7512, 73, 110, 102, 111, 32, 80, 97, 110, 101, 108, 0};
const unsigned short kMenu7526[] = {0, 0, 144, 80, 97, 108, 101, 116, 116, 101, 0, 0, 7501, 67, 108, 111, 115, 101, 0, 128, 7502, 73, 110, 102, 111, 32, 80, 97, 110, 101, 108, 0};

}  // namespace

const ZarnDialogTemplate kLightListDialog = zarnDialogTemplate(7503, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                                               0, 150, 235, nullptr, 0, kLightListItems);

const ZarnBitmapEntry kLightListBitmaps[4] = {
    {7513, kPointPng, sizeof(kPointPng)},
    {7514, kDistantPng, sizeof(kDistantPng)},
    {7515, kSpotPng, sizeof(kSpotPng)},
    {7516, kWebPng, sizeof(kWebPng)},
};

const ZarnRawResource kLightListMenus[3] = {
    {4, 7524, kMenu7524, sizeof(kMenu7524)},
    {4, 7525, kMenu7525, sizeof(kMenu7525)},
    {4, 7526, kMenu7526, sizeof(kMenu7526)},
};
