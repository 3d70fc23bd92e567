// Changes to a NURBS curve that keep its shape: knot insertion, clamping,
// degree elevation, joining, reversing.
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/OdError.h>

#include "NurbsMath.h"

#include <algorithm>
#include <cmath>

using odge::nurbs::Weighted;

namespace {

// The curve's definition in homogeneous form, for the algorithms below.
struct Definition {
  // Between calls the number of knots equals points + degree + 1. Each method that changes one
  // changes the others to match.
  int degree = 0;
  std::vector<double> knots;
  std::vector<Weighted> points;
  // Knots no further apart than this count as one; definitionOf() replaces the default with the
  // curve's own tolerance.
  double knotTolerance = 1e-9;

  int count() const { return static_cast<int>(points.size()); }

  int multiplicity(double u) const {
    return static_cast<int>(std::count_if(knots.begin(), knots.end(),
                                          [&](double knot) { return std::fabs(knot - u) <= knotTolerance; }));
  }

  // Boehm's insertion of one knot.
  void insert(double u) {
    const int p = degree;
    const int k = odge::nurbs::findSpan(knots, p, count(), u);
    std::vector<Weighted> inserted;
    for (int i = 0; i <= count(); ++i) {
      // Points up to k - p stay, those from k on move up one place, and the p between are blends
      // of two old neighbours. With degree 1, knots 0, 0, 1, 1 and u = 0.25, k is 1 and the new
      // point is 0.25 of the second plus 0.75 of the first.
      if (i <= k - p) {
        inserted.push_back(points[static_cast<size_t>(i)]);
      } else if (i > k) {
        inserted.push_back(points[static_cast<size_t>(i - 1)]);
      } else {
        const double lower = knots[static_cast<size_t>(i)];
        const double upper = knots[static_cast<size_t>(i + p)];
        // Repeated knots can make this range empty; the test avoids dividing by zero.
        const double alpha = upper > lower ? (u - lower) / (upper - lower) : 0.0;
        inserted.push_back(points[static_cast<size_t>(i)] * alpha + points[static_cast<size_t>(i - 1)] * (1.0 - alpha));
      }
    }
    points = inserted;
    knots.insert(knots.begin() + k + 1, u);
  }

  void insertUpTo(double u, int times) {
    // Each pass raises the count by one, so a knot that is already repeated often enough is left
    // alone.
    while (multiplicity(u) < times)
      insert(u);
  }

  // Knots repeated degree + 1 times at both ends of the parameter range.
  void clamp() {
    // Both values are read before any insertion, because inserting shifts the indices they are
    // found at.
    const double start = knots[static_cast<size_t>(degree)];
    const double end = knots[static_cast<size_t>(count())];
    insertUpTo(start, degree);
    insertUpTo(end, degree);
    // Leading knots below the start and the control points only they reach.
    size_t first = 0;
    while (std::fabs(knots[first] - start) > knotTolerance)
      ++first;
    // One knot before the start is kept and moved onto it, making degree + 1 repeats. For degree 2
    // and knots 0 to 6, the insertions give 0, 1, 2, 2, 3, 4, 4, 5, 6; trimming both ends leaves
    // 2, 2, 2, 3, 4, 4, 4 and 4 points.
    if (first > 0) {
      knots.erase(knots.begin(), knots.begin() + static_cast<std::ptrdiff_t>(first - 1));
      knots.front() = start;
      points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(first - 1));
    }
    size_t last = knots.size() - 1;
    while (std::fabs(knots[last] - end) > knotTolerance)
      --last;
    if (last + 1 < knots.size()) {
      knots.resize(last + 2);
      knots.back() = end;
      // The point count follows from the knots that are left, so the surplus points at the end go.
      points.resize(knots.size() - static_cast<size_t>(degree) - 1);
    }
  }

  // Raises the degree piece by piece: every inner knot repeated degree
  // times makes each span a Bezier curve, whose elevation has a closed form.
  void elevate(int plus) {
    if (plus <= 0)
      return;
    // Only a clamped curve starts and ends on its outer control points, which the split into
    // Bezier pieces relies on.
    clamp();
    std::vector<double> inner;
    // Skips the degree + 1 knots at each end and keeps each inner value once.
    for (size_t i = static_cast<size_t>(degree) + 1; i + static_cast<size_t>(degree) + 1 < knots.size(); ++i) {
      if (inner.empty() || knots[i] - inner.back() > knotTolerance)
        inner.push_back(knots[i]);
    }
    for (double u : inner)
      insertUpTo(u, degree);
    const int p = degree;
    const int q = p + plus;
    // Neighbouring pieces share an end point: 7 points of degree 3 make 2 pieces, starting at
    // points 0 and 3.
    const int pieces = (count() - 1) / p;
    std::vector<Weighted> elevated{points.front()};
    for (int piece = 0; piece < pieces; ++piece) {
      const Weighted* bezier = &points[static_cast<size_t>(piece * p)];
      // Starts at 1 because point 0 of a piece is already there as the last point of the one
      // before.
      for (int i = 1; i <= q; ++i) {
        Weighted sum{0.0, 0.0, 0.0, 0.0};
        // The bounds keep both binomials within range. Raising a line by one degree gives for i =
        // 1 the factors 1/2 and 1/2, so the new middle point is halfway between the ends.
        for (int j = std::max(0, i - plus); j <= std::min(p, i); ++j) {
          const double factor =
              odge::nurbs::binomial(p, j) * odge::nurbs::binomial(plus, i - j) / odge::nurbs::binomial(q, i);
          sum = sum + bezier[j] * factor;
        }
        elevated.push_back(sum);
      }
    }
    const double start = knots.front();
    const double end = knots.back();
    knots.assign(static_cast<size_t>(q + 1), start);
    // Each joint is repeated as often as the new degree, to match pieces that share only one
    // point. The repeats are not removed afterwards.
    for (double u : inner)
      knots.insert(knots.end(), static_cast<size_t>(q), u);
    knots.insert(knots.end(), static_cast<size_t>(q + 1), end);
    points = elevated;
    degree = q;
  }
};

Definition definitionOf(const OdGeNurbCurve3d& curve) {
  Definition definition;
  definition.degree = curve.degree();
  definition.knotTolerance = curve.knots().tolerance();
  for (int i = 0; i < curve.numKnots(); ++i)
    definition.knots.push_back(curve.knotAt(i));
  for (int i = 0; i < curve.numControlPoints(); ++i)
    definition.points.push_back(Weighted::of(curve.controlPointAt(i), curve.weightAt(i)));
  return definition;
}

// The curve of the definition, rational only when a weight is not 1.
void assign(OdGeNurbCurve3d& curve, const Definition& definition, bool periodic) {
  OdGeKnotVector knots(curve.knots().tolerance());
  for (double knot : definition.knots)
    knots.append(knot);
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  bool rational = false;
  for (const Weighted& point : definition.points) {
    points.append(point.point());
    weights.append(point.w);
    rational = rational || std::fabs(point.w - 1.0) > 1e-15;
  }
  // set() discards the curve's fit data, so a caller that wants to keep it must save it first.
  curve.set(definition.degree, knots, points, rational ? weights : OdGeDoubleArray(), periodic);
}

}  // namespace

OdGeNurbCurve3d& OdGeNurbCurve3d::makeClamped() {
  if (numControlPoints() == 0)
    return *this;
  Definition definition = definitionOf(*this);
  definition.clamp();
  // Clamping leaves the shape alone, so the fit data still holds; it is put back after assign()
  // has dropped it.
  const OdGePoint3dArray fitPoints = m_fitPoints;
  const OdGeTol fitTolerance = m_fitTolerance;
  const OdGeVector3d startTangent = m_startTangent, endTangent = m_endTangent;
  assign(*this, definition, m_periodic);
  m_fitPoints = fitPoints;
  m_fitTolerance = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::insertKnot(double param) {
  OdGeInterval interval;
  getInterval(interval);
  // Zero tolerance: a parameter even slightly outside the interval leaves the curve unchanged.
  if (numControlPoints() == 0 || !interval.contains(param, 0.0))
    return *this;
  Definition definition = definitionOf(*this);
  // A knot repeated degree times already puts a control point on the curve there, so no more are
  // added.
  if (definition.multiplicity(param) >= m_degree)
    return *this;
  definition.insert(param);
  assign(*this, definition, m_periodic);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::elevateDegree(int plusDegree) {
  if (numControlPoints() == 0 || plusDegree <= 0)
    return *this;
  Definition definition = definitionOf(*this);
  definition.elevate(plusDegree);
  assign(*this, definition, m_periodic);
  return *this;
}

bool OdGeNurbCurve3d::joinWith2(const OdGeNurbCurve3d& curve, const OdGeTol& tol, bool elevateDegree) {
  if (numControlPoints() == 0 || curve.numControlPoints() == 0)
    return false;
  OdGePoint3d end, start;
  // Only this curve's end is matched with the other's start; neither curve is reversed to make
  // them meet.
  if (!hasEndPoint(end) || !curve.hasStartPoint(start) || !end.isEqualTo(start, tol))
    return false;
  if (m_degree != curve.m_degree && !elevateDegree)
    return false;
  Definition first = definitionOf(*this);
  Definition second = definitionOf(curve);
  // Both must be clamped before their outer points and weights can be taken as the joint.
  first.clamp();
  second.clamp();
  if (first.degree < second.degree)
    first.elevate(second.degree - first.degree);
  else if (second.degree < first.degree)
    second.elevate(first.degree - second.degree);
  // Scaling every weight of a curve keeps its shape: the second curve's
  // first weight becomes the first curve's last, so the joint is shared.
  const double scale = first.points.back().w / second.points.front().w;
  for (Weighted& point : second.points)
    point = point * scale;
  // The joint knot is kept degree times; the second curve's knots follow on.
  const double shift = first.knots.back() - second.knots.front();
  // Two lines with knots 0, 0, 1, 1 and 0, 0, 2, 2 give a shift of 1 and the joined knots 0, 0, 1,
  // 3, 3 for three points.
  first.knots.pop_back();
  for (size_t i = static_cast<size_t>(second.degree) + 1; i < second.knots.size(); ++i)
    first.knots.push_back(second.knots[i] + shift);
  // The second curve's first point is left out, since the first curve's last point serves as the
  // joint.
  first.points.insert(first.points.end(), second.points.begin() + 1, second.points.end());
  assign(*this, first, false);
  return true;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::joinWith(const OdGeNurbCurve3d& curve) {
  if (!joinWith2(curve, OdGeContext::gTol, true))
    throw OdError(eInvalidInput);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeClosed() {
  OdGePoint3d start, end;
  // A curve whose ends already meet gets no closing segment, which would have zero length.
  if (numControlPoints() == 0 || !hasStartPoint(start) || !hasEndPoint(end) || start.isEqualTo(end))
    return *this;
  OdGeNurbCurve3d closing{OdGeLineSeg3d(end, start)};
  OdGeKnotVector knots = closing.knots();
  // The closing line's parameter range is made as long as the gap it spans.
  knots.setRange(0.0, end.distanceTo(start));
  closing.set(1, knots, closing.m_controlPoints, OdGeDoubleArray());
  joinWith2(closing, OdGeContext::gTol, true);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::reverseParam() {
  // Points, weights and knots must be turned round together, or weights and spans would belong to
  // the wrong points.
  m_controlPoints.reverse();
  m_weights.reverse();
  m_knots.reverse();
  m_fitPoints.reverse();
  // Travel runs the other way, so the tangents change ends and sign: start (1,0,0) and end (0,1,0)
  // become start (0,-1,0) and end (-1,0,0).
  std::swap(m_startTangent, m_endTangent);
  m_startTangent = -m_startTangent;
  m_endTangent = -m_endTangent;
  return *this;
}
