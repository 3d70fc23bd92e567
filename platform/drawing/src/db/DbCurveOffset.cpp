// Curves at a distance from a curve, within its plane.
#include "CurveGeometry.h"
#include "PolylineOffset.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GePlane.h>

#include <memory>

namespace {

// The side of a positive offset at a tangent: to its right seen along normal.
OdGeVector3d offsetSide(const OdGeVector3d& tangent, const OdGeVector3d& normal) {
  // For a tangent along +X and normal +Z this gives -Y. On a counter-clockwise circle it points
  // outwards, so a positive offset enlarges it.
  return tangent.crossProduct(normal).normal();
}

// A spline through the curve's points moved sideways: enough samples that
// the fit stays well within drawing precision.
OdResult offsetBySamples(const OdDbCurve& curve, const OdGeVector3d& normal, double offsetDist,
                         OdRxObjectPtrArray& offsetCurves) {
  const std::unique_ptr<OdGeCurve3d> shape = oddb::geCurveOf(&curve);
  if (!shape)
    return eNotApplicable;
  OdGeInterval interval;
  shape->getInterval(interval);
  // Sampling needs a finite range to divide.
  if (!interval.isBounded())
    return eNotApplicable;
  // The loop includes both ends, so 256 steps yield 257 points.
  constexpr int kSamples = 256;
  const double from = interval.lowerBound();
  const double step = (interval.upperBound() - from) / kSamples;
  OdGePoint3dArray points;
  OdGeVector3d startTangent, endTangent;
  for (int i = 0; i <= kSamples; ++i) {
    OdGeVector3dArray derivatives;
    const OdGePoint3d point = shape->evalPoint(from + step * i, 1, derivatives);
    // Without a tangent there is no side to move to, so the whole offset is given up. Nothing has
    // been appended yet, and offsetCurves stays as it was.
    if (derivatives.isEmpty() || derivatives[0].isZeroLength())
      return eNotApplicable;
    const OdGeVector3d side = offsetSide(derivatives[0], normal);
    // A radius of curvature smaller than an inward offset folds it over:
    // the points still follow the offset line, as the library's do.
    points.append(point + side * offsetDist);
    // The first and last tangents of the source are kept for the fit, as an offset curve runs
    // parallel to its source.
    if (i == 0)
      startTangent = derivatives[0];
    endTangent = derivatives[0];
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // Degree 3 with zero tolerance, so the spline is made to pass through the sampled points.
  const OdResult status = spline->setFitData(points, 3, 0.0, startTangent, endTangent);
  if (status != eOk)
    return status;
  spline->setPropertiesFrom(&curve);
  offsetCurves.append(spline);
  return eOk;
}

// A linear curve's offset plane: the normal must be square to it.
bool squareTo(const OdGeVector3d& direction, const OdGeVector3d& normal) {
  return normal.isPerpendicularTo(direction);
}

}  // namespace

OdResult OdDbCurve::getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                    OdRxObjectPtrArray& offsetCurves) const {
  if (normal.isZeroLength())
    return eInvalidInput;
  // The normal's length must not affect the result; only its direction selects the side.
  const OdGeVector3d unitNormal = normal.normal();
  // Lines, rays and xlines come before the plane test below, because a straight curve does not fix
  // a plane by itself. For them it is enough that the given normal is square to their direction.
  if (const OdDbLine* line = OdDbLine::cast(this).get()) {
    const OdGeVector3d along = line->endPoint() - line->startPoint();
    if (along.isZeroLength() || !squareTo(along, unitNormal))
      return eInvalidInput;
    // One shift moves both ends, so length and direction are kept. A line from (0,0,0) to (10,0,0)
    // with normal +Z and offset 2 goes to y = -2.
    const OdGeVector3d shift = offsetSide(along, unitNormal) * offsetDist;
    OdDbLinePtr copy = OdDbLine::createObject();
    copy->setPropertiesFrom(this);
    copy->setNormal(line->normal());
    copy->setThickness(line->thickness());
    copy->setStartPoint(line->startPoint() + shift);
    copy->setEndPoint(line->endPoint() + shift);
    offsetCurves.append(copy);
    return eOk;
  }
  if (const OdDbRay* ray = OdDbRay::cast(this).get()) {
    if (!squareTo(ray->unitDir(), unitNormal))
      return eInvalidInput;
    OdDbRayPtr copy = OdDbRay::createObject();
    copy->setPropertiesFrom(this);
    // Only the base point moves; the direction is copied unchanged.
    copy->setBasePoint(ray->basePoint() + offsetSide(ray->unitDir(), unitNormal) * offsetDist);
    copy->setUnitDir(ray->unitDir());
    offsetCurves.append(copy);
    return eOk;
  }
  if (const OdDbXline* xline = OdDbXline::cast(this).get()) {
    if (!squareTo(xline->unitDir(), unitNormal))
      return eInvalidInput;
    OdDbXlinePtr copy = OdDbXline::createObject();
    copy->setPropertiesFrom(this);
    copy->setBasePoint(xline->basePoint() + offsetSide(xline->unitDir(), unitNormal) * offsetDist);
    copy->setUnitDir(xline->unitDir());
    offsetCurves.append(copy);
    return eOk;
  }

  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // The given normal may point along the curve's own or against it, as both describe the same
  // plane. The branches below settle which way it points by the sign of a dot product.
  if (getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar || !plane.normal().isParallelTo(unitNormal))
    return eInvalidInput;
  // Circles and arcs run counter-clockwise about their own normal: seen
  // along the opposite normal, a positive offset shrinks them.
  if (const OdDbCircle* circle = OdDbCircle::cast(this).get()) {
    // Radius 5 and offset 2 give 7 when the normals agree and 3 when they oppose. An opposed
    // offset of 5 leaves radius 0 and is refused.
    const double radius = circle->radius() + (circle->normal().dotProduct(unitNormal) > 0.0 ? offsetDist : -offsetDist);
    if (radius <= 0.0)
      return eInvalidInput;
    OdDbCirclePtr copy = OdDbCircle::cast(circle->clone());
    copy->setRadius(radius);
    offsetCurves.append(copy);
    return eOk;
  }
  if (const OdDbArc* arc = OdDbArc::cast(this).get()) {
    const double radius = arc->radius() + (arc->normal().dotProduct(unitNormal) > 0.0 ? offsetDist : -offsetDist);
    if (radius <= 0.0)
      return eInvalidInput;
    // The clone keeps centre, angles, normal and thickness, so only the radius has to be changed.
    OdDbArcPtr copy = OdDbArc::cast(arc->clone());
    copy->setRadius(radius);
    offsetCurves.append(copy);
    return eOk;
  }
  // A polyline's right, like a circle's, follows its own normal.
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(this).get())
    return oddb::offsetPolyline(*polyline, polyline->normal().dotProduct(unitNormal) > 0.0 ? offsetDist : -offsetDist,
                                offsetCurves);
  // The offset of an ellipse or a spline is in general not a curve of the same kind, so it is
  // fitted. The distance is passed without a sign change, because offsetSide already works from
  // the given normal.
  if (OdDbEllipse::cast(this).get() || OdDbSpline::cast(this).get())
    return offsetBySamples(*this, unitNormal, offsetDist, offsetCurves);
  return eNotApplicable;
}

OdResult OdDbCurve::getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const {
  // A line carries a normal of its own, which decides the side.
  if (const OdDbLine* line = OdDbLine::cast(this).get())
    return getOffsetCurvesGivenPlaneNormal(line->normal(), offsetDist, offsetCurves);
  OdGeVector3d along;
  if (const OdDbRay* ray = OdDbRay::cast(this).get())
    along = ray->unitDir();
  else if (const OdDbXline* xline = OdDbXline::cast(this).get())
    along = xline->unitDir();
  // The vector is still zero for other curves, which skips this step. Rays and xlines take world Z
  // as normal, so a positive offset lies to the right seen from above. One that runs along Z would
  // fail the square test with that normal, so it gets a perpendicular vector instead.
  if (!along.isZeroLength())
    return getOffsetCurvesGivenPlaneNormal(
        along.isParallelTo(OdGeVector3d::kZAxis) ? along.perpVector() : OdGeVector3d::kZAxis, offsetDist, offsetCurves);
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar)
    return eNotApplicable;
  // The plane's normal need not point the same way as the entity's. Using the entity's own makes a
  // positive offset enlarge circles and arcs; a spline keeps the plane's normal.
  OdGeVector3d normal = plane.normal();
  if (const OdDbCircle* circle = OdDbCircle::cast(this).get())
    normal = circle->normal();
  else if (const OdDbArc* arc = OdDbArc::cast(this).get())
    normal = arc->normal();
  else if (const OdDbEllipse* ellipse = OdDbEllipse::cast(this).get())
    normal = ellipse->normal();
  else if (const OdDbPolyline* polyline = OdDbPolyline::cast(this).get())
    normal = polyline->normal();
  return getOffsetCurvesGivenPlaneNormal(normal, offsetDist, offsetCurves);
}
