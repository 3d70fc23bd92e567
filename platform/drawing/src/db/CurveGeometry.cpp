/*
 * Turns database curve entities into geometry curves and computes from these what the entities
 * report. geCurveOf picks the shape by the entity's class, and nurbsOf converts that shape,
 * handing chains of segments to chainNurbs. Extents come in closed form for circular and
 * elliptical arcs and otherwise from samples with a search between them. The explode functions
 * append new lines and arcs to the caller's array. CurveQueries holds its curve by reference, so
 * the curve must outlive it, and a query that fails leaves its output argument as it was.
 */
#include "CurveGeometry.h"

#include "../ge/CurveSearch.h"
#include "EntityGeometry.h"
#include "VertexStore.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePlane.h>
#include <drawing/GeRay3d.h>

#include <algorithm>
#include <cmath>

namespace oddb {

namespace {

// Eight-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
// The weights add up to 2, the length of [-1, 1]; planarArea therefore scales them by half the
// width of the piece it integrates.
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

// Doubling the two end knots clamps the degree 1 curve to its end points, so the parameter runs
// evenly from startParam at from to endParam at to.
OdGeNurbCurve3d lineNurbs(const OdGePoint3d& from, const OdGePoint3d& to, double startParam, double endParam) {
  OdGeKnotVector knots;
  for (double knot : {startParam, startParam, endParam, endParam})
    knots.append(knot);
  return OdGeNurbCurve3d(1, knots, OdGePoint3dArray{from, to});
}

}  // namespace

std::unique_ptr<OdGeCurve3d> geCurveOf(const OdDbCurve* curve) {
  if (!curve)
    return nullptr;
  if (const OdDbLine* line = OdDbLine::cast(curve).get())
    return std::make_unique<OdGeLineSeg3d>(line->startPoint(), line->endPoint());
  if (const OdDbArc* arc = OdDbArc::cast(curve).get()) {
    const OdGeVector3d xAxis = ecsToWorld(arc->normal()).getCsXAxis();
    // The end is the start plus the sweep, not the arc's own end angle, so the interval keeps
    // growing across the full turn: a start of 6.0 with a sweep of 1.0 gives [6.0, 7.0] although 2
    // pi is about 6.283.
    return std::make_unique<OdGeCircArc3d>(arc->center(), arc->normal(), xAxis, arc->radius(), arc->startAngle(),
                                           arc->startAngle() + arc->totalAngle());
  }
  if (const OdDbCircle* circle = OdDbCircle::cast(curve).get()) {
    const OdGeVector3d xAxis = ecsToWorld(circle->normal()).getCsXAxis();
    return std::make_unique<OdGeCircArc3d>(circle->center(), circle->normal(), xAxis, circle->radius(), 0.0, kTwoPi);
  }
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(curve).get()) {
    return std::make_unique<OdGeEllipArc3d>(ellipse->geEllipse());
  }
  if (const OdDbSpline* spline = OdDbSpline::cast(curve).get())
    return std::make_unique<OdGeNurbCurve3d>(spline->geNurbs());
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get()) {
    return std::make_unique<OdGePolyline3d>(polyline->geChain());
  }
  if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(curve).get())
    return polyline->geShape();
  if (const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(curve).get())
    return polyline->geShape();
  if (const OdDbRay* ray = OdDbRay::cast(curve).get())
    return std::make_unique<OdGeRay3d>(ray->basePoint(), ray->unitDir());
  if (const OdDbXline* xline = OdDbXline::cast(curve).get())
    return std::make_unique<OdGeLine3d>(xline->basePoint(), xline->unitDir());
  return nullptr;
}

// Lines are dealt with before geCurveOf is asked, because its segment runs from 0 to 1 while the
// NURBS form must run over the line's length. From (0, 0, 0) to (3, 4, 0) the knots are 0, 0, 5,
// 5. A line without length has no such range and is refused.
bool nurbsOf(const OdDbCurve* curve, OdGeNurbCurve3d& nurbs) {
  if (const OdDbLine* line = OdDbLine::cast(curve).get()) {
    const double length = line->startPoint().distanceTo(line->endPoint());
    if (length == 0.0)
      return false;
    nurbs = lineNurbs(line->startPoint(), line->endPoint(), 0.0, length);
    return true;
  }
  std::unique_ptr<OdGeCurve3d> shape = geCurveOf(curve);
  if (!shape)
    return false;
  if (shape->isKindOf(OdGe::kNurbCurve3d)) {
    nurbs = static_cast<const OdGeNurbCurve3d&>(*shape);
    return nurbs.numControlPoints() > 0;
  }
  // A circular arc takes the detour through an elliptical one, the form the NURBS curve is built
  // from here and in chainNurbs.
  if (shape->isKindOf(OdGe::kCircArc3d)) {
    nurbs = OdGeNurbCurve3d(OdGeEllipArc3d(static_cast<const OdGeCircArc3d&>(*shape)));
    return true;
  }
  if (shape->isKindOf(OdGe::kEllipArc3d)) {
    nurbs = OdGeNurbCurve3d(static_cast<const OdGeEllipArc3d&>(*shape));
    return true;
  }
  if (shape->isKindOf(OdGe::kPolyline3d)) {
    const OdGePolyline3d& chain = static_cast<const OdGePolyline3d&>(*shape);
    if (chain.numSegments() == 0)
      return false;
    nurbs = chainNurbs(chain);
    // chainNurbs skips segments without length, so a chain that has segments can still come back
    // with no control points.
    return nurbs.numControlPoints() > 0;
  }
  return false;
}

// Builds one piece per segment and joins them in order. A first pass looks for bulges, since the
// degree has to be known before the first piece is made: one arc anywhere means that the straight
// pieces are raised to degree 2 to match it. A chain whose segments all lack length gives a curve
// without control points.
OdGeNurbCurve3d chainNurbs(const OdGePolyline3d& chain) {
  bool bulged = false;
  for (int i = 0; i < chain.numSegments(); ++i)
    bulged = bulged || chain.bulgeAt(i) != 0.0;
  OdGeNurbCurve3d joined;
  for (int i = 0; i < chain.numSegments(); ++i) {
    const OdGePoint3d from = chain.evalPoint(i);
    const OdGePoint3d to = chain.evalPoint(i + 1);
    if (from.isEqualTo(to))
      continue;  // a segment without length adds nothing
    OdGeNurbCurve3d piece;
    if (chain.bulgeAt(i) == 0.0) {
      piece = lineNurbs(from, to, i, i + 1);
      if (bulged)
        piece.elevateDegree(1);
    } else {
      // The arc through the segment's ends and middle, its knots moved onto [i, i + 1].
      const OdGeCircArc3d arc(from, chain.evalPoint(i + 0.5), to);
      // The converted arc comes with its own knot range. Its definition is read out, the knots are
      // moved and the curve is set again, so that segment 3, for example, covers [3, 4] as a
      // straight piece there would.
      piece = OdGeNurbCurve3d(OdGeEllipArc3d(arc));
      int degree = 0;
      bool rational = false, periodic = false;
      OdGeKnotVector knots;
      OdGePoint3dArray points;
      OdGeDoubleArray weights;
      piece.getDefinitionData(degree, rational, periodic, knots, points, weights);
      knots.setRange(i, i + 1);
      piece.set(degree, knots, points, weights);
    }
    if (joined.numControlPoints() == 0)
      joined = piece;
    else
      joined.joinWith2(piece, OdGeTol(1e-9), true);
  }
  return joined;
}

// Fewer than two points give an empty curve. A closed polyline is wrapped just when it has more
// points than the degree; with fewer it takes the open, clamped form below.
OdGeNurbCurve3d controlPointSpline(const std::vector<OdGePoint3d>& points, int degree, bool closed) {
  OdGePoint3dArray controls;
  for (const OdGePoint3d& point : points)
    controls.append(point);
  const int count = static_cast<int>(points.size());
  if (count < 2)
    return OdGeNurbCurve3d();
  OdGeKnotVector knots;
  if (closed && count > degree) {
    // Wrapped: the first degree points again, uniform knots, the range [0, count].
    for (int i = 0; i < degree; ++i)
      controls.append(points[static_cast<size_t>(i)]);
    // The knot count has to be controls + degree + 1. Four points of degree 3 become 7 controls
    // with the knots -3 to 7, which are 11.
    for (int i = -degree; i <= count + degree; ++i)
      knots.append(i);
    return OdGeNurbCurve3d(degree, knots, controls, true);
  }
  // Too few points lower the degree: three points asked for degree 3 get degree 2 and the knots 0,
  // 0, 0, 1, 1, 1. Five points of degree 3 have two spans and the knots 0, 0, 0, 0, 1, 2, 2, 2, 2.
  const int p = std::min(degree, count - 1);
  const int spans = count - p;
  knots.insertAt(0, 0.0, p + 1);
  for (int i = 1; i < spans; ++i)
    knots.append(i);
  knots.insertAt(knots.length(), spans, p + 1);
  return OdGeNurbCurve3d(p, knots, controls);
}

namespace {

// Samples, and each coordinate's turning points between them found where
// its derivative changes sign; evaluate(param, &slope) gives the point and
// its first derivative, evaluate(param, nullptr) the point alone.
template <class Evaluate>
OdGeExtents3d sampledExtents(const OdGeCurve3d& curve, const OdGeInterval& interval, Evaluate&& evaluate) {
  OdGeExtents3d extents;
  // The samples must be close enough that a coordinate turns at most once between neighbours: two
  // turns in one gap leave the slope's sign the same at both ends, and neither is looked for.
  const std::vector<double> params = odge::sampleParams(curve, interval.lowerBound(), interval.upperBound(), 32);
  std::vector<OdGeVector3d> slopes(params.size());
  for (size_t i = 0; i < params.size(); ++i)
    extents.addPoint(evaluate(params[i], &slopes[i]));
  for (size_t i = 0; i + 1 < params.size(); ++i) {
    for (unsigned k = 0; k < 3; ++k) {
      // A slope of zero at a sample needs no search from there, as that sample's point is in the
      // box already.
      if (slopes[i][k] * slopes[i + 1][k] >= 0.0)
        continue;
      double low = params[i], high = params[i + 1];
      const bool rising = slopes[i][k] > 0.0;
      // Bisection: low keeps the slope sign of the left sample and high the other, so the turning
      // point stays between them. The step count is a cap; the loop mostly ends earlier, when the
      // middle no longer differs from an end.
      for (int step = 0; step < 80; ++step) {
        const double middle = (low + high) / 2.0;
        if (middle <= low || middle >= high)
          break;  // the doubles between them are used up
        OdGeVector3d slope;
        evaluate(middle, &slope);
        if ((slope[k] > 0.0) == rising)
          low = middle;
        else
          high = middle;
      }
      // What is added is a point of the curve itself, so a search that stops slightly off the
      // turning point can make the box a trifle small but not too large.
      extents.addPoint(evaluate((low + high) / 2.0, nullptr));
    }
  }
  return extents;
}

// The extents the samples give of a chain of straight segments, from the
// points at its vertices (the parameters 0 to n) alone: a sample inside a
// segment lies between the segment's ends and widens nothing they do not
// (rounding keeps it there), and the turning points sought between
// segments are found at the vertices, already sampled. So the same box,
// bit for bit, while every coordinate is finite and either 0 or at least
// 2^-1000 in size (then no product along a segment rounds below the
// normal numbers, where a sample could pass its segment's end or round to
// a zero of the other sign); false, and nothing added, otherwise.
bool straightChainExtents(const OdGePolyline3d& curve, const OdGePolyline3d::Sampler& chain,
                          OdGeExtents3d& extents) {
  const int segments = curve.numSegments();
  if (segments == 0 || !chain.isStraight())
    return false;
  // All points are checked before the first one is added, which is what lets a false return leave
  // extents untouched for the sampling that follows.
  for (int i = 0; i < curve.numFitPoints(); ++i) {
    const OdGePoint3d point = curve.fitPointAt(i);
    for (unsigned k = 0; k < 3; ++k) {
      if (!std::isfinite(point[k]) || (point[k] != 0.0 && std::fabs(point[k]) < 0x1p-1000))
        return false;
    }
  }
  OdGeVector3d slope;
  for (int i = 0; i <= segments; ++i)
    extents.addPoint(chain.evalPointAndSlope(static_cast<double>(i), slope));
  return true;
}

}  // namespace

// An unbounded curve gets extents to which no point was added. The closed forms are tried first,
// then the vertices of a straight chain, then samples; the order matters, since the last way
// accepts whatever bounded curve reaches it.
OdGeExtents3d extentsOf(const OdGeCurve3d& curve) {
  OdGeExtents3d extents;
  OdGeInterval interval;
  curve.getInterval(interval);
  if (!interval.isBounded())
    return extents;
  if (curve.isKindOf(OdGe::kCircArc3d)) {
    static_cast<const OdGeCircArc3d&>(curve).getGeomExtents(extents);
    return extents;
  }
  if (curve.isKindOf(OdGe::kEllipArc3d)) {
    static_cast<const OdGeEllipArc3d&>(curve).getGeomExtents(extents);
    return extents;
  }
  // A chain of lines and arcs is measured from its points without an
  // array of derivatives at each.
  if (curve.type() == OdGe::kPolyline3d) {
    const OdGePolyline3d::Sampler chain(static_cast<const OdGePolyline3d&>(curve));
    if (straightChainExtents(static_cast<const OdGePolyline3d&>(curve), chain, extents))
      return extents;
    // The sampler evaluates point and slope together, so a caller that passes no slope is given a
    // local one to be thrown away. It is captured by reference, which holds because sampledExtents
    // finishes using it before returning.
    return sampledExtents(curve, interval, [&chain](double param, OdGeVector3d* slope) {
      OdGeVector3d unused;
      return chain.evalPointAndSlope(param, slope ? *slope : unused);
    });
  }
  return sampledCurveExtents(curve);
}

OdGeExtents3d sampledCurveExtents(const OdGeCurve3d& curve) {
  OdGeInterval interval;
  curve.getInterval(interval);
  if (!interval.isBounded())
    return OdGeExtents3d();
  return sampledExtents(curve, interval, [&curve](double param, OdGeVector3d* slope) {
    if (!slope)
      return curve.evalPoint(param);
    OdGeVector3dArray derivatives;
    // Where the curve returns no derivative the slope counts as zero; the sign test then finds no
    // change beside that sample, and just the sample's point counts.
    const OdGePoint3d point = curve.evalPoint(param, 1, derivatives);
    *slope = derivatives.isEmpty() ? OdGeVector3d() : derivatives[0];
    return point;
  });
}

// The sign of the integral, which tells the direction of the turn, is dropped at the end, so both
// directions give the same area. Parts that turn opposite ways cancel, as in a figure of eight.
// The normal has to be of unit length, because the result grows with it. An unbounded curve gives
// 0.
double planarArea(const OdGeCurve3d& curve, const OdGeVector3d& normal) {
  OdGeInterval interval;
  curve.getInterval(interval);
  if (!interval.isBounded())
    return 0.0;
  // Half the integral of (P - P0) x P' along the curve; the closing chord
  // adds nothing as it runs through P0.
  const OdGePoint3d origin = curve.evalPoint(interval.lowerBound());
  // The quadrature relies on a smooth integrand, so no piece may run across a corner: the range is
  // cut at the breaks first and then into eight equal pieces between two breaks.
  const std::vector<double> breaks = odge::breakParams(curve, interval.lowerBound(), interval.upperBound());
  double twice = 0.0;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    constexpr int kPieces = 8;
    for (int piece = 0; piece < kPieces; ++piece) {
      const double from = breaks[i] + (breaks[i + 1] - breaks[i]) * piece / kPieces;
      const double to = breaks[i] + (breaks[i + 1] - breaks[i]) * (piece + 1) / kPieces;
      const double middle = (from + to) / 2.0, half = (to - from) / 2.0;
      for (int node = 0; node < 8; ++node) {
        OdGeVector3dArray derivatives;
        // The node is moved from [-1, 1] onto the piece, and half is the matching factor for the
        // width. A piece over [2, 4] has middle 3 and half 1, so its nodes lie between about 2.04
        // and 3.96.
        const OdGePoint3d point = curve.evalPoint(middle + half * kNodes[node], 1, derivatives);
        twice += kWeights[node] * half * (point - origin).crossProduct(derivatives[0]).dotProduct(normal);
      }
    }
  }
  return std::fabs(twice) / 2.0;
}

// The plane is set for points on one line as well, and left alone when the points fit no plane.
// Its origin is the first point.
OdDb::Planarity planarityOf(const std::vector<OdGePoint3d>& points, OdGePlane& plane) {
  OdGeVector3d normal;
  const OdGeTol tol(1e-10);
  if (!odge::planeNormalOf(points, tol, normal))
    return OdDb::kNonPlanar;
  const OdGePoint3d origin = points.empty() ? OdGePoint3d() : points.front();
  plane.set(origin, normal);
  // On one line when no point lies off the line through the farthest two.
  if (points.size() < 3)
    return OdDb::kLinear;
  // The point farthest from the first gives the direction of the line to test against; a near
  // neighbour would magnify small errors in the direction over the length of the set.
  const OdGePoint3d& first = points.front();
  const OdGePoint3d* far = &first;
  for (const OdGePoint3d& point : points) {
    if (first.distanceTo(point) > first.distanceTo(*far))
      far = &point;
  }
  // All points coincide, so there is no direction to normalise.
  if (first.distanceTo(*far) <= tol.equalPoint())
    return OdDb::kLinear;
  const OdGeVector3d along = (*far - first).normal();
  for (const OdGePoint3d& point : points) {
    const OdGeVector3d offset = point - first;
    // Taking away the part along the line leaves the distance from it: with along (1, 0, 0) an
    // offset of (3, 4, 0) leaves (0, 4, 0), 4 away. One such point is enough to make the set
    // planar.
    if ((offset - along * offset.dotProduct(along)).length() > tol.equalPoint())
      return OdDb::kPlanar;
  }
  return OdDb::kLinear;
}

// Segment i runs over the parameters i to i + 1, so its ends and its middle come from evaluating
// the chain there. New entities go behind what entitySet already holds.
void explodeChain(const OdGePolyline3d& chain, const OdDbEntity* from, const OdGeVector3d& normal,
                  double thickness, OdRxObjectPtrArray& entitySet) {
  for (int i = 0; i < chain.numSegments(); ++i) {
    const OdGePoint3d start = chain.evalPoint(i);
    const OdGePoint3d end = chain.evalPoint(i + 1);
    if (start.isEqualTo(end))
      continue;
    const double bulge = chain.bulgeAt(i);
    if (bulge == 0.0) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(from);
      line->setStartPoint(start);
      line->setEndPoint(end);
      line->setNormal(normal);
      line->setThickness(thickness);
      entitySet.append(line);
      continue;
    }
    // Counter-clockwise about the normal: a clockwise segment runs from its end.
    const OdGeCircArc3d geArc(start, chain.evalPoint(i + 0.5), end);
    // With a bulge of -1 from (0, 0) to (2, 0) the half circle runs clockwise; the same points
    // taken counter-clockwise start at (2, 0), so the ends are swapped. The shape is unchanged,
    // but the arc's direction is then opposite to the chain's.
    const OdGePoint3d& first = bulge > 0.0 ? start : end;
    const OdGePoint3d& last = bulge > 0.0 ? end : start;
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setPropertiesFrom(from);
    arc->setNormal(normal);
    arc->setCenter(geArc.center());
    arc->setRadius(geArc.radius());
    arc->setStartAngle(ecsAngle(normal, geArc.center(), first));
    arc->setEndAngle(ecsAngle(normal, geArc.center(), last));
    arc->setThickness(thickness);
    entitySet.append(arc);
  }
}

// Neighbouring lines share a parameter and so meet exactly at their ends. An unbounded curve adds
// nothing, and pieces whose ends coincide are left out.
void explodeIntoLines(const OdGeCurve3d& curve, const OdDbEntity* from, int piecesPerSpan,
                      OdRxObjectPtrArray& entitySet) {
  OdGeInterval interval;
  curve.getInterval(interval);
  if (!interval.isBounded())
    return;
  const std::vector<double> params =
      odge::sampleParams(curve, interval.lowerBound(), interval.upperBound(), piecesPerSpan);
  for (size_t i = 0; i + 1 < params.size(); ++i) {
    const OdGePoint3d start = curve.evalPoint(params[i]);
    const OdGePoint3d end = curve.evalPoint(params[i + 1]);
    if (start.isEqualTo(end))
      continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(from);
    line->setStartPoint(start);
    line->setEndPoint(end);
    entitySet.append(line);
  }
}

// ---- queries ----

double CurveQueries::start() const {
  OdGeInterval interval;
  curve.getInterval(interval);
  return interval.lowerBound();
}

double CurveQueries::end() const {
  OdGeInterval interval;
  curve.getInterval(interval);
  return interval.upperBound();
}

bool CurveQueries::isValid(double param) const {
  OdGeInterval interval;
  curve.getInterval(interval);
  // The slack grows with the parameter, as rounding does: about 1e-10 near 0 and about 1e-7 at
  // 1000. A parameter accepted just outside the range is evaluated as it is, not moved to the end.
  return interval.contains(param, 1e-10 * (1.0 + std::fabs(param)));
}

OdResult CurveQueries::pointAt(double param, OdGePoint3d& point) const {
  if (!isValid(param))
    return eInvalidInput;
  point = curve.evalPoint(param);
  return eOk;
}

// paramOf yields a parameter for points off the curve too, so the point is evaluated back from it
// and compared within 1e-8 before the parameter is handed out.
OdResult CurveQueries::paramAt(const OdGePoint3d& point, double& param) const {
  const double found = curve.paramOf(point);
  if (!curve.evalPoint(found).isEqualTo(point, OdGeTol(1e-8)))
    return ePointNotOnEntity;
  param = found;
  return eOk;
}

OdResult CurveQueries::distAt(double param, double& dist) const {
  if (!isValid(param))
    return eInvalidInput;
  dist = curve.length(start(), param);
  return eOk;
}

// The inverse of distAt, measured from the curve's start. Rounding in a caller's sum is forgiven:
// for a total of 9 the limit is 9 + 1e-9, and a distance slightly below 0 is taken as 0.
OdResult CurveQueries::paramAtDist(double dist, double& param) const {
  const double total = curve.length(start(), end());
  if (dist < -1e-10 || dist > total + 1e-10 * (1.0 + total))
    return eInvalidInput;
  param = curve.paramAtLength(start(), std::max(dist, 0.0));
  return eOk;
}

// The order counts from 1, while the array holds the first derivative at index 0, so order 2 reads
// index 1. A curve that returns fewer derivatives than asked for is reported as invalid input.
OdResult CurveQueries::derivative(double param, int order, OdGeVector3d& derivative) const {
  if (!isValid(param))
    return eInvalidInput;
  OdGeVector3dArray derivatives;
  curve.evalPoint(param, order, derivatives);
  if (static_cast<int>(derivatives.length()) < order)
    return eInvalidInput;
  derivative = derivatives[static_cast<unsigned>(order - 1)];
  return eOk;
}

}  // namespace oddb
