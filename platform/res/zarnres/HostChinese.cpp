// The host's own texts in Chinese.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {40101, L"\n已存在同名图形。\n是否替换？[是(Y)/否(N)] <否>: "},
    {40102, L"\n找不到 %s。"},
    {40103, L"\n%s 不是 .NET 程序集。"},
};

}  // namespace

const ZarnLanguageTable kHostChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
