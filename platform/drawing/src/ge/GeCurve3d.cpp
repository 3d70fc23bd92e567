/*
 * Gives curves general answers that rest on evaluating points and on the parameter interval.
 * Derivatives come from differences of nearby points, and length integrates the size of the first
 * derivative piece by piece, halving a piece until its sum settles. paramAtLength inverts that
 * length by a guarded Newton search, so its cost is many length integrations. The tests for
 * degenerate and planar curves judge by sample points within a tolerance, and they leave their
 * output argument alone when they return false.
 */
#include <drawing/GeCurve3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePlane.h>

#include "CurveSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// Gauss-Legendre nodes and weights on [-1, 1], eight points: exact for
// polynomials up to degree 15, which the speed of smooth curves is close to
// on short pieces.
constexpr double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                              0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

double speed(const OdGeCurve3d& curve, double param) {
  OdGeVector3dArray derivatives;
  curve.evalPoint(param, 1, derivatives);
  // A curve that yields no derivative counts as standing still, so it adds no length and
  // paramAtLength falls back to bisection.
  return derivatives.isEmpty() ? 0.0 : derivatives[0].length();
}

double gaussLength(const OdGeCurve3d& curve, double from, double to) {
  const double middle = (from + to) / 2.0;
  const double half = (to - from) / 2.0;
  double sum = 0.0;
  for (int i = 0; i < 8; ++i)
    sum += kWeights[i] * speed(curve, middle + half * kNodes[i]);
  // The weights add up to 2, the width of [-1, 1], so half scales the sum to the piece: a speed of
  // 3 over [0, 4] gives 3 * 2 * 2 = 12.
  return sum * half;
}

// Halves the piece until the two halves agree with the whole.
double adaptiveLength(const OdGeCurve3d& curve, double from, double to, double whole, double tol, int depth) {
  const double middle = (from + to) / 2.0;
  const double left = gaussLength(curve, from, middle);
  const double right = gaussLength(curve, middle, to);
  // The depth limit ends the recursion where the tolerance can't be reached, for instance below
  // rounding error.
  if (depth <= 0 || std::fabs(left + right - whole) <= tol)
    return left + right;
  // Each half gets half the tolerance, so the allowed errors still add up to the caller's. The
  // sums left and right are handed down to spare integrating them again.
  return adaptiveLength(curve, from, middle, left, tol / 2.0, depth - 1) +
         adaptiveLength(curve, middle, to, right, tol / 2.0, depth - 1);
}

}  // namespace

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  const OdGePoint3d point = evalPoint(param);
  if (numDeriv <= 0)
    return point;
  OdGeInterval interval;
  getInterval(interval);
  const double span = interval.isBounded() ? std::max(interval.length(), 1e-12) : 1.0;
  // The step follows the size of the interval: a span of 10 gives 1e-4. The floor on the span
  // keeps the divisions below from dividing by zero on an interval of no length.
  const double step = span * 1e-5;
  const OdGePoint3d before = evalPoint(param - step);
  const OdGePoint3d after = evalPoint(param + step);
  derivatives.append((after - before) / (2.0 * step));
  if (numDeriv >= 2)
    derivatives.append(((after - point) - (point - before)) / (step * step));
  return point;
}

double OdGeCurve3d::length(double fromParam, double toParam, double tol) const {
  if (toParam < fromParam)
    std::swap(fromParam, toParam);
  if (toParam == fromParam)
    return 0.0;
  // Pieces between the curve's own breaks, where its speed is smooth.
  std::vector<double> breaks = odge::breakParams(*this, fromParam, toParam);
  double total = 0.0;
  for (size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double whole = gaussLength(*this, breaks[i], breaks[i + 1]);
    // The lower bound on tol keeps the target positive when the caller passes zero. Twenty
    // halvings are the most for one piece.
    total += adaptiveLength(*this, breaks[i], breaks[i + 1], whole, std::max(tol, 1e-15) * 1e-3, 20);
  }
  return total;
}

double OdGeCurve3d::paramAtLength(double fromParam, double length, bool posParamDir, double tol) const {
  OdGeInterval interval;
  getInterval(interval);
  const double limit = posParamDir ? (interval.isBoundedAbove() ? interval.upperBound() : fromParam + 1e100)
                                   : (interval.isBoundedBelow() ? interval.lowerBound() : fromParam - 1e100);
  if (length <= 0.0)
    return fromParam;
  const double direction = posParamDir ? 1.0 : -1.0;
  // A curve that is too short yields its end in the walking direction rather than a failure.
  if (interval.isBounded() && this->length(fromParam, limit, tol) <= length)
    return limit;
  // Bisection bracketed, then Newton steps on the arc length.
  double low = fromParam;
  // From here low is the end of the bracket nearer to fromParam and high the farther one. When
  // walking backwards, low is therefore the larger number.
  double high = limit;
  // Doubles the reach until it covers the length. At unit speed from 0 with length 5, high goes 1,
  // 2, 4, 8 and the bracket ends as [4, 8]; the first guess 6 is 1 too far, and the Newton step
  // lands on 5.
  if (!interval.isBounded()) {
    double step = 1.0;
    high = fromParam + direction * step;
    while (this->length(fromParam, high, tol) < length && step < 1e100) {
      low = high;
      step *= 2.0;
      high = fromParam + direction * step;
    }
  }
  double param = (low + high) / 2.0;
  for (int iteration = 0; iteration < 200; ++iteration) {
    const double walked = this->length(fromParam, param, tol);
    const double error = walked - length;
    if (std::fabs(error) <= tol * 1e-2)
      break;
    // Moving the end on the guess's side keeps the wanted parameter between low and high.
    if (error > 0.0)
      high = param;
    else
      low = param;
    const double rate = speed(*this, param);
    // The walked length grows as the parameter falls when going backwards, so direction turns the
    // sign of the correction.
    double next = rate > 0.0 ? param - direction * error / rate : (low + high) / 2.0;
    const bool inside = posParamDir ? (next > std::min(low, high) && next < std::max(low, high))
                                    : (next < std::max(low, high) && next > std::min(low, high));
    // A Newton step that leaves the bracket, as where the speed changes sharply, is replaced by
    // its middle.
    if (!inside)
      next = (low + high) / 2.0;
    // The guess can no longer move in double precision, so more rounds would repeat this one.
    if (next == param)
      break;
    param = next;
  }
  return param;
}

void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& points) const {
  points.clear();
  OdGeInterval interval;
  getInterval(interval);
  if (!interval.isBounded() || numSample <= 0)
    return;
  // A single sample is handled apart because the spacing below divides by numSample - 1.
  if (numSample == 1) {
    points.append(evalPoint(interval.lowerBound()));
    return;
  }
  // Both ends are included: 5 samples on [0, 4] fall at 0, 1, 2, 3 and 4.
  for (int i = 0; i < numSample; ++i)
    points.append(evalPoint(interval.lowerBound() + interval.length() * i / (numSample - 1)));
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& point) const {
  OdGeInterval interval;
  getInterval(interval);
  if (!interval.isBoundedBelow())
    return false;
  point = evalPoint(interval.lowerBound());
  return true;
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& point) const {
  OdGeInterval interval;
  getInterval(interval);
  if (!interval.isBoundedAbove())
    return false;
  point = evalPoint(interval.upperBound());
  return true;
}

bool OdGeCurve3d::isDegenerate(OdGe::EntityId& degenerateType, const OdGeTol& tol) const {
  OdGeInterval interval;
  getInterval(interval);
  if (!interval.isBounded())
    return false;
  const std::vector<OdGePoint3d> samples = odge::samplePoints(*this, interval.lowerBound(), interval.upperBound());
  const OdGePoint3d& first = samples.front();
  // The farthest sample sets the direction, not the last one, which on a closed curve coincides
  // with the first.
  const auto farthest = std::max_element(samples.begin(), samples.end(), [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    return first.distanceTo(a) < first.distanceTo(b);
  });
  if (first.distanceTo(*farthest) <= tol.equalPoint()) {
    degenerateType = OdGe::kPointEnt3d;
    return true;
  }
  // The distance was just found to exceed the tolerance, so there is a direction to normalise.
  const OdGeVector3d along = (*farthest - first).normal();
  for (const OdGePoint3d& sample : samples) {
    const OdGeVector3d offset = sample - first;
    // What is left of the offset after taking out its part along the line is the sample's distance
    // from that line.
    if ((offset - along * offset.dotProduct(along)).length() > tol.equalPoint())
      return false;
  }
  degenerateType = OdGe::kLineSeg3d;
  return true;
}

bool OdGeCurve3d::isPlanar(OdGePlane& plane, const OdGeTol& tol) const {
  OdGeInterval interval;
  getInterval(interval);
  if (!interval.isBounded()) {
    // An unbounded curve of this library is straight.
    const OdGePoint3d origin = evalPoint(0.0);
    const OdGeVector3d along = evalPoint(1.0) - origin;
    // Many planes hold a straight line; any normal perpendicular to it will do.
    plane.set(origin, along.perpVector().normal());
    return true;
  }
  const std::vector<OdGePoint3d> samples = odge::samplePoints(*this, interval.lowerBound(), interval.upperBound());
  OdGeVector3d normal;
  if (!odge::planeNormalOf(samples, tol, normal)) {
    return false;
  }
  plane.set(samples.front(), normal);
  return true;
}
