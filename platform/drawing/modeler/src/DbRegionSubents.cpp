// The face and edges of a region as subentities.
#include <drawing/DbRegion.h>

#include "Sheet.h"
#include "Subentities.h"
#include "Wireframe.h"

// The marker and type alone choose the subentity. The pick point, view and insert stack are
// ignored, so the paths start from this region's own id.
OdResult OdDbRegion::getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark,
                                              const OdGePoint3d& /*pickPoint*/, const OdGeMatrix3d& /*viewXform*/,
                                              int& numPaths, OdDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                              OdDbObjectId* /*entAndInsertStack*/) const {
  assertReadEnabled();
  return zmod::subentPathsAtMarker(m_sheet->shape(), objectId(), type, gsMark, numPaths, subentPaths);
}

// Only the path's subentity id is used; the object ids in it are not compared with this region.
OdDbEntityPtr OdDbRegion::subentPtr(const OdDbFullSubentPath& path) const {
  assertReadEnabled();
  return zmod::subentCopy(m_sheet->shape(), path.subentId(), *this, zmod::FaceCopy::kRegionWhenFlat);
}

OdResult OdDbRegion::pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                                   OdDbSubentId& subentity, double& depth) const {
  assertReadEnabled();
  return zmod::pickSubentity(m_sheet->shape(), pickPoint, viewDirection, aperture, subentity, depth);
}

// The isolines argument has no effect: the density handed on is fixed, and only the deviation
// shapes the polylines.
OdResult OdDbRegion::getWireframe(int /*isolines*/, double deviation, OdArray<OdGePoint3dArray>& polylines) const {
  assertReadEnabled();
  return zmod::wireframeOf(m_sheet->shape(), zmod::IsolineDensity{0, 0, true}, deviation, polylines);
}
