#pragma once
// The stand-in's change clock, for caches of what is derived from objects
// (pictures, boxes): each database counts the changes made to its objects,
// and each object keeps the count at its last change. Every change counts:
// a write access that modifies, erasing and unerasing, appending to a
// block, undo and redo putting an object back, an object added or taken
// out again. A cached value stays good while the stamps it was made from
// stay the same.
#include <drawing/DbObjectId.h>
#include <vector>
#include <drawing/OdTypes.h>

class OdDbDatabase;

// The stamp of the object's last change; 0 for a null id.
OdUInt64 oddbChangeStamp(const OdDbObjectId& id);
// The stamp of the newest change to any object of the database; 0 for none.
OdUInt64 oddbChangeStamp(const OdDbDatabase* database);
// The objects changed after the stamp `since` (one the database gave),
// oldest first, an object changed again later maybe more than once; false
// (and nothing listed) when the database no longer remembers that far back,
// and a cache then looks at every object it holds.
bool oddbChangedSince(const OdDbDatabase* database, OdUInt64 since, std::vector<OdDbObjectId>& changed);
// The edition of a block's entity list: it stays while entities are only
// appended at its end and changes at any other change of the list (undo
// cutting appends off, the block read back from an image). A list of the
// edition a cache saw holds the list it saw at its front. 0 for an id that
// is no block.
OdUInt64 oddbEntityListEdition(const OdDbObjectId& block);
// The database's number, never given to another database of the process:
// with the stamp it keys a cache that outlives databases; 0 for none.
long oddbDatabaseSerial(const OdDbDatabase* database);
