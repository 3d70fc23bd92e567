#include <sculptor/frame/jigs/PakEntity.h>

#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/GiWorldDraw.h>

PakEntity::PakEntity() = default;

PakEntity::PakEntity(const AdsName selection) {
  setDragEntitiesFromSelection(selection);
}

PakEntity::PakEntity(const OdDbObjectIdArray& ids) {
  setDragEntities(ids);
}

PakEntity::~PakEntity() {
  releaseDragEntities();
}

bool PakEntity::addDragEntity(OdDbEntity* source, bool opened, bool makeVisible) {
  if (!source->cloneMeForDragging()) {
    m_dragEntities.append(source);
    m_owned.append(0);
    return true;
  }
  OdRxObjectPtr copy = source->clone();
  if (opened)
    source->close();
  if (!copy || !copy->isKindOf(OdDbEntity::desc()))
    return false;  // the smart pointer frees a clone of another kind
  // The clone keeps the reference it came with, so that nobody's release
  // frees it before the preview deletes it.
  auto* clone = static_cast<OdDbEntity*>(copy.detach());
  clone->unhighlight();
  // Only drawn while dragging: a solid's moves skip the checks that the
  // posted result gets.
  if (clone->isKindOf(OdDb3dSolid::desc()))
    static_cast<OdDb3dSolid*>(clone)->setPreview(true);
  if (makeVisible && clone->visibility() != OdDb::kVisible)
    clone->setVisibility(OdDb::kVisible, true);
  m_dragEntities.append(clone);
  m_owned.append(1);
  return true;
}

bool PakEntity::takeFromIds(const OdDbObjectIdArray& ids, bool makeVisible) {
  auto sources = std::make_unique<Sources>();
  for (unsigned int i = ids.size(); i-- > 0;) {
    OdDbEntity* source = nullptr;
    if (oddbOpenOdDbEntity(source, ids[i], OdDb::kForRead) != eOk)
      continue;
    if (addDragEntity(source, true, makeVisible))
      sources->ids.append(ids[i]);
  }
  if (sources->ids.isEmpty())
    return false;
  m_sources = std::move(sources);
  m_sourcesAreIds = true;
  m_showInvisible = makeVisible;
  return true;
}

bool PakEntity::takeFromPointers(const OdArray<OdDbEntity*>& entities) {
  auto sources = std::make_unique<Sources>();
  for (OdDbEntity* source : entities) {
    if (source && addDragEntity(source, false, false))
      sources->entities.append(source);
  }
  if (sources->entities.isEmpty())
    return false;
  m_sources = std::move(sources);
  m_sourcesAreIds = false;
  m_showInvisible = false;
  return true;
}

bool PakEntity::setDragEntitiesFromSelection(const AdsName selection) {
  releaseDragEntities();
  long length = 0;
  if (kvedSSLength(selection, &length) != RTNORM || length <= 0)
    return false;
  // Named in the set's order; takeFromIds walks them from the last.
  OdDbObjectIdArray ids;
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    ids.append(kvedSSName(selection, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk
                   ? id
                   : OdDbObjectId());
  }
  return takeFromIds(ids, true);
}

bool PakEntity::setDragEntities(const OdDbObjectIdArray& ids) {
  releaseDragEntities();
  return takeFromIds(ids, false);
}

bool PakEntity::setDragEntityPointers(const OdArray<OdDbEntity*>& entities) {
  releaseDragEntities();
  return takeFromPointers(entities);
}

void PakEntity::dropDragEntities() {
  for (unsigned int i = 0; i < m_dragEntities.size(); ++i) {
    OdDbEntity* entity = m_dragEntities[i];
    if (!entity)
      continue;
    if (m_owned[i])
      delete entity;
    else if (m_sourcesAreIds)
      entity->close();
  }
  m_dragEntities.clear();
  m_owned.clear();
}

void PakEntity::releaseDragEntities() {
  dropDragEntities();
  m_sources.reset();
  m_matrix.setToIdentity();
}

bool PakEntity::refreshDragEntities() {
  if (!m_sources)
    return false;
  dropDragEntities();
  m_matrix.setToIdentity();
  if (m_sourcesAreIds) {
    for (const OdDbObjectId& id : m_sources->ids) {
      OdDbEntity* source = nullptr;
      if (oddbOpenOdDbEntity(source, id, OdDb::kForRead) == eOk)
        addDragEntity(source, true, m_showInvisible);
    }
  } else {
    for (OdDbEntity* source : m_sources->entities)
      addDragEntity(source, false, false);
  }
  return true;
}

bool PakEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  for (unsigned int i = 0; i < m_dragEntities.size() && !worldDraw->regenAbort(); ++i) {
    const OdDbEntity* entity = m_dragEntities[i];
    if (!entity)
      continue;
    if (m_owned[i]) {
      worldDraw->geometry().draw(entity);
    } else {
      worldDraw->geometry().pushModelTransform(m_matrix);
      worldDraw->geometry().draw(entity);
      worldDraw->geometry().popModelTransform();
    }
  }
  return true;
}

OdResult PakEntity::subTransformBy(const OdGeMatrix3d& xform) {
  if (xform.isEqualTo(OdGeMatrix3d::kIdentity))
    return eOk;
  m_matrix.preMultBy(xform);
  for (unsigned int i = 0; i < m_dragEntities.size(); ++i) {
    if (m_owned[i] && m_dragEntities[i])
      m_dragEntities[i]->transformBy(xform);
  }
  return eOk;
}
