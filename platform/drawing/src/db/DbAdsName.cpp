/*
 * Turns an object id into a pair of numbers, the stub's index and its database's serial, and finds
 * the id again from such a pair.
 */
#include <drawing/DbAdsName.h>

#include "DatabaseImpl.h"
#include "DatabaseRegistry.h"
#include "DbStub.h"

OdResult oddbGetAdsName(long* name, const OdDbObjectId& id) {
  if (!name)
    return eNullPtr;
  name[0] = name[1] = 0;
  const OdDbStub* stub = id;
  if (!stub)
    return eNullObjectId;
  const OdDbDatabaseImpl* database = OdDbDatabaseImpl::of(stub->database);
  if (!database)
    return eNoDatabase;
  name[0] = static_cast<long>(stub->index);
  name[1] = database->serial();
  return eOk;
}

OdResult oddbGetObjectId(OdDbObjectId& id, const long* name) {
  id.setNull();
  // Zeros are what a failed oddbGetAdsName leaves, so they and negative numbers are refused before
  // any lookup.
  if (!name || name[0] <= 0 || name[1] <= 0)
    return eInvalidAdsName;
  const OdDbDatabaseImpl* database = oddb::databaseBySerial(name[1]);
  if (!database)
    return eInvalidAdsName;
  OdDbStub* stub = database->stubAt(static_cast<OdUInt32>(name[0]));
  if (!stub || !stub->object)
    return eInvalidAdsName;
  id = OdDbObjectId(stub);
  return eOk;
}
