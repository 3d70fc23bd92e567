// Where two curves meet, with their open ends extended on request.
#include "CurveGeometry.h"

#include <drawing/DbArc.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLine3d.h>

#include <memory>

namespace {

// The curve's shape, extended when asked: linear curves to infinite lines,
// arcs to their whole circles or ellipses.
std::unique_ptr<OdGeCurve3d> intersectionShape(const OdDbCurve* curve, bool extend) {
  std::unique_ptr<OdGeCurve3d> shape = oddb::geCurveOf(curve);
  // A null shape is passed on as it is, and intersectCurves answers eNotApplicable for it.
  if (!shape || !extend)
    return shape;
  if (const OdDbLine* line = OdDbLine::cast(curve).get()) {
    // A line whose ends coincide gives no direction to extend, so it keeps its own shape.
    if (!line->startPoint().isEqualTo(line->endPoint()))
      return std::make_unique<OdGeLine3d>(line->startPoint(), line->endPoint());
    return shape;
  }
  // Extending a ray lets it run backwards through its base point too.
  if (const OdDbRay* ray = OdDbRay::cast(curve).get())
    return std::make_unique<OdGeLine3d>(ray->basePoint(), ray->unitDir());
  if (OdDbArc::cast(curve).get()) {
    // The cast relies on geCurveOf giving a circular arc for this class. Only the temporary shape
    // is widened, not the entity.
    static_cast<OdGeCircArc3d&>(*shape).setAngles(0.0, kTwoPi);
    return shape;
  }
  if (OdDbEllipse::cast(curve).get()) {
    static_cast<OdGeEllipArc3d&>(*shape).setAngles(0.0, kTwoPi);
    return shape;
  }
  return shape;
}

// Points are added to the array without clearing it. A view of zero length asks for real meetings
// in space; any other has the curves compared as seen along it.
OdResult intersectCurves(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect intType,
                         const OdGeVector3d& view, OdGePoint3dArray& points) {
  const OdDbCurve* curve1 = OdDbCurve::cast(first).get();
  const OdDbCurve* curve2 = OdDbCurve::cast(second).get();
  if (!curve1 || !curve2)
    return eNotApplicable;
  // "This" is the first curve and "Arg" the second, so swapping the entities also swaps whose ends
  // are extended.
  const bool extend1 = intType == OdDb::kExtendThis || intType == OdDb::kExtendBoth;
  const bool extend2 = intType == OdDb::kExtendArg || intType == OdDb::kExtendBoth;
  const std::unique_ptr<OdGeCurve3d> shape1 = intersectionShape(curve1, extend1);
  const std::unique_ptr<OdGeCurve3d> shape2 = intersectionShape(curve2, extend2);
  if (!shape1 || !shape2)
    return eNotApplicable;
  const OdGeCurveCurveInt3d meeting(*shape1, *shape2, view);
  // Duplicates are sought only among points added by this call: if the caller's array already
  // holds 2, the search starts at index 2.
  const unsigned before = points.size();
  for (int i = 0; i < meeting.numIntPoints(); ++i) {
    double param1 = 0.0, param2 = 0.0;
    meeting.getIntParams(i, param1, param2);
    // Seen along a view, the curves may pass at a distance: the point is
    // this entity's.
    const OdGePoint3d point = view.isZeroLength() ? meeting.intPoint(i) : shape1->evalPoint(param1);
    // A closed curve's seam is found from both of its ends: once is enough.
    bool known = false;
    for (unsigned k = before; k < points.size() && !known; ++k)
      known = points[k].isEqualTo(point);
    if (!known)
      points.append(point);
  }
  return eOk;
}

}  // namespace

OdResult OdDbEntity::intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                                   OdGsMarker, OdGsMarker) const {
  if (!entity)
    return eInvalidInput;
  // The identity vector is the zero vector, which selects the meeting in space.
  return intersectCurves(this, entity, intType, OdGeVector3d::kIdentity, points);
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                                   OdGePoint3dArray& points, OdGsMarker, OdGsMarker) const {
  if (!entity)
    return eInvalidInput;
  // Only the plane's direction counts, not its position, and the points found lie on this entity
  // rather than on the plane.
  return intersectCurves(this, entity, intType, projPlane.normal(), points);
}
