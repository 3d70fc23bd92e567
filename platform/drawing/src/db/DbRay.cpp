/*
 * Curve queries for a ray, which starts at its base point and runs one way without end. Parameter
 * and distance along the ray are the same number, so the conversions between them only check the
 * range and pass the value through. What depends on an end point or on reversal is answered with
 * eNotApplicable.
 */
#include <drawing/DbRay.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, "RAY")

namespace {

// How far before the base point a parameter or distance still counts as 0.
constexpr double kBehindBase = -1e-10;

}  // namespace

OdResult OdDbRay::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0.0;
  return eOk;
}
OdResult OdDbRay::getEndParam(double& /*param*/) const {
  return eNotApplicable;
}
OdResult OdDbRay::getStartPoint(OdGePoint3d& point) const {
  point = basePoint();
  return eOk;
}
OdResult OdDbRay::getEndPoint(OdGePoint3d& /*point*/) const {
  return eNotApplicable;
}
OdResult OdDbRay::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  // NaN compares false with the limit, so isfinite is what turns it away.
  if (param < kBehindBase || !std::isfinite(param))
    return eInvalidInput;
  point = pointAt(param);
  return eOk;
}
OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  const double along = distanceAlong(point);
  // The point must also lie where the ray is at that distance, not merely project onto it.
  if (along < kBehindBase || !isPointAt(point, along))
    return ePointNotOnEntity;
  param = along;
  return eOk;
}
OdResult OdDbRay::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (param < kBehindBase)
    return eInvalidInput;
  dist = param;
  return eOk;
}
OdResult OdDbRay::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (dist < kBehindBase)
    return eInvalidInput;
  param = dist;
  return eOk;
}
OdResult OdDbRay::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const {
  assertReadEnabled();
  double along = distanceAlong(givenPoint);
  // With extend, a negative distance stands and the answer may lie behind the base point.
  if (!extend && along < 0.0)
    along = 0.0;
  pointOnCurve = pointAt(along);
  return eOk;
}
OdResult OdDbRay::reverseCurve() {
  return eNotApplicable;
}
