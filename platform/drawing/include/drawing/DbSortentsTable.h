#pragma once
// The draw order of a block's entities, kept in the block's extension
// dictionary under "ACAD_SORTENTS". Entities are drawn by ascending sort
// handle; an entity's sort handle is its own handle unless the table gives
// it another. Reordering deals the block's handles out again, so a table
// is a permutation of them; entities added later are drawn last.
#include <drawing/DbObject.h>

#include <vector>

class OdDbSortentsTable : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSortentsTable);

  OdDbObjectId blockId() const;
  void setBlockId(const OdDbObjectId& blockId);

  // Every id must be an entity of the block (eInvalidInput otherwise);
  // the ids keep their order among themselves.
  OdResult moveToTop(const OdDbObjectIdArray& ids);
  OdResult moveToBottom(const OdDbObjectIdArray& ids);
  OdResult moveAbove(const OdDbObjectIdArray& ids, const OdDbObjectId& target);
  OdResult moveBelow(const OdDbObjectIdArray& ids, const OdDbObjectId& target);
  OdResult swapOrder(const OdDbObjectId& first, const OdDbObjectId& second);

  OdResult getSortHandle(const OdDbObjectId& id, OdDbHandle& sortHandle) const;
  OdResult firstEntityIsDrawnBeforeSecond(const OdDbObjectId& first, const OdDbObjectId& second,
                                          bool& result) const;
  // The block's entities that are not erased, in draw order.
  OdResult getFullDrawOrder(OdDbObjectIdArray& ids, OdUInt8 honorSortentsMask = 0) const;
  // Puts the ids in draw order among themselves.
  OdResult getRelativeDrawOrder(OdDbObjectIdArray& ids, OdUInt8 honorSortentsMask = 0) const;
  // Draws the ids in the given order, in the places they take now.
  OdResult setRelativeDrawOrder(const OdDbObjectIdArray& ids);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  struct SortHandle {
    OdDbObjectId id;
    OdDbHandle handle;
  };
  // All entities of the block, erased ones included, in draw order.
  OdDbObjectIdArray drawOrder() const;
  OdDbHandle sortHandleOf(const OdDbObjectId& id) const;
  // Deals the block's own handles out in the new order.
  void setDrawOrder(const OdDbObjectIdArray& order);
  bool holdsAll(const OdDbObjectIdArray& order, const OdDbObjectIdArray& ids) const;
  // moveAbove (just after target in draw order) and moveBelow.
  OdResult moveNextTo(const OdDbObjectIdArray& ids, const OdDbObjectId& target, bool above);

  OdDbObjectId m_blockId;
  std::vector<SortHandle> m_handles;
};
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;
