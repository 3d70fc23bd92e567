/*
 * Keeps the draw order of a block's entities by giving some of them a sort handle other than their
 * own. Sorting the block's entities by these handles yields the order, lowest handle first and so
 * at the bottom. The editing methods share one path: take the current order, check the ids against
 * it, rearrange a copy and pass the whole list to setDrawOrder, which rebuilds the stored handles.
 * Checks come before the write, so a refused call leaves the table as it was.
 */
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbFiler.h>
#include <drawing/DbSortentsTable.h>

#include "DbStub.h"
#include "ObjectAccess.h"

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbSortentsTable, OdDbObject, "SORTENTSTABLE")

namespace {

// Gives -1 for an absent id, which callers test for or rule out beforehand.
int indexOf(const OdDbObjectIdArray& ids, const OdDbObjectId& id) {
  OdDbObjectIdArray::size_type index = 0;
  return ids.find(id, index) ? static_cast<int>(index) : -1;
}

// The ids of order that are in moved, in the order they have there.
OdDbObjectIdArray pick(const OdDbObjectIdArray& order, const OdDbObjectIdArray& moved, bool in) {
  // With in true this gives the moved ids, with in false the rest. Both follow the sequence of
  // order, so the sequence in which a caller lists the ids to move has no effect.
  OdDbObjectIdArray picked;
  for (const OdDbObjectId& id : order) {
    if (moved.contains(id) == in)
      picked.append(id);
  }
  return picked;
}

}  // namespace

OdDbObjectId OdDbSortentsTable::blockId() const {
  assertReadEnabled();
  return m_blockId;
}

void OdDbSortentsTable::setBlockId(const OdDbObjectId& blockId) {
  assertWriteEnabled();
  m_blockId = blockId;
}

OdDbHandle OdDbSortentsTable::sortHandleOf(const OdDbObjectId& id) const {
  for (const SortHandle& entry : m_handles) {
    if (entry.id == id)
      return entry.handle;
  }
  // An entity without an entry sorts by its own handle, so an empty table means plain handle
  // order.
  return id.getHandle();
}

OdDbObjectIdArray OdDbSortentsTable::drawOrder() const {
  OdDbObjectIdArray order;
  const OdDbStub* block = m_blockId;
  // A null id, an object not in memory or one that is not a block gives an empty order, and the
  // editing methods then refuse any id.
  if (!block || !block->object || !block->object->isKindOf(OdDbBlockTableRecord::desc()))
    return order;
  {
    // The block is open for reading only within these braces, while its ids are copied; the sort
    // works on the copy.
    OdDbInternalRead reading(block->object);
    order = static_cast<const OdDbBlockTableRecord*>(block->object)->entityIds();
  }
  // Stable, so entities with equal sort handles keep the sequence they have in the block.
  std::stable_sort(order.begin(), order.end(), [this](const OdDbObjectId& a, const OdDbObjectId& b) {
    return static_cast<OdUInt64>(sortHandleOf(a)) < static_cast<OdUInt64>(sortHandleOf(b));
  });
  return order;
}

// Shares out the entities' own handles afresh, so no new handle values are needed. For entities
// with handles 10, 20 and 30 wanted in the order 30, 10, 20, the sorted handles go out by
// position: 30 sorts as 10, 10 as 20 and 20 as 30. The list must cover the whole block, since the
// old entries are dropped.
void OdDbSortentsTable::setDrawOrder(const OdDbObjectIdArray& order) {
  std::vector<OdUInt64> handles;
  for (const OdDbObjectId& id : order)
    handles.push_back(id.getHandle());
  std::sort(handles.begin(), handles.end());
  m_handles.clear();
  for (unsigned int k = 0; k < order.length(); ++k) {
    // An entity whose own handle already suits its position needs no entry, as sortHandleOf falls
    // back to it.
    if (static_cast<OdUInt64>(order[k].getHandle()) != handles[k])
      m_handles.push_back({order[k], OdDbHandle(handles[k])});
  }
}

bool OdDbSortentsTable::holdsAll(const OdDbObjectIdArray& order, const OdDbObjectIdArray& ids) const {
  return std::all_of(ids.begin(), ids.end(), [&](const OdDbObjectId& id) { return order.contains(id); });
}

OdResult OdDbSortentsTable::moveToTop(const OdDbObjectIdArray& ids) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  const OdDbObjectIdArray order = drawOrder();
  if (!holdsAll(order, ids))
    return eInvalidInput;
  // The end of the list is the top. Moving B and A up in A, B, C, D gives C, D, A, B: the moved
  // ids keep their order among themselves.
  OdDbObjectIdArray result = pick(order, ids, false);
  result.append(pick(order, ids, true));
  assertWriteEnabled();
  setDrawOrder(result);
  return eOk;
}

OdResult OdDbSortentsTable::moveToBottom(const OdDbObjectIdArray& ids) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  const OdDbObjectIdArray order = drawOrder();
  if (!holdsAll(order, ids))
    return eInvalidInput;
  OdDbObjectIdArray result = pick(order, ids, true);
  result.append(pick(order, ids, false));
  assertWriteEnabled();
  setDrawOrder(result);
  return eOk;
}

OdResult OdDbSortentsTable::moveAbove(const OdDbObjectIdArray& ids, const OdDbObjectId& target) {
  return moveNextTo(ids, target, true);
}

OdResult OdDbSortentsTable::moveBelow(const OdDbObjectIdArray& ids, const OdDbObjectId& target) {
  return moveNextTo(ids, target, false);
}

OdResult OdDbSortentsTable::moveNextTo(const OdDbObjectIdArray& ids, const OdDbObjectId& target, bool above) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  const OdDbObjectIdArray order = drawOrder();
  // The target may not be among the moved ids, because it is looked up in the list they have been
  // taken out of.
  if (!holdsAll(order, ids) || !order.contains(target) || ids.contains(target))
    return eInvalidInput;
  OdDbObjectIdArray result = pick(order, ids, false);
  const OdDbObjectIdArray moved = pick(order, ids, true);
  // With the target at index 1, the first id goes in at 2 for above and at 1 for below, which
  // pushes the target up. Advancing the index keeps the moved ids in sequence.
  unsigned int at = static_cast<unsigned int>(indexOf(result, target)) + (above ? 1 : 0);
  for (const OdDbObjectId& id : moved)
    result.insertAt(at++, id);
  assertWriteEnabled();
  setDrawOrder(result);
  return eOk;
}

OdResult OdDbSortentsTable::swapOrder(const OdDbObjectId& first, const OdDbObjectId& second) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  OdDbObjectIdArray order = drawOrder();
  int a = indexOf(order, first);
  int b = indexOf(order, second);
  if (a < 0 || b < 0)
    return eInvalidInput;
  order.swap(static_cast<unsigned int>(a), static_cast<unsigned int>(b));
  assertWriteEnabled();
  setDrawOrder(order);
  return eOk;
}

OdResult OdDbSortentsTable::getSortHandle(const OdDbObjectId& id, OdDbHandle& sortHandle) const {
  assertReadEnabled();
  if (!drawOrder().contains(id))
    return eInvalidInput;
  sortHandle = sortHandleOf(id);
  return eOk;
}

OdResult OdDbSortentsTable::firstEntityIsDrawnBeforeSecond(const OdDbObjectId& first,
                                                           const OdDbObjectId& second, bool& result) const {
  assertReadEnabled();
  const OdDbObjectIdArray order = drawOrder();
  int a = indexOf(order, first);
  int b = indexOf(order, second);
  if (a < 0 || b < 0)
    return eInvalidInput;
  result = a < b;
  return eOk;
}

OdResult OdDbSortentsTable::getFullDrawOrder(OdDbObjectIdArray& ids, OdUInt8 /*honorSortentsMask*/) const {
  assertReadEnabled();
  ids.clear();
  for (const OdDbObjectId& id : drawOrder()) {
    // This filter applies to the answer only; drawOrder() does not drop erased ids itself. The
    // mask has no effect.
    if (id.isValid() && !id.isErased())
      ids.append(id);
  }
  return eOk;
}

OdResult OdDbSortentsTable::getRelativeDrawOrder(OdDbObjectIdArray& ids, OdUInt8 /*honorSortentsMask*/) const {
  assertReadEnabled();
  const OdDbObjectIdArray order = drawOrder();
  if (!holdsAll(order, ids))
    return eInvalidInput;
  // The caller's list is both the question and the answer: the same entities, sorted from bottom
  // to top.
  ids = pick(order, ids, true);
  return eOk;
}

OdResult OdDbSortentsTable::setRelativeDrawOrder(const OdDbObjectIdArray& ids) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  OdDbObjectIdArray order = drawOrder();
  if (!holdsAll(order, ids))
    return eInvalidInput;
  // The positions the given entities hold now; they are dealt out again in the given sequence
  // while other entities stay put. In A, B, C, D, the ids D, B take positions 1 and 3, giving A,
  // D, C, B.
  std::vector<unsigned int> slots;
  for (unsigned int i = 0; i < order.length(); ++i) {
    if (ids.contains(order[i]))
      slots.push_back(i);
  }
  if (slots.size() != ids.length())
    return eInvalidInput;  // an id given twice
  for (unsigned int k = 0; k < ids.length(); ++k)
    order[slots[k]] = ids[k];
  assertWriteEnabled();
  setDrawOrder(order);
  return eOk;
}

OdResult OdDbSortentsTable::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_blockId = filer->rdSoftPointerId();
  m_handles.clear();
  // A filer error ends the loop early, so a wrong count cannot keep it running past the data; a
  // zero or negative count reads no entries.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    OdDbObjectId id = filer->rdSoftPointerId();
    m_handles.push_back({id, filer->rdDbHandle()});
  }
  return filer->filerStatus();
}

void OdDbSortentsTable::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrSoftPointerId(m_blockId);
  filer->wrInt32(static_cast<OdInt32>(m_handles.size()));
  for (const SortHandle& entry : m_handles) {
    filer->wrSoftPointerId(entry.id);
    filer->wrDbHandle(entry.handle);
  }
}

OdResult OdDbSortentsTable::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSortentsTable"))
    return eBadDxfSequence;
  m_handles.clear();
  OdDbObjectId entity;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 330: m_blockId = filer->rdObjectId(); break;
      // An entry is spread over two groups: 331 names the entity, which is held until the
      // following 5 brings its sort handle and completes the pair. dxfOutFields writes them in
      // that sequence.
      case 331: entity = filer->rdObjectId(); break;
      case 5: m_handles.push_back({entity, filer->rdHandle()}); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbSortentsTable::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSortentsTable");
  filer->wrObjectId(330, m_blockId);
  for (const SortHandle& entry : m_handles) {
    filer->wrObjectId(331, entry.id);
    filer->wrHandle(5, entry.handle);
  }
}
