/*
 * Checks the two curves of a sweep before any shape is made from them. Each check converts the
 * entity to a profile or a wire, tests it and throws the conversion away, so callers convert
 * again. The results for the caller are written only after every test has passed.
 */
#include <oda/DbSweepOptions.h>

#include "CurveEdges.h"
#include "Profile.h"
#include "ShapeGeometry.h"

#include <oda/DbEntity.h>

OdResult OdDbSweepOptions::checkSweepCurve(OdDbEntity* sweepEntity, OdDb::Planarity& planarity,
                                           OdGePoint3d& pointOnCurve, OdGeVector3d& normal, bool& closed,
                                           double& approxArcLen, bool /*displayErrorMessages*/) {
  if (!sweepEntity)
    return eInvalidInput;
  zmod::Profile profile;
  const OdResult status = zmod::profileOf(sweepEntity, profile);
  if (status != eOk)
    return status;
  // A loop folded back on a line encloses nothing.
  if (profile.closed && profile.planarity == OdDb::kLinear)
    return eDegenerateGeometry;
  if (m_checkIntersections && zmod::crossesItself(profile))
    return eInvalidInput;
  planarity = profile.planarity;
  pointOnCurve = zmod::toPoint(profile.point);
  // A non-planar profile has no plane to take a normal from, so the default vector is returned
  // instead.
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
  // Tested whatever m_checkIntersections says; that switch governs the profile alone.
  return zmod::wireCrossesItself(path) ? eInvalidInput : eOk;
}
