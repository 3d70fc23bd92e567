#include <kitbase/utils/PostToDb.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>

namespace {

// The entity goes nowhere: it is the caller's to keep unless it was handed over.
void discard(OdDbEntity*& entity, bool close) {
  if (!close)
    return;
  delete entity;
  entity = nullptr;
}

OdDbObjectId blockNamed(OdDbDatabase* db, const wchar_t* blockName) {
  OdDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, OdDb::kForRead) != eOk)
    return OdDbObjectId();
  OdDbObjectId id = table->getAt(blockName);
  table->close();
  return id;
}

}  // namespace

namespace jwutads {

OdDbObjectId postToDb(OdDbEntity*& entity, const wchar_t* blockName, OdDbDatabase* db, bool close) {
  if (!entity)
    return OdDbObjectId();
  if (entity->objectId().isValid()) {
    OdDbObjectId id = entity->objectId();
    if (close) {
      entity->close();
      entity = nullptr;
    }
    return id;
  }
  if (!kitbase::currentDocumentDatabase()) {
    discard(entity, close);
    return OdDbObjectId();
  }
  db = kitbase::databaseOrCurrent(db);
  OdDbObjectId targetId =
      blockName && *blockName ? blockNamed(db, blockName) : db->currentSpaceId();
  if (!targetId.isValid()) {
    discard(entity, close);
    return OdDbObjectId();
  }
  OdDbBlockTableRecord* target = nullptr;
  if (oddbOpenObject(target, targetId, OdDb::kForWrite) != eOk)
    return OdDbObjectId();
  OdDbObjectId id;
  OdResult appended = target->appendOdDbEntity(id, entity);
  if (close) {
    if (appended == eOk) {
      entity->close();
      entity = nullptr;
    } else {
      discard(entity, close);
    }
  }
  target->close();
  return appended == eOk ? id : OdDbObjectId();
}

}  // namespace jwutads
