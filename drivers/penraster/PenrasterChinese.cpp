// penraster's texts and dialogs in Chinese.
#include "DialogTextsChinese.h"
#include "PenrasterLanguages.h"

namespace {

const ZarnStringEntry kChineseStrings[] = {
    {104, L"打印处理"},
    {107, L"修改纸张配置信息失败"},
    {108, L"指定纸张不存在，无法删除"},
    {109, L"请输入一个在0~200之间的正整数"},
    {110, L"纸张名称不能太长"},
    {111, L"纸张名称不能为空"},
    {112, L"分辨率只能设置在10~5000"},
    {113, L"内存大小不能太大"},
    {114, L"内存大小不能为空!"},
    {115, L"请输入一个正整数或以KB,MB结尾!"},
    {116, L"请输入一个在1~%d之间的正整数"},
    {117, L"自定义 "},
    {119, L"Tessarix 奥西打印驱动"},
    {120, L"Tessarix 佳能打印驱动"},
    {140, L"彩色"},
    {141, L"灰度"},
    {150, L"不剪切"},
    {151, L"方式一"},
    {152, L"方式二"},
    {153, L"方式三"},
    {154, L"方式四"},
    {155, L"方式五"},
    {156, L"方式六"},
    {157, L"方式七"},
};

}  // namespace

const ZarnLanguageTable kPenrasterChinese = zarnLanguageTable(
    ZARN_LANGUAGE_CHINESE, kChineseStrings, drivers::DriverDialogs<drivers::kChineseDialogTexts>::kPenrasterDialogs);
