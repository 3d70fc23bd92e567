// The plotter calibration and add-plotter wizards' texts and pages in English.
#include "PlotterWizardsDialogs.h"
#include "PrintdeskLanguages.h"

namespace {

// Gives the two wizards their English wording: message strings looked up by id, and a set of
// labels from which the dialog pages are built. Both go into one language table at the end. Each
// %s is filled by the caller, so its number and order must stay as the caller passes them: 20344
// takes the configuration first and the calibration file second. Some ids exceed 65535 and must
// not be cut to 16 bits, where 205131 would become 8523. The file filters pair a label with its
// patterns, separated by | and closed by ||. Strings split over lines are joined as they stand, so
// the space before a break keeps two words apart.
const ZarnStringEntry kStrings[] = {
    // The calibration wizard.
    {20334, L"This wizard calibrates a plotter with a test plot. After the test plot is sent to %s and measured, "
            L"the wizard compares the plotted size with the measured size and works out the correction later plots "
            L"need; the correction factors are saved in a file (*.pmp)."},
    {20335, L"Note: changing this paper size in the wizard also changes the paper size of %s."},
    {20336, L"The test rectangle is larger than the printable area. Enter a smaller width and height."},
    {20337, L"The paper size contains invalid characters. Enter fractions as decimals\nor with a space between the "
            L"whole number and the fraction.\nFor example: 1.5, 1 1/2 or 1-1/2."},
    {20338, L"Measure the plotted rectangle and enter its exact width and height. %s compares the results with the "
            L"specified size and works out the correction factors of the plot calibration."},
    {20339, L"The calibration is saved in a PMP file that is attached to %s. Enter a name for the PMP file of this "
            L"calibration."},
    {20340, L"The PC3 editor can attach the calibration to other configurations. If this plotter has several plotter "
            L"configuration (PC3) files, attach this PMP file to the others in the PC3 editor."},
    {20342, L"Calibrate Plotter"},
    {20344, L"A new plotter calibration file has been created for the plotter configuration %s. The calibration is "
            L"saved in %s."},
    {20406, L"Select a paper!"},
    {204067, L"Enter a number."},
    // The add-plotter wizard.
    {20131, L"Add Plotter Wizard"},
    {20484, L"All settings are configured by the %s plotter driver and managed by this computer."},
    {20485, L"All settings are configured by the %s plotter driver and managed by a plotter server."},
    {20486, L"Uses a configured Windows system printer driver, with defaults for %s that differ from those of other "
            L"Windows applications."},
    {20490, L"Calibrate Plotter"},
    {20491, L"Plotter %s is installed with the default configuration. To change the defaults, choose Edit Plotter "
            L"Configuration."},
    {20492, L"Background plotting plots to a file named automatically in the background plot folder, which the "
            L"Options dialog of %s names. When the file is made, the background plot command of Options runs."},
    {20493, L"Usually the command of Options sends the file to the plotter. For more on background plotting, see "
            L"Background Plotting in the %s Installation Guide."},
    {20494, L"This wizard configures an existing Windows plotter or a new non-Windows plotter. The configuration is "
            L"saved in a PC3 file, which appears as a plotter icon in the %s Plotter Manager."},
    {20495, L"Configuration information can be imported from a PCP or PC2 file into the new plotter configuration."},
    {20497, L"Error"},
    {20498, L"Plot configuration files (*.pcp;*.pc2)|*.pcp;*.pc2;||"},
    {20499, L"To import plotter settings from a PCP or PC2 file saved earlier, choose Import File. Paper sizes, plot "
            L"optimization, network share names and port names can be imported into the new PC3 file."},
    {20500, L"Note: a system printer whose name equals the name entered here is not listed in the Plot and Page "
            L"Setup dialogs of %s 2010."},
    {20501, L"Server name: %s"},
    {20502, L"File exists."},
    {20503, L"Add Plotter"},
    {20504, L"The file name, folder name or volume label syntax is incorrect."},
    {20505, L"HEIDI information files (*.hif)|*.hif||"},
    {20506, L"Format supported by this model: %s - provided by %s"},
    {20507, L"Select a port"},
    {20508, L"Network port"},
    {20509, L"The port cannot be configured"},
    {20510, L"Port"},
    {20511, L"Description"},
    {20512, L"Printer"},
    {20513, L"Local port"},
    {205131, L"Please enter a file name."},
    {205132, L"The file name is too long. Please enter a shorter file name."},
    {205133, L"The system could not find the specified path."},
};

// The labels are matched to the fields of PlotterWizardTexts by position alone. Two swapped
// strings still compile and simply show up on the wrong controls, and dropping one moves each
// later label up by a place. That is why "Finish" stands here twice: each wizard's last page has
// its own entry. An & marks the next letter as the Alt key shortcut, as in "N&etwork Plotter
// Server" for Alt+E, so labels shown on one page need different letters. The object needs static
// storage, because it is passed by reference as a template argument below.
constexpr PlotterWizardTexts kTexts{
    L"Paper",
    L"Test Rectangle",
    L"Measured Rectangle",
    L"PMP File Name",
    L"Finish",
    L"&Paper size:",
    L"Paper width:",
    L"Paper height:",
    L"Test &width:",
    L"Test &height:",
    L"&Units:",
    L"&Width:",
    L"&Height:",
    L"PMP &file name:",
    L"&Check Calibration...",
    L"Begin",
    L"Network Plotter",
    L"System Printer",
    L"Plotter Model",
    L"Select Driver",
    L"Import Pcp or Pc2",
    L"Ports",
    L"Plotter Name",
    L"Finish",
    L"&My Computer",
    L"N&etwork Plotter Server",
    L"S&ystem Printer",
    L"System &printers:",
    L"&Manufacturers",
    L"M&odels",
    L"&Have Disk...",
    L"Import &File...",
    L"&Plot to a port",
    L"Plot to &file",
    L"B&ackground plotting",
    L"Ports:",
    L"&Show all system ports and disable I/O port validation",
    L"&Configure Port...",
    L"&What is background plotting?",
    L"&Plotter name:",
    L"&Edit Plotter Configuration...",
    L"&Calibrate Plotter...",
    L"Background Plotting",
    L"OK",
};

}  // namespace

// Naming PlotterWizardDialogs with kTexts builds this language's own set of dialog templates, so
// another language needs its own texts object but no layout of its own. A const at namespace scope
// is local to its source file unless an extern declaration comes before it, so other files can
// link to this table only with such a declaration in view.
const ZarnLanguageTable kPrintdeskPlotterWizardsEnglish =
    zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings, PlotterWizardDialogs<kTexts>::kDialogs);
