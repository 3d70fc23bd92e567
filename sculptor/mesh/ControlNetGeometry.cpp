/*
 * Finds the points of curves and NURBS surfaces that lie under the view line, and ties them to
 * control polygons and control nets. One view direction serves both the curve and the surface
 * pick. A picked curve point is carried onto its control polygon along the curvature direction or
 * by its share of the length, and the polygon segment it lands on gives a control-point index. A
 * surface net is cut into one spline per row, and the row polygons are built from those at
 * matching indexes, so both arrays go into the nearest-row search together. The splines and
 * polygons come from new and stay with the caller until the two release functions delete them.
 */
#include <sculptor/mesh/ControlNetGeometry.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>
#include <drawing/DbVertex.h>
#include <drawing/DbXline.h>
#include <drawing/GeLineSeg3d.h>

#include <algorithm>
#include <limits>

OdGeVector3d cvViewDirection() {
  OdGeVector3d direction(0, 0, 1);
  jwutads::getVar(L"VIEWDIR", direction, true);
  const double ucs[3] = {direction.x, direction.y, direction.z};
  double wcs[3] = {direction.x, direction.y, direction.z};
  // The last argument converts a direction instead of a position, so the origin of the UCS does
  // not get added in.
  kvdbUcs2Wcs(ucs, wcs, true);
  OdGeVector3d result(wcs[0], wcs[1], wcs[2]);
  // World Z stands in for a zero vector, so callers get a direction that can be normalised.
  return result.isZeroLength() ? OdGeVector3d(0, 0, 1) : result;
}

namespace {

// The points where a line through the point along the direction meets the entity.
bool cvMeetLine(const OdDbEntity* entity, const OdGePoint3d& through, const OdGeVector3d& direction,
              OdGePoint3dArray& points) {
  // Must come before normal() below, since a zero vector has no unit direction.
  if (direction.isZeroLength())
    return false;
  OdDbXline line;
  line.setBasePoint(through);
  if (line.setUnitDir(direction.normal()) != eOk)
    return false;
  // The xline runs endlessly both ways, so meetings on either side of the point count, while the
  // entity itself is not extended. Success without any point is answered as false, which lets
  // callers read points[0] unchecked.
  return entity->intersectWith(&line, OdDb::kOnBothOperands, points) == eOk && !points.isEmpty();
}

// Answers -1 on failure, because 0 is a possible length of a polygon whose vertices coincide.
double cvPolygonLength(const OdDb3dPolyline* polygon) {
  double end = 0.0, length = 0.0;
  if (polygon->getEndParam(end) != eOk || polygon->getDistAtParam(end, length) != eOk)
    return -1.0;
  return length;
}

}  // namespace

bool pickPointOnCurve(const OdGePoint3d& cursor, const OdDbCurve* curve, OdGePoint3d& point) {
  if (!curve)
    return false;
  OdGePoint3d nearest;
  if (curve->getClosestPointTo(cursor, nearest) == eOk && nearest.isEqualTo(cursor)) {
    point = cursor;
    return true;
  }
  const OdGeVector3d view = cvViewDirection();
  OdGePoint3dArray crossings;
  if (cvMeetLine(curve, cursor, view, crossings)) {
    point = crossings[0];
    return true;
  }
  OdGePoint3d seen;
  // Reached when the view line misses the curve: the nearest point is judged as seen along the
  // view direction, and the false keeps the curve from being extended past its ends.
  if (curve->getClosestPointTo(cursor, view, seen, false) != eOk)
    return false;
  point = seen;
  return true;
}

bool clampPeriodicSpline(OdDbSpline* spline) {
  if (!spline || !spline->isPeriodic())
    return true;
  double start = 0.0, end = 0.0;
  if (spline->getStartParam(start) != eOk || spline->getEndParam(end) != eOk)
    return false;
  int degree = spline->degree();
  // Read before the knots go in below. A periodic spline's first knot can lie before the start of
  // its domain, and the difference becomes the shift applied to the clamped knots.
  double firstKnot = start;
  if (spline->numKnots() > 0)
    firstKnot = spline->geNurbs().knots()[0];
  // Knots put in at the ends of the domain up to the degree keep the shape
  // and make the curve pass through a control point there.
  for (int i = 0; i < degree; ++i) {
    spline->insertKnot(start);
    spline->insertKnot(end);
  }
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  // Reads back what the insertions made. Whether enough equal knots stand at both ends is tested
  // on this data further down, not on the results of insertKnot.
  if (spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) != eOk)
    return false;
  const int count = static_cast<int>(knots.length());
  int startLast = -1, endFirst = -1;
  for (int i = 0; i < count; ++i) {
    if (knots[static_cast<unsigned>(i)] == start)
      startLast = i;
    if (endFirst < 0 && knots[static_cast<unsigned>(i)] == end)
      endFirst = i;
  }
  // Example for degree 2 and domain 0 to 4: with knots -2 -1 0 0 1 2 3 4 4 5 6, startLast is 3 and
  // endFirst is 7, so control points 1 to 6 are kept. The test below wants at least degree + 1
  // points and a domain that is not empty.
  const int first = startLast - degree, last = endFirst - 1;
  if (startLast < 0 || endFirst < 0 || first < 0 || last >= static_cast<int>(points.length()) || last - first < degree ||
      endFirst - startLast < 1)
    return false;
  // The curve starts at control point first and ends at control point last.
  for (int i = startLast - degree + 1; i <= startLast; ++i)
    if (knots[static_cast<unsigned>(i)] != start)
      return false;
  for (int i = endFirst; i < endFirst + degree; ++i)
    if (i >= count || knots[static_cast<unsigned>(i)] != end)
      return false;
  OdGePoint3dArray clampedPoints;
  OdGeDoubleArray clampedKnots, clampedWeights;
  for (int i = first; i <= last; ++i) {
    clampedPoints.append(points[static_cast<unsigned>(i)]);
    if (rational && i < static_cast<int>(weights.length()))
      clampedWeights.append(weights[static_cast<unsigned>(i)]);
  }
  // The clamped knots start where the periodic ones did: the same curve,
  // and readers that take the first knot for the curve's start agree.
  const double shift = firstKnot - start;
  // Each end gets degree + 1 equal knots, with the inner ones between. In the example that is 0 0
  // 0 1 2 3 4 4 4: nine knots for six points of degree 2, the count a NURBS curve needs. With a
  // first knot of -2 before the insertions, all of them move down by 2.
  for (int i = 0; i <= degree; ++i)
    clampedKnots.append(start + shift);
  for (int i = startLast + 1; i < endFirst; ++i)
    clampedKnots.append(knots[static_cast<unsigned>(i)] + shift);
  for (int i = 0; i <= degree; ++i)
    clampedKnots.append(end + shift);
  return spline->setNurbsData(degree, rational, true, false, clampedPoints, clampedKnots, clampedWeights, pointTol,
                              knotTol) == eOk;
}

bool buildControlPolygon(const OdDbSpline* spline, OdDb3dPolyline*& polygon, OdGePoint3dArray& points) {
  if (!spline || spline->numControlPoints() == 0)
    return false;
  OdGePoint3dArray list;
  for (int i = 0; i < spline->numControlPoints(); ++i) {
    OdGePoint3d p;
    spline->getControlPointAt(i, p);
    list.append(p);
  }
  OdGePoint3d start, end;
  double startParam = 0, endParam = 0;
  spline->getStartParam(startParam);
  spline->getEndParam(endParam);
  spline->getPointAtParam(startParam, start);
  spline->getPointAtParam(endParam, end);
  // The first point is repeated only when the last does not already lie on it, which avoids a
  // closing segment of no length. The list can therefore be one longer than the spline's number of
  // control points.
  if ((spline->isClosed() || start.isEqualTo(end)) && !list.first().isEqualTo(list.last()))
    list.append(list.first());
  auto* made = new OdDb3dPolyline;
  for (const OdGePoint3d& p : list) made->appendVertex(new OdDb3dPolylineVertex(p));
  polygon = made;
  points = list;
  return true;
}

bool projectOnControlPolygon(const OdDbCurve* curve, const OdGePoint3d& point, const OdDb3dPolyline* polygon,
                             OdGePoint3d& result) {
  if (!curve || !polygon)
    return false;
  OdGeVector3d secondDeriv, firstDeriv;
  if (curve->getSecondDeriv(point, secondDeriv) != eOk || curve->getFirstDeriv(point, firstDeriv) != eOk)
    return false;
  // Only the part of the second derivative across the curve points to the
  // centre of curvature; a straight stretch has none.
  OdGeVector3d towardsCentre = secondDeriv;
  // Takes away the part along the tangent. With a second derivative of (3, 4, 0) and a tangent
  // along X, 3 is removed and (0, 4, 0) is left.
  if (!firstDeriv.isZeroLength())
    towardsCentre -= firstDeriv.normal() * secondDeriv.dotProduct(firstDeriv.normal());
  // The limit grows with the second derivative, so rounding left over from the subtraction on a
  // straight stretch does not pass for a direction.
  if (towardsCentre.length() <= 1e-9 * std::max(1.0, secondDeriv.length()))
    return false;
  OdGePoint3dArray crossings;
  if (!cvMeetLine(polygon, point, towardsCentre, crossings))
    return false;
  unsigned best = 0;
  // The line also runs away from the centre of curvature and may cross the polygon several times,
  // so the crossing nearest the curve point is chosen.
  for (unsigned i = 1; i < crossings.length(); ++i)
    if (crossings[i].distanceTo(point) < crossings[best].distanceTo(point))
      best = i;
  result = crossings[best];
  return true;
}

bool mapOnControlPolygonByLength(const OdDbCurve* curve, const OdGePoint3d& point, const OdDb3dPolyline* polygon,
                                 OdGePoint3d& result) {
  if (!curve || !polygon)
    return false;
  double along = 0.0, endParam = 0.0, length = 0.0;
  if (curve->getDistAtPoint(point, along) != eOk)
    return false;
  // A curve of no length is refused here because the length is the divisor below.
  if (curve->getEndParam(endParam) != eOk || curve->getDistAtParam(endParam, length) != eOk || length == 0.0)
    return false;
  const double polygonTotal = cvPolygonLength(polygon);
  if (polygonTotal < 0.0)
    return false;
  OdGePoint3d mapped;
  // For example, a point 5 along a curve 20 long lands 7 along a polygon 28 long.
  if (polygon->getPointAtDist(polygonTotal * along / length, mapped) != eOk)
    return false;
  result = mapped;
  return true;
}

int nearestPolygonVertex(const OdGePoint3dArray& controlPoints, const OdGePoint3d& point) {
  for (unsigned i = 1; i < controlPoints.length(); ++i) {
    const OdGeLineSeg3d segment(controlPoints[i - 1], controlPoints[i]);
    if (!segment.isOn(point))
      continue;
    // A point halfway between the two goes to the lower index. A point on a shared vertex is found
    // on the earlier segment and still gives that vertex, as its distance to it is zero.
    return point.distanceTo(controlPoints[i - 1]) > point.distanceTo(controlPoints[i]) ? static_cast<int>(i)
                                                                                      : static_cast<int>(i - 1);
  }
  return -1;
}

// Searches the segments between the spline's own control points. The list from buildControlPolygon
// can also hold the closing segment; hand that list to the other overload to have it searched.
int nearestPolygonVertex(const OdDbSpline* spline, const OdGePoint3d& point) {
  if (!spline)
    return -1;
  OdGePoint3dArray points;
  for (int i = 0; i < spline->numControlPoints(); ++i) {
    OdGePoint3d p;
    spline->getControlPointAt(i, p);
    points.append(p);
  }
  return nearestPolygonVertex(points, point);
}

bool pickPointOnSurface(const OdDbNurbSurface* surface, const OdGePoint3d& cursor, OdGePoint3d& point) {
  if (!surface)
    return false;
  OdGeVector3d direction = cvViewDirection();
  // VIEWDIR points from the target to the viewer, so the first pass looks from the cursor towards
  // the viewer and the second, with the direction turned round, away from the viewer.
  for (int pass = 0; pass < 2; ++pass, direction = -direction) {
    OdArray<OdDbSubentId> faces;
    OdGeDoubleArray params;
    if (surface->rayTest(cursor, direction, 1e-6, faces, params) == eOk && !params.isEmpty()) {
      point = cursor + direction * params.last();
      return true;
    }
  }
  return false;
}

bool newSurfaceRow(const OdDbNurbSurface* surface, const OdGePoint3d& point, bool alongU, SurfaceRow& row) {
  if (!surface)
    return false;
  double u = 0.0, v = 0.0;
  if (surface->getParameterOfPoint(point, u, v) != eOk)
    return false;
  SurfaceRow made;
  // A row along U lies at a fixed V, so the parameter handed over is the one of the other
  // direction.
  if (getCvaddControlPoints(surface, alongU ? v : u, alongU, made.points, made.weights) != eOk)
    return false;
  int uDegree = 0, vDegree = 0, nU = 0, nV = 0;
  OdGePoint3dArray net;
  OdGeDoubleArray weights;
  OdGeKnotVector uKnots, vKnots;
  if (surface->get(uDegree, vDegree, made.rational, nU, nV, net, weights, uKnots, vKnots) != eOk)
    return false;
  made.degree = alongU ? uDegree : vDegree;
  made.knots = alongU ? uKnots : vKnots;
  if (alongU) {
    surface->isClosedInU(made.closed);
    surface->isPeriodicInU(made.periodic);
  } else {
    surface->isClosedInV(made.closed);
    surface->isPeriodicInV(made.periodic);
  }
  // Assigned only once all reads have succeeded, so an early return leaves the caller's row as it
  // was.
  row = made;
  return true;
}

bool surfaceRowSplines(bool alongU, const OdDbNurbSurface* surface, OdArray<OdDbSpline*>& splines) {
  if (!surface)
    return false;
  int uDegree = 0, vDegree = 0, nU = 0, nV = 0;
  bool rational = false;
  OdGePoint3dArray net;
  OdGeDoubleArray weights;
  OdGeKnotVector uKnots, vKnots;
  if (surface->get(uDegree, vDegree, rational, nU, nV, net, weights, uKnots, vKnots) != eOk)
    return false;
  bool closed = false, periodic = false;
  // Here alongU names the direction in which the splines are counted; each spline itself runs
  // along the other one. That is why the closed and periodic flags, the degree and the knots are
  // V's when alongU is true, the reverse of newSurfaceRow.
  if (alongU) {
    surface->isClosedInV(closed);
    surface->isPeriodicInV(periodic);
  } else {
    surface->isClosedInU(closed);
    surface->isPeriodicInU(periodic);
  }
  const int rows = alongU ? nU : nV, along = alongU ? nV : nU;
  for (int r = 0; r < rows; ++r) {
    OdGePoint3dArray points;
    OdGeDoubleArray rowWeights;
    for (int s = 0; s < along; ++s) {
      // The net is stored with V running fastest: control point (i, j) stands at i * nV + j. With
      // nV = 3, r = 2 and s = 1, the index is 7 for alongU true and 5 for false.
      const unsigned at = static_cast<unsigned>(alongU ? r * nV + s : s * nV + r);
      points.append(net[at]);
      if (rational)
        rowWeights.append(weights[at]);
    }
    auto* spline = new OdDbSpline;
    spline->setNurbsData(alongU ? vDegree : uDegree, rational, closed, periodic, points,
                         (alongU ? vKnots : uKnots).getArray(), rowWeights, 0.0, 0.0);
    splines.append(spline);
  }
  return true;
}

bool rowPolygons(const OdArray<OdDbSpline*>& splines, OdArray<OdDb3dPolyline*>& polygons) {
  if (splines.isEmpty())
    return false;
  for (OdDbSpline* spline : splines) {
    OdDb3dPolyline* polygon = nullptr;
    OdGePoint3dArray points;
    if (!buildControlPolygon(spline, polygon, points))
      polygon = nullptr;
    // A polygon that could not be built is kept as a null entry, so polygons[i] still belongs to
    // splines[i].
    polygons.append(polygon);
  }
  return true;
}

int nearestSurfaceRow(const OdArray<OdDbSpline*>& splines, const OdArray<OdDb3dPolyline*>& polygons,
                      const OdGePoint3d& cursor, OdGePoint3dArray& crossPoints) {
  if (splines.isEmpty() || polygons.isEmpty())
    return -1;
  unsigned best = 0;
  OdGePoint3d bestPoint;
  double bestDistance = 0.0;
  if (pickPointOnCurve(cursor, splines[0], bestPoint))
    bestDistance = bestPoint.distanceTo(cursor);
  for (unsigned c = 1; c < splines.length(); ++c) {
    OdGePoint3d projected;
    if (!pickPointOnCurve(cursor, splines[c], projected))
      continue;
    // Strictly less, so of rows equally near the cursor the earlier one stays chosen.
    if (projected.distanceTo(cursor) < bestDistance) {
      best = c;
      bestPoint = projected;
      bestDistance = projected.distanceTo(cursor);
    }
  }
  if (best >= polygons.length() || !polygons[best])
    return -1;
  OdGePoint3d q;
  // The curvature line gives nothing on a straight stretch of the row or where it misses the
  // polygon; the share of the length is used then.
  if (!projectOnControlPolygon(splines[best], bestPoint, polygons[best], q) &&
      !mapOnControlPolygonByLength(splines[best], bestPoint, polygons[best], q))
    return -1;
  const OdDbSpline* row = splines[best];
  const int n = row->numControlPoints();
  for (int a = 0; a + 1 < n; ++a) {
    OdGePoint3d pa, pb;
    row->getControlPointAt(a, pa);
    row->getControlPointAt(a + 1, pb);
    if (!OdGeLineSeg3d(pa, pb).isOn(q))
      continue;
    const int k = q.distanceTo(pa) > q.distanceTo(pb) ? a + 1 : a;
    const double span = pa.distanceTo(pb);
    // If q lies 4 along a segment of 10, t is 0.4 and k is a. Each row then gets the point 0.4
    // along its own segment a, in row order. This needs rows with equal numbers of control points,
    // as surfaceRowSplines makes them.
    const double t = span > 0.0 ? q.distanceTo(pa) / span : 0.0;
    for (OdDbSpline* spline : splines) {
      OdGePoint3d sa, sb;
      spline->getControlPointAt(a, sa);
      spline->getControlPointAt(a + 1, sb);
      crossPoints.append(sa + (sb - sa) * t);
    }
    return k;
  }
  return -1;
}

// For alongU true, k counts along V, as does the index nearestSurfaceRow returns for splines made
// by surfaceRowSplines with the same flag. A k outside the net appends nothing.
void surfaceRowPoints(const OdDbNurbSurface* surface, bool alongU, int k, OdGePoint3dArray& points) {
  int uDegree = 0, vDegree = 0, nU = 0, nV = 0;
  bool rational = false;
  OdGePoint3dArray net;
  OdGeDoubleArray weights;
  OdGeKnotVector uKnots, vKnots;
  if (!surface || surface->get(uDegree, vDegree, rational, nU, nV, net, weights, uKnots, vKnots) != eOk)
    return;
  if (alongU) {
    for (int i = 0; i < nU && k >= 0 && k < nV; ++i) points.append(net[static_cast<unsigned>(i * nV + k)]);
  } else {
    for (int j = 0; j < nV && k >= 0 && k < nU; ++j) points.append(net[static_cast<unsigned>(k * nV + j)]);
  }
}

void releaseSplineArray(OdArray<OdDbSpline*>& splines) {
  for (OdDbSpline* spline : splines) delete spline;
  // Emptied so that no deleted pointer stays behind and a second call does nothing.
  splines.clear();
}

void releaseEntityArray(OdArray<OdDb3dPolyline*>& entities) {
  // Null entries left by rowPolygons are fine here, since deleting a null pointer has no effect.
  for (OdDb3dPolyline* entity : entities) delete entity;
  entities.clear();
}
