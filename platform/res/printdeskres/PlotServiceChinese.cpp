// The plot service's texts as the publish user interface defines them.
#include "PlotServiceDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

// 20163 takes the invalid characters found and then the list of forbidden ones; 20165 starts with
// the sheet name. Keep both orders in line with the English texts.
const ZarnStringEntry kStrings[] = {
    {20900, L"页面设置替代"},
    {20849, L"管理页面设置警告"},
    {20850, L"%s 已打开。必须保存此文件才能完成为图纸集添加页面设置替代。"},
    {20851, L"图纸集管理器错误"},
    {20852, L"%s 已存在，并且正在\n其他任务中或由其他用户编辑，无法替换。"},
    {20853, L"未找到完成此操作所需的文件 %s。必须为页面设置替代的存储选择一个文件才能完成此操作。"},
    {20854, L"发现重复的图纸标签"},
    {20855, L"重复的图纸标签已自动重命名。"},
    {20611, L"\n*无效*"},
    {20163, L"图纸名中包含无效字符：%s。\n图纸名中不能包含下列字符：%s"},
    {20165, L"%s\n此图纸名已存在。"},
};

// In the order caption, prompt, OK, Cancel. N is the access key in English too.
constexpr PlotServiceDialogTexts kDialogTexts = {L"图纸名", L"新图纸名(&N):", L"确定", L"取消"};

}  // namespace

const ZarnLanguageTable kPrintdeskPlotServiceChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PlotServiceDialogs<kDialogTexts>::kDialogs);
