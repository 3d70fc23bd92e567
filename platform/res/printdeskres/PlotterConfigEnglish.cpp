// The plotter configuration editor's texts and dialogs in English.
#include "PlotterConfigDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {20392, L"Plotter Configuration Editor - %s"},
    {20393, L"General"},
    {20394, L"Ports"},
    {20395, L"Device and Document Settings"},
    {20396, L"Printer name"},
    {20397, L"System or non-system driver"},
    {20398, L"Driver path: "},
    {20399, L"Version: "},
    {20400, L"Port: "},
    {20401, L"Port: File"},
    {20792, L"Properties for this printer can be modified in your Windows control panel."},
    {204069, L"Displays information you want to include about the plotter."},
    {20935, L"Cannot write %s. The plotter configuration and its PMP file are left as they were."},
};

constexpr PlotterConfigDialogTexts kTexts = {
    L"Plotter Configuration Editor",
    L"OK",
    L"Cancel",
    L"&Help",
    L"&Description:",
    L"Driver information",
    L"Windows driver files",
    L"&Import...",
    L"&Save As...",
    L"De&faults",
};

}  // namespace

const ZarnLanguageTable kPrintdeskPlotterConfigEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, PlotterConfigDialogs<kTexts>::kDialogs);
