#pragma once
// Entity names: how the host's result buffers and selection sets name a
// database object, two longs. The first is the object's record number in
// its database (from 1), the second the database's number in the process;
// both 0 is no name. A name of a database that has gone names nothing.
#include <drawing/DbObjectId.h>
#include <drawing/OdResult.h>

// eNullObjectId for the null id (the name is set to 0, 0).
OdResult oddbGetAdsName(long* name, const OdDbObjectId& id);
// eInvalidAdsName for a name that leads to no record.
OdResult oddbGetObjectId(OdDbObjectId& id, const long* name);
