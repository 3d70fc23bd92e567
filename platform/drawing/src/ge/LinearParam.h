#pragma once
// Parameters along a straight curve point + t * vector, the same in 2D and
// 3D (OdGeLinearEnt2d, OdGeLinearEnt3d).
#include <drawing/GeInterval.h>
#include <drawing/GeTol.h>

#include <algorithm>

namespace odge {

// The parameter tolerance equivalent to tol's point tolerance; 0 for a
// zero vector.
template <class Vector>
double linearParamTolerance(const Vector& vector, const OdGeTol& tol) {
  const double length = vector.length();
  return length == 0.0 ? 0.0 : tol.equalPoint() / length;
}

// The parameter of the foot of the perpendicular from point, held within
// the curve's interval; 0 for a zero vector.
template <class Point, class Vector>
double linearParamOf(const Point& base, const Vector& vector, const OdGeInterval& interval,
                     const Point& point) {
  const double lengthSqrd = vector.lengthSqrd();
  if (lengthSqrd == 0.0)
    return 0.0;
  double param = (point - base).dotProduct(vector) / lengthSqrd;
  if (interval.isBoundedBelow())
    param = std::max(param, interval.lowerBound());
  if (interval.isBoundedAbove())
    param = std::min(param, interval.upperBound());
  return param;
}

}  // namespace odge
