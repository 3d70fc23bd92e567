// material's texts in Chinese.
#include "MaterialLanguages.h"

namespace {

// Holds material's Chinese messages by id; texts with %s or %d are formats, so their placeholders
// must keep matching the arguments in type and order.
const ZarnStringEntry kStrings[] = {
    {1001, L"图形中可用的材质"},
    {1002, L"材质编辑器 - %s"},
    {1003, L"材质%d"},
    {1015, L"\n已将材质 %s 赋予 %s 对象。"},
    {1034, L"材质名称不能包含 %s。"},
    {32824, L"(图形中正在使用)"},
    {32826, L"Global：默认材质"},
    {32827, L"材质名称不能为空。"},
    {32828, L"说明:"},
    {32901, L"\n选择对象或 [放弃(U)]: "},
};

}  // namespace

// Carries no dialogs, so zarnFindDialog moves on from it to the neutral templates, then to other
// languages.
const ZarnLanguageTable kMaterialChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
