#pragma once
// Process-wide numbers of databases and of object records, so that entity
// names (two longs) and old ids (one number) lead back to live records only:
// a number of a database that is gone finds nothing.
#include <drawing/OdTypes.h>

class OdDbDatabaseImpl;
class OdDbStub;

namespace oddb {

long registerDatabase(OdDbDatabaseImpl* database);
void unregisterDatabase(long serial);
OdDbDatabaseImpl* databaseBySerial(long serial);

OdIntPtr registerOldId(OdDbStub* stub);
void unregisterOldId(OdIntPtr oldId);
OdDbStub* stubByOldId(OdIntPtr oldId);

}  // namespace oddb
