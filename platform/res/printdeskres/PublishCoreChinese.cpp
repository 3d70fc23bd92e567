// The publishing core's texts in Chinese: sheet states and names, the
// publish job's messages, -PUBLISH and AUTOPUBLISH.
#include "PrintdeskLanguages.h"

namespace {

// The placeholders must keep the kind and order they have in the English text of the same id,
// because a caller fills both with the same arguments. 29571, for example, takes the device, the
// file and the sheet in both languages, and 20709 a name and then a number.
const ZarnStringEntry kStrings[] = {
    {20164, L"错误"},
    {20262, L"请输入图纸列表名称 <%s>: "},
    {20263, L"\n找不到图纸列表文件。\n"},
    {20264, L"图形集说明"},
    {20265, L"加载图纸列表"},
    {20266, L"\n无效文件。\n请确定给出了正确的路径。"},
    {20696, L"无错误"},
    {20697, L"未初始化布局"},
    {20698, L"未找到图形"},
    {20699, L"未找到布局"},
    {20700, L"无法加载页面设置"},
    {20701, L"无法找到页面设置"},
    {20702, L"未知错误"},
    {20703, L"<默认: 无>"},
    {20704, L"<默认: "},
    {20705, L"已输入 "},
    {20706, L"模型"},
    {20707, L"未保存的 "},
    {20708, L"<<未命名配置>>"},
    {20709, L"%s 副本(%d)"},
    {20710, L"选定的布局未配置打印机。请配置打印机和页面设置。"},
    {21151, L"Auto-Publish"},
    {21152, L"AutoPublish current drawing file to %s file using Automatic Publish Settings?"},
    {29575, L"\n图纸列表 %s 不含图纸，未发布任何内容。"},
    {29574, L"\n无法读取图形 %s，未自动发布。"},
    {202632, L"The current operation encountered problems processing one or more sheets and the plot job has been "
             L"cancelled. \nTo successfully complete this operation, remove any unplottable sheets from the job prior "
             L"to running it."},
    {29570, L"\n图纸“%s”无法发布: %s。"},
    {29571, L"设备“%s”的每个文件只能容纳一张图纸，“%s”只含图纸“%s”"},
    {29572, L"所有编号的文件名都已存在"},
    {29576, L"图纸名不能用作文件名，其中含有 \\ / : * ? \" < > | 或控制字符"},
    {29577, L"\n多图纸文件名“%s”不能用作文件名，其中含有 \\ / : * ? \" < > | 或控制字符；未发布任何内容。"},
    {202613, L"指定 %s 文件"},
};

}  // namespace

// A const object at namespace scope is local to its file by default. The extern declaration in
// PrintdeskLanguages.h gives this one external linkage, so the include must stay.
const ZarnLanguageTable kPrintdeskPublishCoreChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
