// The publishing core's texts in English: sheet states and names, the
// publish job's messages, -PUBLISH and AUTOPUBLISH.
#include "PrintdeskLanguages.h"

namespace {

// Some entries are pieces to be joined with other text. 20705 and 20707 end in a space that must
// stay, and 20704 opens a bracket it does not close, unlike the complete 20703. 29571, 29572 and
// 29576 start in lower case without a full stop, which suits the second placeholder of 29570:
// sheet "A1" with 29572 reads: Sheet "A1" was not published: every numbered file name is taken.
// 20709 with "Plan" and 2 gives "Plan Copy(2)".
const ZarnStringEntry kStrings[] = {
    {20164, L"Error"},
    {20262, L"Enter name of sheet list <%s>: "},
    {20263, L"\nSheet list file not found.\n"},
    {20264, L"Drawing Set Descriptions"},
    {20265, L"Load Sheet List"},
    {20266, L"\nInvalid file.\nMake sure the path given is correct."},
    {20696, L"No errors"},
    {20697, L"Layout not initialized"},
    {20698, L"Drawing not found"},
    {20699, L"Layout not found"},
    {20700, L"Cannot load page setup"},
    {20701, L"Page setup not found"},
    {20702, L"Unknown error"},
    {20703, L"<Default: None>"},
    {20704, L"<Default: "},
    {20705, L"Imported "},
    {20706, L"Model"},
    {20707, L"Unsaved "},
    {20708, L"<<Unnamed Profile>>"},
    {20709, L"%s Copy(%d)"},
    {20710, L"The selected layout has no plotter configured. Configure a plotter and page setup."},
    {21151, L"Auto-Publish"},
    {21152, L"AutoPublish current drawing file to %s file using Automatic Publish Settings?"},
    {29575, L"\nThe sheet list %s holds no sheets; nothing was published."},
    {29578, L"the sheet list %s holds no sheets"},
    {29579, L"sheets of the sheet list %s were not published"},
    {48354, L"the sheet list %s could not be read"},
    {49090, L"\nThe sheet list %s holds \"%s\" in [%s], a word where a number belongs; nothing is published."},
    {49091, L"the sheet list %s holds \"%s\" where a number belongs"},
    {48356, L"the sheet list could not be written to %s"},
    {48351, L"sheets of the publish job were not published"},
    {48352, L"the drawing %s was not published automatically"},
    {29574, L"\nThe drawing %s cannot be read; it was not published automatically."},
    {202632, L"The current operation encountered problems processing one or more sheets and the plot job has been "
             L"cancelled. \nTo successfully complete this operation, remove any unplottable sheets from the job prior "
             L"to running it."},
    {48560, L"%s: %s"},
    {29570, L"\nSheet \"%s\" was not published: %s."},
    {29571, L"the device \"%s\" puts one sheet in each file: \"%s\" holds only the sheet \"%s\""},
    {29572, L"every numbered file name is taken"},
    {29576, L"the sheet name cannot name a file: it holds one of \\ / : * ? \" < > | or a control character"},
    {29577, L"\nThe multi-sheet file cannot be named \"%s\": the name holds one of \\ / : * ? \" < > | or a control character; nothing was published."},
    {202613, L"Specify %s File"},
};

}  // namespace

// Ties the texts to their language id. The strings sit in an unnamed namespace, so the Chinese
// file can use the name kStrings as well without a clash at link time.
const ZarnLanguageTable kPrintdeskPublishCoreEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
