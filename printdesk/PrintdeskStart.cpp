#include "PrintdeskApp.h"

#include "PrintdeskCommands.h"
#include "PrintdeskResources.h"
#include "plot/PlotCommands.h"
#include "plotstyle/PlotStyleAssign.h"
#include "publish/PlotService.h"

#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotModule.h>

#include <host/System.h>

void startPrintdesk() {
  registerPrintdeskCommands();
  loadZarnPlotorDriver();
  installPlotStyleHooks();
  CJwSystem::instance()->sysVarRegistry().setPageSetupHook(&pageSetupDialogService);
  registerPlotService();
}

void stopPrintdesk() {
  unregisterPlotService();
  CJwSystem::instance()->sysVarRegistry().setPageSetupHook(nullptr);
  removePlotStyleHooks();
  printdesk::freePrintdeskres();
  removePrintdeskCommands();
}
