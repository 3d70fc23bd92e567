// The publish option dialogs' texts in English: the options grid, the
// publish password and the DWF precision preset manager.
#include "PrintdeskLanguages.h"
#include "PublishOptionsDialogs.h"

namespace {

// Texts that belong together should be changed together: 21204 and 21206 are the two choices
// offered after the question 21203, and 21205 and 21207 explain them in turn. 21006, 21007, 21009
// and 21203 take the file format as their one %s, so with "PDF" 21006 reads "PDF Password"; a text
// that drops the %s loses the format's name. Adjacent literals join without a break, so a line
// ends only where \n is written, and a space needed between two pieces must stand inside the
// quotes.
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
    {20183, L"None"},
    {20184, L"Manage Precision Presets..."},
    {20229, L"Single-sheet file"},
    {20230, L"Multi-sheet file"},
    {20231, L"Prompt for name"},
    {20232, L"Specify name"},
    {20233, L"Include"},
    {20234, L"Don't include"},
    {20235, L"Lines merge"},
    {20236, L"Lines overwrite"},
    {20240, L"Current user: %s"},
    {20241, L"Location"},
    {20242, L"Type"},
    {20243, L"Naming"},
    {20244, L"Name"},
    {20245, L"Layer information"},
    {20246, L"Merge control"},
    {20247, L"Password protection"},
    {20248, L"Password"},
    {20249, L"Block information"},
    {20250, L"Block template file"},
    {20251, L"Group by Xref hierarchy"},
    {20252, L"Publish with materials"},
    {20253, L"Default output location (plot to file)"},
    {20254, L"General DWF/PDF options"},
    {20255, L"Disabled"},
    {20256, L"Prompt for password"},
    {20257, L"Specify password"},
    {20258, L"DWF data options"},
    {20259, L"3D DWF options"},
    {20866, L"Sheet Set Publish Options"},
    {20868, L"Sheet set information"},
    {20869, L"Sheet information"},
    {20870, L"File format"},
    {20871, L"DWFx (XPS compatible)"},
    {202611, L"A file name and folder must be specified for a multi-sheet DWF file"},
    {202612, L"'%s'\nis not a valid file name"},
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
    {21207, L"Password protection will be set to Disabled"},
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

// The label for the password has the words of entry 21007 with DWF in place of its %s, and the
// label for the confirmation repeats entry 21008, ampersand included. Reword each pair together,
// or the dialog's wording will depend on whether code replaces the label at run time.
constexpr PublishOptionsDialogTexts kDialogTexts = {
    L"OK", L"Cancel", L"Help", L"Password", L"Password or phrase to open published DWF:",
    L"&Reenter password to protect this drawing set:",
    L"Publish Options", L"Save the options as the defaults",
};

}  // namespace

// kDialogs brings in the templates 21000, 2035, 2032 and 2033 built with the English texts. The
// ids match those of the Chinese table, since both come from the same class template, so a caller
// asks for the same number and the language tag tells the tables apart.
const ZarnLanguageTable kPrintdeskPublishOptionsEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, PublishOptionsDialogs<kDialogTexts>::kDialogs);
