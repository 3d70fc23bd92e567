// The faces and edges of a surface as subentities.
#include <drawing/DbSurface.h>

#include "Sheet.h"
#include "Subentities.h"
#include "Wireframe.h"

OdResult OdDbSurface::getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark,
                                               const OdGePoint3d& /*pickPoint*/, const OdGeMatrix3d& /*viewXform*/,
                                               int& numPaths, OdDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                               OdDbObjectId* /*entAndInsertStack*/) const {
  assertReadEnabled();
  return zmod::subentPathsAtMarker(m_sheet->shape(), objectId(), type, gsMark, numPaths, subentPaths);
}

OdDbEntityPtr OdDbSurface::subentPtr(const OdDbFullSubentPath& path) const {
  assertReadEnabled();
  return zmod::subentCopy(m_sheet->shape(), path.subentId(), *this, zmod::FaceCopy::kSurface);
}

OdResult OdDbSurface::pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                                    OdDbSubentId& subentity, double& depth) const {
  assertReadEnabled();
  return zmod::pickSubentity(m_sheet->shape(), pickPoint, viewDirection, aperture, subentity, depth);
}

OdResult OdDbSurface::getWireframe(int /*isolines*/, double deviation, OdArray<OdGePoint3dArray>& polylines) const {
  assertReadEnabled();
  const zmod::IsolineDensity density{m_uIsolines, m_vIsolines, false};
  return zmod::wireframeOf(m_sheet->shape(), density, deviation, polylines);
}
