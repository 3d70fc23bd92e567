// The plot service's texts in English: the override page setup, the sheet
// set's page setups, duplicate sheet labels, the window pick and the sheet
// name prompt.
#include "PlotServiceDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {20900, L"Page Setup Override"},
    {20849, L"Manage Page Setups Warning"},
    {20850, L"You have %s open. This file must be saved to complete the addition of page setup overrides for the "
            L"sheet set."},
    {20851, L"Sheet Set Manager Error"},
    {20852, L"%s exists and is open for editing\nin another session or by another user and cannot be replaced."},
    {20853, L"The file %s required to complete this action was not found. You must select a file for Page Setup "
            L"Override storage to complete this action."},
    {20854, L"Duplicate Sheet Labels Found"},
    {20855, L"Duplicate sheet labels were automatically renamed."},
    {20611, L"\n*Invalid*"},
    {20163, L"The sheet name contains invalid characters: %s.\nA sheet name cannot contain any of these characters: %s"},
    {20165, L"%s\nA sheet of this name already exists."},
};

constexpr PlotServiceDialogTexts kDialogTexts = {L"Sheet Name", L"&New sheet name:", L"OK", L"Cancel"};

}  // namespace

const ZarnLanguageTable kPrintdeskPlotServiceEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, PlotServiceDialogs<kDialogTexts>::kDialogs);
