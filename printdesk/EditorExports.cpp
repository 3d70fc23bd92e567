// The editor entries that the launchers call by name.
#include "plotconfig/PrinterConfigDlg.h"
#include "plotstyle/PsMainDialog.h"

#include <win32/Module.h>

namespace {
// Whether the last CallPlotstyleEdit refused a table it could not read, or
// closed after a save that failed.
bool plotstyleSaveFailed = false;
// Whether the last CallPlotterEdit refused its file with a message, or
// closed after a save that failed.
bool plotterEditRefused = false;
}  // namespace

// The plot style table editor on a file; 1 OK, 2 Cancel (also after the
// message for an empty file name).
extern "C" DECLSPEC_EXPORT int CallPlotstyleEdit(CWnd** mainWindow, CString fileName) {
  return callPlotstyleEdit(mainWindow, fileName, &plotstyleSaveFailed);
}

// 1 when the last CallPlotstyleEdit could not read its table or closed
// after a save that could not write it, so that a launcher's exit code can
// tell a shell.
extern "C" DECLSPEC_EXPORT int PlotstyleEditSaveFailed() { return plotstyleSaveFailed ? 1 : 0; }

// The plotter configuration editor on a PC3 file; 1 OK, 2 Cancel (also for
// an empty name and for a file refused with its message).
extern "C" DECLSPEC_EXPORT int CallPlotterEdit(CWnd** mainWindow, CString fileName) {
  return callPlotterEdit(mainWindow, fileName, &plotterEditRefused);
}

// 1 when the last CallPlotterEdit refused its file or closed after a save
// that could not write it, so that a launcher's exit code can tell a shell.
extern "C" DECLSPEC_EXPORT int PlotterEditRefusedFile() { return plotterEditRefused ? 1 : 0; }
