// penline's texts and dialogs in Chinese.
#include "DialogTextsChinese.h"
#include "PenlineLanguages.h"

namespace {

// The ids 103 to 113 match the English table, so a text added to one belongs in both. Text 112
// must keep its single %d, the place of the upper limit.
const ZarnStringEntry kChineseStrings[] = {
    {103, L"修改纸张配置信息失败"},
    {104, L"指定纸张不存在，无法删除"},
    {105, L"请输入一个在0~200之间的正整数"},
    {106, L"纸张名称不能太长"},
    {107, L"纸张名称不能为空"},
    {108, L"分辨率只能设置在10~5000"},
    {109, L"内存大小不能太大"},
    {110, L"内存大小不能为空!"},
    {111, L"请输入一个正整数或以KB,MB结尾!"},
    {112, L"请输入一个在1~%d之间的正整数"},
    {113, L"自定义 "},
};

}  // namespace

// The dialogs come from the template that English uses, filled with Chinese texts.
const ZarnLanguageTable kPenlineChinese = zarnLanguageTable(
    ZARN_LANGUAGE_CHINESE, kChineseStrings, drivers::DriverDialogs<drivers::kChineseDialogTexts>::kPenlineDialogs);
