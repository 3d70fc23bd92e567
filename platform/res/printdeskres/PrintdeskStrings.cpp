// printdesk's texts, which printcore reads as well. Texts the modules have
// a built-in default for need no entry; the ones here let them be changed
// without rebuilding the modules.
#include <res/ResourceTable.h>

#include <mfc/WinStyles.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {20020, L"模型"},
    {20124, L"注册表打开失败!"},
    {20594, L"None"},
    {20604, L"无"},
    {20608, L"不可用"},
    {20609, L"在选择新的绘图仪配置名称之前,不能打印该布局。"},
    {20632, L"横向"},
    {20633, L"纵向"},
    {20634, L"不可用"},
    {20635, L"在选择新的绘图仪配置名称之前,不能打印该布局。"},
    {20636, L"英寸"},
    {20637, L"毫米"},
    {20638, L"像素"},
    {20711, L"选定的布局未配置打印机。请配置打印机和页面设置。"},
    {20712, L"初始设置配置"},
    {20713, L"英寸"},
    {20714, L"毫米"},
    {20715, L"像素"},
    {20857, L"状态: <正在将图纸发送到绘图仪>"},
    {20858, L"进度: "},
    {20859, L"正在处理图纸: "},
};

// The plot progress dialog: a status line, two message lines, the bar and Cancel.
const ZarnDialogItem kPlotProgressItems[] = {
    {L"Static", L"正在处理...", 2106, WS_VISIBLE | SS_LEFT, 0, 7, 7, 226, 9},
    {L"Static", L"", 2108, WS_VISIBLE | SS_LEFT, 0, 7, 19, 226, 9},
    {L"Static", L"", 2107, WS_VISIBLE | SS_LEFT, 0, 7, 31, 226, 9},
    {L"msctls_progress32", L"", 2031, WS_VISIBLE | WS_BORDER, 0, 7, 44, 226, 10},
    {L"Button", L"取消", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 183, 60, 50, 14},
};
const ZarnDialogTemplate kPlotProgress =
    zarnDialogTemplate(2102, L"打印作业进度", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION, 0, 0, 0, 240, 81,
                       nullptr, 0, kPlotProgressItems);

const ZarnDialogTemplate* const kDialogs[] = {&kPlotProgress};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
