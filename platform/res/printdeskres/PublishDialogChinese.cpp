// The publish dialog's texts in Chinese: its controls, tooltips, sheet
// details and the messages of its sheet list operations.
#include "PrintdeskLanguages.h"
#include "PublishDialogDialogs.h"

namespace {

// The tooltips from 20003 to 20007 put a short title on the first line, and the longer ones are
// broken by hand, even inside a word, so an edited text has to be broken anew. 20227 ends in a
// colon and 20228 begins with a full stop, leaving room for the offending characters between them.
// 20237 spells out the range 1-99, so it must change along with the limit that the dialog checks.
// 20185 and 20238 are the two captions for hiding and showing the details.
const ZarnStringEntry kStrings[] = {
    {20003, L"加载图纸列表\n显示“加载图纸列表”对话框（标准的文件选择对话框），从中\n可以选择要加载的 DSD 文件或 BP3（批处理打印）文件。如\n果“发布图纸”对话框中列有图纸，将显示“替换或附加”对话\n框。用户可以用新图纸替换现有图纸列表，也可以将新图纸附加\n到当前列表中。"},
    {20004, L"添加图纸\n显示“选择图形”对话框（标准的文件选择对话框），从中可以\n选择要添加到图纸列表的图形。将从这些图纸文件中提取布局\n名，并在图纸列表中为每个布局和模型添加一张图纸。"},
    {20005, L"删除图纸\n从图纸列表中删除选定的图纸。"},
    {20006, L"上移图纸\n将列表中的选定图纸上移一个位置。"},
    {20007, L"下移图纸\n将列表中的选定图纸下移一个位置。"},
    {20008, L"打开“发布选项”对话框，从中可以指定发布选项。"},
    {20009, L"包含要发布的图纸的列表。单击页面设置列可更改图纸的设置。\n使用快捷菜单可添加图纸或对列表进行其他更改。"},
    {20010, L"显示或隐藏“选定的图纸信息”和“选定的页面设置信息”区\n域。"},
    {20011, L"指定要发布的份数。如果选中“发布为 DWF、DWFx 或 PDF”选\n项，“打印份数”设置将默认为 1 且不能更改。如果图纸的页面\n设置指定打印到文件，那么，将忽略此选项中设置的份数，只创\n建单个打印文件。 "},
    {20012, L"打印戳记设置 "},
    {20013, L"切换选定图纸的后台发布。"},
    {20014, L"开始发布操作。根据在“发布为”区域和“发布选项”对话框中\n选定的选项，创建一个或多个单页 DWF、DWFx 或 PDF 文件，或\n一个多页 DWF、DWFx 或 PDF 文件，或打印到设备或文件。"},
    {20015, L"预览 "},
    {20016, L"在每个图形的指定角放置一个打印戳记并将戳记记录在文件中。\n打印戳记的日期可以在“打印戳记”对话框中指定。"},
    {202621, L"Currently publishing in default order.\nClick to publish in reverse order."},
    {202622, L"Currently publishing in reverse order.\nClick to publish in default order."},
    {202637, L"指定要发布的份数。如果选中“发布为DWF、DWFx 或 PDF”选项，“打印份数”设置将默认为1且不能更改。如果图纸的页面设置指定打印到文件，那么，将忽略此选项中设置的份数，只创建单个打印文件。"},
    {20185, L"隐藏细节(&I)"},
    {20186, L"页面设置中指定的绘图仪"},
    {20187, L"图纸名"},
    {20188, L"三维 DWF"},
    {20189, L"页面设置"},
    {20190, L"状态"},
    {20198, L"选定的图纸细节"},
    {20199, L"模型"},
    {20200, L"替代: DWF 6 ePlot"},
    {20201, L"替代: DWFx ePlot (XPS 兼容)"},
    {20202, L"替代: DWG To PDF"},
    {202628, L"替代: %s"},
    {20206, L"按图纸空间进行缩放"},
    {20207, L"替代当前页面设置指定的输出设备并发布为多页 DWF"},
    {20208, L"替代当前页面设置指定的输出设备并发布为多页 DWFx"},
    {20209, L"替代当前页面设置指定的输出设备并发布为多页 PDF"},
    {20210, L"使用当前页面设置指定的输出设备进行发布"},
    {20211, L"使用从<%s>输入的页面设置指定的输出设备进行发布"},
    {202639, L"Override the output device specified by current page setup and publish to single-sheet DWF"},
    {202640, L"Override the output device specified by current page setup and publish to single-sheet DWFx"},
    {202641, L"Override the output device specified by current page setup and publish to single-sheet PDF"},
    {20212, L"输入..."},
    {20213, L"图形"},
    {20214, L"标准"},
    {20215, L"样板"},
    {20216, L"选择图形"},
    {20217, L"输入用于发布的页面设置"},
    {20218, L"一个或多个图形具有未保存的更改。保存此文件以便可以创建 DSD 文件。"},
    {29573, L"无法写入图纸列表文件 %s。"},
    {20219, L"输出 - 未保存的更改"},
    {20220, L"图形集说明"},
    {20221, L"列表另存为"},
    {20222, L"批处理打印列表"},
    {20223, L"加载图纸列表"},
    {20224, L"发布 - 加载图纸列表"},
    {20225, L"是否保存当前的图纸列表？"},
    {20226, L"发布 - 保存图纸列表"},
    {20227, L"图纸名中包含无效字符："},
    {20228, L"。\n图纸名中不能包含下列字符: <>/\\“:?*| "},
    {20237, L"份数必须在1-99之间"},
    {20238, L"显示细节(&W)"},
    {20261, L"当前图纸列表中有一个或多个图纸，是否替换现有的图纸？\n “是”将替换，“否”将附加到当前列表"},
    {202614, L"Duplicate Sheet Names Not Allowed"},
    {202615, L"%s\nThis sheet name already exists."},
    {202616, L"重复的图纸标签被自动重命名。"},
    {202617, L"找到重复的图纸标签"},
    {202618, L"File Exists Alert"},
    {202623, L"Publish - DSD Settings Conflict"},
    {202624, L"This DSD file contains settings that conflict with the current Publish dialog box and Publish Options "
             L"dialog box settings.\r\nThe settings from the DSD file will be applied to the current operation.The "
             L"next time you publish,your original settings will be restored."},
    {202636, L"Add the drawing file name as prefix"},
    {202638, L"发布"},
    {20865, L"Sheet Set Publish &Options..."},
};

constexpr PublishDialogTexts kDialogTexts = {
    L"发布", L"图纸列表:", L"发布为:", L"自动加载所有打开的图形(&U)", L"加载", L"保存", L"添加", L"删除", L"上移",
    L"下移", L"预览", L"输出文件夹:", L"文件类型:", L"命名:", L"图层信息:", L"发布选项(&O)...", L"选定的图纸细节",
    L"打印份数(&C):", L"精度:", L"包含打印戳记(&M)", L"设置...", L"在后台发布(&B)", L"完成后在查看器中打开(&V)",
    L"顺序", L"隐藏细节(&I)", L"发布(&P)", L"取消", L"帮助",
};

}  // namespace

// Naming kDialogTexts as the template argument makes the compiler build a set of dialog templates
// with the Chinese captions. That requires it to be constexpr and to have static storage, which a
// local variable would lack.
const ZarnLanguageTable kPrintdeskPublishDialogChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PublishDialogs<kDialogTexts>::kDialogs);
