// The plotter configuration editor's texts and dialogs in English.
#include "PlotterConfigDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

// Each entry pairs a string id with its text. The ids are not in rising order (204069 follows
// 20792, and 20402 follows 49095), so nothing may binary search this table as it stands. Entries
// 20392, 29530 and 29532 each hold one %s, which a rewording has to keep. The trailing space in
// 20398, 20399 and 20400 is part of the text.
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
    {29530, L"Cannot write %s. The plotter configuration and its PMP file are left as they were."},
    {48227, L"Cannot load printdesk.nrx!"},
    {49950, L"Usage: devconfig FILE.pc3\nOpens the plotter configuration editor on the file."},
    {29532, L"\nPlotter configuration written to %s."},
    {49093, L"Choose a maker and a model of plotter."},
    {49094, L"There is no plotter model to choose: no driver list \"zarn.ptm\" that lists one was found."},
    {49095, L"The configuration names no plotter model nor printer: go back and choose one."},
    {20402, L"Description"},
    {20403, L"Printer"},
    {29531, L"Network Port"},
    {204070, L"Sends the drawing to the plotter through the selected port."},
    {204071, L"Sends the drawing to the file specified in the Plot dialog box."},
    {204072, L"Displays a list and description of available ports, both local and network. If the port is a network port, the name of the network printer is also displayed."},
    {204073, L"Displays a list and description of available ports, both local and network. If the port is a network port, the name of the network printer is also displayed."},
    {204074, L"Shows all available ports on the computer regardless of the ports available on the plotter."},
    {204075, L"Displays the network choices so you can connect to another instance of a nonsystem plotter."},
    {204076, L"Displays either the Configure LPT Port dialog box or the Settings for COM Port dialog box."},
    {20355, L"Changes were made to the PC3 printer configuration file."},
    {20356, L"&Apply changes for the current plot only"},
    {20357, L"(temporary)"},
    {20791, L"Any changes made to the Default Windows system printer will not be saved. Modifications will work for this plot only.\r\n\r\nProperties for this printer can be modified in your Windows control panel."},
};

// The initializer is positional: the twenty texts must stand in the order of the members of
// PlotterConfigDialogTexts. All members have the same pointer type, so two swapped lines still
// compile and merely put a caption on the wrong control; a line left out shifts the later ones and
// leaves the last member null. An ampersand marks the letter after it as the keyboard mnemonic.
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
    L"&Plot to the following port",
    L"Plot to &file",
    L"&AutoSpool",
    L"Show &all ports",
    L"&Network...",
    L"&Configure Port...",
    L"Changes to a Printer Configuration File",
    L"Changes were made to the printer configuration.",
    L"Save changes to a &temporary file",
    L"&Save changes to the following file:",
};

}  // namespace

// Naming kDialogs here instantiates the four templates with the English texts. As a const at
// namespace scope, the table needs an extern declaration in sight above it to be reachable from
// other files.
const ZarnLanguageTable kPrintdeskPlotterConfigEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, PlotterConfigDialogs<kTexts>::kDialogs);
