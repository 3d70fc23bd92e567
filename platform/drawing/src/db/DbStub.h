#pragma once
// The database's record of one object: what an OdDbObjectId refers to. It
// stays with its database as long as the database lives, so ids never
// dangle while their database is alive.
#include <drawing/DbHandle.h>
#include <drawing/OdTypes.h>

class OdDbDatabase;
class OdDbObject;

class OdDbStub {
 public:
  OdDbDatabase* database = nullptr;
  // Null when the handle is only reserved, and once the object has left
  // the database (an aborted transaction took it back).
  OdDbObject* object = nullptr;
  OdDbHandle handle;
  // Its place among the database's records, from 1: half of the entity name.
  OdUInt32 index = 0;
  OdUInt32 flags = 0;
  OdIntPtr oldId = 0;
  // The database's change clock at the object's last change (see
  // DbChangeStamp.h).
  OdUInt64 changeStamp = 0;
};
