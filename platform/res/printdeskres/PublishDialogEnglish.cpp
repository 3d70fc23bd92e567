// The publish dialog's texts in English: its controls, tooltips, sheet
// details and the messages of its sheet list operations.
#include "PrintdeskLanguages.h"
#include "PublishDialogDialogs.h"

namespace {

// The ids are the contract with the code that asks for a text, so words may change but numbers may
// not. The rows are grouped by use and not sorted: 202637 stands before 20185, which a binary
// search would not survive. Each %s must keep its count and order; 49092 takes three, the file,
// the offending word and the section. 20227 and 20228 are two halves meant to enclose the bad
// characters: for the name A?B they read "not valid: ?." and then the list of forbidden ones, so
// the space ending the first half matters.
const ZarnStringEntry kStrings[] = {
    {20003, L"Load Sheet List\nOpens the Load List of Sheets dialog (a standard file dialog), where you choose a DSD\n"
            L"or BP3 (batch plot) file to load. When the Publish dialog already lists sheets, you are\n"
            L"asked whether to replace the list with the new sheets or to append them to it."},
    {20004, L"Add Sheets\nOpens the Select Drawings dialog (a standard file dialog), where you choose drawings\n"
            L"to add to the sheet list. Their layout names are read from the files, and one sheet is\n"
            L"added for each layout and the model."},
    {20005, L"Remove Sheets\nRemoves the selected sheets from the sheet list."},
    {20006, L"Move Sheet Up\nMoves the selected sheets up one place in the list."},
    {20007, L"Move Sheet Down\nMoves the selected sheets down one place in the list."},
    {20008, L"Opens the Publish Options dialog, where you specify the publish options."},
    {20009, L"The sheets to publish. Click the page setup column to change a sheet's setting.\n"
            L"Use the shortcut menu to add sheets or make other changes to the list."},
    {20010, L"Shows or hides the Selected Sheet Details and Selected Page Setup Details\nareas."},
    {20011, L"Specifies the number of copies to publish. With Publish to DWF, DWFx or PDF selected,\n"
            L"the number of copies is 1 and cannot be changed. When a sheet's page setup plots to a\n"
            L"file, the number set here is ignored and a single plot file is made. "},
    {20012, L"Plot Stamp Settings "},
    {20013, L"Turns background publishing of the selected sheets on or off."},
    {20014, L"Starts publishing. Depending on the Publish To area and the Publish Options dialog,\n"
            L"makes one or more single-sheet DWF, DWFx or PDF files, or one multi-sheet DWF, DWFx\n"
            L"or PDF file, or plots to a device or a file."},
    {20015, L"Preview "},
    {20016, L"Puts a plot stamp in the given corner of each drawing and logs it to a file.\n"
            L"The plot stamp's data is set in the Plot Stamp dialog."},
    {202621, L"Currently publishing in default order.\nClick to publish in reverse order."},
    {202622, L"Currently publishing in reverse order.\nClick to publish in default order."},
    {202637, L"Specifies the number of copies to publish. With Publish to DWF, DWFx or PDF selected, the number "
             L"of copies is 1 and cannot be changed. When a sheet's page setup plots to a file, the number set "
             L"here is ignored and a single plot file is made."},
    {20185, L"H&ide Details"},
    {20186, L"Plotter named in page setup"},
    {20187, L"Sheet Name"},
    {20188, L"3D DWF"},
    {20189, L"Page Setup"},
    {20190, L"Status"},
    {20198, L"Selected sheet details"},
    {20199, L"Model"},
    {20200, L"Override: DWF6 ePlot"},
    {20201, L"Override: DWFx ePlot (XPS Compatible)"},
    {20202, L"Override: DWG To PDF"},
    {202628, L"Override: %s"},
    {20206, L"Scaled to fit"},
    {20207, L"Override the output device specified by current page setup and publish to multi-sheet DWF"},
    {20208, L"Override the output device specified by current page setup and publish to multi-sheet DWFx"},
    {20209, L"Override the output device specified by current page setup and publish to multi-sheet PDF"},
    {20210, L"Publish to the output device specified by current page setup"},
    {20211, L"Publish to the output device specified by the page setup imported from <%s>"},
    {202639, L"Override the output device specified by current page setup and publish to single-sheet DWF"},
    {202640, L"Override the output device specified by current page setup and publish to single-sheet DWFx"},
    {202641, L"Override the output device specified by current page setup and publish to single-sheet PDF"},
    {20212, L"Import..."},
    {20213, L"Drawing"},
    {20214, L"Standards"},
    {20215, L"Template"},
    {20216, L"Select Drawings"},
    {20217, L"Import Page Setups for Publishing"},
    {20218, L"One or more drawings have unsaved changes. Save them so that a DSD file can be created."},
    {29573, L"The sheet list file %s cannot be written."},
    {20219, L"Publish - Unsaved Changes"},
    {20220, L"Drawing Set Descriptions"},
    {20221, L"Save List As"},
    {20222, L"Batch Plot Lists"},
    {20223, L"Load Sheet List"},
    {20224, L"Publish - Load Sheet List"},
    {20225, L"Save the current list of sheets?"},
    {20226, L"Publish - Save Sheet List"},
    {20227, L"The sheet name holds characters that are not valid: "},
    {20228, L".\nA sheet name cannot hold any of these characters: <>/\\\":?*| "},
    {20237, L"The number of copies must be from 1 to 99"},
    {20238, L"Sho&w Details"},
    {20261, L"The current list holds one or more sheets. Replace them?\n Yes replaces them, No appends to the "
            L"current list"},
    {202614, L"Duplicate Sheet Names Not Allowed"},
    {202615, L"%s\nThis sheet name already exists."},
    {48910, L"%s is no sheet list that can be read. The sheet list shown is left as it is."},
    {49092, L"%s holds \"%s\" in [%s], a word where a number belongs: it cannot be loaded. The sheet list shown is left as it is."},
    {202616, L"Duplicate sheet labels were renamed automatically."},
    {202617, L"Duplicate Sheet Labels Found"},
    {202618, L"File Exists Alert"},
    {202623, L"Publish - DSD Settings Conflict"},
    {202624, L"This DSD file contains settings that conflict with the current Publish dialog box and Publish Options "
             L"dialog box settings.\r\nThe settings from the DSD file will be applied to the current operation.The "
             L"next time you publish,your original settings will be restored."},
    {202636, L"Add the drawing file name as prefix"},
    {202638, L"Publish"},
    {20865, L"Sheet Set Publish &Options..."},
};

constexpr PublishDialogTexts kDialogTexts = {
    L"Publish", L"Sheet list:", L"Publish to:", L"A&utomatically load all open drawings", L"Load", L"Save", L"Add",
    L"Remove", L"Up", L"Down", L"Preview", L"Location:", L"File type:", L"Naming:", L"Layer information:",
    L"Publish &Options...", L"Selected sheet details", L"Number of &copies:", L"Precision:",
    L"Include plot sta&mp", L"Settings...", L"Publish in &background", L"Open in &viewer when done", L"Order",
    L"H&ide Details", L"&Publish", L"Cancel", L"Help",
};

}  // namespace

// Joins the loose strings and the dialog under one language tag, so the tag must match the
// language of both. Naming PublishDialogs<kDialogTexts> here is what makes the compiler build
// dialog 2031 with these texts. kDialogTexts may have the same name in another language's file,
// because the unnamed namespace makes each one a separate object and so a separate template
// argument. A const at namespace scope is private to its file unless an extern declaration comes
// first, so keep the language header included above it.
const ZarnLanguageTable kPrintdeskPublishDialogEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, PublishDialogs<kDialogTexts>::kDialogs);
