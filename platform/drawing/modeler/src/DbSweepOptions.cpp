#include <drawing/DbSweepOptions.h>

#include "CurveEdges.h"
#include "Profile.h"
#include "ProfileCache.h"
#include "ShapeGeometry.h"

#include <drawing/DbEntity.h>

OdResult OdDbSweepOptions::checkSweepCurve(OdDbEntity* sweepEntity, OdDb::Planarity& planarity,
                                           OdGePoint3d& pointOnCurve, OdGeVector3d& normal, bool& closed,
                                           double& approxArcLen, bool /*displayErrorMessages*/) {
  if (!sweepEntity)
    return eInvalidInput;
  // Asked again and again for the same profile while a command runs.
  zmod::CachedProfile cached;
  const OdResult status = cached.take(sweepEntity);
  if (status != eOk)
    return status;
  const zmod::Profile& profile = cached.profile();
  // A loop folded back on a line encloses nothing.
  if (profile.closed && profile.planarity == OdDb::kLinear)
    return eDegenerateGeometry;
  if (m_checkIntersections && cached.crossesItself())
    return eInvalidInput;
  planarity = profile.planarity;
  pointOnCurve = zmod::toPoint(profile.point);
  normal = planarity == OdDb::kNonPlanar ? OdGeVector3d() : zmod::toVector(profile.normal.XYZ());
  closed = profile.closed;
  approxArcLen = profile.length;
  return eOk;
}

OdResult OdDbSweepOptions::checkPathCurve(OdDbEntity* pathEnt, bool /*displayErrorMessages*/) {
  if (!pathEnt)
    return eInvalidInput;
  TopoDS_Wire path;
  const OdResult status = zmod::pathOf(pathEnt, path);
  if (status != eOk)
    return status;
  return zmod::wireCrossesItself(path) ? eInvalidInput : eOk;
}
