// penraster's texts and dialogs in English.
#include "DialogTextsEnglish.h"
#include "PenrasterLanguages.h"

namespace {

const ZarnStringEntry kEnglishStrings[] = {
    {104, L"Plot transaction"},
    {107, L"Fail to Modify paper config information"},
    {108, L"Specified paper is not existing, can not be deleted"},
    {109, L"Please enter an positive integer between 0~200"},
    {110, L"Paper name can not be too long"},
    {111, L"Paper name can not be null"},
    {112, L"Resolution only can be set between 10~5000"},
    {113, L"Memory size can not too large"},
    {114, L"Memory size can not be zero!"},
    {115, L"Please enter a positive integer or end with KB,MB!"},
    {116, L"Please enter an positive integer between 1~%d"},
    {117, L"Custom "},
    // The English dialog keeps its own title for these devices.
    {119, L"ZARN HP Plotter Driver"},
    {120, L"ZARN HP Plotter Driver"},
    // The advanced dialog's shade and clip modes.
    {140, L"Color"},
    {141, L"Gray"},
    {150, L"No Clip"},
    {151, L"Model 1"},
    {152, L"Model 2"},
    {153, L"Model 3"},
    {154, L"Model 4"},
    {155, L"Model 5"},
    {156, L"Model 6"},
    {157, L"Model 7"},
};

}  // namespace

const ZarnLanguageTable kPenrasterEnglish = zarnLanguageTable(
    ZARN_LANGUAGE_ENGLISH, kEnglishStrings, drivers::DriverDialogs<drivers::kEnglishDialogTexts>::kPenrasterDialogs);
