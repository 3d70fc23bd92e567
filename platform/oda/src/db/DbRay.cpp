#include <oda/DbRay.h>
#include <oda/DbFiler.h>
#include <oda/GeMatrix3d.h>
#include <oda/GePlane.h>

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
  if (direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_unitDir = direction.normal();
  return eOk;
}
OdGePoint3d OdDbRay::secondPoint() const {
  assertReadEnabled();
  return m_basePoint + m_unitDir;
}
OdResult OdDbRay::setSecondPoint(const OdGePoint3d& point) {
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
  if (param < -1e-10 || !std::isfinite(param))
    return eInvalidInput;
  point = m_basePoint + m_unitDir * param;
  return eOk;
}
OdResult OdDbRay::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  const double along = (point - m_basePoint).dotProduct(m_unitDir);
  if (along < -1e-10 || !(m_basePoint + m_unitDir * along).isEqualTo(point, OdGeTol(1e-8)))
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
  double along = (givenPoint - m_basePoint).dotProduct(m_unitDir);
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
  extents = OdGeExtents3d();
  return eInvalidExtents;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& xform) {
  const OdGePoint3d base = xform * basePoint();
  const OdGeVector3d direction = xform * unitDir();
  if (direction.isZeroLength())
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_basePoint = base;
  m_unitDir = direction.normal();
  return eOk;
}

OdResult OdDbRay::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  plane.set(m_basePoint, m_unitDir.perpVector().normal());
  planarity = OdDb::kLinear;
  return eOk;
}

OdResult OdDbRay::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  m_basePoint = filer->rdPoint3d();
  m_unitDir = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbRay::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  filer->wrPoint3d(m_basePoint);
  filer->wrVector3d(m_unitDir);
}

OdResult OdDbRay::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbRay"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_basePoint); break;
      case 11: filer->rdVector3d(m_unitDir); break;
      default: break;
    }
  }
  if (m_unitDir.isZeroLength())
    return eInvalidInput;
  return filer->filerStatus();
}

void OdDbRay::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbRay");
  filer->wrPoint3d(10, m_basePoint);
  filer->wrVector3d(11, m_unitDir);
}
