#pragma once
// Putting object ids in the order in which the current space draws them.
// Each does nothing without a current database or when the current space
// cannot be opened.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

namespace jwutads {

// Sorts ids in place by the current space's draw-order table, inside a
// transaction; without a table, by ascending handle (null ids last).
KITBASE_API void sortAarryByDrawOrder(OdArray<OdDbObjectId>& ids);
// The same without a transaction; without a table, neighbours are swapped
// pass by pass while both handles are set and the first is greater, so
// null ids keep their places among their neighbours.
KITBASE_API void sortAarryByDrawOrder2(OdArray<OdDbObjectId>& ids);
// Appends to out the ids of in that the current space holds, in the order
// it draws them (erased ones and ids of other blocks do not reach out).
// Fewer than two ids leave out as it was.
KITBASE_API void sortObjectidAarryByDrawOrder(const OdArray<OdDbObjectId>& in,
                                              OdArray<OdDbObjectId>& out);

}  // namespace jwutads
