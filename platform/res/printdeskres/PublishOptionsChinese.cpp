// The publish option dialogs' texts in Chinese: the options grid, the
// publish password and the DWF precision preset manager.
#include "PrintdeskLanguages.h"
#include "PublishOptionsDialogs.h"

namespace {

// The rows carry the same ids in the same order as kStrings in PublishOptionsEnglish.cpp, so the
// two lists can be compared side by side; add or remove a row in both. Placeholders must match as
// well: 20240 and 202612 take one %s each in either language. The Chinese literals come out right
// only if the compiler reads this source in the encoding it is saved in.
const ZarnStringEntry kStrings[] = {
    {21120, L"Auto Publish Settings"},
    {21121, L"Save"},
    {21122, L"Close"},
    {21123, L"Prompt on save"},
    {21124, L"Prompt on close"},
    {21125, L"Model"},
    {21126, L"Layouts"},
    {21127, L"Model and Layouts"},
    {21128, L"Auto-Publish options"},
    {202633, L"Publish on"},
    {20183, L"无"},
    {20184, L"管理精度预设..."},
    {20229, L"单页文件"},
    {20230, L"多页文件"},
    {20231, L"提示输入名称"},
    {20232, L"指定名称"},
    {20233, L"包含"},
    {20234, L"不包含"},
    {20235, L"直线合并"},
    {20236, L"直线覆盖"},
    {20240, L"当前用户：%s"},
    {20241, L"位置"},
    {20242, L"类型"},
    {20243, L"命名"},
    {20244, L"名称"},
    {20245, L"图层信息"},
    {20246, L"合并控制"},
    {20247, L"密码保护"},
    {20248, L"密码"},
    {20249, L"块信息"},
    {20250, L"块样板文件"},
    {20251, L"按外部参照层次结构编组"},
    {20252, L"与材质一起发布"},
    {20253, L"默认输出位置(打印到文件)"},
    {20254, L"常规 DWF/PDF 选项"},
    {20255, L"禁用"},
    {20256, L"提示输入密码"},
    {20257, L"指定密码"},
    {20258, L"DWF 数据选项"},
    {20259, L"三维 DWF 选项"},
    {20866, L"Sheet Set Publish Options"},
    {20868, L"Sheet set information"},
    {20869, L"Sheet information"},
    {20870, L"File format"},
    {20871, L"DWFx (XPS compatible)"},
    {202611, L"必须为多页 DWF 文件指定文件名和目录"},
    {202612, L"'%s'\n不是有效的文件名"},
    {202626, L"PDF driver options"},
    {202627, L"PDF driver"},
    {202629, L"Drawing folder"},
    {202630, L".\\DWF and PDF(sub-folder relative to drawing folder)"},
    {202631, L"Specify Location Folder"},
    {21202, L"Password Not Specified"},
    {21203, L"No characters were specified for the %s password. What do you want to do?"},
    {21204, L"Specify one or more password characters"},
    {21205, L"Return to the dialog box to specify the password."},
    {21206, L"Exit without applying password"},
    {21207, L"Password protection will be set to Disiabled"},
    {21006, L"%s Password"},
    {21007, L"Password or phrase to open published %s:"},
    {21008, L"&Reenter password to protect this drawing set:"},
    {21009, L"Caution: If you lose or forget the password, it cannot be recovered. It is advisable to keep a list of "
            L"passwords and their corresponding file names in a safe place. %s passwords are case sensitive."},
    {21010, L"Password Match"},
    {21011, L"The password confirmation did not match."},
    {21012, L"Password"},
    {21013, L"You have not specified any characters for this DWF password.\nPasswords must contain at least one "
            L"character.\nClick OK to enter one or more characters to password protect this DWF,\nor click Cancel "
            L"to exit without applying a password."},
};

// Filled by position, so the order of PublishOptionsDialogTexts decides where a string goes. The
// first two, for OK and Cancel, serve four dialogs at once; the third, for Help, appears in the
// options dialog alone.
constexpr PublishOptionsDialogTexts kDialogTexts = {
    L"确定", L"取消", L"帮助", L"Password", L"Password or phrase to open published DWF:",
    L"&Reenter password to protect this drawing set:",
    L"发布选项", L"将选项保存为默认值",
};

}  // namespace

// The tag has to agree with the texts passed beside it. This kDialogTexts is a different object
// from the one of the same name in the English file, so PublishOptionsDialogs is instantiated anew
// and the two sets of templates do not mix.
const ZarnLanguageTable kPrintdeskPublishOptionsChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PublishOptionsDialogs<kDialogTexts>::kDialogs);
