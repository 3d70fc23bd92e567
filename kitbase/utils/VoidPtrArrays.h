#pragma once
// Freeing the arrays of untyped pointers in which curve functions hand out
// new geometry or new database objects; the caller owns what they hold.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/OdArray.h>

namespace jwutads {

// Every non-null element is an OdGeEntity3d: each is deleted, then the
// array emptied.
KITBASE_API void releaseAcGeVoidPtrArray(OdArray<void*>& items);
// Every non-null element is an OdDbObject in no database: each is deleted,
// then the array emptied.
KITBASE_API void releaseAcdbVoidPtrArray(OdArray<void*>& items);

}  // namespace jwutads
