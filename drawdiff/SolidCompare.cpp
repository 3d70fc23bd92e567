// 3D solids by their mass properties, regions by their area properties in
// their own planes.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "RecordingFiler.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/GeExtents2d.h>
#include <drawing/GeExtents3d.h>

// Answers true when the solids count as equal. Both entities must be OdDb3dSolid, since the casts
// are unchecked. The pointers stay non-const because compareRecordBytes takes non-const objects.
bool compareSolids(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  auto* a = static_cast<OdDb3dSolid*>(newEntity);
  auto* b = static_cast<OdDb3dSolid*>(oldEntity);
  const Within& within = context.within;
  // The status travels with the values, so that the results of both calls are compared before any
  // measured number is used.
  struct MassProperties {
    double volume = 0.0;
    OdGePoint3d centroid;
    double momInertia[3] = {};
    double prodInertia[3] = {};
    double prinMoments[3] = {};
    OdGeVector3d prinAxes[3];
    double radiiGyration[3] = {};
    OdGeExtents3d extents;
    OdResult status = eOk;
  };
  auto measure = [](const OdDb3dSolid* solid) {
    MassProperties p;
    p.status = solid->getMassProp(p.volume, p.centroid, p.momInertia, p.prodInertia, p.prinMoments, p.prinAxes,
                                  p.radiiGyration, p.extents);
    return p;
  };
  const MassProperties first = measure(a);
  const MassProperties second = measure(b);
  // A solid that can be measured never equals one that cannot, nor do two that fail in different
  // ways.
  if (first.status != second.status)
    return false;
  // Without mass properties the recorded bytes decide. compareRecordBytes answers true for a
  // difference, the opposite of this function, so its true becomes false here.
  if (first.status == eNotImplementedYet) {
    if (compareRecordBytes(a, b))
      return false;
  } else if (first.status == eOk) {
    if (!within(first.volume, second.volume) || !same(first.centroid, second.centroid))
      return false;
    // Each pass takes one entry of every array: the moment and product of inertia, the principal
    // moment with its axis, and the radius of gyration.
    for (int i = 0; i < 3; ++i) {
      if (!within(first.momInertia[i], second.momInertia[i]) || !within(first.prodInertia[i], second.prodInertia[i]) ||
          !within(first.prinMoments[i], second.prinMoments[i]) || !same(first.prinAxes[i], second.prinAxes[i]) ||
          !within(first.radiiGyration[i], second.radiiGyration[i]))
        return false;
    }
    if (!same(first.extents.minPoint(), second.extents.minPoint()) ||
        !same(first.extents.maxPoint(), second.extents.maxPoint()))
      return false;
  }
  // Whether the solid records the history of its making.
  return a->recordHistory() == b->recordHistory();
}

// Answers true when the regions count as equal. The tests run from cheap to costly: body or none,
// normal, plane, then area properties, which are measured only once the planes agree.
bool compareRegions(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbRegion*>(newEntity);
  const auto* b = static_cast<const OdDbRegion*>(oldEntity);
  const Within& within = context.within;
  // Past this test both regions are null or neither is, so asking only the first one below is
  // enough.
  if (a->isNull() != b->isNull())
    return false;
  // Regions without a body (empty, or another modeler's data kept) by
  // what they record.
  if (a->isNull())
    return !compareRecordBytes(newEntity, oldEntity);
  // A normal that cannot be had from either region counts as a difference, as does a failing
  // getPlane below.
  OdGeVector3d normalA, normalB;
  if (a->getNormal(normalA) != eOk || b->getNormal(normalB) != eOk || !parallel(normalA, normalB))
    return false;
  // Parallel normals still allow planes at different heights, for example z = 0 and z = 5, so the
  // planes must also coincide. The planarity is only an output the call requires; it is not read.
  OdGePlane planeA, planeB;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (a->getPlane(planeA, planarity) != eOk || b->getPlane(planeB, planarity) != eOk || !coplanar(planeA, planeB))
    return false;
  struct AreaProperties {
    double perimeter = 0.0;
    double area = 0.0;
    OdGePoint2d centroid;
    double momInertia[2] = {};
    double prodInertia = 0.0;
    double prinMoments[2] = {};
    OdGeVector2d prinAxes[2];
    double radiiGyration[2] = {};
    OdGePoint2d extentsLow;
    OdGePoint2d extentsHigh;
    OdResult status = eOk;
  };
  // In the coordinate system of the region's own plane.
  auto measure = [](const OdDbRegion* region, const OdGePlane& plane) {
    AreaProperties p;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    // The origin and axes must be filled before getAreaProp, which takes them as the frame for its
    // two-dimensional results.
    plane.getCoordSystem(origin, xAxis, yAxis);
    p.status = region->getAreaProp(origin, xAxis, yAxis, p.perimeter, p.area, p.centroid, p.momInertia,
                                   p.prodInertia, p.prinMoments, p.prinAxes, p.radiiGyration, p.extentsLow,
                                   p.extentsHigh);
    return p;
  };
  const AreaProperties first = measure(a, planeA);
  const AreaProperties second = measure(b, planeB);
  if (first.status != second.status)
    return false;
  // Both failed alike, so there are no area values to compare and the matching normals and planes
  // decide.
  if (first.status != eOk)
    return true;
  if (!within(first.perimeter, second.perimeter) || !within(first.area, second.area) ||
      !same(first.centroid, second.centroid))
    return false;
  for (int i = 0; i < 2; ++i) {
    if (!within.magnitudes(first.momInertia[i], second.momInertia[i]) ||
        !within.magnitudes(first.prinMoments[i], second.prinMoments[i]) ||
        !within.magnitudes(first.radiiGyration[i], second.radiiGyration[i]) ||
        !parallel(first.prinAxes[i], second.prinAxes[i]))
      return false;
  }
  // A product of inertia changes sign when one axis of its frame is reversed, which a moment of
  // inertia does not.
  return within.magnitudes(first.prodInertia, second.prodInertia) && same(first.extentsLow, second.extentsLow) &&
         same(first.extentsHigh, second.extentsHigh);
}
