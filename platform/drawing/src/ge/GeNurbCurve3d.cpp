/*
 * Holds a NURBS curve as degree, knots, control points and optional weights, where an empty weight
 * array means every weight is 1. Constructors end in set() or setFitData(); set() checks the whole
 * definition before it replaces the old one. Evaluation finds the knot span of a parameter, lifts
 * that span's points to homogeneous form and divides the weight out again. paramOf() searches the
 * parameter interval for the nearest point, and closestPointTo() evaluates the curve there. Fit
 * points, tolerance and tangents are stored beside the definition and take no part in evaluation.
 */
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/OdError.h>

#include "CurveSearch.h"
#include "NurbsMath.h"

#include <algorithm>
#include <cmath>

using odge::nurbs::Weighted;

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 bool isPeriodic) {
  set(degree, knots, controlPoints, OdGeDoubleArray(), isPeriodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTol& fitTolerance) {
  // setFitData() takes no flags: a zero vector tells it that the tangent at that end is not given.
  setFitData(fitPoints, startTangentDefined ? startTangent : OdGeVector3d(),
             endTangentDefined ? endTangent : OdGeVector3d(), fitTolerance);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTolerance) {
  // Degree 3 is an upper limit here: setFitData() lowers it when there are too few conditions, so
  // two points give a curve of degree 1.
  setFitData(3, fitPoints, fitTolerance);
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeLineSeg3d& line) {
  // Two points of degree 1 need 2 + 1 + 1 = 4 knots; the parameter runs from 0 at the start point
  // to 1 at the end point.
  const double knots[] = {0.0, 0.0, 1.0, 1.0};
  set(1, OdGeKnotVector(4, knots), OdGePoint3dArray{line.startPoint(), line.endPoint()}, OdGeDoubleArray());
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeEllipArc3d& ellipse) {
  // Quadratic rational pieces of at most a quarter turn: the middle control
  // point where the end tangents meet, weighted by the cosine of half the
  // piece's angle. The eccentric angles at the joints are the knots.
  const double sweep = ellipse.endAng() - ellipse.startAng();
  // The small slack keeps rounding from adding a piece when the sweep is a whole number of quarter
  // turns. A sweep of 3 radians gives 1.91, so 2 pieces; a sweep of zero still gets one.
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kHalfPi - 1e-12)));
  const double step = sweep / pieces;
  const OdGeVector3d major = ellipse.majorAxis() * ellipse.majorRadius();
  const OdGeVector3d minor = ellipse.minorAxis() * ellipse.minorRadius();
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  knots.insertAt(0, ellipse.startAng(), 3);
  points.append(ellipse.evalPoint(ellipse.startAng()));
  weights.append(1.0);
  // Neighbouring pieces share their joint, so each adds two points. A full turn has 4 pieces, 9
  // points and 3 + 3 * 2 + 3 = 12 knots, which is 9 + 2 + 1.
  for (int i = 0; i < pieces; ++i) {
    const double from = ellipse.startAng() + step * i;
    // The last piece takes the end angle itself, so rounding in the steps cannot shift the curve's
    // end.
    const double to = i + 1 == pieces ? ellipse.endAng() : from + step;
    const double middle = (from + to) / 2.0;
    const double halfCos = std::cos((to - from) / 2.0);
    // For a quarter of a unit circle halfCos is about 0.707, which puts this point 1.414 from the
    // center, at the corner of the enclosing square.
    points.append(ellipse.center() + (major * std::cos(middle) + minor * std::sin(middle)) / halfCos);
    weights.append(halfCos);
    points.append(ellipse.evalPoint(to));
    weights.append(1.0);
    knots.insertAt(knots.length(), to, i + 1 == pieces ? 3 : 2);
  }
  set(2, knots, points, weights);
}

void OdGeNurbCurve3d::checkDefinition() const {
  const int count = numControlPoints();
  // Three control points of degree 2, for example, need exactly 6 knots. Weights are either absent
  // or one for each point.
  if (m_degree < 1 || count < m_degree + 1 || m_knots.length() != count + m_degree + 1 ||
      (!m_weights.isEmpty() && static_cast<int>(m_weights.length()) != count))
    throw OdError(eInvalidInput);
  // Equal neighbours are allowed, since repeated knots are how ends are clamped and joints are
  // formed.
  for (int i = 1; i < m_knots.length(); ++i) {
    if (m_knots[i] < m_knots[i - 1])
      throw OdError(eInvalidInput);
  }
  for (double weight : m_weights) {
    // Written as a negation so that NaN is rejected as well as zero and negative weights.
    if (!(weight > 0.0))
      throw OdError(eInvalidInput);
  }
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  // The new definition is built and checked apart, so a throw leaves this curve as it was, and
  // arguments may refer to its own arrays, as in makeClosed(). The assignment also replaces the
  // fit data with that of a new curve.
  OdGeNurbCurve3d made;
  made.m_degree = degree;
  made.m_knots = knots;
  made.m_controlPoints = controlPoints;
  made.m_weights = weights;
  made.m_periodic = isPeriodic;
  made.checkDefinition();
  return *this = made;
}

bool OdGeNurbCurve3d::isRational(const OdGeTol& tol) const {
  for (double weight : m_weights) {
    if (std::fabs(weight - 1.0) > tol.equalPoint())
      return true;
  }
  return false;
}

// The period is filled in even when the result is false; it is then just the length of the
// parameter interval.
bool OdGeNurbCurve3d::isPeriodic(double& period) const {
  OdGeInterval interval;
  getInterval(interval);
  period = interval.length();
  return m_periodic;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setControlPointAt(int index, const OdGePoint3d& point) {
  m_controlPoints[static_cast<unsigned>(index)] = point;
  return *this;
}

double OdGeNurbCurve3d::weightAt(int index) const {
  return m_weights.isEmpty() ? 1.0 : m_weights[static_cast<unsigned>(index)];
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setWeightAt(int index, double weight) {
  // The curve had implied weights of 1; they are written out first so that changing one leaves the
  // others as they were.
  if (m_weights.isEmpty())
    m_weights.resize(m_controlPoints.length(), 1.0);
  m_weights[static_cast<unsigned>(index)] = weight;
  return *this;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const {
  degree = m_degree;
  // True as soon as weights are stored, even if all are 1; isRational() looks at their values
  // instead.
  rational = !m_weights.isEmpty();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_controlPoints;
  weights = m_weights;
}

bool OdGeNurbCurve3d::getFitPointAt(int index, OdGePoint3d& point) const {
  if (index < 0 || index >= numFitPoints())
    return false;
  point = m_fitPoints[static_cast<unsigned>(index)];
  return true;
}

bool OdGeNurbCurve3d::getFitTolerance(OdGeTol& fitTolerance) const {
  fitTolerance = m_fitTolerance;
  return hasFitData();
}

bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  // A zero vector means the tangent was not given; one given tangent is enough for true, so
  // callers must test each vector.
  return hasFitData() && (!m_startTangent.isZeroLength() || !m_endTangent.isZeroLength());
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                                 OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  fitPoints = m_fitPoints;
  fitTolerance = m_fitTolerance;
  tangentsExist = getFitTangents(startTangent, endTangent);
  return hasFitData();
}

OdGeNurbCurve3d& OdGeNurbCurve3d::purgeFitData() {
  m_fitPoints.clear();
  m_fitTolerance = OdGeTol();
  m_startTangent = m_endTangent = OdGeVector3d();
  return *this;
}

void OdGeNurbCurve3d::getInterval(OdGeInterval& interval) const {
  // Without control points there may be no knots to index below.
  if (numControlPoints() == 0) {
    interval.set(0.0, 0.0);
    return;
  }
  // The curve is defined only where degree + 1 basis functions overlap. With degree 2, 4 points
  // and knots 0 to 6, that is from 2 to 4.
  interval.set(m_knots[m_degree], m_knots[numControlPoints()]);
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param) const {
  OdGeVector3dArray derivatives;
  return evalPoint(param, 0, derivatives);
}

OdGePoint3d OdGeNurbCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  if (numControlPoints() == 0)
    return OdGePoint3d();
  // Only the span's own knots and control points take part: a long curve
  // costs no more to evaluate than a short one.
  const int span = odge::nurbs::findSpan(m_knots.getArray().getPtr(), m_degree, numControlPoints(), param);
  // A span is shaped by degree + 1 points ending at its own index: for degree 3 and span 5, points
  // 2 to 5.
  const int first = span - m_degree;
  // On the stack for the degrees curves have: evaluating allocates nothing.
  constexpr int kPointsOnStack = 16;
  Weighted onStack[kPointsOnStack];
  std::vector<Weighted> onHeap;
  Weighted* points = onStack;
  // Degrees up to 15 fit on the stack; higher ones use the vector, which must outlive the pointer
  // into it.
  if (m_degree + 1 > kPointsOnStack) {
    onHeap.resize(static_cast<size_t>(m_degree) + 1);
    points = onHeap.data();
  }
  for (int i = first; i <= span; ++i)
    points[i - first] = Weighted::of(controlPointAt(i), weightAt(i));
  // At most two derivatives are delivered, however many are asked for; a negative number counts as
  // zero.
  const int wanted = std::clamp(numDeriv, 0, 2);
  Weighted a[3];
  // The knot pointer moves by the same offset as the points, so local point 0 still meets its own
  // knots.
  odge::nurbs::weightedDerivatives(m_knots.getArray().getPtr() + first, m_degree, points, m_degree + 1, param, wanted,
                                   a);
  // C = A / w; C' = (A' - w'C) / w; C'' = (A'' - 2w'C' - w''C) / w.
  const OdGePoint3d point = a[0].point();
  const OdGeVector3d c0 = point.asVector();
  if (wanted >= 1) {
    // This name hides the index above; from here it is C', which the second derivative needs.
    const OdGeVector3d first = (OdGeVector3d(a[1].x, a[1].y, a[1].z) - c0 * a[1].w) / a[0].w;
    derivatives.append(first);
    if (wanted >= 2) {
      derivatives.append((OdGeVector3d(a[2].x, a[2].y, a[2].z) - first * (2.0 * a[1].w) - c0 * a[2].w) / a[0].w);
    }
  }
  return point;
}

double OdGeNurbCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& /*tol*/) const {
  OdGeInterval interval;
  getInterval(interval);
  return odge::nearestParam(*this, point, interval.lowerBound(), interval.upperBound());
}

OdGePoint3d OdGeNurbCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

bool OdGeNurbCurve3d::isClosed(const OdGeTol& tol) const {
  if (numControlPoints() == 0)
    return false;
  OdGePoint3d start, end;
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

OdGeEntity3d& OdGeNurbCurve3d::transformBy(const OdGeMatrix3d& xfm) {
  for (OdGePoint3d& point : m_controlPoints)
    point = xfm * point;
  // The fit data moves with the control points so that it still describes the same curve.
  for (OdGePoint3d& point : m_fitPoints)
    point = xfm * point;
  m_startTangent = xfm * m_startTangent;
  m_endTangent = xfm * m_endTangent;
  return *this;
}
