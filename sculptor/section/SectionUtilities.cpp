#include <sculptor/section/SectionUtilities.h>

#include <sculptor/section/SectionTexts.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <host/Coordinates.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSection.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

bool isSectionContent(const OdDbEntity& entity) {
  return entity.isKindOf(OdDb3dSolid::desc()) || entity.isKindOf(OdDbSurface::desc()) ||
         entity.isKindOf(OdDbRegion::desc()) || entity.isKindOf(OdDbSubDMesh::desc());
}

void addTransformed(OdGeExtents3d& box, const OdGeExtents3d& extents, const OdGeMatrix3d& xform) {
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  for (int corner = 0; corner < 8; ++corner)
    box.addPoint(xform * OdGePoint3d(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z));
}

// The block's content moved by xform; layers are not tested inside blocks.
// A reference to a block on the way down (a damaged drawing's block that
// holds itself) adds nothing.
void collectBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, OdGeExtents3d& box, bool& counted,
                  OdDbObjectIdArray& expanding) {
  if (expanding.contains(blockId))
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (block.isNull())
    return;
  expanding.append(blockId);
  for (const OdDbObjectId& id : block->entityIds()) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
      continue;
    if (isSectionContent(*entity)) {
      OdGeExtents3d extents;
      if (entity->getGeomExtents(extents) == eOk) {
        counted = true;
        if (extents.isValidExtents())
          addTransformed(box, extents, xform);
      }
    } else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
      collectBlock(reference->blockTableRecord(), xform * reference->blockTransform(), box, counted, expanding);
    }
  }
  expanding.removeLast();
}

// The base name numbered past the names the drawing's sections carry: a
// drawing without a section manager (one made elsewhere) may hold some.
OdString unusedSectionName(OdDbDatabase& database, const std::wstring& base) {
  std::vector<OdString> taken;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database.getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks.isNull() ? OdDbSymbolTableIteratorPtr() : blocks->newIterator();
       !it.isNull() && !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (block.isNull())
      continue;
    for (OdDbObjectIteratorPtr entities = block->newIterator(); !entities->done(); entities->step()) {
      const OdRxClass* kind = entities->objectId().objectClass();
      if (!kind || !kind->isDerivedFrom(OdDbSection::desc()))
        continue;
      OdDbSectionPtr held = OdDbSection::cast(entities->objectId().openObject().get());
      if (!held.isNull())
        taken.push_back(held->getName());
    }
  }
  for (int number = 1;; ++number) {
    OdString name;
    name.format(L"%s (%d)", base.c_str(), number);
    if (std::none_of(taken.begin(), taken.end(), [&name](const OdString& other) { return other.iCompare(name) == 0; }))
      return name;
  }
}

}  // namespace

bool collectModelExtents(SectionModelBox& modelBox) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database)
    return false;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
  if (space.isNull())
    return false;
  OdGeExtents3d box;
  bool counted = false;
  for (const OdDbObjectId& id : space->entityIds()) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull() || entity->layerId().isNull())
      continue;
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
      if (layer.isNull() || layer->isOff())
        continue;
    }
    if (isSectionContent(*entity)) {
      OdGeExtents3d extents;
      if (entity->getGeomExtents(extents) == eOk) {
        counted = true;
        if (extents.isValidExtents())
          box.addExt(extents);
      }
    } else if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
      OdDbObjectIdArray expanding;
      collectBlock(reference->blockTableRecord(), reference->blockTransform(), box, counted, expanding);
    }
  }
  if (!counted || !box.isValidExtents())
    return false;
  modelBox.minWcs = box.minPoint();
  modelBox.maxWcs = box.maxPoint();
  OdGeExtents3d inUcs;
  addTransformed(inUcs, box, jwtfWcs2Ucs(database));
  modelBox.minUcs = inUcs.minPoint();
  modelBox.maxUcs = inUcs.maxPoint();
  return true;
}

OdDbSection* newSectionObject() {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!database)
    return nullptr;
  OdDbSection* section = new OdDbSection;
  section->setDatabaseDefaults(database);
  return section;
}

bool nameNewSection(OdDbSection* section) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!section || !database)
    return false;
  const std::wstring base = sectiontext::textOf(sectiontext::kSectionPlaneBase);
  OdDbSectionManager* manager = nullptr;
  if (database->getSectionManager(manager, OdDb::kForRead) != eOk || !manager) {
    section->setName(unusedSectionName(*database, base));
    return true;
  }
  OdString unique;
  const bool named = manager->getUniqueSectionName(base.c_str(), unique) == eOk && section->setName(unique) == eOk;
  manager->close();
  return named;
}

bool setSectionPlaneType(OdDbSection* section, int type) {
  if (!section)
    return false;
  switch (type) {
    case 0: section->setState(OdDbSection::kPlane); return true;
    case 1: section->setIsSlice(true); return true;
    case 2: section->setState(OdDbSection::kBoundary); return true;
    case 3: section->setState(OdDbSection::kVolume); return true;
    default: return false;
  }
}

bool boxCorners(const OdGePoint3d& min, const OdGePoint3d& max, OdArray<OdGePoint3d>& corners) {
  if (min.isEqualTo(max))
    return false;
  const double x0 = min.x, y0 = min.y, z0 = min.z, x1 = max.x, y1 = max.y, z1 = max.z;
  for (const OdGePoint3d& p : {OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y0, z0), OdGePoint3d(x1, y1, z0),
                               OdGePoint3d(x0, y1, z0), OdGePoint3d(x1, y1, z1), OdGePoint3d(x0, y1, z1),
                               OdGePoint3d(x0, y0, z1), OdGePoint3d(x1, y0, z1)})
    corners.append(p);
  return true;
}

double sliceDepth(const OdArray<OdGePoint3d>& points, const OdGeVector3d& direction) {
  if (points.isEmpty() || direction.isZeroLength())
    return 0.0;
  // Each point's place along the line through the origin.
  const OdGeVector3d unit = direction.normal();
  double low = 0.0, high = 0.0;
  bool first = true;
  for (const OdGePoint3d& p : points) {
    const double along = p.asVector().dotProduct(unit);
    if (!std::isfinite(along))
      continue;
    low = first ? along : std::min(low, along);
    high = first ? along : std::max(high, along);
    first = false;
  }
  return 0.04 * (high - low);
}
