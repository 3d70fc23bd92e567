#pragma once
// Counting and walking the entities of a block.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbBlockTableRecord.h>

namespace jwutads {

// Called for each entity of a walk; returning true ends the walk.
typedef bool (*BlockEntityCallback)(const OdDbObjectId& id, void* data);

// The entities of the block that are not erased; 0 when the id names no
// block or it cannot be opened.
KITBASE_API int getBlockTableRecordEntitysCount(const OdDbObjectId& blockId);

// Walks the entities that are not erased, in the block's order. eOk (also
// for a null callback, which walks nothing); the open's failure for the id
// form, eNullObjectPointer for no block; eOutOfMemory when no iterator can
// be made.
KITBASE_API OdResult travelBlockTableRecord(const OdDbObjectId& blockId, BlockEntityCallback callback,
                                            void* data);
KITBASE_API OdResult travelBlockTableRecord(OdDbBlockTableRecord* block, BlockEntityCallback callback,
                                            void* data);

}  // namespace jwutads
