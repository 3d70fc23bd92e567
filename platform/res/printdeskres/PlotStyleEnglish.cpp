// The plot style commands' and editors' texts in English.
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    // Plot styles that follow the colours.
    {20126, L"In color-dependent plot style mode, plot styles are mapped to the objects'\n"},
    {20127, L"colors. For the plot style table attached to the drawing, change a plot style by changing\n"},
    {20128, L"the color, or edit the properties of its color-dependent plot styles\n"},
    {20129, L"in the plot style table editor."},
    // -PLOTSTYLE.
    {20412, L"Normal"},
    {20860, L"Current plot style is \"%s\"\n"},
    {20861, L"Enter an option [?/Current] :"},
    {20862, L"Set current plot style :"},
    {20863, L"Unknown plot style.\n"},
    {20864, L"Plot styles:"},
};

}  // namespace

const ZarnLanguageTable kPrintdeskPlotStyleEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
