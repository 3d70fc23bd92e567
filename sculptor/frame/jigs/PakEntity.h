#pragma once
// A drag preview that stands for existing entities: it draws clones of
// them, or, for entities that may not be cloned for dragging, the entities
// themselves under the transform accumulated since the preview was built,
// and applies every transform of the drag to its clones only. The sources
// are never changed. Never added to a database; its owner deletes it,
// which deletes the clones and closes the sources it opened.
//
// Sources come from object ids (opened for read; those drawn themselves
// stay open until the drag entities are released) or from entity pointers
// the caller keeps. They are remembered, so that a drag that builds an
// absolute transform per sample can start again from fresh clones
// (refreshDragEntities).
#include <host/SelectionTypes.h>

#include <drawing/DbEntity.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdArray.h>

#include <memory>

#pragma GCC visibility push(hidden)

class PakEntity : public OdDbEntity {
 public:
  PakEntity();
  explicit PakEntity(const AdsName selection);
  explicit PakEntity(const OdDbObjectIdArray& ids);
  ~PakEntity() override;

  // Each replaces the drag entities and answers whether any was taken.
  // Members that cannot be named, opened or cloned are left out. The
  // selection's and the ids' entities are taken from the last to the first;
  // those of a selection are drawn visible also when they are not.
  bool setDragEntitiesFromSelection(const AdsName selection);
  bool setDragEntities(const OdDbObjectIdArray& ids);
  bool setDragEntityPointers(const OdArray<OdDbEntity*>& entities);

  // Fresh drag entities from the remembered sources, with an identity
  // transform; false when there are none.
  bool refreshDragEntities();
  // Deletes the clones, closes the sources opened and forgets them.
  void releaseDragEntities();

  // Moves the clones and adds the transform to the one the sources are
  // drawn under; the identity changes nothing. Always eOk.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  // What is drawn, in order, and whether each is a clone of its own.
  const OdArray<OdDbEntity*>& dragEntities() const { return m_dragEntities; }
  bool ownsDragEntity(unsigned int index) const { return m_owned[index] != 0; }
  const OdGeMatrix3d& accumulatedTransform() const { return m_matrix; }

 protected:
  // Clones as they are, sources under the accumulated transform; stops
  // when the regeneration is given up. True.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw*) const override {}

 private:
  struct Sources {
    OdDbObjectIdArray ids;
    OdArray<OdDbEntity*> entities;
  };

  // The drag entity for one source: a clone (the opened source closed), or
  // the source itself. False, the source closed, when its clone is no entity.
  bool addDragEntity(OdDbEntity* source, bool opened, bool makeVisible);
  // Deletes the clones and closes the opened sources; the sources stay.
  void dropDragEntities();
  bool takeFromIds(const OdDbObjectIdArray& ids, bool makeVisible);
  bool takeFromPointers(const OdArray<OdDbEntity*>& entities);

  OdArray<OdDbEntity*> m_dragEntities;
  std::unique_ptr<Sources> m_sources;
  bool m_sourcesAreIds = false;
  OdGeMatrix3d m_matrix;
  OdArray<int> m_owned;
  // Sources from a selection are drawn visible, also after a refresh.
  bool m_showInvisible = false;
};

#pragma GCC visibility pop
