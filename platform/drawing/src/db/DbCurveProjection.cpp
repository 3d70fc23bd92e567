// The nearest point of a curve to a line of sight, as a pick seen along a
// view direction finds it.
#include <drawing/DbCurve.h>
#include <drawing/GePlane.h>

#include <cmath>

namespace {

// Distance from the curve point at param to the line of sight.
double offSight(const OdDbCurve& curve, double param, const OdGePoint3d& eye,
                const OdGeVector3d& unitDirection, OdGePoint3d& point) {
  if (curve.getPointAtParam(param, point) != eOk)
    return HUGE_VAL;
  const OdGeVector3d offset = point - eye;
  return (offset - unitDirection * offset.dotProduct(unitDirection)).length();
}

}  // namespace

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                      OdGePoint3d& pointOnCurve, bool extend) const {
  if (direction.isZeroLength())
    return eInvalidInput;
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  if (getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar &&
      direction.isParallelTo(plane.normal()))
    return getClosestPointTo(plane.closestPointTo(givenPoint), pointOnCurve, extend);
  if (extend && !isClosed())
    return eNotImplementedYet;

  double start = 0.0, end = 0.0;
  OdResult status = getStartParam(start);
  if (status == eOk)
    status = getEndParam(end);
  if (status != eOk)
    return status;

  // Sampling finds the valley holding the nearest point; a golden-section
  // search then narrows it down.
  const OdGeVector3d unit = direction.normal();
  constexpr int kSamples = 512;
  const double step = (end - start) / kSamples;
  OdGePoint3d point;
  int best = 0;
  double bestDistance = HUGE_VAL;
  for (int i = 0; i <= kSamples; ++i) {
    const double distance = offSight(*this, start + step * i, givenPoint, unit, point);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  if (!std::isfinite(bestDistance))
    return eInvalidInput;
  double low = start + step * (best > 0 ? best - 1 : 0);
  double high = start + step * (best < kSamples ? best + 1 : kSamples);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 100 && high - low > 1e-15 * (1.0 + std::fabs(high)); ++i) {
    const double a = high - ratio * (high - low);
    const double b = low + ratio * (high - low);
    if (offSight(*this, a, givenPoint, unit, point) <= offSight(*this, b, givenPoint, unit, point))
      high = b;
    else
      low = a;
  }
  return getPointAtParam((low + high) / 2.0, pointOnCurve);
}
