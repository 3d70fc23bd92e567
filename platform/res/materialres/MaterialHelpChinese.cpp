// One line on each of material's commands, in Chinese, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "MaterialLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"MATERIAL\t显示材质选项板。"},
    {64001, L"MATERIALASSIGN\t将当前材质赋予选定对象。"},
    {64002, L"MATERIALS\t显示材质选项板。"},
    {64003, L"MATERIALSCLOSE\t隐藏材质选项板。"},
};

}  // namespace

const ZarnLanguageTable kMaterialHelpChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
