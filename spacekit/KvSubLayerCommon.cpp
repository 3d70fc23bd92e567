/*
 * Finds, creates, locks and queries layers by opening objects of the working database, using them
 * and closing them before returning. Callers therefore hold only ids between calls, never open
 * objects. Name lookups share one template over the table type, while the lock functions share one
 * helper that hands back an open record they must close.
 */
#include <spacekit/KvSubLayerCommon.h>

#include <drawing/DbEntity.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/OdError.h>

namespace {

OdDbDatabase* layerDatabase() { return oddbHostApplicationServices()->workingDatabase(); }

OdString odName(const CString& name) { return OdString(name.GetString()); }

// The record of that name in the working database's table of the given kind.
template <class Table>
OdDbObjectId recordId(const CString& name) {
  OdDbDatabase* db = layerDatabase();
  Table* table = nullptr;
  if (!db || db->getSymbolTable(table, OdDb::kForRead) != eOk) return OdDbObjectId();
  const OdDbObjectId id = table->getAt(odName(name));
  table->close();
  return id;
}

// The layer record of id opened; null for a null id, an object that does
// not open in that mode (erased ones do not), or that is no layer record.
OdDbLayerTableRecord* openLayer(const OdDbObjectId& id, OdDb::OpenMode mode) {
  if (id.isNull()) return nullptr;
  OdDbObject* object = nullptr;
  try {
    // A failed open can arrive as a status or as an exception; both become null, so callers have
    // one case to test.
    if (oddbOpenObject(object, id, mode) != eOk) return nullptr;
  } catch (const OdError&) {
    return nullptr;
  }
  // An id can name any kind of object, so the class is checked before the cast; a mismatch is
  // closed here because the caller, given null, could not close it.
  if (!object->isKindOf(OdDbLayerTableRecord::desc())) {
    object->close();
    return nullptr;
  }
  return static_cast<OdDbLayerTableRecord*>(object);
}

}  // namespace

OdDbObjectId CKvSubLayerCommon::createNewLayer(const CString& name) {
  OdDbDatabase* db = layerDatabase();
  OdDbLayerTable* layers = nullptr;
  if (!db || db->getLayerTable(layers, OdDb::kForWrite) != eOk) return OdDbObjectId();

  const OdDbObjectId continuous = getLinetypeIdByName(L"CONTINUOUS");
  OdDbLayerTableRecord* layer = new OdDbLayerTableRecord;
  // Stays null unless add succeeds, and so decides below who owns the record: once added it
  // belongs to the database and is only closed, otherwise it is still ours to delete.
  OdDbObjectId id;
  if (layer->setName(odName(name)) == eOk) {
    layer->setColor(OdCmColor::fromIndex(7));
    if (continuous.isValid()) layer->setLinetypeObjectId(continuous);
    layer->setLineWeight(OdDb::kLnWtByLwDefault);
    if (layers->add(id, layer) != eOk) id = OdDbObjectId();
  }
  if (id.isValid()) {
    layer->close();
  } else {
    delete layer;  // never reached the table
  }
  layers->close();
  return id;
}

OdDbObjectId CKvSubLayerCommon::getLinetypeIdByName(const CString& name) {
  return recordId<OdDbLinetypeTable>(name);
}

OdDbObjectId CKvSubLayerCommon::GetLayerObjectId(const CString& name) { return recordId<OdDbLayerTable>(name); }

OdDbObjectId CKvSubLayerCommon::getEntityLayerId(const OdDbObjectId& entity) {
  OdDbEntity* opened = nullptr;
  if (entity.isNull() || oddbOpenOdDbEntity(opened, entity, OdDb::kForRead) != eOk) return OdDbObjectId();
  const OdDbObjectId layer = opened->layerId();
  opened->close();
  return layer;
}

int CKvSubLayerCommon::lockOrUnlockLayer(const OdDbObjectId& layer, bool lock) {
  OdDbLayerTableRecord* record = openLayer(layer, OdDb::kForWrite);
  if (!record) return 0;
  record->setIsLocked(lock);
  record->close();
  return 1;
}

int CKvSubLayerCommon::isLayerLocked(const OdDbObjectId& layer) {
  OdDbLayerTableRecord* record = openLayer(layer, OdDb::kForRead);
  if (!record) return 0;
  // Copied out first, because the record must not be used after close.
  const bool locked = record->isLocked();
  record->close();
  return locked ? 1 : 0;
}
