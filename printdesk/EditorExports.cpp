// The editor entries that the launchers call by name.
#include "plotstyle/PsMainDialog.h"

#include <win32/Module.h>

// The plot style table editor on a file; 1 OK, 2 Cancel (also after the
// message for an empty file name).
extern "C" DECLSPEC_EXPORT int CallPlotstyleEdit(CWnd** mainWindow, CString fileName) {
  return callPlotstyleEdit(mainWindow, fileName);
}
