/*
 * Nests printdesk's start and stop inside printcore's, so its commands and hooks exist only
 * between InitPlotInstance and ExitPlotInstance; the base class's result is returned.
 */
#include "PrintdeskApp.h"

#include <printcore/engine/PlotModule.h>

#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/EntryPoint.h>

int CZARNCmdsApp::initApp(void* packet) {
  InitPlotInstance();
  const int result = KvRxArxApp::initApp(packet);
  startPrintdesk();
  return result;
}

int CZARNCmdsApp::unloadApp(void* packet) {
  stopPrintdesk();
  ExitPlotInstance();
  return 0;
}

ZARN_IMPLEMENT_ENTRYPOINT(CZARNCmdsApp)
ZARN_IMPLEMENT_MODULE_OBJECT()
