#pragma once
// The language tables of printdeskres.
#include <res/ResourceTable.h>

extern const ZarnLanguageTable kPrintdeskEnglish;
extern const ZarnLanguageTable kPrintdeskChinese;
// The plot style editors' texts and dialogs.
extern const ZarnLanguageTable kPrintdeskPlotStyleEnglish;
extern const ZarnLanguageTable kPrintdeskPlotStyleChinese;
extern const ZarnLanguageTable kPrintdeskStampsEnglish;
extern const ZarnLanguageTable kPrintdeskStampsChinese;
// The plotter configuration editor's texts and dialogs.
extern const ZarnLanguageTable kPrintdeskPlotterConfigEnglish;
extern const ZarnLanguageTable kPrintdeskPlotterConfigChinese;
// The new plot style table wizard's texts and pages.
extern const ZarnLanguageTable kPrintdeskNewPlotStyleEnglish;
extern const ZarnLanguageTable kPrintdeskNewPlotStyleChinese;
// The plotter configuration editor's device and document settings.
extern const ZarnLanguageTable kPrintdeskPlotterSettingsEnglish;
extern const ZarnLanguageTable kPrintdeskPlotterSettingsChinese;
// The plotter calibration and add-plotter wizards' texts and pages.
extern const ZarnLanguageTable kPrintdeskPlotterWizardsEnglish;
extern const ZarnLanguageTable kPrintdeskPlotterWizardsChinese;
// The publishing core's texts.
extern const ZarnLanguageTable kPrintdeskPublishCoreEnglish;
extern const ZarnLanguageTable kPrintdeskPublishCoreChinese;
// The publish option dialogs' texts and dialogs.
extern const ZarnLanguageTable kPrintdeskPublishOptionsEnglish;
extern const ZarnLanguageTable kPrintdeskPublishOptionsChinese;
// The publish dialog's texts and template.
extern const ZarnLanguageTable kPrintdeskPublishDialogEnglish;
extern const ZarnLanguageTable kPrintdeskPublishDialogChinese;
// The plot service's texts and the sheet name prompt.
extern const ZarnLanguageTable kPrintdeskPlotServiceEnglish;
extern const ZarnLanguageTable kPrintdeskPlotServiceChinese;
// One line on each command, for HELP.
extern const ZarnLanguageTable kPrintdeskHelpEnglish;
extern const ZarnLanguageTable kPrintdeskHelpChinese;
