// One line on each of printdesk's commands, in Chinese, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"ADDPLWIZ\t通过向导添加绘图仪配置。"},
    {64001, L"ADDPLWIZGUIDE\t通过向导指南添加绘图仪配置。"},
    {64002, L"AUTOPUBLISH\t按自动发布的设置将图形发布为 DWF。"},
    {64003, L"CONVERTPSTYLES\t在颜色相关打印样式和命名打印样式之间切换图形。"},
    {64004, L"PAGESETUP\t管理布局的页面设置。"},
    {64005, L"PLOT\t在对话框中打印图形。"},
    {64006, L"-PLOT\t在命令行中打印图形。"},
    {64007, L"PLOTSTAMP\t在对话框中设置打印戳记。"},
    {64008, L"-PLOTSTAMP\t在命令行中设置打印戳记。"},
    {64009, L"PLOTSTYLE\t在对话框中设置当前打印样式。"},
    {64010, L"-PLOTSTYLE\t在命令行中设置当前打印样式。"},
    {64011, L"PLOTTERMANAGER\t显示绘图仪配置文件夹。"},
    {64012, L"PREVIEW\t显示图形的打印效果。"},
    {64013, L"PSETUP\t设置打印设备和图纸。"},
    {64014, L"PSETUPIN\t在对话框中从其他图形输入页面设置。"},
    {64015, L"-PSETUPIN\t在命令行中从其他图形输入页面设置。"},
    {64016, L"PUBLISH\t在对话框中将图纸发布到文件或绘图仪。"},
    {64017, L"+PUBLISH\t发布图纸列表中的图纸，并询问列表名称。"},
    {64018, L"-PUBLISH\t在命令行中发布图纸列表中的图纸。"},
    {64019, L"STYLESMANAGER\t显示打印样式表文件夹。"},
    {64020, L"ZARNXOUT\t通过打印驱动程序将图形输出到文件。"},
};

}  // namespace

const ZarnLanguageTable kPrintdeskHelpChinese = zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings);
