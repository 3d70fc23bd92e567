// One line on each of the host's own commands and those of toolhub, netbridge and drawdiff, in Chinese, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"3DFACE\t绘制三个或四个角点的三维面。"},
    {64001, L"?\t列出命令，或说明一个命令（? 命令名）。"},
    {64002, L"ARC\t通过三点，或由起点、圆心和端点绘制圆弧。"},
    {64003, L"AUDIT\t检查图形中的错误，并可按要求修复。"},
    {64004, L"CIRCLE\t按圆心和半径或直径、两点或三点绘制圆。"},
    {64005, L"DRAWDIFF\t比较两个图形，并为添加、删除和保留的内容着色。"},
    {64006, L"ERASE\t从图形中删除选定的对象。"},
    {64007, L"GETENV\t显示主程序环境中的一个值。"},
    {64008, L"GETVAR\t显示系统变量的值。"},
    {64009, L"HELP\t列出命令，或说明一个命令（HELP 命令名）。"},
    {64010, L"LAYOUT\t创建、置为当前、重命名或删除布局。"},
    {64011, L"-LAYER\t在命令行中管理图层。"},
    {64012, L"LINE\t绘制直线段。"},
    {64013, L"LIST\t列出选定对象的特性。"},
    {64014, L"MVIEW\t在布局中创建浮动视口。"},
    {64015, L"NETLOAD\t加载 .NET 程序。"},
    {64016, L"OPEN\t打开图形以替换当前图形。"},
    {64017, L"PALETTE\t用随后各行操作选项板（无需屏幕）。"},
    {64018, L"PLINE\t绘制由直线段和圆弧段组成的多段线。"},
    {64019, L"POINT\t绘制点。"},
    {64020, L"PROPERTIES\t显示选定对象的特性。"},
    {64021, L"QSAVE\t以图形自身的名称保存图形。"},
    {64022, L"QUIT\t结束会话，并询问未保存的修改。"},
    {64023, L"REDO\t恢复上一个 UNDO 或 U 放弃的操作。"},
    {64024, L"REGEN\t重新生成图形的显示。"},
    {64025, L"REGION\t由选定曲线的闭合环创建面域。"},
    {64026, L"SAVE\t保存图形，并询问其名称。"},
    {64027, L"SAVEAS\t以新名称保存图形。"},
    {64028, L"SETENV\t设置主程序环境中的一个值。"},
    {64029, L"SETVAR\t列出或更改系统变量的值。"},
    {64030, L"SOLID\t绘制填充的三角形和四边形。"},
    {64031, L"TRACE\t绘制宽线段。"},
    {64032, L"U\t放弃上一个命令。"},
    {64033, L"UNDO\t放弃命令，或设置放弃的标记。"},
    {64034, L"-VIEW\t在命令行中保存和恢复命名视图。"},
    {64035, L"VPLAYER\t在视口中冻结和解冻图层。"},
    {64036, L"ZOOM\t更改视图的缩放比例；范围选项显示全部对象。"},
};

}  // namespace

const ZarnLanguageTable kHostHelpChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
