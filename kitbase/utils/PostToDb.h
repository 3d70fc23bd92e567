#pragma once
// Appending a new entity to the drawing: how commands put their results
// into the current space or into a named block.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbEntity.h>

namespace jwutads {

// Appends entity to the block named blockName (the database's current space
// when the name is null or empty) of db (the current document's database
// when null); returns the new id, null when nothing was appended.
//
// With close true the entity passes to this call: it is closed once in the
// database, deleted when it cannot get there (no document, no such block, a
// failed append), and entity is set to null. The one exception: when the
// target block cannot be opened for write the entity is left to the caller
// as it was, so that a failed open loses nothing the caller still holds.
// An entity already in a database is not appended again: its id comes back
// (closed and the pointer cleared when close is true).
KITBASE_API OdDbObjectId postToDb(OdDbEntity*& entity, const wchar_t* blockName = nullptr,
                                  OdDbDatabase* db = nullptr, bool close = true);

}  // namespace jwutads
