/*
 * Goes from an id to its stub and on to the object there, checks the object's class before
 * casting, and answers a null id or an empty name when a step fails.
 */
#include "RecordNames.h"

#include "DbStub.h"
#include "ObjectAccess.h"

#include <drawing/DbSymbolTable.h>

namespace oddb {

OdDbObjectId recordNamed(const OdDbObjectId& tableId, const OdString& name) {
  const OdDbStub* table = tableId;
  if (!table || !table->object || !table->object->isKindOf(OdDbSymbolTable::desc()))
    return OdDbObjectId();
  return static_cast<const OdDbSymbolTable*>(table->object)->findRecord(name);
}

const OdString& recordName(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  // A stub without an object counts as no record.
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString::kEmpty;
  return oddbRecordNameHeld(static_cast<const OdDbSymbolTableRecord*>(stub->object));
}

}  // namespace oddb

const OdString& oddbRecordNameHeld(const OdDbSymbolTableRecord* record) {
  return record->m_name;
}
