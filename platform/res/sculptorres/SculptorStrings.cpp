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

const ZarnDialogTemplate* const kDialogs[] = {&kMessageDialog};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
