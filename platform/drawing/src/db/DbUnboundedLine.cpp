/*
 * Models a straight line without finite extents by a base point and a direction, and gives its
 * geometry, transforms and filing. Parameters are distances from the base point along the
 * direction, which holds only while that vector has length 1, so setUnitDir and subTransformBy
 * normalise before they store.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbUnboundedLine.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

OdGePoint3d OdDbUnboundedLine::basePoint() const {
  assertReadEnabled();
  return m_basePoint;
}
void OdDbUnboundedLine::setBasePoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_basePoint = point;
}
OdGeVector3d OdDbUnboundedLine::unitDir() const {
  assertReadEnabled();
  return m_unitDir;
}
OdResult OdDbUnboundedLine::setUnitDir(const OdGeVector3d& direction) {
  if (direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_unitDir = direction.normal();
  return eOk;
}
OdGePoint3d OdDbUnboundedLine::secondPoint() const {
  assertReadEnabled();
  return m_basePoint + m_unitDir;
}
OdResult OdDbUnboundedLine::setSecondPoint(const OdGePoint3d& point) {
  // Only the direction is kept, not the point: with base (2,0,0), setting (5,0,0) stores (1,0,0),
  // and secondPoint() then gives (3,0,0). A point equal to the base returns eInvalidInput.
  return setUnitDir(point - basePoint());
}

double OdDbUnboundedLine::distanceAlong(const OdGePoint3d& point) const {
  // Signed projection on the line, negative behind the base point: from base (1,0,0) along
  // (1,0,0), the point (4,5,0) gives 3.
  return (point - m_basePoint).dotProduct(m_unitDir);
}
bool OdDbUnboundedLine::isPointAt(const OdGePoint3d& point, double distance) const {
  return pointAt(distance).isEqualTo(point, OdGeTol(1e-8));
}
void OdDbUnboundedLine::reverseDirection() {
  assertWriteEnabled();
  m_unitDir = -m_unitDir;
}

OdResult OdDbUnboundedLine::getFirstDeriv(double /*param*/, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  firstDeriv = m_unitDir;
  return eOk;
}
OdResult OdDbUnboundedLine::getSecondDeriv(double /*param*/, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  secondDeriv = OdGeVector3d();
  return eOk;
}
OdResult OdDbUnboundedLine::getArea(double& area) const {
  area = 0.0;
  return eOk;
}

OdResult OdDbUnboundedLine::getGeomExtents(OdGeExtents3d& extents) const {
  // No finite box holds the line, so the caller gets fresh extents together with an error status.
  extents = OdGeExtents3d();
  return eInvalidExtents;
}

OdResult OdDbUnboundedLine::subTransformBy(const OdGeMatrix3d& xform) {
  assertReadEnabled();
  const OdGeVector3d direction = xform * m_unitDir;
  // A transform that flattens space along the line maps its direction to zero; it is refused
  // before either member changes.
  if (direction.isZeroLength())
    return eCannotScaleNonUniformly;
  const OdGePoint3d base = xform * m_basePoint;
  assertWriteEnabled();
  m_basePoint = base;
  m_unitDir = direction.normal();
  return eOk;
}

OdResult OdDbUnboundedLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  // Infinitely many planes contain a line. This takes one of them, and kLinear tells the caller
  // that the choice is arbitrary.
  plane.set(m_basePoint, m_unitDir.perpVector().normal());
  planarity = OdDb::kLinear;
  return eOk;
}

OdResult OdDbUnboundedLine::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  m_basePoint = filer->rdPoint3d();
  m_unitDir = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbUnboundedLine::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  filer->wrPoint3d(m_basePoint);
  filer->wrVector3d(m_unitDir);
}

OdResult OdDbUnboundedLine::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(dxfSubclassName()))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_basePoint); break;
      case 11: filer->rdVector3d(m_unitDir); break;
      default: break;
    }
  }
  // Checked after the loop, so that a direction left at zero by a missing group 11 is caught as
  // well as a zero one in the file.
  if (m_unitDir.isZeroLength())
    return eInvalidInput;
  return filer->filerStatus();
}

void OdDbUnboundedLine::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(dxfSubclassName());
  filer->wrPoint3d(10, m_basePoint);
  filer->wrVector3d(11, m_unitDir);
}
