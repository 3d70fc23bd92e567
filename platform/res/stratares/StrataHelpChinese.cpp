// One line on each of strata's commands, in Chinese, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "StrataLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"LAYER\t打开图层管理器（在脚本中：在命令行中管理图层）。"},
};

}  // namespace

const ZarnLanguageTable kStrataHelpChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
