// HyperLink's texts in Chinese.
#include "HyperlinkDialogs.h"
#include "HyperlinkLanguages.h"

namespace {

// Pairs HyperLink's message numbers with Chinese texts and joins them with the Chinese dialogs in
// one language table. The numbers are the keys and stay the same when a text changes. Placeholders
// such as %i and %s must keep their kind and order, because the values are filled in at run time.
const ZarnStringEntry kStrings[] = {
    {759, L"\n输入说明 <无>: "},
    {760, L"\n输入编号、超链接或 * (表示所有): "},
    {761, L"\n输入选项 [删除(R)/插入(I)] <插入>: "},
    {762, L"\n输入命名位置 <无>: "},
    {764, L"\n %i个超链接已删除。"},
    {768, L"\n非有效选择，请重试。"},
    {769, L"命令已取消，正在删除区域。\n"},
    {772, L"\n输入超链接插入选项 [区域(A)/对象(O)] <对象>: "},
    {778, L"是否覆盖现有的超链接？[是(Y)/否(N)] <是>:"},
    {779, L"\n输入超链接 <当前图形>: "},
    {784, L"URLLAYER 已冻结。要使用“按区域插入”应解冻 URLLAYER。\n"},
    {785, L"\n第一角点: "},
    {786, L"\n另一角点: "},
    {787, L"URLLAYER 已锁定。要使用“按区域插入”应解锁 URLLAYER。\n"},
    {788, L"\n无法将超链接写入 %i 个对象。"},
    {789, L"图层已锁定。解锁此图层以进行编辑。\n"},
    {748, L"后退"},
    {749, L"前进"},
    {750, L"停止"},
    {751, L"刷新"},
    {752, L"主页"},
    {753, L"收藏夹"},
    {755, L"%s无法打开此文件或无法分析这种文件。"},
    {756, L"输入的 URL 包含的字符太多。URL 字符串长度当前被限制在 255 个字符以内。"},
    {757, L"在“要显示的文字”字段中输入的文字包含的字符太多。此文字长度当前被限制在 255 个字符以内。"},
    {758, L"指定的位置包含的字符太多。位置字符串长度当前被限制在 255 个字符以内。"},
    {790, L"未找到超链接目标"},
    {791, L"已选择 %d 个对象"},
    {792, L"%d 个对象带超链接"},
    {793, L"插入超链接"},
    {794, L"编辑超链接"},
    {795, L"现有文件或\nweb页"},
    {796, L"此图形的\n视图"},
    {797, L"电子邮件地址"},
    {798, L"最近使用\n的文件"},
    {799, L"浏览的\n页面"},
    {800, L"插入的\n链接"},
    {801, L"浏览web- 选择超链接"},
    {804, L"Model"},  // the model layout's name, as drawings store it
    {1071, L"添加到收藏夹..."},
    {1072, L"Internet 快捷方式"},
    {1073, L"添加到收藏夹"},
    {1074, L"指定快捷方式的名称"},
};

// Filled by position, and every field has the same type, so two swapped lines still compile and
// put the wrong words on a control. It must be constexpr because the dialog templates read it
// while compiling.
constexpr HyperlinkDialogTexts kDialogTexts = {
    L"要显示的文字(&T):",
    L"删除链接(&R)",
    L"确定",
    L"取消",
    L"键入文件或 Web 页名称(&E):",
    L"文件(&F)...",
    L"目标(&O)...",
    L"Web 页(&W)...",
    L"转换 DWG 超链接为 DWF(&D)",
    L"使用超链接的相对路径(&U)",
    L"选择此图形中的视图(&V):",
    L"电子邮件地址(&M):",
    L"主题(&J):",
    L"最近使用的电子邮件地址(&C):",
    L"选择文档中的命名位置(&S):",
    L"选择文档中的位置",
    L"地址(&D):",
    L"浏览 Web",
};

}  // namespace

// Naming kDialogTexts as the template argument builds the whole set of dialogs with these texts.
const ZarnLanguageTable kHyperlinkChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, HyperlinkDialogs<kDialogTexts>::kDialogs);
