#pragma once
// The drivers' dialog texts in English, for both modules' English tables.
#include "DialogTemplates.h"

namespace drivers {

inline constexpr DriverDialogTexts kEnglishDialogTexts = {
    L"OK",
    L"Cancel",
    // The properties dialogs.
    L"ZARN HPGL  Driver",
    L"ZARN HP Plotter Driver",
    L"Resolution(&V):",
    L"Customized resolution(&U):",
    L"Transaction document ",
    L"Transaction in plot",
    L"Transaction in computer",
    L"Auto",
    L"Color",
    L"Black and white",
    L"Color",
    L"Gray",
    L"Paper size:",
    L"&Customized ...",
    L"Margin(0.1mm)",
    L"Top:",
    L"Bottom:",
    L"Left:",
    L"Right:",
    L"&Advance...",
    // The custom paper size dialog.
    L"Customized Paper",
    L"Paper name:",
    L"Margin(mm)",
    L"Top:",
    L"Bottom:",
    L"Left:",
    L"Right:",
    L"Valid area size(mm)",
    L"Width:",
    L"Height:",
    L"Delete",
    // The overwrite prompt.
    L"Plot File Exists",
    L"You are about to overwrite a plot file.",
    L"Don't warn me before overwriting plot files.",
    // The advanced options.
    L"Advanced option",
    L"Compressed algorithm",
    L"Uncompressed",
    L"RL compressed",
    L"TIF compressed",
    L"Random compressed",
    L"Best fit",
    L"Data",
    L"Shade mode",
    L"Trim mode",
    L"Other",
    L"Only plot within ink area",
    L"Plot upside-down",
    L"Control Code",
    L"PJL control",
    // The print pool.
    L"Plot transaction",
};

}  // namespace drivers
