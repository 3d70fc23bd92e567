// sculptor's texts, which spacekit, light and shadekit share. Texts that
// have a built-in default need no entry; the ones here let them be changed
// without rebuilding the modules.
#include <res/ResourceTable.h>

#include <mfc/WinStyles.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {1800, L"\n不允许零长度的长方体。"},
    {1801, L"\n不允许零宽度的长方体。"},
    {1802, L"\n值必须非零。"},
    {1803, L"\n指定第一个角点或 [中心(C)]: "},
    {1804, L"\n指定中心: "},
    {1805, L"\n指定其他角点或 [立方体(C)/长度(L)]: "},
    {1806, L"\n指定角点或 [立方体(C)/长度(L)]: "},
    {1807, L"\n指定高度或 [两点(2P)]"},
    {1808, L"\n指定高度或 [两点(2P)]"},
    {1809, L"\n指定第一点: "},
    {1810, L"\n指定第二点: "},
    {1811, L"\n指定长度"},
    {1812, L"\n指定长度"},
    {1813, L"\n指定宽度"},
    {1814, L"\n指定宽度"},
    {1917, L"\n指定对象的第一个切点: "},
    {1918, L"\n指定对象的第二个切点: "},
    {2903, L"\n选择要拉伸的对象或[模式(MO)]: "},
    {2904, L"\n指定拉伸的高度或 [方向(D)/路径(P)/倾斜角(T)]%s: "},
    {2931, L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)] <实体>:"},
    {2934, L"\n指定拉伸的高度或 [方向(D)/路径(P)/倾斜角(T)/表达式(E)]%s: "},
    {2905, L"\n删除定义对象？[是(Y)/否(N)] <%s>: "},
    {2906, L"是"},
    {2907, L"否"},
    {3011, L"\n该对象在锁定的图层上。"},
    {3534, L"\n无法创建 SUBDMESH 对象。"},
    {5137, L"\n值超出范围。"},
    {5320, L"\n圆环体不存在"},
    {6200, L"\n圆不存在。"},
    {6201, L"\n球体不存在。"},
    {6202, L"\n忽略倾斜、不按统一比例缩放的对象。\n*需要“切点”对象捕捉并且选择圆、圆弧或直线。"},
    {6203, L"\n指定圆的半径: "},
    {6204, L"\n指定圆的半径 <%s>: "},
    {6414, L"确定"},
    {6415, L"取消"},
    {6417, L"\n命令已全部放弃。"},
    {6418, L"\n此对象不在工作集中。"},
    {6700, L"\n输入表达式: "},
    {6701, L"\n语法不正确或变量未定义。请重新输入表达式或值。"},
    {8601, L"点云管理器"},
};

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

const ZarnDialogTemplate* const kDialogs[] = {&kMessageDialog, &kViewPointDialog};

// The two dials of VPOINT's picture, drawn on 232 x 170 pixels: the angle
// in the XY plane on a compass about (71, 68), the angle from the plane on
// a half dial about (155, 68).
const unsigned char kViewpointDials[] = {
#include "ViewpointDials.inc"
};

const ZarnBitmapEntry kBitmaps[] = {
    {7012, kViewpointDials, sizeof(kViewpointDials)},
};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs, kBitmaps);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
