#include "PlotStyleAssign.h"

#include "PlotStyleSupport.h"
#include "SubPlotStyleCmd.h"
#include "../PrintdeskCommands.h"

#include <kitbase/utils/SystemVariables.h>

#include <host/ui/KvUiMessageBox.h>

int runCurrentPlotStyleDialog() {
  short mode = 0;
  jwutads::getVar(L"PSTYLEMODE", mode, true);
  if (mode == 1) {
    KvUiMessageBox(colorDependentExplanation(false), nullptr, 0);
    return -5003;
  }
  printNotAvailable(L"plotstyle");
  return -5002;
}
