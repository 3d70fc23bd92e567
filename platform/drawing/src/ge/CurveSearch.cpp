/*
 * Finds parameters on a curve by sampling and refining, and fits a plane to points. A range is
 * first split where the curve may have corners, then each piece is sampled evenly, so that no step
 * straddles a corner. The nearest-point search measures the squared distance at the samples,
 * refines around each local low with golden sections and Newton steps, and keeps the lowest
 * result. The plane fit stands apart and works on points alone.
 */
#include "CurveSearch.h"

#include <drawing/GeCompositeCurve3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GePolyline3d.h>

#include <algorithm>
#include <cmath>

namespace odge {
namespace {

// The squared distance across the view direction and its first two
// derivatives in the parameter.
struct Gap {
  double value = 0.0;
  double slope = 0.0;
  double curvature = 0.0;
};

// Keeps a reference to the curve, so the curve must outlive this object.
class GapFunction {
 public:
  GapFunction(const OdGeCurve3d& curve, const OdGePoint3d& point, const OdGeVector3d& viewDirection)
      : m_curve(curve), m_point(point), m_view(viewDirection.normal()) {}

  // Removing the view component is linear, so the derivatives can be projected just like the
  // offset. With offset o, first derivative f and second s, the squared length o.o has slope 2 o.f
  // and curvature 2 (f.f + o.s). A derivative the curve does not supply counts as zero.
  Gap at(double param) const {
    OdGeVector3dArray derivatives;
    const OdGePoint3d onCurve = m_curve.evalPoint(param, 2, derivatives);
    const OdGeVector3d offset = across(onCurve - m_point);
    const OdGeVector3d first = derivatives.length() > 0 ? across(derivatives[0]) : OdGeVector3d();
    const OdGeVector3d second = derivatives.length() > 1 ? across(derivatives[1]) : OdGeVector3d();
    Gap gap;
    gap.value = offset.lengthSqrd();
    gap.slope = 2.0 * offset.dotProduct(first);
    gap.curvature = 2.0 * (first.lengthSqrd() + offset.dotProduct(second));
    return gap;
  }

  double valueAt(double param) const { return across(m_curve.evalPoint(param) - m_point).lengthSqrd(); }

 private:
  // Drops the part along the view: for direction (0, 0, 1) the vector (3, 4, 12) becomes (3, 4,
  // 0), a squared gap of 25. A zero direction leaves the full 3D distance.
  OdGeVector3d across(const OdGeVector3d& vector) const {
    if (m_view.isZeroLength())
      return vector;
    return vector - m_view * vector.dotProduct(m_view);
  }

  const OdGeCurve3d& m_curve;
  OdGePoint3d m_point;
  OdGeVector3d m_view;
};

// The minimum of the gap within [low, high]: golden sections narrow the
// bracket, Newton steps on the slope then give the last digits.
double refineMinimum(const GapFunction& gap, double low, double high) {
  constexpr double kGolden = 0.6180339887498949;
  double a = low;
  double b = high;
  double c = b - kGolden * (b - a);
  double d = a + kGolden * (b - a);
  double fc = gap.valueAt(c);
  double fd = gap.valueAt(d);
  // Each round keeps 0.618 of the bracket and reuses one inner value, so it costs one evaluation.
  // From [0, 1] the inner points are 0.382 and 0.618; if the first is lower, the bracket becomes
  // [0, 0.618] and 0.382 becomes its d. The added 1e-3 keeps the limit above zero near parameter
  // 0.
  for (int i = 0; i < 60 && b - a > 1e-9 * (std::fabs(a) + std::fabs(b) + 1e-3); ++i) {
    if (fc <= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - kGolden * (b - a);
      fc = gap.valueAt(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + kGolden * (b - a);
      fd = gap.valueAt(d);
    }
  }
  double param = (a + b) / 2.0;
  for (int i = 0; i < 8; ++i) {
    const Gap here = gap.at(param);
    // Where the curvature is not positive a Newton step could head for a maximum, and at zero
    // slope there is nothing left to gain.
    if (here.curvature <= 0.0 || here.slope == 0.0)
      break;
    const double next = std::clamp(param - here.slope / here.curvature, low, high);
    // A step that raises the gap is refused, so Newton cannot lose what the golden sections found.
    if (gap.valueAt(next) > here.value || next == param)
      break;
    param = next;
  }
  return param;
}

}  // namespace

std::vector<double> breakParams(const OdGeCurve3d& curve, double from, double to) {
  std::vector<double> breaks{from};
  std::vector<double> inner;
  if (curve.isKindOf(OdGe::kPolyline3d)) {
    // Vertices sit at whole parameters: a range from 0.5 to 3 gives 1 and 2. Starting at floor + 1
    // skips from itself when it is whole.
    for (double vertex = std::floor(from) + 1.0; vertex < to; vertex += 1.0)
      inner.push_back(vertex);
  } else if (curve.isKindOf(OdGe::kCompositeCrv3d)) {
    static_cast<const OdGeCompositeCurve3d&>(curve).getJointParams(inner);
  } else if (curve.isKindOf(OdGe::kNurbCurve3d)) {
    OdGeDoubleArray knots;
    static_cast<const OdGeNurbCurve3d&>(curve).knots().getDistinctKnots(knots);
    inner.assign(knots.begin(), knots.end());
  } else {
    // Quarters: enough for the turn of an arc or an ellipse.
    for (int i = 1; i < 4; ++i)
      inner.push_back(from + (to - from) * i / 4.0);
  }
  breaks.reserve(inner.size() + 2);
  for (double param : inner) {
    // Drops repeats and parameters outside the range; it counts on inner being in ascending order.
    if (param > from && param < to && param > breaks.back())
      breaks.push_back(param);
  }
  // An empty range still yields two entries, so sampleParams has at least one piece to work on.
  if (to > breaks.back() || breaks.size() == 1)
    breaks.push_back(to);
  return breaks;
}

std::vector<double> sampleParams(const OdGeCurve3d& curve, double from, double to, int perPiece) {
  const std::vector<double> breaks = breakParams(curve, from, to);
  std::vector<double> params;
  params.reserve((breaks.size() - 1) * static_cast<size_t>(std::max(perPiece, 0)) + 1);
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    // The end of a piece is left to the start of the next, so no joint appears twice: breaks 0, 1,
    // 2 with perPiece 2 give 0, 0.5, 1, 1.5, and the final push adds 2.
    for (int step = 0; step < perPiece; ++step)
      params.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * step / perPiece);
  }
  params.push_back(breaks.back());
  return params;
}

std::vector<OdGePoint3d> samplePoints(const OdGeCurve3d& curve, double from, double to, int perPiece) {
  std::vector<OdGePoint3d> points;
  for (double param : sampleParams(curve, from, to, perPiece))
    points.push_back(curve.evalPoint(param));
  return points;
}

double nearestParam(const OdGeCurve3d& curve, const OdGePoint3d& point, double from, double to,
                    const OdGeVector3d& viewDirection) {
  if (to <= from)
    return from;
  const GapFunction gap(curve, point, viewDirection);
  const std::vector<double> params = sampleParams(curve, from, to);
  std::vector<double> values;
  for (double param : params)
    values.push_back(gap.valueAt(param));
  // Every sample lower than its neighbours brackets a minimum.
  double best = params.front();
  double bestValue = values.front();
  for (size_t i = 0; i < params.size(); ++i) {
    const bool lowerThanPrevious = i == 0 || values[i] <= values[i - 1];
    const bool lowerThanNext = i + 1 == params.size() || values[i] <= values[i + 1];
    if (!lowerThanPrevious || !lowerThanNext)
      continue;
    const double low = params[i == 0 ? 0 : i - 1];
    const double high = params[i + 1 == params.size() ? i : i + 1];
    const double candidate = refineMinimum(gap, low, high);
    const double value = gap.valueAt(candidate);
    // Strictly less, so of equal minima the earlier parameter stays.
    if (value < bestValue) {
      best = candidate;
      bestValue = value;
    }
  }
  return best;
}

namespace {

// Of the two normals of a plane, the one whose first non-zero coordinate
// from z back to x is positive: curves drawn in the XY plane face +Z.
OdGeVector3d facingUp(const OdGeVector3d& normal) {
  // Coordinates this small count as zero, so rounding noise does not pick the side: (0, -1, 1e-16)
  // is turned round because of its y.
  constexpr double kZero = 1e-12;
  for (int k = 2; k >= 0; --k) {
    const double coordinate = normal[static_cast<unsigned>(k)];
    if (std::fabs(coordinate) > kZero)
      return coordinate < 0.0 ? -normal : normal;
  }
  return normal;
}

}  // namespace

// The normal is written in every case, even when the result is false.
bool planeNormalOf(const std::vector<OdGePoint3d>& points, const OdGeTol& tol, OdGeVector3d& normal) {
  normal = OdGeVector3d::kZAxis;
  if (points.empty())
    return true;
  const OdGePoint3d& first = points.front();
  const auto distanceFromFirst = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    return first.distanceTo(a) < first.distanceTo(b);
  };
  const OdGePoint3d far = *std::max_element(points.begin(), points.end(), distanceFromFirst);
  if (first.distanceTo(far) <= tol.equalPoint())
    return true;
  const OdGeVector3d along = (far - first).normal();
  // The point farthest from the line through first and far spans the plane.
  const auto offLine = [&](const OdGePoint3d& point) {
    const OdGeVector3d offset = point - first;
    return (offset - along * offset.dotProduct(along)).length();
  };
  const OdGePoint3d* spanning = &first;
  for (const OdGePoint3d& point : points) {
    if (offLine(point) > offLine(*spanning))
      spanning = &point;
  }
  if (offLine(*spanning) <= tol.equalPoint()) {
    normal = facingUp(along.perpVector().normal());
    return true;
  }
  // For (0, 0, 0), (4, 0, 0) and (2, 1, 0), along is (1, 0, 0), the spanning point is the third,
  // and the normal is (0, 0, 1).
  normal = facingUp(along.crossProduct(*spanning - first).normal());
  for (const OdGePoint3d& point : points) {
    if (std::fabs((point - first).dotProduct(normal)) > tol.equalPoint())
      return false;
  }
  return true;
}

}  // namespace odge
