#include "frame/StyleUse.h"

#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/VisualStyleComn.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewTable.h>
#include <drawing/OdError.h>

namespace {

// Whether an object of the container (a dictionary or a symbol table),
// cast to Record, names the style as `styleOf` reads it.
template <class Record, class StyleOf>
bool containerNamesStyle(const OdDbObjectId& containerId, const OdDbObjectId& style, StyleOf styleOf) {
  if (containerId.isNull()) return false;
  OdDbObjectIdArray entries;
  OdDbObject* container = nullptr;
  if (oddbOpenObject(container, containerId, OdDb::kForRead) != eOk) return false;
  if (OdDbDictionary* dictionary = OdDbDictionary::cast(container).get()) {
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it.isNull() && !it->done(); it->next())
      entries.push_back(it->objectId());
  } else if (OdDbSymbolTable* table = OdDbSymbolTable::cast(container).get()) {
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      entries.push_back(it->getRecordId());
  }
  container->close();
  for (const OdDbObjectId& id : entries) {
    try {
      OdSmartPtr<Record> record = Record::cast(id.openObject().get());
      if (!record.isNull() && styleOf(record.get()) == style) return true;
    } catch (const OdError&) {
    }
  }
  return false;
}

// Whether a plot settings object (a layout or a page setup) of the
// dictionary holds the style as its shade plot style. The id is kept (and
// saved) whatever the shade plot type is now.
bool dictionaryNamesStyle(const OdDbObjectId& dictionaryId, const OdDbObjectId& style) {
  return containerNamesStyle<OdDbPlotSettings>(dictionaryId, style,
                                               [](const OdDbPlotSettings* settings) { return settings->shadePlotId(); });
}

// Whether a named view of the drawing shows the style (views of other
// programs name one; erased, the view would name nothing).
bool namedByView(OdDbDatabase* database, const OdDbObjectId& style) {
  return containerNamesStyle<OdDbViewTableRecord>(database->getViewTableId(), style,
                                                  [](const OdDbViewTableRecord* view) { return view->visualStyle(); });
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
