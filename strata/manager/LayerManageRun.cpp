/*
 * Runs the layer manager modally, returning -1 at once if resources or the working database are
 * missing.
 */
#include "LayerManageRun.h"

#include "LayerManage.h"

#include "../frame/StrataResources.h"

#include <host/ui/MainFrame.h>

long long runLayerManager() {
  HINSTANCE resources = getModuleResourceHandle();
  if (!resources || !workingDatabase()) return -1;
  CLayerManage dialog(kvedGetZarnFrame(), resources);
  return dialog.DoModal();
}
