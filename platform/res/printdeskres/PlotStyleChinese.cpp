// The plot style commands' and editors' texts in Chinese.
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    // Plot styles that follow the colours.
    {20126, L"当处于颜色相关打印样式模式时，打印样式被映射到对象的\n"},
    {20127, L"颜色特性。对于附着到图形中的打印样式表，可通过修改颜\n"},
    {20128, L"色来修改打印样式，或者用打印样式编辑器来修改其中颜色\n"},
    {20129, L"相关打印样式的特性。"},
    // -PLOTSTYLE.
    {20412, L"普通"},
    {20860, L"当前打印样式为“”%s“”\n"},
    {20861, L"输入选项 [?/当前(C)] :"},
    {20862, L"设置当前打印样式 :"},
    {20863, L"未知打印样式。\n"},
    {20864, L"打印样式:"},
};

}  // namespace

const ZarnLanguageTable kPrintdeskPlotStyleChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
