/*
 * Implements a straight segment between two stored points, with a thickness that extrudes it along
 * a normal. The curve queries use the distance from the start point as the parameter, so parameter
 * and distance are the same number and run from 0 to the segment's length. That length is worked
 * out from the two points when it is needed, so moving an end point changes the parameter range at
 * once. The DWG methods depend on one fixed field order, while the DXF methods go by group codes.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbLine.h>

#include "EntityGeometry.h"

#include <cmath>
#include <utility>

ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve, "LINE")

OdGePoint3d OdDbLine::startPoint() const {
  assertReadEnabled();
  return m_start;
}
void OdDbLine::setStartPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_start = point;
}
OdGePoint3d OdDbLine::endPoint() const {
  assertReadEnabled();
  return m_end;
}
void OdDbLine::setEndPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_end = point;
}
double OdDbLine::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbLine::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
OdGeVector3d OdDbLine::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbLine::setNormal(const OdGeVector3d& normal) {
  // Checked before the write assertion, so a zero vector is refused without marking the object as
  // modified.
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // Kept at unit length because getGeomExtents multiplies it by the thickness: (0, 0, 2) is stored
  // as (0, 0, 1).
  m_normal = normal.normal();
}

OdResult OdDbLine::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0.0;
  return eOk;
}

OdResult OdDbLine::getEndParam(double& param) const {
  assertReadEnabled();
  param = m_start.distanceTo(m_end);
  return eOk;
}

OdResult OdDbLine::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  const double length = m_start.distanceTo(m_end);
  // The slack of 1e-10 absorbs rounding at both ends. A parameter inside the slack is not clamped.
  if (param < -1e-10 || param > length + 1e-10)
    return eInvalidInput;
  // From (0, 0, 0) to (10, 0, 0), parameter 4 gives 4/10 of the vector, so (4, 0, 0). A
  // zero-length line answers with its start and so avoids dividing by zero.
  point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
  return eOk;
}

OdResult OdDbLine::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  OdGePoint3d closest;
  // Without extension the projection stays on the segment, so a point beyond an end fails the
  // distance check below.
  getClosestPointTo(point, closest, false);
  if (!closest.isEqualTo(point, OdGeTol(1e-8)))
    return ePointNotOnEntity;
  param = m_start.distanceTo(closest);
  return eOk;
}

OdResult OdDbLine::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (param < -1e-10 || param > m_start.distanceTo(m_end) + 1e-10)
    return eInvalidInput;
  dist = param;
  return eOk;
}

OdResult OdDbLine::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (dist < -1e-10 || dist > m_start.distanceTo(m_end) + 1e-10)
    return eInvalidInput;
  param = dist;
  return eOk;
}

OdResult OdDbLine::getFirstDeriv(double /*param*/, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  const OdGeVector3d along = m_end - m_start;
  // Unit length, because one unit of parameter moves one unit along the line.
  firstDeriv = along.isZeroLength() ? OdGeVector3d() : along.normal();
  return eOk;
}

OdResult OdDbLine::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const {
  assertReadEnabled();
  const OdGeVector3d along = m_end - m_start;
  const double lengthSqrd = along.lengthSqrd();
  if (lengthSqrd == 0.0) {
    pointOnCurve = m_start;
    return eOk;
  }
  // t is a fraction of the segment, not a length: for (0, 0, 0) to (10, 0, 0), the point (12, 3,
  // 0) gives 120 / 100 = 1.2, which is cut to 1 unless extend is set.
  double t = (givenPoint - m_start).dotProduct(along) / lengthSqrd;
  if (!extend)
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
  pointOnCurve = m_start + along * t;
  return eOk;
}

OdResult OdDbLine::getArea(double& area) const {
  area = 0.0;
  return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  extents.addPoint(m_start);
  extents.addPoint(m_end);
  if (m_thickness != 0.0) {
    extents.addPoint(m_start + m_normal * m_thickness);
    extents.addPoint(m_end + m_normal * m_thickness);
  }
  return eOk;
}

OdResult OdDbLine::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  const OdGeVector3d normalImage = xform * m_normal;
  m_start = xform * m_start;
  m_end = xform * m_end;
  if (!normalImage.isZeroLength()) {
    // The thickness grows with the image of the normal: a uniform scale by 2 turns 3 into 6. If
    // the image has no length, thickness and normal stay as they were.
    m_thickness *= normalImage.length();
    m_normal = normalImage.normal();
  }
  return eOk;
}

OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kLinear;
  const OdGeVector3d along = m_end - m_start;
  // Many planes contain a line; a normal perpendicular to it picks one of them.
  OdGeVector3d planeNormal = along.isZeroLength() ? m_normal : along.perpVector();
  if (planeNormal.isZeroLength())
    planeNormal = m_normal;
  plane.set(m_start, planeNormal.normal());
  return eOk;
}

OdResult OdDbLine::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  m_start = filer->rdPoint3d();
  m_end = filer->rdPoint3d();
  m_thickness = filer->rdDouble();
  m_normal = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbLine::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  filer->wrPoint3d(m_start);
  filer->wrPoint3d(m_end);
  filer->wrDouble(m_thickness);
  filer->wrVector3d(m_normal);
}

OdResult OdDbLine::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLine"))
    return eBadDxfSequence;
  // dxfOutFields leaves these groups out when they hold the defaults, so a line read again must be
  // reset first or it would keep its old values.
  m_thickness = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_start); break;
      case 11: filer->rdPoint3d(m_end); break;
      case 39: m_thickness = filer->rdDouble(); break;
      case 210: filer->rdVector3d(m_normal); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbLine::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLine");
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  filer->wrPoint3d(10, m_start);
  filer->wrPoint3d(11, m_end);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
}

OdResult OdDbLine::getSecondDeriv(double /*param*/, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  secondDeriv = OdGeVector3d();
  return eOk;
}

OdResult OdDbLine::reverseCurve() {
  assertWriteEnabled();
  std::swap(m_start, m_end);
  return eOk;
}
