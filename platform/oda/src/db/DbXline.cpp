/*
 * Implements a line endless both ways as a database curve, held as a base point and a unit
 * direction. Parameters run over all finite numbers, negative ones lying behind the base, so there
 * is no start, end or distance along the curve, and those queries return eNotApplicable without
 * writing their output. Projection, transforming, the plane and filing are left to the oddb
 * helpers, which take the two members by reference.
 */
#include <oda/DbXline.h>

#include "UnboundedLine.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, "XLINE")

OdGePoint3d OdDbXline::basePoint() const {
  assertReadEnabled();
  return m_basePoint;
}
void OdDbXline::setBasePoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_basePoint = point;
}
OdGeVector3d OdDbXline::unitDir() const {
  assertReadEnabled();
  return m_unitDir;
}
OdResult OdDbXline::setUnitDir(const OdGeVector3d& direction) {
  // Tested before normalising, since a zero vector has no direction; the old one is kept on
  // failure.
  if (direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  // Unit length is what lets the projection in getParamAtPoint serve directly as a parameter.
  m_unitDir = direction.normal();
  return eOk;
}
OdGePoint3d OdDbXline::secondPoint() const {
  assertReadEnabled();
  // One unit along the line, not the point last passed to setSecondPoint; just the direction is
  // kept from that.
  return m_basePoint + m_unitDir;
}
OdResult OdDbXline::setSecondPoint(const OdGePoint3d& point) {
  return setUnitDir(point - basePoint());
}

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
  // Negative values are valid here; only infinities and NaN, which give no usable point, are
  // refused.
  if (!std::isfinite(param))
    return eInvalidInput;
  point = m_basePoint + m_unitDir * param;
  return eOk;
}
OdResult OdDbXline::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  const double along = oddb::paramOnLine(m_basePoint, m_unitDir, point);
  // The projection exists for points off the line as well. With base (0,0,0) and direction
  // (1,0,0), the point (5,1,0) projects to 5, but the rebuilt (5,0,0) differs from it, so it is
  // refused and param stays unset.
  if (!oddb::isLinePoint(m_basePoint, m_unitDir, point, along))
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
OdResult OdDbXline::getFirstDeriv(double /*param*/, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  firstDeriv = m_unitDir;
  return eOk;
}
OdResult OdDbXline::getSecondDeriv(double /*param*/, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  secondDeriv = OdGeVector3d();
  return eOk;
}
// The extend argument is unnamed because there is no end to extend past; the projection needs no
// clamping.
OdResult OdDbXline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool) const {
  assertReadEnabled();
  const double along = oddb::paramOnLine(m_basePoint, m_unitDir, givenPoint);
  pointOnCurve = m_basePoint + m_unitDir * along;
  return eOk;
}
OdResult OdDbXline::getArea(double& area) const {
  area = 0.0;
  return eOk;
}
OdResult OdDbXline::reverseCurve() {
  assertWriteEnabled();
  // The base stays put, so parameters change sign: the point at 3 is found at -3 afterwards.
  m_unitDir = -m_unitDir;
  return eOk;
}

OdResult OdDbXline::getGeomExtents(OdGeExtents3d& extents) const {
  // No finite box can hold the line, so the error accompanies default extents.
  extents = OdGeExtents3d();
  return eInvalidExtents;
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& xform) {
  // Working on copies keeps both members unchanged if the transform is refused, and they are then
  // replaced together.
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

OdResult OdDbXline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  oddb::linePlane(m_basePoint, m_unitDir, plane, planarity);
  return eOk;
}

OdResult OdDbXline::dwgInFields(OdDbDwgFiler* filer) {
  // The base class data comes first in the stream, as dwgOutFields writes it.
  OdDbCurve::dwgInFields(filer);
  oddb::dwgInLine(filer, m_basePoint, m_unitDir);
  return filer->filerStatus();
}

void OdDbXline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  oddb::dwgOutLine(filer, m_basePoint, m_unitDir);
}

OdResult OdDbXline::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  return oddb::dxfInLine(filer, L"AcDbXline", m_basePoint, m_unitDir);
}

void OdDbXline::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  oddb::dxfOutLine(filer, L"AcDbXline", m_basePoint, m_unitDir);
}
