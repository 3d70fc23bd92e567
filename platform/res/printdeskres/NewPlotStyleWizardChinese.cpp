// The new plot style table wizard's texts and pages in Chinese.
#include "NewPlotStyleWizardDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

// The order of the placeholders matches the English texts. 20932 names first what holds the pen
// widths and then what does not support them; 20938 names the table and then the source of the
// defaults. Swapped, they would still compile but show the wrong names.
const ZarnStringEntry kStrings[] = {
    {20920, L"开始"},
    {20921, L"浏览文件名"},
    {20922, L"文件名"},
    {20923, L"完成"},
    {20924, L"添加颜色相关打印样式表 - "},
    {20925, L"添加命名打印样式表 - "},
    {20928, L"将笔设置特性（包括 255 种打印样式）输入到打印样式表 %s 中。"},
    {20929, L"注意：更改此表中的打印样式名后，请先重命名打印样式表，再将其指定给布局。这样可以避免新的打印样式表中的名称与所指定图形中对象的名称不匹配。"},
    {20930, L"文件名“%s”无效。"},
    {20931, L"无法输入打印样式表 %s"},
    {20932, L"\n%s 中的对象包含 %s 不支持的笔宽，笔宽将调整为最接近的受支持值。\n"},
    {20935, L"保存文件失败"},
    {20936, L"使用此向导创建颜色相关打印样式表：CTB 文件。可以从头开始创建，也可以输入 PCP 文件中的打印设置。之后可以将颜色相关打印样式表指定给任何颜色相关的图形。\n"},
    {20937, L"使用此向导创建命名打印样式表：STB 文件。可以从头开始创建，也可以输入 PCP 文件中的打印设置。之后当前图形或其他命名图形可以使用该命名打印样式表。\n"},
    {20938, L"将创建新的打印样式表 %s，其中包括 255 种打印样式，初始化为 %s 的默认值。"},
    {20939, L"已创建新的打印样式表 %s"},
    {20940, L"样式"},
    {20341, L"文件存在。"},
};

// The access keys stand in parentheses after the words because the Chinese text has no letter to
// underline. They are the same letters as in English.
constexpr NewPlotStyleWizardTexts kTexts{
    L"开始",
    L"创建新打印样式表(&S)",
    L"使用现有打印样式表(&E)",
    L"使用 PCP 文件(&P)",
    L"浏览文件名",
    L"PCP 文件：",
    L"浏览(&B)...",
    L"文件名",
    L"文件名(&N)：",
    L"完成",
    L"打印样式表编辑器(&P)...",
    L"使用此打印样式表(&U)",
};

}  // namespace

// The pages differ from the English ones in their words alone, since ids and positions come from
// the shared template.
const ZarnLanguageTable kPrintdeskNewPlotStyleChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, NewPlotStyleWizardDialogs<kTexts>::kDialogs);
