#include <kitbase/utils/PlotStyleList.h>

#include <host/HostFunctions.h>
#include <host/PathText.h>
#include <host/System.h>

bool kvSearchPlotStyleList(CStringArray& out, int includeFlagged) {
  CJwPlotStyleTableService* service = CJwSystem::instance()->hostFunctions().plotStyleTableService();
  if (!service) return true;
  service->prepareList();
  const int count = service->count();
  for (int i = 0; i < count; ++i) {
    const CJwPlotStyleTable* table = service->tableAt(i);
    if (service->isFlagged(table) && includeFlagged == 0) continue;
    OdString folder, name;
    kvutSplitPath(service->tablePath(table).c_str(), folder, name);
    if (name.isEmpty()) continue;
    out.Add(name.c_str());
  }
  return true;
}
