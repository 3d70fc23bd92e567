#pragma once
// The walk of a selection set that the CONVTO commands share: each member
// opened for read in turn, handed to the visitor, closed again.
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>

#pragma GCC visibility push(hidden)

namespace convto {

// Visits (id, entity) for every member that opens (the visitor must not
// close it); length gets the set's size. -5001 when the set cannot be read
// or its last member could not be opened, else 5100.
template <class Visit>
int visitSelectedEntities(const AdsName set, int& length, Visit&& visit) {
  long count = 0;
  if (kvedSSLength(set, &count) != RTNORM)
    return RTERROR;
  length = static_cast<int>(count);
  int status = RTNORM;
  for (long i = 0; i < count; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    OdDbEntity* entity = nullptr;
    if (kvedSSName(set, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk ||
        oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity) {
      status = RTERROR;
      continue;
    }
    status = RTNORM;
    visit(id, entity);
    entity->close();
  }
  return status;
}

}  // namespace convto

#pragma GCC visibility pop
