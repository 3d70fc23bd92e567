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

// INTERFERE's check dialog: the counts, stepping through the pairs with a
// zoom box, the view buttons and the erase box; OK (1) closes it.
const ZarnDialogItem kInterferenceCheckItems[] = {
    {L"Button", L"干涉对象", 0, WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 200, 66},
    {L"Static", L"", 7211, WS_VISIBLE | SS_LEFT, 0, 14, 19, 186, 8},
    {L"Static", L"第一组:", 0, WS_VISIBLE | SS_LEFT, 0, 14, 32, 80, 8},
    {L"Static", L"0", 7212, WS_VISIBLE | SS_LEFT, 0, 100, 32, 40, 8},
    {L"Static", L"第二组:", 0, WS_VISIBLE | SS_LEFT, 0, 14, 44, 80, 8},
    {L"Static", L"0", 7213, WS_VISIBLE | SS_LEFT, 0, 100, 44, 40, 8},
    {L"Static", L"干涉点对:", 0, WS_VISIBLE | SS_LEFT, 0, 14, 56, 80, 8},
    {L"Static", L"0", 7214, WS_VISIBLE | SS_LEFT, 0, 100, 56, 40, 8},
    {L"Button", L"亮显", 0, WS_VISIBLE | BS_GROUPBOX, 0, 7, 78, 200, 52},
    {L"Button", L"上一个(&P)", 7202, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 14, 90, 60, 14},
    {L"Button", L"下一个(&N)", 7203, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 80, 90, 60, 14},
    {L"Static", L"", 7215, WS_VISIBLE | SS_LEFT, 0, 146, 93, 56, 8},
    {L"Button", L"缩放到点对(&Z)", 7204, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 14, 112, 120, 10},
    {L"Button", L"", 7205, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON, 0, 214, 12, 20, 20},
    {L"Button", L"", 7206, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON, 0, 214, 36, 20, 20},
    {L"Button", L"", 7207, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON, 0, 214, 60, 20, 20},
    {L"Button", L"关闭时删除已创建的干涉对象(&D)", 7201, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 138, 200, 10},
    {L"Button", L"关闭(&C)", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 184, 154, 50, 14},
};

const ZarnDialogTemplate kInterferenceCheckDialog =
    zarnDialogTemplate(7200, L"干涉检查", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                       241, 175, L"MS Shell Dlg", 8, kInterferenceCheckItems);

// INTERFERE's settings: the visual style and colour of the interference
// objects, what is highlighted, and the viewport's visual style.
const ZarnDialogItem kInterferenceSettingsItems[] = {
    {L"Button", L"干涉对象", 0, WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 180, 96},
    {L"Static", L"视觉样式(&V):", 0, WS_VISIBLE | SS_LEFT, 0, 14, 21, 60, 8},
    {L"ComboBox", L"", 7221, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 80, 19, 100, 120},
    {L"Static", L"颜色(&C):", 0, WS_VISIBLE | SS_LEFT, 0, 14, 39, 60, 8},
    {L"ComboBox", L"", 7222, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 80, 37, 100, 120},
    {L"Button", L"亮显干涉点对(&P)", 7223, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 14, 61, 160, 10},
    {L"Button", L"亮显干涉(&H)", 7224, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 14, 77, 160, 10},
    {L"Button", L"视口", 0, WS_VISIBLE | BS_GROUPBOX, 0, 7, 108, 180, 32},
    {L"Static", L"视觉样式(&S):", 0, WS_VISIBLE | SS_LEFT, 0, 14, 122, 60, 8},
    {L"ComboBox", L"", 7225, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 80, 120, 100, 120},
    {L"Button", L"确定", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 148, 50, 14},
    {L"Button", L"取消", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 137, 148, 50, 14},
};

const ZarnDialogTemplate kInterferenceSettingsDialog =
    zarnDialogTemplate(7220, L"干涉设置", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                       194, 169, L"MS Shell Dlg", 8, kInterferenceSettingsItems);

const ZarnDialogTemplate* const kDialogs[] = {&kMessageDialog, &kInterferenceCheckDialog,
                                              &kInterferenceSettingsDialog};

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
