// Whether a curve can serve as a profile or path: not degenerate and not
// running through itself.
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GePolyline3d.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kKnotTolerance = 1e-9;

// The spline's NURBS data as a geometry curve. Null when the data cannot be read or is rejected by
// set, which reports this by throwing; the caller then goes without the intersection test.
std::unique_ptr<OdGeCurve3d> splineShape(const OdDbSpline* spline) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlPointTol = 0.0, knotTol = 0.0;
  if (spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTol,
                           knotTol) != eOk)
    return nullptr;
  // Empty weights make the curve non-rational.
  if (!rational) weights.clear();
  auto curve = std::make_unique<OdGeNurbCurve3d>();
  try {
    curve->set(degree, OdGeKnotVector(knots, kKnotTolerance), controlPoints, weights, periodic);
  } catch (const OdError&) {
    return nullptr;
  }
  if (periodic) curve->makeClosed();
  return curve;
}

// A lightweight polyline as a chain: repeated vertices dropped (their bulge
// kept by the vertex before), a closed one ending on its first point.
std::unique_ptr<OdGeCurve3d> polylineShape(OdDbPolyline& polyline) {
  // Runs backwards so that a removal does not shift the vertices still to be visited. With A, B,
  // B, C and bulges 0, 0, 1, 0, the second B goes and its bulge 1 moves to the first, so the arc
  // from B to C survives. The argument is changed, so callers pass a copy.
  for (unsigned i = polyline.numVerts(); i-- > 1;) {
    OdGePoint3d vertex, previous;
    polyline.getPointAt(i, vertex);
    polyline.getPointAt(i - 1, previous);
    if (!vertex.isEqualTo(previous)) continue;
    double bulge = 0.0;
    polyline.getBulgeAt(i, bulge);
    polyline.setBulgeAt(i - 1, bulge);
    polyline.removeVertexAt(i);
  }
  const bool bulged = polyline.hasBulges();
  OdGePoint3dArray points;
  OdGeDoubleArray bulges;
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    OdGePoint3d vertex;
    double bulge = 0.0;
    polyline.getPointAt(i, vertex);
    polyline.getBulgeAt(i, bulge);
    points.append(vertex);
    bulges.append(bulge);
  }
  const bool closed = polyline.isClosed();
  // The last original vertex already holds the bulge of the closing segment. The added point
  // starts no segment, and its 0 keeps both arrays equally long.
  if (closed && !points.isEmpty() && !points.last().isEqualTo(points.first())) {
    points.append(points.first());
    bulges.append(0.0);
  }
  auto chain = std::make_unique<OdGePolyline3d>();
  if (bulged)
    chain->setFitData(points, bulges, polyline.normal(), closed);
  else
    chain->setFitData(points, closed);
  return chain;
}

std::unique_ptr<OdGeCurve3d> polyline3dShape(const OdDb3dPolyline* polyline) {
  double start = 0.0, end = 0.0;
  if (polyline->getStartParam(start) != eOk || polyline->getEndParam(end) != eOk) return nullptr;
  OdGePoint3dArray points;
  // Vertices lie at whole parameters: a range from 0 to 3 gives the points at 0, 1, 2 and 3.
  for (double param = std::ceil(start); param <= end; param += 1.0) {
    OdGePoint3d point;
    if (polyline->getPointAtParam(param, point) == eOk) points.append(point);
  }
  return std::make_unique<OdGePolyline3d>(points, polyline->isClosed());
}

// Null means that there is no shape to test, either because the curve is of another kind, such as
// a line or circle, or because a conversion failed.
std::unique_ptr<OdGeCurve3d> shapeOf(OdDbEntity* curve) {
  if (const OdDbSpline* spline = OdDbSpline::cast(curve).get()) return splineShape(spline);
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get()) {
    OdDbPolylinePtr copy = OdDbPolyline::cast(polyline->clone().get());
    if (copy.isNull()) return nullptr;
    return polylineShape(*copy);
  }
  if (OdDb2dPolyline* polyline = OdDb2dPolyline::cast(curve).get()) {
    OdDbPolyline copy;
    if (copy.convertFrom(polyline, false) != eOk) return nullptr;
    return polylineShape(copy);
  }
  if (const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(curve).get()) return polyline3dShape(polyline);
  return nullptr;
}

// A curve shrunk to a point is refused in either case. One shrunk to a line segment is refused
// only when closed, since it then runs back over itself and encloses nothing; an open one can
// still serve as a path.
bool crossesItself(const OdGeCurve3d& shape, bool closed) {
  OdGe::EntityId degenerateType = OdGe::kPointEnt3d;
  if (shape.isDegenerate(degenerateType)) {
    if (degenerateType == OdGe::kPointEnt3d) return true;
    if (degenerateType == OdGe::kLineSeg3d && closed) return true;
  }
  // A closed curve meets itself where its end meets its start, seen from
  // both sides.
  const OdGeCurveCurveInt3d crossings(shape, shape, OdGeVector3d::kIdentity, OdGeContext::gTol);
  return crossings.numIntPoints() > (closed ? 3 : 0);
}

}  // namespace

// The shape is intersected with itself first. Splines must also pass the sweep check, even when no
// shape could be built for them; other curves without a shape count as usable.
bool isSelfIntersectingCurve(OdDbEntity* curve) {
  if (!curve) return true;
  // A helix is a spline: it crosses itself only lying flat over more than a turn.
  if (std::unique_ptr<OdGeCurve3d> shape = shapeOf(curve)) {
    const OdDbCurve* dbCurve = OdDbCurve::cast(curve).get();
    if (crossesItself(*shape, dbCurve && dbCurve->isClosed())) return true;
  }
  if (OdDbSpline::cast(curve).get()) {
    OdDbSweepOptions options;
    return options.checkPathCurve(curve, false) != eOk;
  }
  return false;
}
