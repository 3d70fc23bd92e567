#include <drawing/DbChangeStamp.h>

#include "DatabaseImpl.h"
#include "DbStub.h"

OdUInt64 oddbChangeStamp(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub ? stub->changeStamp : 0;
}

OdUInt64 oddbChangeStamp(const OdDbDatabase* database) {
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  return impl ? impl->changeClock() : 0;
}
