/*
 * Computes arc bulges, the start derivative of a closed spline, a line-in-plane test and the curve
 * parameters of points. Parameter requests go through getParamsAtPoints, which picks a method by
 * curve type: simple polylines are walked segment by segment so that parameters follow segment
 * numbers, while other curves answer with their own parameter. Both kvIntersectWith overloads get
 * points from the drawing library and hand them to paramsOfMeeting, which leads polylines back
 * into getParamsAtPoints. The spline routine builds a cyclic linear system and solves it by matrix
 * inverse when small, by solveSparse otherwise. Nothing is kept between calls; results are
 * appended to the caller's array.
 */
#include <kitbase/geometry/GeometryHelpers.h>

#include "Matrix.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbVertex.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeInterval.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePlane.h>
#include <drawing/ResBuf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr double kKnotGap = 1e-9;

// Compares exactly, so only bit-identical parameters count as the same. A vertex shared by
// segments 0 and 1 is found as 0 + 1 and as 1 + 0, both 1.0, and is kept once; values that differ
// by rounding both stay.
bool holds(const OdArray<double>& params, double value) {
  for (double held : params)
    if (held == value) return true;
  return false;
}

void appendOnce(OdArray<double>& params, double value) {
  if (!holds(params, value)) params.append(value);
}

// Points this close count as one: 1e-8, or relative to the point's size far
// from the origin.
OdGeTol pointTolerance(const OdGePoint3d& point) {
  // The relative part takes over only beyond a distance of 1e8 from the origin: at 1e9 the
  // tolerance is 1e-7, at 1000 it stays 1e-8.
  const double size = point.asVector().length() * 1e-16;
  return OdGeTol(std::max(1e-8, size));
}

// The solution of the n × n system whose row i holds the entries of
// `rows[i]` (column → value), for three right-hand sides at once: Gaussian
// elimination with partial pivoting that keeps only the entries that are
// there, so a banded system with wrapped corners costs time linear in n.
bool solveSparse(std::vector<std::map<int, double>> rows, std::vector<OdGeVector3d> rhs,
                 std::vector<OdGeVector3d>& solution) {
  // Rows are never swapped: pivotRow[k] remembers which row solved column k, and used marks rows
  // no longer open to elimination. Both rows and rhs are by-value copies because elimination
  // overwrites them.
  const int n = static_cast<int>(rows.size());
  std::vector<int> pivotRow(n, -1);
  std::vector<bool> used(n, false);
  // An index of the rows that hold each column, so that a step visits only those rows. It must
  // grow with every entry that elimination adds, or later steps would miss rows.
  std::vector<std::vector<int>> rowsWithColumn(n);
  for (int r = 0; r < n; ++r)
    for (const auto& [c, v] : rows[r]) rowsWithColumn[c].push_back(r);
  for (int k = 0; k < n; ++k) {
    int best = -1;
    double bestSize = 0.0;
    for (int r : rowsWithColumn[k]) {
      if (used[r]) continue;
      const auto found = rows[r].find(k);
      if (found == rows[r].end()) continue;
      const double size = std::fabs(found->second);
      if (size > bestSize) {
        bestSize = size;
        best = r;
      }
    }
    // No open row has a non-zero entry in this column, so the system is singular; solution has not
    // been touched yet.
    if (best < 0 || bestSize == 0.0) return false;
    used[best] = true;
    pivotRow[k] = best;
    const double pivot = rows[best][k];
    for (int r : rowsWithColumn[k]) {
      if (used[r]) continue;
      const auto found = rows[r].find(k);
      if (found == rows[r].end() || found->second == 0.0) continue;
      // With a pivot of 8 and an entry of 4 the factor is 0.5: half the pivot row, and half its
      // right-hand side, is subtracted, which cancels the entry erased below.
      const double factor = found->second / pivot;
      rows[r].erase(found);
      for (const auto& [c, v] : rows[best]) {
        // Column k was just erased from row r. Passing it over keeps it out and also keeps the
        // push below from growing the list that the enclosing loop is iterating.
        if (c == k) continue;
        auto [entry, inserted] = rows[r].emplace(c, 0.0);
        if (inserted) rowsWithColumn[c].push_back(r);
        entry->second -= factor * v;
      }
      rhs[r] -= rhs[best] * factor;
    }
  }
  solution.assign(n, OdGeVector3d());
  // Works from the last column down, because the pivot row of column k still refers to later
  // unknowns, which must be known by then. Entries left of k can only be exact zeros and are
  // passed over.
  for (int k = n - 1; k >= 0; --k) {
    const int r = pivotRow[k];
    OdGeVector3d value = rhs[r];
    for (const auto& [c, v] : rows[r])
      if (c > k) value -= solution[c] * v;
    solution[k] = value / rows[r][k];
  }
  return true;
}

// Lightweight polyline: segment i gives i plus the point's share of it.
OdResult paramsOnLightweight(const OdDbPolyline& polyline, const OdArray<OdGePoint3d>& points,
                             OdArray<double>& params) {
  // Parameters come out in segment order, then point order, so they do not line up with the input
  // points. On a failing segment the parameters appended before it remain in params.
  const unsigned count = polyline.numVerts();
  for (unsigned i = 0; i < count; ++i) {
    switch (polyline.segType(i)) {
      case OdDbPolyline::kLine: {
        OdGeLineSeg3d segment;
        const OdResult status = polyline.getLineSegAt(i, segment);
        if (status != eOk) return status;
        for (const OdGePoint3d& point : points)
          if (segment.isOn(point, pointTolerance(point)))
            appendOnce(params, i + segment.paramOf(point, pointTolerance(point)));
        break;
      }
      case OdDbPolyline::kArc: {
        OdGeCircArc3d arc;
        const OdResult status = polyline.getArcSegAt(i, arc);
        if (status != eOk) return status;
        OdGeInterval interval;
        arc.getInterval(interval);
        // Turns the arc's own parameter into a share from 0 to 1. With an interval from 1 to 3, a
        // point at 1.5 on segment 2 gives 2 + 0.5 / 2 = 2.25. An empty interval is left out since
        // it would divide by zero.
        const double span = interval.upperBound() - interval.lowerBound();
        if (span <= 0.0) break;
        for (const OdGePoint3d& point : points)
          if (arc.isOn(point, pointTolerance(point)))
            appendOnce(params, i + (arc.paramOf(point, pointTolerance(point)) - interval.lowerBound()) / span);
        break;
      }
      case OdDbPolyline::kCoincident:
        // Segment i has no length, so its start and end are the same spot. The parameter i found
        // at the end of the preceding segment is withdrawn, and the next segment supplies i + 1
        // instead: if segment 1 is coincident, a point there loses 1 and gets 2 from segment 2.
        if (!params.isEmpty() && std::fabs(params.last() - i) <= 1e-6) params.removeLast();
        break;
      default:
        break;
    }
  }
  return eOk;
}

// A simple 3D polyline: straight segments between the distinct vertices in
// order, each counted from the vertex it starts at.
OdResult paramsOn3dPolyline(const OdDb3dPolyline& polyline, const OdArray<OdGePoint3d>& points,
                            OdArray<double>& params) {
  std::vector<OdGePoint3d> vertices;
  for (OdDbObjectIteratorPtr it = polyline.vertexIterator(); !it->done(); it->step()) {
    // Erased vertices must not count, as they would shift the number of each segment after them.
    if (!it->objectId().isNull() && it->objectId().isErased()) continue;
    OdDbEntityPtr entity = it->entity();
    if (const OdDb3dPolylineVertex* vertex = OdDb3dPolylineVertex::cast(entity.get()).get())
      vertices.push_back(vertex->position());
  }
  const OdGeTol distinct(1e-6);
  auto walk = [&](const OdGePoint3d& from, const OdGePoint3d& to, double counter) {
    if (from.isEqualTo(to, distinct)) return;
    const OdGeLineSeg3d segment(from, to);
    for (const OdGePoint3d& point : points)
      if (segment.isOn(point, pointTolerance(point)))
        appendOnce(params, counter + segment.paramOf(point, pointTolerance(point)));
  };
  // The counter advances for each vertex, even a coincident one, while previous stays on the first
  // vertex of a coincident run. For A, A, B the first step yields nothing and the second walks A
  // to B with counter 1, so B gets parameter 2, its vertex index.
  double counter = 0.0;
  size_t previous = 0;
  for (size_t i = 1; i < vertices.size(); ++i) {
    walk(vertices[previous], vertices[i], counter);
    if (!vertices[previous].isEqualTo(vertices[i], distinct)) previous = i;
    counter += 1.0;
  }
  // The counter now equals the last vertex index: with four vertices the closing segment runs from
  // 3 to 4. A point on the first vertex is therefore reported both as 0 and as 4.
  if (polyline.isClosed() && vertices.size() > 1) walk(vertices.back(), vertices.front(), counter);
  return eOk;
}

// Uses the curve's own parameters. Points for which the curve gives none are skipped without an
// error, and unlike on the polyline paths equal parameters are appended again.
OdResult paramsOnCurve(const OdDbCurve& curve, const OdArray<OdGePoint3d>& points, OdArray<double>& params) {
  for (const OdGePoint3d& point : points) {
    double param = 0.0;
    if (curve.getParamAtPoint(point, param) == eOk) params.append(param);
  }
  return eOk;
}

}  // namespace

int kvxgeBulge(double& bulge, OdDbArc*& arc) {
  if (!arc) return RTERROR;
  const double radius = arc->radius();
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  const double chord = start.distanceTo(end);
  const double half = chord / 2.0;
  // A zero chord would divide by zero below; bulge is left as it was on each error return.
  if (radius == 0.0 || half <= OdGeContext::gTol.equalPoint()) return RTERROR;
  const OdGePoint3d centre = arc->center();
  const OdGeVector3d along = (end - start) / chord;
  // A point a quarter chord from the centre towards the end lies on the
  // arc only when the arc passes the centre's side: more than half a turn.
  OdGePoint3d onArc;
  if (arc->getClosestPointTo(centre + along * (chord / 4.0), onArc, false) != eOk) return RTERROR;
  const double toCentre = (start + along * half).distanceTo(centre);
  // The height is measured from the chord to the arc's midpoint. Radius 5 and chord 8 put the
  // chord 3 from the centre: the short arc has height 2 and bulge 2 / 4 = 0.5, the long one height
  // 8 and bulge 2.
  const double height = onArc.isEqualTo(end) ? radius - toCentre : radius + toCentre;
  // An arc turns counter-clockwise about its own normal, so its bulge
  // about that normal is positive wherever it lies.
  bulge = height / half;
  return RTNORM;
}

int kvxgeGetCloseSplineFirstDer(const OdArray<OdGePoint3d>& points, OdGeVector3d& derivative) {
  if (points.length() < 4) return RTERROR;
  std::vector<OdGePoint3d> kept{points[0]};
  std::vector<double> knots{0.0};
  for (unsigned i = 1; i < points.length(); ++i) {
    const double gap = points[i].distanceTo(points[i - 1]);
    // A knot span of zero would be a divisor in the rows below, so such a point adds neither a
    // knot nor an equation.
    if (gap <= kKnotGap) continue;
    kept.push_back(points[i]);
    knots.push_back(knots.back() + gap);
  }
  if (kept.size() < 4) return RTERROR;
  // The last kept point repeats the first, so there is one unknown derivative fewer than points,
  // and indices wrap modulo n.
  const int n = static_cast<int>(kept.size()) - 1;
  auto point = [&](int i) { return kept[i % n]; };
  std::vector<std::map<int, double>> rows(n);
  std::vector<OdGeVector3d> rhs(n);
  // Each row ties the derivatives at three consecutive points together. At least four kept points
  // make n at least 3, so the three columns never coincide; with n = 3 the last row fills columns
  // 2, 0 and 1.
  for (int i = 0; i < n; ++i) {
    const double h0 = knots[i + 1] - knots[i];
    // The last row wraps: its next span is the first one.
    const double h1 = i + 2 <= n ? knots[i + 2] - knots[i + 1] : knots[1] - knots[0];
    rows[i][i] += 4.0 / h0;
    rows[i][(i + 1) % n] += 5.0 / h0 + 2.0 / h1;
    rows[i][(i + 2) % n] += 1.0 / h1;
    rhs[i] = (point(i + 1) - point(i)) * (9.0 / (h0 * h0)) + (point(i + 2) - point(i + 1)) * (3.0 / (h1 * h1));
  }
  if (n <= 10) {
    CMatrix system(n, n);
    for (int i = 0; i < n; ++i)
      for (const auto& [column, value] : rows[i]) system.set(i, column, value);
    system.factorise();
    if (!system.invert()) return RTERROR;
    OdGeVector3d first;
    // Only the derivative at the first point is wanted, so row 0 of the inverse times the
    // right-hand sides is enough.
    for (int column = 0; column < n; ++column) first += rhs[column] * system.get(0, column);
    derivative = first;
    return RTNORM;
  }
  std::vector<OdGeVector3d> solution;
  if (!solveSparse(rows, rhs, solution)) return RTERROR;
  derivative = solution[0];
  return RTNORM;
}

bool kvxgeIsOnSamePlane(const OdGePoint3d& planePoint, const OdGeVector3d& normal, const OdGePoint3d& p1,
                        const OdGePoint3d& p2) {
  // A zero normal defines no plane and coincident points define no line, so both answer false
  // rather than reaching the geometry classes.
  if (normal.isZeroLength() || p1.isEqualTo(p2)) return false;
  const OdGePlane plane(planePoint, normal);
  const OdGeLine3d line(p1, p2);
  return line.isOn(plane);
}

OdResult getParamsAtPoints(const OdDbEntity* entity, const OdArray<OdGePoint3d>& points, OdArray<double>& params) {
  const OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (!curve) return eInvalidInput;
  if (const OdDbPolyline* lightweight = OdDbPolyline::cast(curve).get())
    return paramsOnLightweight(*lightweight, points, params);
  if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(curve).get()) {
    const OdDb::Poly2dType type = polyline->polyType();
    // Spline-fitted polylines are numbered by the curve's own parameter, not by segment. Other 2D
    // polylines are converted into a temporary lightweight one to share its segment walk.
    if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly)
      return paramsOnCurve(*curve, points, params);
    OdDbPolyline converted;
    const OdResult status = converted.convertFrom(const_cast<OdDb2dPolyline*>(polyline), false);
    if (status != eOk) return status;
    return paramsOnLightweight(converted, points, params);
  }
  if (const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(curve).get()) {
    if (polyline->polyType() != OdDb::k3dSimplePoly) return paramsOnCurve(*curve, points, params);
    return paramsOn3dPolyline(*polyline, points, params);
  }
  return paramsOnCurve(*curve, points, params);
}

namespace {

// Returns eOk and leaves params alone when there are no points or the entity is no curve, so a
// caller cannot tell the two apart by status.
OdResult paramsOfMeeting(const OdDbEntity* first, const OdGePoint3dArray& points, OdArray<double>& params) {
  const OdDbCurve* curve = OdDbCurve::cast(first).get();
  if (points.isEmpty() || !curve) return eOk;
  if (OdDbPolyline::cast(curve).get() || OdDb2dPolyline::cast(curve).get() || OdDb3dPolyline::cast(curve).get())
  {
    // getParamsAtPoints takes a different array type, so the points are copied across one by one.
    OdArray<OdGePoint3d> copied;
    for (const OdGePoint3d& point : points) copied.append(point);
    return getParamsAtPoints(first, copied, params);
  }
  for (const OdGePoint3d& point : points) {
    double param = 0.0;
    if (curve->getParamAtPoint(point, param) == eOk) params.append(param);
  }
  return eOk;
}

}  // namespace

OdResult kvIntersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect type,
                         OdArray<double>& params, int firstMarker, int secondMarker) {
  if (!first) return eInvalidInput;
  OdGePoint3dArray points;
  // The points are collected locally, so a failed intersection leaves the caller's params
  // unchanged.
  const OdResult status = first->intersectWith(second, type, points, firstMarker, secondMarker);
  if (status != eOk) return status;
  return paramsOfMeeting(first, points, params);
}

OdResult kvIntersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect type,
                         const OdGePlane& projection, OdArray<double>& params, int firstMarker, int secondMarker) {
  if (!first) return eInvalidInput;
  OdGePoint3dArray points;
  // Differs from the other overload only in the plane passed to the intersection; the points then
  // take the same route to parameters.
  const OdResult status = first->intersectWith(second, type, projection, points, firstMarker, secondMarker);
  if (status != eOk) return status;
  return paramsOfMeeting(first, points, params);
}
