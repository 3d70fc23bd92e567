// One line on each of hyperlink's commands, in English, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "HyperlinkLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {64000, L"HYPERLINK\tAttaches a hyperlink to objects, or edits it, in a dialog."},
    {64001, L"-HYPERLINK\tAttaches or removes hyperlinks at the command line."},
    {64002, L"HYPERLINKOPEN\tOpens a hyperlink typed at the command line."},
    {64003, L"PASTEASHYPERLINK\tAttaches the clipboard's text to objects as a hyperlink."},
};

}  // namespace

const ZarnLanguageTable kHyperlinkHelpEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
