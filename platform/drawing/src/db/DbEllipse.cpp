#include <drawing/DbEllipse.h>
#include <drawing/DbFiler.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include "CurveGeometry.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve, "ELLIPSE")

namespace {

// A closed ellipse's parameters run a whole turn; a tiny shortfall from
// rounding in a file still counts as one.
constexpr double kTurnTolerance = 1e-12;

}  // namespace

OdDbEllipse::OdDbEllipse(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
  const OdResult status = set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
  if (status != eOk)
    throw OdError(status);
}

OdResult OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                          double radiusRatio, double startAngle, double endAngle) {
  if (unitNormal.isZeroLength() || majorAxis.isZeroLength() || !(radiusRatio > 0.0 && radiusRatio <= 1.0) ||
      !majorAxis.isPerpendicularTo(unitNormal, OdGeTol(1e-9)))
    return eInvalidInput;
  assertWriteEnabled();
  m_center = center;
  m_normal = unitNormal.normal();
  m_majorAxis = majorAxis;
  m_radiusRatio = radiusRatio;
  const bool whole = std::fabs(endAngle - startAngle) >= kTwoPi - kTurnTolerance;
  const double start = paramAtAngle(startAngle);
  setParams(start, whole ? start + kTwoPi : paramAtAngle(endAngle));
  return eOk;
}

void OdDbEllipse::get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
                      double& startAngle, double& endAngle) const {
  assertReadEnabled();
  center = m_center;
  unitNormal = m_normal;
  majorAxis = m_majorAxis;
  radiusRatio = m_radiusRatio;
  startAngle = this->startAngle();
  endAngle = this->endAngle();
}

void OdDbEllipse::setParams(double startParam, double endParam) {
  const double start = odgeNormalizeAngle(startParam);
  double sweep = endParam - startParam;
  if (sweep >= kTwoPi - kTurnTolerance || sweep <= -kTwoPi + kTurnTolerance)
    sweep = kTwoPi;
  else
    sweep = odgeNormalizeAngle(sweep);
  if (sweep == 0.0)
    sweep = kTwoPi;
  m_startParam = start;
  m_endParam = start + sweep;
}

OdGePoint3d OdDbEllipse::center() const {
  assertReadEnabled();
  return m_center;
}
void OdDbEllipse::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}
OdGeVector3d OdDbEllipse::normal() const {
  assertReadEnabled();
  return m_normal;
}
OdGeVector3d OdDbEllipse::majorAxis() const {
  assertReadEnabled();
  return m_majorAxis;
}
OdGeVector3d OdDbEllipse::minorAxis() const {
  assertReadEnabled();
  return m_normal.crossProduct(m_majorAxis) * m_radiusRatio;
}
double OdDbEllipse::majorRadius() const {
  assertReadEnabled();
  return m_majorAxis.length();
}
double OdDbEllipse::minorRadius() const {
  assertReadEnabled();
  return m_majorAxis.length() * m_radiusRatio;
}
double OdDbEllipse::radiusRatio() const {
  assertReadEnabled();
  return m_radiusRatio;
}
OdResult OdDbEllipse::setRadiusRatio(double ratio) {
  if (!(ratio > 0.0 && ratio <= 1.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_radiusRatio = ratio;
  return eOk;
}

double OdDbEllipse::paramAtAngle(double angle) const {
  // The point at polar angle a lies at (cos a, sin a) * r; its eccentric
  // angle t has (a cos t, b sin t) along the same ray.
  return odgeNormalizeAngle(std::atan2(std::sin(angle), m_radiusRatio * std::cos(angle)));
}

double OdDbEllipse::angleAtParam(double param) const {
  return odgeNormalizeAngle(std::atan2(m_radiusRatio * std::sin(param), std::cos(param)));
}

double OdDbEllipse::startAngle() const {
  assertReadEnabled();
  return angleAtParam(m_startParam);
}
void OdDbEllipse::setStartAngle(double angle) {
  setStartParam(paramAtAngle(angle));
}
double OdDbEllipse::endAngle() const {
  assertReadEnabled();
  return isClosed() ? angleAtParam(m_startParam) + kTwoPi : angleAtParam(m_endParam);
}
void OdDbEllipse::setEndAngle(double angle) {
  setEndParam(paramAtAngle(angle));
}
double OdDbEllipse::startParam() const {
  assertReadEnabled();
  return m_startParam;
}
void OdDbEllipse::setStartParam(double param) {
  assertWriteEnabled();
  setParams(param, isClosed() ? param + kTwoPi : m_endParam);
}
double OdDbEllipse::endParam() const {
  assertReadEnabled();
  return m_endParam;
}
void OdDbEllipse::setEndParam(double param) {
  assertWriteEnabled();
  setParams(m_startParam, param);
}

OdGeEllipArc3d OdDbEllipse::geEllipse() const {
  assertReadEnabled();
  const double major = m_majorAxis.length();
  return OdGeEllipArc3d(m_center, m_majorAxis, m_normal.crossProduct(m_majorAxis), major, major * m_radiusRatio,
                        m_startParam, m_endParam);
}

bool OdDbEllipse::isClosed() const {
  assertReadEnabled();
  return m_endParam - m_startParam >= kTwoPi - kTurnTolerance;
}

OdResult OdDbEllipse::getStartParam(double& param) const {
  assertReadEnabled();
  param = m_startParam;
  return eOk;
}
OdResult OdDbEllipse::getEndParam(double& param) const {
  assertReadEnabled();
  param = m_endParam;
  return eOk;
}
OdResult OdDbEllipse::getPointAtParam(double param, OdGePoint3d& point) const {
  const OdGeEllipArc3d shape = geEllipse();
  return oddb::CurveQueries{shape}.pointAt(param, point);
}
OdResult OdDbEllipse::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  const OdGeEllipArc3d shape = geEllipse();
  return oddb::CurveQueries{shape}.paramAt(point, param);
}
OdResult OdDbEllipse::getDistAtParam(double param, double& dist) const {
  const OdGeEllipArc3d shape = geEllipse();
  return oddb::CurveQueries{shape}.distAt(param, dist);
}
OdResult OdDbEllipse::getParamAtDist(double dist, double& param) const {
  const OdGeEllipArc3d shape = geEllipse();
  return oddb::CurveQueries{shape}.paramAtDist(dist, param);
}
OdResult OdDbEllipse::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  const OdGeEllipArc3d shape = geEllipse();
  return oddb::CurveQueries{shape}.derivative(param, 1, firstDeriv);
}
OdResult OdDbEllipse::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  const OdGeEllipArc3d shape = geEllipse();
  return oddb::CurveQueries{shape}.derivative(param, 2, secondDeriv);
}

OdResult OdDbEllipse::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                        bool extend) const {
  OdGeEllipArc3d shape = geEllipse();
  if (extend)
    shape.setAngles(0.0, kTwoPi);
  pointOnCurve = shape.closestPointTo(givenPoint);
  return eOk;
}

OdResult OdDbEllipse::getArea(double& area) const {
  assertReadEnabled();
  // An affine image of the circular segment: (ab / 2)(sweep - sin sweep).
  const double sweep = m_endParam - m_startParam;
  area = majorRadius() * minorRadius() / 2.0 * (sweep - std::sin(sweep));
  return eOk;
}

OdResult OdDbEllipse::reverseCurve() {
  assertWriteEnabled();
  // About the opposite normal the minor axis points the other way: the
  // point at t becomes the point at -t.
  const double start = m_startParam;
  const double end = m_endParam;
  m_normal = -m_normal;
  setParams(-end, -start);
  return eOk;
}

OdResult OdDbEllipse::getGeomExtents(OdGeExtents3d& extents) const {
  geEllipse().getGeomExtents(extents);
  return eOk;
}

OdResult OdDbEllipse::subTransformBy(const OdGeMatrix3d& xform) {
  OdGeEllipArc3d shape = geEllipse();
  try {
    shape.transformBy(xform);
  } catch (const OdError&) {
    return eCannotScaleNonUniformly;
  }
  if (!(shape.majorRadius() > 0.0) || !(shape.minorRadius() > 0.0))
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  const bool whole = isClosed();
  m_center = shape.center();
  m_normal = shape.normal();
  m_majorAxis = shape.majorAxis() * shape.majorRadius();
  m_radiusRatio = std::min(1.0, shape.minorRadius() / shape.majorRadius());
  setParams(shape.startAng(), whole ? shape.startAng() + kTwoPi : shape.endAng());
  return eOk;
}

OdResult OdDbEllipse::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  plane.set(m_center, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbEllipse::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  m_center = filer->rdPoint3d();
  m_normal = filer->rdVector3d();
  m_majorAxis = filer->rdVector3d();
  m_radiusRatio = filer->rdDouble();
  m_startParam = filer->rdDouble();
  m_endParam = filer->rdDouble();
  return filer->filerStatus();
}

void OdDbEllipse::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  filer->wrPoint3d(m_center);
  filer->wrVector3d(m_normal);
  filer->wrVector3d(m_majorAxis);
  filer->wrDouble(m_radiusRatio);
  filer->wrDouble(m_startParam);
  filer->wrDouble(m_endParam);
}

OdResult OdDbEllipse::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbEllipse"))
    return eBadDxfSequence;
  m_normal = OdGeVector3d::kZAxis;
  m_radiusRatio = 1.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  OdGePoint3d majorEnd(1, 0, 0);
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_center); break;
      case 11: filer->rdPoint3d(majorEnd); break;
      case 210: filer->rdVector3d(m_normal); break;
      case 40: m_radiusRatio = filer->rdDouble(); break;
      case 41: m_startParam = filer->rdDouble(); break;
      case 42: m_endParam = filer->rdDouble(); break;
      default: break;
    }
  }
  // The major axis is kept as its end relative to the centre.
  m_majorAxis = majorEnd.asVector();
  if (m_majorAxis.isZeroLength() || !(m_radiusRatio > 0.0) || m_normal.isZeroLength())
    return eInvalidInput;
  return filer->filerStatus();
}

void OdDbEllipse::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbEllipse");
  filer->wrPoint3d(10, m_center);
  filer->wrPoint3d(11, OdGePoint3d::kOrigin + m_majorAxis);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  filer->wrDouble(40, m_radiusRatio);
  filer->wrDouble(41, m_startParam);
  filer->wrDouble(42, m_endParam);
}
