/*
 * Answers change-tracking queries by resolving an id to its stub, or a database to its
 * implementation, and reading the counter kept there. A null id or a database without an
 * implementation gives 0 in the stamp and serial queries, so callers need no check of their own.
 */
#include <drawing/DbChangeStamp.h>

#include <drawing/DbBlockTableRecord.h>

#include "DatabaseImpl.h"
#include "DbStub.h"

OdUInt64 oddbChangeStamp(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->changeStamp : 0;
}

bool oddbChangedSince(const OdDbDatabase* database, OdUInt64 since, std::vector<OdDbObjectId>& changed) {
  changed.clear();
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  std::vector<OdDbStub*> stubs;
  // False comes with an empty list; true can too, when nothing changed.
  if (!impl || !impl->changedSince(since, stubs))
    return false;
  changed.assign(stubs.begin(), stubs.end());
  return true;
}

OdUInt64 oddbChangeStamp(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl ? impl->changeClock() : 0;
}

long oddbDatabaseSerial(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl ? impl->serial() : 0;
}

OdUInt64 oddbEntityListEdition(const OdDbObjectId& block) {
  const OdDbStub* stub = block;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbBlockTableRecord::desc()))
    return 0;
  return static_cast<const OdDbBlockTableRecord*>(stub->object)->m_listEdition;
}
