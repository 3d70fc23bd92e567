/*
 * Orders object ids as the current space draws them. Two functions sort in place by the space's
 * draw-order table and fall back to handles, one inside a transaction and one with a plain open
 * and close; the third marks the wanted ids and collects them while walking the space in draw
 * order.
 */
#include <kitbase/utils/DrawOrder.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbSortentsTable.h>
#include <drawing/DbTransactionManager.h>

#include <algorithm>

namespace {

// Marks the ids being looked for during one walk of the current space.
constexpr OdUInt32 kDrawOrderMarker = 0x1000;

// Ascending handles; a null handle is never before another.
bool handleBefore(const OdDbObjectId& a, const OdDbObjectId& b) {
  OdDbHandle first = a.getHandle(), second = b.getHandle();
  // Two null handles are then equal, neither before the other, as std::stable_sort requires of its
  // ordering.
  if (first.isNull())
    return false;
  return second.isNull() || static_cast<OdUInt64>(first) < static_cast<OdUInt64>(second);
}

// Handles 30, 10, 20 become 10, 30, 20 and then 10, 20, 30 in the first pass, and the second finds
// nothing to swap. Equal handles are not swapped, or the loop would never end. With 30, null, 10
// nothing moves, as both pairs hold the null.
void swapUnorderedNeighbours(OdArray<OdDbObjectId>& ids) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (unsigned i = 1; i < ids.length(); ++i) {
      OdDbHandle first = ids[i - 1].getHandle(), second = ids[i].getHandle();
      if (!first.isNull() && !second.isNull() &&
          static_cast<OdUInt64>(first) > static_cast<OdUInt64>(second)) {
        std::swap(ids[i - 1], ids[i]);
        swapped = true;
      }
    }
  }
}

// Orders ids by the space's draw-order table; false when it has none.
bool sortBySortents(OdDbBlockTableRecord* space, OdArray<OdDbObjectId>& ids) {
  OdDbSortentsTable* table = nullptr;
  if (space->getSortentsTable(table, OdDb::kForRead, false) != eOk)
    return false;
  table->getRelativeDrawOrder(ids);
  table->close();
  return true;
}

}  // namespace

namespace jwutads {

void sortAarryByDrawOrder(OdArray<OdDbObjectId>& ids) {
  OdDbDatabase* db = kitbase::currentDocumentDatabase();
  if (!db || ids.length() < 2)
    return;
  OdDbTransactionManager* transactions = db->transactionManager();
  transactions->startTransaction();
  OdDbObject* opened = nullptr;
  if (transactions->getObject(opened, db->currentSpaceId(), OdDb::kForRead) != eOk ||
      !opened->isKindOf(OdDbBlockTableRecord::desc())) {
    transactions->abortTransaction();
    return;
  }
  if (!sortBySortents(static_cast<OdDbBlockTableRecord*>(opened), ids))
    std::stable_sort(ids.begin(), ids.end(), handleBefore);
  transactions->endTransaction();
}

void sortAarryByDrawOrder2(OdArray<OdDbObjectId>& ids) {
  OdDbDatabase* db = kitbase::currentDocumentDatabase();
  if (!db || ids.length() < 2)
    return;
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, db->currentSpaceId(), OdDb::kForRead) != eOk)
    return;
  if (!sortBySortents(space, ids))
    swapUnorderedNeighbours(ids);
  space->close();
}

void sortObjectidAarryByDrawOrder(const OdArray<OdDbObjectId>& in, OdArray<OdDbObjectId>& out) {
  OdDbDatabase* db = kitbase::currentDocumentDatabase();
  if (!db || in.length() < 2)
    return;
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, db->currentSpaceId(), OdDb::kForRead) != eOk)
    return;
  // The mark goes with the object an id names, not with this copy, so the walk below sees it on
  // its own ids. An id given twice still comes out once.
  for (OdDbObjectId id : in)
    id.setFlags(kDrawOrderMarker, kDrawOrderMarker);
  {
    OdDbObjectIteratorPtr it = space->newIterator(true, true, true);
    for (; !it.isNull() && !it->done(); it->step()) {
      OdDbObjectId id = it->objectId();
      if (id.getFlags(kDrawOrderMarker))
        out.append(id);
    }
  }
  space->close();
  // Marks left behind would let a later call pick up ids it was not given.
  for (OdDbObjectId id : in)
    id.setFlags(0, kDrawOrderMarker);
}

}  // namespace jwutads
