// The host's notices in Chinese.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {40901, L"\n按读入原样保留、保存时不作更改的对象：%s。"},
    {40902, L"\n已打开选项板 \"%s\"；没有屏幕显示它，请用 PALETTE 命令（输入其标题或 %u）操作。"},
    {40903, L"\n输入命令名: "},
    {40904, L"\n没有名为 %s 的命令。"},
};

}  // namespace

const ZarnLanguageTable kHostNoticesChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
