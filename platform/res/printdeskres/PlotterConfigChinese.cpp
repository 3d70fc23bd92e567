// The plotter configuration editor's texts and dialogs in Chinese.
#include "PlotterConfigDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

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
    {20792, L"Properties for this printer can be modified in your Windows control panel."},
    {204069, L"Displays information you want to include about the plotter."},
    {29530, L"无法写入 %s。绘图仪配置和它的 PMP 文件保持原样。"},
    {29532, L"\n绘图仪配置已写入 %s。"},
    {20402, L"描述"},
    {20403, L"打印机"},
    {29531, L"Network Port"},
    {204070, L"Sends the drawing to the plotter through the selected port."},
    {204071, L"Sends the drawing to the file specified in the Plot dialog box."},
    {204072, L"Displays a list and description of available ports, both local and network. If the port is a network port, the name of the network printer is also displayed."},
    {204073, L"Displays a list and description of available ports, both local and network. If the port is a network port, the name of the network printer is also displayed."},
    {204074, L"Shows all available ports on the computer regardless of the ports available on the plotter."},
    {204075, L"Displays the network choices so you can connect to another instance of a nonsystem plotter."},
    {204076, L"Displays either the Configure LPT Port dialog box or the Settings for COM Port dialog box."},
    {20355, L"已对 PC3 打印机配置文件做出修改。"},
    {20356, L"仅对当前打印应用修改(&A)"},
    {20357, L"(临时)"},
    {20791, L"Any changes made to the Default Windows system printer will not be saved. Modifications will work for this plot only.\r\n\r\nProperties for this printer can be modified in your Windows control panel."},
};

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

const ZarnLanguageTable kPrintdeskPlotterConfigChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PlotterConfigDialogs<kTexts>::kDialogs);
