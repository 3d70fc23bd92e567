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
                                              &kInterferenceSettingsDialog, &kLoftSettingsDialog,
                                              &kLightListDialog};

// The two dials of VPOINT's picture, drawn on 232 x 170 pixels: the angle
// in the XY plane on a compass about (71, 68), the angle from the plane on
// a half dial about (155, 68).
const unsigned char kViewpointDials[] = {
#include "ViewpointDials.inc"
};

// The point cloud manager's pictures on white, its transparent colour: the
// view buttons (8630 list, 8631 tree), the sort arrows (8632 ascending, 8633
// descending, 14 x 14) and the row icons (8637 point cloud, 8642 scan).
const unsigned char kPointCloudListView8630[] = {
#include "PointCloudListView8630.inc"
};
const unsigned char kPointCloudTreeView8631[] = {
#include "PointCloudTreeView8631.inc"
};
const unsigned char kPointCloudSortUp8632[] = {
#include "PointCloudSortUp8632.inc"
};
const unsigned char kPointCloudSortDown8633[] = {
#include "PointCloudSortDown8633.inc"
};
const unsigned char kPointCloudIcon8637[] = {
#include "PointCloudIcon8637.inc"
};
const unsigned char kPointCloudScan8642[] = {
#include "PointCloudScan8642.inc"
};

const ZarnBitmapEntry kBitmaps[] = {
    {7012, kViewpointDials, sizeof(kViewpointDials)},
    kLightListBitmaps[0], kLightListBitmaps[1], kLightListBitmaps[2], kLightListBitmaps[3],
    {8630, kPointCloudListView8630, sizeof(kPointCloudListView8630)},
    {8631, kPointCloudTreeView8631, sizeof(kPointCloudTreeView8631)},
    {8632, kPointCloudSortUp8632, sizeof(kPointCloudSortUp8632)},
    {8633, kPointCloudSortDown8633, sizeof(kPointCloudSortDown8633)},
    {8637, kPointCloudIcon8637, sizeof(kPointCloudIcon8637)},
    {8642, kPointCloudScan8642, sizeof(kPointCloudScan8642)},
};

// The Mesh Primitive Options dialog's icons, 16 x 16: the primitives of
// its tree (3610 to 3616) and its view buttons (3617 orbit, 3618 pan, 3619
// zoom window, 3620 zoom extents).
const unsigned char kMeshIcon3610[] = {
#include "MeshIcon3610.inc"
};
const unsigned char kMeshIcon3611[] = {
#include "MeshIcon3611.inc"
};
const unsigned char kMeshIcon3612[] = {
#include "MeshIcon3612.inc"
};
const unsigned char kMeshIcon3613[] = {
#include "MeshIcon3613.inc"
};
const unsigned char kMeshIcon3614[] = {
#include "MeshIcon3614.inc"
};
const unsigned char kMeshIcon3615[] = {
#include "MeshIcon3615.inc"
};
const unsigned char kMeshIcon3616[] = {
#include "MeshIcon3616.inc"
};
const unsigned char kMeshIcon3617[] = {
#include "MeshIcon3617.inc"
};
const unsigned char kMeshIcon3618[] = {
#include "MeshIcon3618.inc"
};
const unsigned char kMeshIcon3619[] = {
#include "MeshIcon3619.inc"
};
const unsigned char kMeshIcon3620[] = {
#include "MeshIcon3620.inc"
};
// Its preview's cursors: 3500 wheel zoom, 3501 orbit, 3502 pan.
const unsigned char kMeshCursor3500[] = {
#include "MeshCursor3500.inc"
};
const unsigned char kMeshCursor3501[] = {
#include "MeshCursor3501.inc"
};
const unsigned char kMeshCursor3502[] = {
#include "MeshCursor3502.inc"
};

const ZarnRawResource kRaws[] = {
    kLightListMenus[0], kLightListMenus[1], kLightListMenus[2],
    {3, 3610, kMeshIcon3610, sizeof(kMeshIcon3610)},
    {3, 3611, kMeshIcon3611, sizeof(kMeshIcon3611)},
    {3, 3612, kMeshIcon3612, sizeof(kMeshIcon3612)},
    {3, 3613, kMeshIcon3613, sizeof(kMeshIcon3613)},
    {3, 3614, kMeshIcon3614, sizeof(kMeshIcon3614)},
    {3, 3615, kMeshIcon3615, sizeof(kMeshIcon3615)},
    {3, 3616, kMeshIcon3616, sizeof(kMeshIcon3616)},
    {3, 3617, kMeshIcon3617, sizeof(kMeshIcon3617)},
    {3, 3618, kMeshIcon3618, sizeof(kMeshIcon3618)},
    {3, 3619, kMeshIcon3619, sizeof(kMeshIcon3619)},
    {3, 3620, kMeshIcon3620, sizeof(kMeshIcon3620)},
    {1, 3500, kMeshCursor3500, sizeof(kMeshCursor3500)},
    {1, 3501, kMeshCursor3501, sizeof(kMeshCursor3501)},
    {1, 3502, kMeshCursor3502, sizeof(kMeshCursor3502)},
};

const ZarnLanguageTable* const kLanguages[] = {&kSculptorEnglish, &kSculptorChinese, &kLightEnglish, &kLightChinese, &kSculptorHelpEnglish,
                                               &kSculptorHelpChinese};

const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages),
    kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
