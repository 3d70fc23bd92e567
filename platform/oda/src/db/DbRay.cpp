/*
 * Implements a line with one end as a database curve, held as a base point and a direction of unit
 * length. Parameter 0 is the base, and because the direction has length 1, a parameter is also the
 * distance from it. Projection, transforming, the plane and filing go through the oddb helpers,
 * while the limit at the base is enforced here. Queries that need a far end return eNotApplicable
 * and leave their output untouched.
 */
#include <oda/DbRay.h>

#include "UnboundedLine.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, "RAY")

OdGePoint3d OdDbRay::basePoint() const {
  assertReadEnabled();
  return m_basePoint;
}
void OdDbRay::setBasePoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_basePoint = point;
}
OdGeVector3d OdDbRay::unitDir() const {
  assertReadEnabled();
  return m_unitDir;
}
OdResult OdDbRay::setUnitDir(const OdGeVector3d& direction) {
  // A zero vector has no direction to normalise, so it is refused before the stored one is
  // touched.
  if (direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  // Only the direction survives, not the length: (3,4,0) is stored as (0.6,0.8,0).
  m_unitDir = direction.normal();
  return eOk;
}
OdGePoint3d OdDbRay::secondPoint() const {
  assertReadEnabled();
  // Lies one unit from the base, so it need not equal what setSecondPoint was given: with base
  // (0,0,0), setting (10,0,0) reads back as (1,0,0).
  return m_basePoint + m_unitDir;
}
OdResult OdDbRay::setSecondPoint(const OdGePoint3d& point) {
  // A point equal to the base gives a zero vector, which setUnitDir rejects with eInvalidInput.
  return setUnitDir(point - basePoint());
}

OdResult OdDbRay::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0.0;
  return eOk;
}
OdResult OdDbRay::getEndParam(double& /*param*/) const {
  return eNotApplicable;
}
OdResult OdDbRay::getStartPoint(OdGePoint3d& point) const {
  assertReadEnabled();
  point = m_basePoint;
  return eOk;
}
OdResult OdDbRay::getEndPoint(OdGePoint3d& /*point*/) const {
  return eNotApplicable;
}
OdResult OdDbRay::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  // The small tolerance absorbs rounding at the base, so -1e-11 passes and -0.1 fails. NaN
  // compares false with everything, hence the separate finite test.
  if (param < -1e-10 || !std::isfinite(param))
    return eInvalidInput;
  point = m_basePoint + m_unitDir * param;
  return eOk;
}
OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  const double along = oddb::paramOnLine(m_basePoint, m_unitDir, point);
  // Projection alone accepts points beside the line, so the point is also rebuilt from the
  // parameter and compared.
  if (along < -1e-10 || !oddb::isLinePoint(m_basePoint, m_unitDir, point, along))
    return ePointNotOnEntity;
  param = along;
  return eOk;
}
OdResult OdDbRay::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (param < -1e-10)
    return eInvalidInput;
  dist = param;
  return eOk;
}
OdResult OdDbRay::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (dist < -1e-10)
    return eInvalidInput;
  param = dist;
  return eOk;
}
OdResult OdDbRay::getFirstDeriv(double /*param*/, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  firstDeriv = m_unitDir;
  return eOk;
}
OdResult OdDbRay::getSecondDeriv(double /*param*/, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  secondDeriv = OdGeVector3d();
  return eOk;
}
OdResult OdDbRay::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const {
  assertReadEnabled();
  double along = oddb::paramOnLine(m_basePoint, m_unitDir, givenPoint);
  // Without extend, a point behind the base maps to the base itself: -4 becomes 0. With extend,
  // the ray is treated as a full line.
  if (!extend && along < 0.0)
    along = 0.0;
  pointOnCurve = m_basePoint + m_unitDir * along;
  return eOk;
}
OdResult OdDbRay::getArea(double& area) const {
  area = 0.0;
  return eOk;
}
OdResult OdDbRay::reverseCurve() {
  return eNotApplicable;  // a ray has one end only
}

OdResult OdDbRay::getGeomExtents(OdGeExtents3d& extents) const {
  // An endless curve has no bounding box, so callers get default extents together with an error.
  extents = OdGeExtents3d();
  return eInvalidExtents;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform) {
  // Copies are transformed, so a failed transform leaves the ray as it was.
  OdGePoint3d base = basePoint();
  OdGeVector3d direction = unitDir();
  const OdResult status = oddb::transformLine(xform, base, direction);
  if (status != eOk)
    return status;
  assertWriteEnabled();
  m_basePoint = base;
  m_unitDir = direction;
  return eOk;
}

OdResult OdDbRay::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  oddb::linePlane(m_basePoint, m_unitDir, plane, planarity);
  return eOk;
}

OdResult OdDbRay::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  oddb::dwgInLine(filer, m_basePoint, m_unitDir);
  return filer->filerStatus();
}

void OdDbRay::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  oddb::dwgOutLine(filer, m_basePoint, m_unitDir);
}

OdResult OdDbRay::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  return oddb::dxfInLine(filer, L"AcDbRay", m_basePoint, m_unitDir);
}

void OdDbRay::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  oddb::dxfOutLine(filer, L"AcDbRay", m_basePoint, m_unitDir);
}
