#include "frame/StyleUse.h"

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/VisualStyleComn.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewTable.h>
#include <drawing/OdError.h>

namespace {

// Whether a plot settings object (a layout or a page setup) of the
// dictionary holds the style as its shade plot style.
bool dictionaryNamesStyle(const OdDbObjectId& dictionaryId, const OdDbObjectId& style) {
  if (dictionaryId.isNull()) return false;
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForRead) != eOk) return false;
  OdDbObjectIdArray entries;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it.isNull() && !it->done(); it->next())
    entries.push_back(it->objectId());
  dictionary->close();
  for (const OdDbObjectId& id : entries) {
    try {
      OdDbPlotSettingsPtr settings = OdDbPlotSettings::cast(id.openObject().get());
      // The id is kept (and saved) whatever the shade plot type is now.
      if (!settings.isNull() && settings->shadePlotId() == style) return true;
    } catch (const OdError&) {
    }
  }
  return false;
}

// Whether a named view of the drawing shows the style (views of other
// programs name one; erased, the view would name nothing).
bool namedByView(OdDbDatabase* database, const OdDbObjectId& style) {
  OdDbViewTable* table = nullptr;
  if (oddbOpenObject(table, database->getViewTableId(), OdDb::kForRead) != eOk) return false;
  OdDbObjectIdArray views;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    views.push_back(it->getRecordId());
  table->close();
  for (const OdDbObjectId& id : views) {
    try {
      OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(id.openObject().get());
      if (!view.isNull() && view->visualStyle() == style) return true;
    } catch (const OdError&) {
    }
  }
  return false;
}

}  // namespace

bool isNamedByShadePlot(const OdDbObjectId& style) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database || style.isNull()) return false;
  return dictionaryNamesStyle(database->getLayoutDictionaryId(), style) ||
         dictionaryNamesStyle(database->getPlotSettingsDictionaryId(false), style);
}

bool isVisualStyleInUse(const OdDbObjectId& style) {
  if (VisualStyleComn::isUsedbyViewport(style) || isNamedByShadePlot(style)) return true;
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  return database && !style.isNull() && namedByView(database, style);
}
