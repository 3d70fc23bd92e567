#pragma once
// Walks the entities of a block (OdDbBlockTableRecord::newIterator): the
// ids it had when the walk began, in the block's order or in draw order.
#include <drawing/DbEntity.h>

class OdDbObjectIterator : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

  void start(bool atBeginning = true, bool skipErased = true);
  bool done() const;
  void step(bool forward = true, bool skipErased = true);
  OdDbObjectId objectId() const;
  // The entity opened; null when it cannot be opened.
  OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false);
  OdResult getEntityId(OdDbObjectId& id) const;
  OdResult getEntity(OdDbEntity*& entity, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false);
  // Moves to the entity; false when the walk does not hold it.
  bool seek(const OdDbObjectId& id);

  void setIds(const OdDbObjectIdArray& ids, bool atBeginning, bool skipErased);
  // A walk over entities in no database (a polyline's vertices before it
  // joins one): objectId() is then null and entity() gives each entity.
  void setEntities(const OdArray<OdDbEntityPtr>& entities, bool atBeginning, bool skipErased);

 private:
  void skipErased(bool forward);
  int count() const;

  OdDbObjectIdArray m_ids;
  OdArray<OdDbEntityPtr> m_entities;
  int m_position = 0;
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
