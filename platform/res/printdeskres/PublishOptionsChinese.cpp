// The publish option dialogs' texts in Chinese: the options grid, the
// publish password and the DWF precision preset manager.
#include "PrintdeskLanguages.h"
#include "PublishOptionsDialogs.h"

namespace {

const ZarnStringEntry kStrings[] = {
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

constexpr PublishOptionsDialogTexts kDialogTexts = {
    L"确定", L"取消", L"帮助", L"Password", L"Password or phrase to open published DWF:",
    L"&Reenter password to protect this drawing set:",
};

}  // namespace

const ZarnLanguageTable kPrintdeskPublishOptionsChinese =
    zarnLanguageTable(ZARN_LANGUAGE_CHINESE, kStrings, PublishOptionsDialogs<kDialogTexts>::kDialogs);
