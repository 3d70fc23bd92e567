// One line on each of printdesk's commands, in English, as HELP shows
// them: "NAME\tdescription", from the first id on without gaps.
#include "PrintdeskLanguages.h"

namespace {

// Supplies the English half of the command help, whose ids and command names match the Chinese
// table entry by entry; only the part after the tab is translated. A leading - or + belongs to the
// command's name. The entries are in alphabetical order apart from that sign, so a command added
// between PREVIEW (64012) and PSETUP (64013) moves 64013 to 64020 up by one, and the Chinese table
// has to change in the same way.
const ZarnStringEntry kStrings[] = {
    {64000, L"ADDPLWIZ\tAdds a plotter configuration with a wizard."},
    {64001, L"ADDPLWIZGUIDE\tAdds a plotter configuration with the wizard's guide."},
    {64002, L"AUTOPUBLISH\tPublishes the drawing to DWF as set for automatic publishing."},
    {64003, L"CONVERTPSTYLES\tSwitches the drawing between color-dependent and named plot styles."},
    {64004, L"PAGESETUP\tManages the page setups of the layouts."},
    {64005, L"PLOT\tPlots the drawing, in a dialog."},
    {64006, L"-PLOT\tPlots the drawing, at the command line."},
    {64007, L"PLOTSTAMP\tSets the plot stamp, in a dialog."},
    {64008, L"-PLOTSTAMP\tSets the plot stamp, at the command line."},
    {64009, L"PLOTSTYLE\tSets the current plot style, in a dialog."},
    {64010, L"-PLOTSTYLE\tSets the current plot style, at the command line."},
    {64011, L"PLOTTERMANAGER\tShows the plotter configurations folder."},
    {64012, L"PREVIEW\tShows the drawing as it will plot."},
    {64013, L"PSETUP\tSets the plot device and the paper."},
    {64014, L"PSETUPIN\tImports page setups from another drawing, in a dialog."},
    {64015, L"-PSETUPIN\tImports page setups from another drawing, at the command line."},
    {64016, L"PUBLISH\tPublishes sheets to files or plotters, in a dialog."},
    {64017, L"+PUBLISH\tPublishes the sheets of a sheet list, asking for its name."},
    {64018, L"-PUBLISH\tPublishes the sheets of a sheet list, at the command line."},
    {64019, L"STYLESMANAGER\tShows the plot style tables folder."},
    {64020, L"ZARNXOUT\tWrites the drawing to a file through a plot driver."},
};

}  // namespace

// Passes no dialogs, as help consists of strings alone. The language constant must agree with the
// texts, because the ids are the same in both languages.
const ZarnLanguageTable kPrintdeskHelpEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
