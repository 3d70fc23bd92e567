// The faces and edges of a solid as subentities.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "ModelerGuard.h"
#include "SolidEdgePaths.h"
#include "Subentities.h"

OdResult OdDb3dSolid::getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark,
                                               const OdGePoint3d& /*pickPoint*/, const OdGeMatrix3d& viewXform,
                                               int& numPaths, OdDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                               OdDbObjectId* /*entAndInsertStack*/) const {
  assertReadEnabled();
  return zmod::guarded([&] {
    return zmod::solidPathsAtMarker(built()->shape(), objectId(), type, gsMark, viewXform, numPaths, subentPaths);
  });
}

OdDbEntityPtr OdDb3dSolid::subentPtr(const OdDbFullSubentPath& path) const {
  assertReadEnabled();
  return zmod::subentCopy(built()->shape(), path.subentId(), *this, zmod::FaceCopy::kRegionWhenFlat,
                          !built()->isPreview());
}

OdResult OdDb3dSolid::pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                                    OdDbSubentId& subentity, double& depth) const {
  assertReadEnabled();
  return zmod::pickSubentity(built()->shape(), pickPoint, viewDirection, aperture, subentity, depth);
}

OdResult OdDb3dSolid::getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const {
  assertReadEnabled();
  return built()->wireframe(isolines, deviation, polylines);
}
