// The new plot style table wizard's texts and pages in English.
#include "NewPlotStyleWizardDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

// Adjacent literals are joined without a space, so each piece that breaks between words must end
// in its own: "to a " and "layout" give "to a layout". Keep that when rewrapping a long text. The
// count of 255 plot styles is written out in 20928 and 20938 and is not a placeholder.
const ZarnStringEntry kStrings[] = {
    {20920, L"Begin"},
    {20921, L"Browse File Name"},
    {20922, L"File Name"},
    {20923, L"Finish"},
    {20924, L"Add Color-Dependent Plot Style Table - "},
    {20925, L"Add Named Plot Style Table - "},
    {20928, L"The pen settings, 255 plot styles, are imported into plot style table %s."},
    {20929, L"Caution: if you change plot style names in this table, rename the table before attaching it to a "
            L"layout, so that its names do not fail to match the names used by objects in drawings that use it."},
    {20930, L"File name \"%s\" is not valid."},
    {20931, L"Unable to import plot style table %s"},
    {20932, L"\n%s holds pen widths that %s does not support; they are adjusted to the nearest supported ones.\n"},
    {20935, L"Failed to save the file."},
    {20936, L"This wizard creates a color-dependent plot style table (CTB file). Start from scratch or import the "
            L"settings of a PCP file. The table can then be attached to any drawing whose plot styles follow the "
            L"colors.\n"},
    {20937, L"This wizard creates a named plot style table (STB file). Start from scratch or import the settings of "
            L"a PCP file. The table can then be used by the current drawing or by other drawings with named plot "
            L"styles.\n"},
    {20938, L"New plot style table %s will be created with 255 plot styles set to the %s defaults."},
    {20939, L"New plot style table %s created."},
    {20940, L"Style"},
    {20341, L"File exists."},
};

// Access keys must differ within a page but may recur on another. P serves both the PCP choice on
// the begin page and the editor button on the end page. The begin page uses S, E and P, and the
// end page P and U.
constexpr NewPlotStyleWizardTexts kTexts{
    L"Begin",
    L"&Start from scratch",
    L"Use an &existing plot style table",
    L"Use a &PCP file",
    L"Browse File Name",
    L"PCP file:",
    L"&Browse...",
    L"File Name",
    L"File &name:",
    L"Finish",
    L"&Plot Style Table Editor...",
    L"&Use this plot style table",
};

}  // namespace

// The Chinese file also calls its texts kTexts, but each object sits in an unnamed namespace, so
// the two are distinct template arguments and give separate sets of pages.
const ZarnLanguageTable kPrintdeskNewPlotStyleEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, NewPlotStyleWizardDialogs<kTexts>::kDialogs);
