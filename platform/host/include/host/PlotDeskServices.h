#pragma once
// Host services the plot and page setup commands call: leaving a layout's
// model-space viewport for paper space and back, the display refresh after
// it, ending a running LISP expression after input it cannot take, and the
// user's document folder with path joining.
#include <drawing/OdString.h>

#include <cstddef>

// Paper space in a layout (TILEMODE 0): CVPORT becomes 1, the model-space
// viewport it left is remembered for kvedMspace. RTNORM; RTERROR in model
// space (TILEMODE 1) or without a document.
int kvedPspace();
// Back into a viewport of the layout: the one kvedPspace left, else 2.
// RTNORM; RTERROR in model space or without a document.
int kvedMspace();
// Nothing to repaint headlessly: the call is counted. RTNORM.
int kvedUpdateDisplay();
// How often kvedUpdateDisplay was called in this process.
int zarnDisplayUpdateCount();

// The host's display colours; entry 6 is the layout's paper colour
// (0x00BBGGRR).
struct KvColorSettings {
  unsigned long colours[16];
};
// RTNORM; RTERROR for a null record.
int kvedGetCurrentColors(KvColorSettings* settings);
// 1 while a user break (Escape) is pending, else 0; headless, a break is
// pending only when a test set one.
int kvedUsrBrk();
void zarnSetUserBreak(bool pending);

// With a LISP expression running (CMDACTIVE bit 0x20) ends it and answers
// RTNORM; otherwise RTERROR and nothing happens.
int kvedTerminalLsp(int reserved);

// The user's document folder (Windows form, no trailing separator) into
// buffer. RTNORM; RTERROR for a null buffer, a folder that does not fit or
// one the shell cannot give.
int kvutGetUserDocumentDir(wchar_t* buffer, size_t size);
// folder and name joined by one backslash (none added after a folder that
// ends in "\" or "/", none for an empty folder).
OdString kvutCombinePath(const wchar_t* folder, const wchar_t* name);

// For tests: the next kvedPspace or kvedMspace fails (RTERROR, nothing
// switched), once.
void zarnFailNextSpaceSwitch();

// An installed product's first start: while PrinterConfigDir names no
// folder (a fresh registry), "plot" in the application data folder is made
// when missing, PrinterConfigDir is set to it and the configurations
// shipped in "Plotters" beside the executable are copied into it (files of
// the same name already there are kept). The number of configurations
// copied; 0 once PrinterConfigDir is set.
int zarnSeedShippedPlotters();

// The same for plot style tables: while PrinterStyleSheetDir names no
// folder, "PrintStyles" in the application data folder receives the tables
// shipped in "PlotStyles" beside the executable (".ctb" and ".stb").
int zarnSeedShippedPlotStyles();

// The application data folder's "Support", where the default plot stamp
// settings ("Support\Inches.pss") are written, made when missing; true
// when it is there afterwards. The driver list template shipped in
// "Support" beside the executable ("zarn.ptm", the add-plotter wizard's
// makers and models) is copied into it when the user has none.
bool zarnMakeSupportFolder();
