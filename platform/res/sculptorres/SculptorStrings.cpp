// sculptor's texts, which spacekit, light and shadekit share. Texts that
// have a built-in default need no entry; the ones here let them be changed
// without rebuilding the modules.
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

// VPOINT: the two angles typed or clicked on the picture of two dials,
// which is drawn where the hidden static 7011 stands, between the radio
// buttons and the line 1016.
const ZarnDialogItem kViewPointItems[] = {
    {L"Button", L"绝对于 WCS(&W)", 1012, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 7, 80, 10},
    {L"Button", L"相对于 UCS(&U)", 1002, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 93, 7, 80, 10},
    {L"Static", L"", 7011, SS_LEFT, 0, 7, 17, 166, 121},
    {L"Static", L"设置观察角度", 1016, WS_VISIBLE | SS_LEFT, 0, 7, 144, 166, 8},
    {L"Static", L"自 X 轴(&X):", 0, WS_VISIBLE | SS_LEFT, 0, 7, 157, 50, 8},
    {L"Edit", L"", 1004, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 155, 40, 12},
    {L"Static", L"自 XY 平面(&P):", 0, WS_VISIBLE | SS_LEFT, 0, 7, 171, 52, 8},
    {L"Edit", L"", 1005, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 169, 40, 12},
    {L"Button", L"设置为平面视图(&V)", 1017, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 105, 155, 68, 14},
    {L"Static", L"", 1018, WS_VISIBLE | SS_LEFT, 0, 7, 185, 166, 8},
    {L"Button", L"确定", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 197, 50, 14},
    {L"Button", L"取消", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 123, 197, 50, 14},
};

const ZarnDialogTemplate kViewPointDialog =
    zarnDialogTemplate(7010, L"视点预设", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                       180, 218, L"MS Shell Dlg", 8, kViewPointItems);

// LOFT's settings: the surface controls, the draft fields, closed and preview.
const ZarnDialogItem kLoftSettingsItems[] = {
    {L"Button", L"直纹(&R)", 2509, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 7, 120, 10},
    {L"Button", L"平滑拟合(&F)", 2510, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 20, 120, 10},
    {L"Button", L"法线指向(&N):", 2511, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 33, 70, 10},
    {L"ComboBox", L"", 2501, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 80, 31, 100, 60},
    {L"Button", L"拔模斜度(&D)", 2502, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 48, 120, 10},
    {L"Static", L"起点角度(&S):", 0, WS_VISIBLE | SS_LEFT, 0, 17, 63, 50, 8},
    {L"Edit", L"", 2503, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 70, 61, 40, 12},
    {L"Static", L"起点幅值(&T):", 0, WS_VISIBLE | SS_LEFT, 0, 115, 63, 50, 8},
    {L"Edit", L"", 2505, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 168, 61, 40, 12},
    {L"Static", L"端点角度(&E):", 0, WS_VISIBLE | SS_LEFT, 0, 17, 79, 50, 8},
    {L"Edit", L"", 2504, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 70, 77, 40, 12},
    {L"Static", L"端点幅值(&M):", 0, WS_VISIBLE | SS_LEFT, 0, 115, 79, 50, 8},
    {L"Edit", L"", 2506, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 168, 77, 40, 12},
    {L"Button", L"闭合曲面或实体(&C)", 2508, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 97, 120, 10},
    {L"Button", L"预览更改(&P)", 2507, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 113, 120, 10},
    {L"Button", L"确定", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 104, 128, 50, 14},
    {L"Button", L"取消", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 160, 128, 50, 14},
};

const ZarnDialogTemplate kLoftSettingsDialog =
    zarnDialogTemplate(2500, L"放样设置", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                       217, 149, L"MS Shell Dlg", 8, kLoftSettingsItems);

const ZarnDialogTemplate* const kDialogs[] = {&kMessageDialog, &kViewPointDialog, &kLoftSettingsDialog};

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
