// kitbase's texts. Texts kitbase has a built-in default for need no entry;
// the ones here let the texts be changed without rebuilding kitbase.
#include <res/ResourceTable.h>

#include <mfc/WinStyles.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {20000, L"红,绿,蓝: "},
    {20001, L"\n无效的颜色。 键入三个由逗号分隔的 0 至 255 间的值。\n"},
    {20002, L"输入配色系统名称 "},
    {20003, L"输入配色系统名称: "},
    {20004, L"未找到配色系统。\n"},
    {20005, L"输入颜色名 "},
    {20006, L"输入颜色名: "},
    {20007, L"未找到颜色。\n"},
    {20008, L"\n新颜色 [真彩色(T)/配色系统(CO)] "},
    {20009, L"颜色编号无效。\n"},
    {20010, L"无效的颜色。\n"},
    {20011, L"需要标准颜色名或颜色编号。\n"},
    {20012, L"\n新颜色 [真彩色(T)/配色系统(CO)] : "},
    {20013, L"\n颜色编号无效。\n"},
    {20014, L"\n无效的颜色。\n"},
    {20015, L"\n需要标准颜色名或颜色编号。\n"},
    {20041, L"\n没有实体"},
    {20042, L"\n不允许镜像或按非统一比例缩放的块参照。"},
    {20043, L"\n未选择对象。"},
    {20044, L"\n打开实体失败。"},
    {20045, L"%s[是(Y)/否(N)] <%c>: "},
    {20046, L"\n请回答“是”或“否”。"},
    {20047, L"选择对象: "},
    {20048, L"删除对象: "},
    {20076, L"警告"},
    {20077, L"取消"},
    {20104, L"运算符“+”和“-”必须有相同类型的操作数"},
    {20105, L"表达式语法错误"},
    {20106, L"缺少右括号“%s”"},
    {20107, L"矢量分量必须是实数"},
    {20108, L"点 (矢量) 语法错误"},
    {20110, L"除数为 0"},
    {20111, L"运算符“/”必须有实数-实数或矢量-实数操作数"},
    {20112, L"乘方运算符“^”需要实数作为操作数"},
    {20113, L"运算符“&”必须有矢量操作数"},
    {20114, L"意外的表达式结尾"},
    {20115, L"非法字符“%s”"},
    {20116, L"整数必须介于 %d 和 %d 之间"},
    {20117, L"实数“.”错误"},
    {20118, L"未定义全局变量"},
    {20119, L"AutoLISP 变量 %s 没有值"},
    {20120, L"错误：\n%s\n"},
    {41245, L"命令正在执行"},
    {51013, L"数值溢出"},
};

// The selection message box: a frame only; the dialog places and makes
// its own controls.
const ZarnDialogTemplate kSelectMessagebox = {
    30000, L"", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 200, 120, L"MS Shell Dlg", 8,
    nullptr, 0};

const ZarnDialogTemplate* const kDialogs[] = {&kSelectMessagebox};

// The arrow at the left of each item of the selection message box: 24 x 24
// pixels, white for transparent.
const unsigned char kSelectArrow[] = {
#include "SelectArrow.inc"
};

const ZarnBitmapEntry kBitmaps[] = {
    {103, kSelectArrow, sizeof(kSelectArrow)},
};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs, kBitmaps);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
