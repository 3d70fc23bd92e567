// One line on each of hyperlink's commands, in Chinese, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "HyperlinkLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"HYPERLINK\t在对话框中为对象附着或编辑超链接。"},
    {64001, L"-HYPERLINK\t在命令行中附着或删除超链接。"},
    {64002, L"HYPERLINKOPEN\t打开在命令行中输入的超链接。"},
    {64003, L"PASTEASHYPERLINK\t将剪贴板中的文字作为超链接附着到对象。"},
};

}  // namespace

const ZarnLanguageTable kHyperlinkHelpChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
