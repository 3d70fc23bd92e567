#include <kitbase/utils/PlotStyleList.h>

#include <host/HostFunctions.h>
#include <host/PathText.h>
#include <host/System.h>

bool kvSearchPlotStyleList(CStringArray& out, int includeFlagged) {
  CJwPlotStyleTableService* service = CJwSystem::instance()->hostFunctions().plotStyleTableService();
  if (!service) return true;
  service->prepareList();
  // The count is asked again after each entry, as the service may change.
  for (int i = 0; i < service->count(); ++i) {
    const CJwPlotStyleTable* table = service->tableAt(i);
    if (service->isFlagged(table) && includeFlagged == 0) continue;
    OdString folder, name;
    kvutSplitPath(service->tablePath(table).c_str(), folder, name);
    if (!kvutStrValid(name.c_str())) continue;
    out.Add(name.c_str());
  }
  return true;
}
