/*
 * Answers the curve queries of a line without ends: points and parameters convert through pointAt
 * and distanceAlong, while queries about a start, an end or a distance from one return
 * eNotApplicable and leave their output untouched.
 */
#include <drawing/DbXline.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, "XLINE")

OdResult OdDbXline::getStartParam(double& /*param*/) const {
  return eNotApplicable;
}
OdResult OdDbXline::getEndParam(double& /*param*/) const {
  return eNotApplicable;
}
OdResult OdDbXline::getStartPoint(OdGePoint3d& /*point*/) const {
  return eNotApplicable;
}
OdResult OdDbXline::getEndPoint(OdGePoint3d& /*point*/) const {
  return eNotApplicable;
}
OdResult OdDbXline::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  // A NaN or infinite parameter is refused before the point is written.
  if (!std::isfinite(param))
    return eInvalidInput;
  point = pointAt(param);
  return eOk;
}
OdResult OdDbXline::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  // A point off the line also gets a distance, so isPointAt must confirm the match before param is
  // set.
  const double along = distanceAlong(point);
  if (!isPointAt(point, along))
    return ePointNotOnEntity;
  param = along;
  return eOk;
}
// Distances run from a start the line does not have.
OdResult OdDbXline::getDistAtParam(double /*param*/, double& /*dist*/) const {
  return eNotApplicable;
}
OdResult OdDbXline::getParamAtDist(double /*dist*/, double& /*param*/) const {
  return eNotApplicable;
}
OdResult OdDbXline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool) const {
  assertReadEnabled();
  // With no end to stop at, the unnamed flag makes no difference.
  pointOnCurve = pointAt(distanceAlong(givenPoint));
  return eOk;
}
OdResult OdDbXline::reverseCurve() {
  reverseDirection();
  return eOk;
}
