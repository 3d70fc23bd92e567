// The plotter configuration editor's texts and dialogs in Chinese.
#include "PlotterConfigDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

// Ids such as 204069 do not fit in 16 bits and would be cut to 7461, so keep them in a wider type.
// 204072 and 204073 hold the same text under two ids; change both together. 20791 breaks its lines
// with \r\n, the pair a Windows edit control needs, while 49950 uses a bare \n.
const ZarnStringEntry kStrings[] = {
    {20392, L"绘图仪配置编辑器 - %s"},
    {20393, L"常规"},
    {20394, L"端口"},
    {20395, L"设备和文档设置"},
    {20396, L"打印机名"},
    {20397, L"系统或非系统驱动程序"},
    {20398, L"驱动路径: "},
    {20399, L"版本: "},
    {20400, L"端口: "},
    {20401, L"端口: 文件"},
    {20792, L"此打印机的特性可以在 Windows 控制面板中修改。"},
    {204069, L"显示要包括的有关绘图仪的信息。"},
    {29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"},
    {48227, L"无法加载 printdesk.nrx！"},
    {49950, L"用法：devconfig 文件.pc3\n在该文件上打开绘图仪配置编辑器。"},
    {29532, L"\n绘图仪配置已写入 %s。"},
    {20402, L"描述"},
    {20403, L"打印机"},
    {29531, L"网络端口"},
    {204070, L"通过选定的端口将图形发送到绘图仪。"},
    {204071, L"将图形发送到“打印”对话框中指定的文件。"},
    {204072, L"显示可用端口（包括本地端口和网络端口）的列表和说明。如果端口是网络端口，还将显示网络打印机的名称。"},
    {204073, L"显示可用端口（包括本地端口和网络端口）的列表和说明。如果端口是网络端口，还将显示网络打印机的名称。"},
    {204074, L"显示计算机上所有可用的端口，而不考虑绘图仪上可用的端口。"},
    {204075, L"显示网络选项，以便连接到非系统绘图仪的其他实例。"},
    {204076, L"显示“配置 LPT 端口”对话框或“COM 端口设置”对话框。"},
    {20355, L"已对 PC3 打印机配置文件做出修改。"},
    {20356, L"仅对当前打印应用修改(&A)"},
    {20357, L"(临时)"},
    {20791, L"对默认 Windows 系统打印机所做的任何修改都不会保存。修改仅对本次打印有效。\r\n\r\n此打印机的特性可以在 Windows 控制面板中修改。"},
};

// Matched by position to the members of PlotterConfigDialogTexts, so keep the order. The caption
// here has no placeholder, unlike string 20392, which adds a name after the same words.
constexpr PlotterConfigDialogTexts kTexts = {
    L"绘图仪配置编辑器",
    L"确定",
    L"取消",
    L"帮助(&H)",
    L"说明(&D):",
    L"驱动程序信息",
    L"Windows 驱动程序文件",
    L"输入(&I)...",
    L"另存为(&S)...",
    L"默认值(&F)",
    L"打印到下列端口(&P)",
    L"打印到文件(&F)",
    L"后台打印(&A)",
    L"显示所有端口(&S)",
    L"浏览网络(&N)...",
    L"配置端口(&C)...",
    L"修改打印机配置文件",
    L"已对打印机配置做出修改。",
    L"将修改保存到临时文件(&T)",
    L"将修改保存到下列文件(&S):",
};

}  // namespace

// Strings and dialogs go into one table, so both are found under the same language.
const ZarnLanguageTable kPrintdeskPlotterConfigChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PlotterConfigDialogs<kTexts>::kDialogs);
