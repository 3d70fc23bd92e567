/*
 * Implements a circular arc in the plane. Angles double as curve parameters and are measured from
 * a unit reference vector in the direction of the turn. The set overloads end in setAngles, which
 * keeps the end angle from lying below the start, and the tests for angles and nearest parameters
 * rely on that order.
 */
#include <drawing/GeCircArc2d.h>
#include <drawing/GeMatrix2d.h>
#include <drawing/OdError.h>

#include <cmath>

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAng,
                                  double endAng, const OdGeVector2d& refVec, bool isClockWise) {
  m_center = center;
  m_radius = radius;
  m_refVec = refVec.normal();
  m_isClockWise = isClockWise;
  return setAngles(startAng, endAng);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& point,
                                  const OdGePoint2d& endPoint) {
  OdGeVector2d a = startPoint - endPoint;
  OdGeVector2d b = point - endPoint;
  if (a.isZeroLength() || b.isZeroLength() || a.isParallelTo(b))
    throw OdError(eInvalidInput);
  // The circumcenter: the 2D form of the 3D formula.
  double axb = a.crossProduct(b);
  OdGeVector2d weighted = b * a.lengthSqrd() - a * b.lengthSqrd();
  // For (1, 0), (0, 1), (-1, 0), axb is 2 and weighted is (0, 4), so the centre is (-1, 0) + (4,
  // 0) * 0.25 = (0, 0).
  OdGePoint2d center = endPoint + OdGeVector2d(weighted.y, -weighted.x) * (axb / (2.0 * axb * axb));
  bool clockWise = (point - startPoint).crossProduct(endPoint - startPoint) < 0.0;
  OdGeVector2d refVec = startPoint - center;
  OdGeVector2d toEnd = endPoint - center;
  // A clockwise arc counts its angles the other way, hence the sign. The reference vector points
  // at the start point, which therefore has parameter 0.
  double sweep = odgeNormalizeAngle(std::atan2(refVec.crossProduct(toEnd), refVec.dotProduct(toEnd)) *
                                    (clockWise ? -1.0 : 1.0));
  return set(center, refVec.length(), 0.0, sweep, refVec, clockWise);
}

// An end below the start is moved up by whole turns: 3pi/2 to pi/2 is stored as 3pi/2 to 5pi/2.
OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAng, double endAng) {
  if (endAng < startAng)
    endAng = startAng + odgeNormalizeAngle(endAng - startAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

OdGePoint2d OdGeCircArc2d::evalPoint(double param) const {
  return m_center + (m_refVec * std::cos(param) + side() * std::sin(param)) * m_radius;
}

bool OdGeCircArc2d::containsAngle(double angle) const {
  return isClosed() || odgeNormalizeAngle(angle - m_startAng) <= m_endAng - m_startAng;
}

double OdGeCircArc2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const {
  OdGeVector2d offset = point - m_center;
  double angle = std::atan2(offset.dotProduct(side()), offset.dotProduct(m_refVec));
  // Lifts the angle into the turn that begins at the start angle, so it can be compared with the
  // end directly.
  double param = m_startAng + odgeNormalizeAngle(angle - m_startAng);
  if (param <= m_endAng)
    return param;
  return point.distanceTo(startPoint()) <= point.distanceTo(endPoint()) ? m_startAng : m_endAng;
}

OdGePoint2d OdGeCircArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

bool OdGeCircArc2d::isClosed(const OdGeTol& tol) const {
  return m_endAng - m_startAng >= kTwoPi - tol.equalVector();
}

void OdGeCircArc2d::getGeomExtents(OdGeExtents2d& extents) const {
  extents.comparingSet(startPoint(), endPoint());
  OdGeVector2d y = side();
  for (unsigned int k = 0; k < 2; ++k) {
    double extreme = std::atan2(y[k], m_refVec[k]);
    for (double angle : {extreme, extreme + kPi})
      if (containsAngle(angle))
        extents.addPoint(evalPoint(angle));
  }
}

OdGeEntity2d& OdGeCircArc2d::transformBy(const OdGeMatrix2d& xfm) {
  if (!xfm.isUniScaledOrtho())
    throw OdError(eNotApplicable);
  OdGeVector2d refVec = xfm * m_refVec;
  OdGeVector2d y = xfm * side();
  m_radius *= refVec.length();
  m_center = xfm * m_center;
  m_refVec = refVec.normal();
  // A mirror in the X axis takes (1, 0) and (0, 1) to (1, 0) and (0, -1); their cross product is
  // -1, so the arc becomes clockwise and its angles stay valid.
  m_isClockWise = m_refVec.crossProduct(y) < 0.0;
  return *this;
}
