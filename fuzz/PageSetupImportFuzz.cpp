// Page setups of a drawing from anywhere, imported into a new drawing as
// PSETUPIN imports them: the drawing read, each page setup (and layout)
// read into its record, its view and visual style copied over, and a new
// page setup made from the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include <drawing/Db.h>
#include <drawing/DbDictionary.h>
#include <drawing/OdError.h>
#include <host/Host.h>
#include <printcore/engine/PlotModule.h>
#include <printcore/publish/PageSetups.h>
#include <win32/Module.h>

#include "FuzzSupport.h"

namespace {

void importPageSetups(OdDbDatabase* source, OdDbDatabase* target) {
  OdDbObjectIdArray ids;
  PlotUtility::getPlotSettingID(source, PlotUtility::kAllSpaces, ids);
  for (const OdDbObjectId& id : ids) {
    PlotUtility::PlotSettings record;
    if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk)
      continue;
    PlotUtility::copyVisualstyle(record.shadePlotId, source, target);
    PlotUtility::copyView(record.viewName, source, target);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(target->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return;
    OdDbPlotSettingsPtr added = OdDbPlotSettings::createObject();
    OdDbObjectId addedId;
    if (dictionary->setAt(OdString(L"*import*") + record.pageSetupName, added.get(), addedId) != eOk)
      continue;
    PlotUtility::copyPlotSettingObj(record, added.get(), false);
  }
  OdDbObjectIdArray layouts;
  PlotUtility::getLayOutID(source, PlotUtility::kAllSpaces, layouts);
  for (const OdDbObjectId& id : layouts) {
    PlotUtility::PlotLayout record;
    PlotUtility::copyLayoutObj(id, record, false);
  }
}

}  // namespace

// One session for the run: starting one costs more than most inputs.
ZarnSession* g_session = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzFolder();
  zarnAttachLoadedModules();
  g_session = new ZarnSession;
  rxInitPlotClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzWriteFile("drawing.dxf", data, size);
  try {
    OdDbDatabasePtr source = oddbHostApplicationServices()->readFile(OdString(path.c_str()));
    OdDbDatabasePtr target = oddbHostApplicationServices()->createDatabase(true);
    importPageSetups(source.get(), target.get());
  } catch (const OdError&) {
  }
  return 0;
}
