#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/OdError.h>

#include "CurveSearch.h"

#include <cmath>

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  m_center = center;
  m_majorAxis = majorAxis.normal();
  m_minorAxis = minorAxis.orthoProject(m_majorAxis).normal();
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  return setAngles(startAng, endAng);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGeCircArc3d& arc) {
  return set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(),
             arc.startAng(), arc.endAng());
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng) {
  if (endAng < startAng)
    endAng = startAng + odgeNormalizeAngle(endAng - startAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const {
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

bool OdGeEllipArc3d::isInside(const OdGePoint3d& point, const OdGeTol& tol) const {
  const OdGeVector3d offset = point - m_center;
  if (std::fabs(offset.dotProduct(normal())) > tol.equalPoint() || m_majorRadius <= 0.0 || m_minorRadius <= 0.0)
    return false;
  const double x = offset.dotProduct(m_majorAxis) / m_majorRadius;
  const double y = offset.dotProduct(m_minorAxis) / m_minorRadius;
  return x * x + y * y <= 1.0 + tol.equalPoint();
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const {
  return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) + m_minorAxis * (m_minorRadius * std::sin(param));
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  const double c = std::cos(param);
  const double s = std::sin(param);
  if (numDeriv >= 1)
    derivatives.append(m_majorAxis * (-m_majorRadius * s) + m_minorAxis * (m_minorRadius * c));
  if (numDeriv >= 2)
    derivatives.append(m_majorAxis * (-m_majorRadius * c) + m_minorAxis * (-m_minorRadius * s));
  return evalPoint(param);
}

bool OdGeEllipArc3d::containsAngle(double angle) const {
  return isClosed() || odgeNormalizeAngle(angle - m_startAng) <= m_endAng - m_startAng;
}

double OdGeEllipArc3d::paramOf(const OdGePoint3d& point, const OdGeTol& /*tol*/) const {
  if (isCircular()) {
    // The eccentric angle of a circle is the polar angle.
    const OdGeVector3d offset = point - m_center;
    const double angle = std::atan2(offset.dotProduct(m_minorAxis), offset.dotProduct(m_majorAxis));
    const double param = m_startAng + odgeNormalizeAngle(angle - m_startAng);
    if (param <= m_endAng)
      return param;
    return point.distanceTo(startPoint()) <= point.distanceTo(endPoint()) ? m_startAng : m_endAng;
  }
  return odge::nearestParam(*this, point, m_startAng, m_endAng);
}

OdGePoint3d OdGeEllipArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

bool OdGeEllipArc3d::isClosed(const OdGeTol& tol) const {
  return m_endAng - m_startAng >= kTwoPi - tol.equalVector();
}

bool OdGeEllipArc3d::isPlanar(OdGePlane& plane, const OdGeTol& /*tol*/) const {
  plane.set(m_center, normal());
  return true;
}

void OdGeEllipArc3d::getGeomExtents(OdGeExtents3d& extents) const {
  extents.comparingSet(startPoint(), endPoint());
  // Along each world axis the coordinate is a cos t + b sin t, extreme at
  // t = atan2(b, a) and half a turn on.
  for (unsigned int k = 0; k < 3; ++k) {
    const double a = m_majorRadius * m_majorAxis[k];
    const double b = m_minorRadius * m_minorAxis[k];
    if (a == 0.0 && b == 0.0)
      continue;
    const double extreme = std::atan2(b, a);
    for (double angle : {extreme, extreme + kPi}) {
      if (containsAngle(angle))
        extents.addPoint(evalPoint(angle));
    }
  }
}

OdGeEntity3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& xfm) {
  // The images of two conjugate semi-diameters; the principal axes lie at
  // the eccentric angle t0 where the image's radius is longest.
  const OdGeVector3d u = xfm * (m_majorAxis * m_majorRadius);
  const OdGeVector3d v = xfm * (m_minorAxis * m_minorRadius);
  if (u.crossProduct(v).isZeroLength())
    throw OdError(eNotApplicable);
  const double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.lengthSqrd() - v.lengthSqrd());
  const OdGeVector3d major = u * std::cos(t0) + v * std::sin(t0);
  const OdGeVector3d minor = v * std::cos(t0) - u * std::sin(t0);
  m_center = xfm * m_center;
  m_majorRadius = major.length();
  m_minorRadius = minor.length();
  m_majorAxis = major.normal();
  m_minorAxis = minor.normal();
  m_startAng -= t0;
  m_endAng -= t0;
  return *this;
}
