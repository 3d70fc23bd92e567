#include "PrintdeskApp.h"

#include "PrintdeskCommands.h"
#include "PrintdeskResources.h"
#include "plot/PlotCommands.h"
#include "plotstyle/PlotStyleAssign.h"
#include "publish/PlotService.h"
#include "publish/PublishDialogHook.h"

#include <printcore/engine/PlotModule.h>

#include <host/System.h>

void startPrintdesk() {
  registerPrintdeskCommands();
  // The driver library is bound when a plot, a preview or a device first
  // asks for it (printcore/engine/DriverLibrary.h).
  installPlotStyleHooks();
  CJwSystem::instance()->sysVarRegistry().setPageSetupHook(&pageSetupDialogService);
  installPublishDialogHook();
  registerPlotService();
}

void stopPrintdesk() {
  unregisterPlotService();
  removePublishDialogHook();
  CJwSystem::instance()->sysVarRegistry().setPageSetupHook(nullptr);
  removePlotStyleHooks();
  printdesk::freePrintdeskres();
  removePrintdeskCommands();
}
