/*
 * Implements a circular arc in space, as a centre, a radius, two angles and a frame made of a unit
 * normal and a unit reference vector. A point is found by turning from the reference vector
 * towards the frame's second axis, so angles serve directly as curve parameters. Building an arc
 * and transforming it both have to keep the two vectors perpendicular and of unit length, because
 * evaluation multiplies them by the radius unchecked.
 */
#include <drawing/GeAngle.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdError.h>

#include <cmath>

// Makes a full circle; the start point lies wherever perpVector happens to point, as the caller
// gives no direction.
OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  double radius) {
  return set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  const OdGeVector3d& refVec, double radius, double startAng,
                                  double endAng) {
  m_center = center;
  m_normal = normal.normal();
  // The normal must be set first, since the reference vector is flattened onto its plane: with
  // normal (0, 0, 1), (3, 0, 4) becomes (3, 0, 0) and then (1, 0, 0).
  m_refVec = refVec.orthoProject(m_normal).normal();
  m_radius = radius;
  return setAngles(startAng, endAng);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& point,
                                  const OdGePoint3d& endPoint) {
  OdGeVector3d a = startPoint - endPoint;
  OdGeVector3d b = point - endPoint;
  OdGeVector3d axb = a.crossProduct(b);
  if (a.isZeroLength() || b.isZeroLength() || a.isParallelTo(b))
    throw OdError(eInvalidInput);
  // The circumcenter of the three points.
  OdGeVector3d toCenter =
      (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / (2.0 * axb.lengthSqrd());
  OdGePoint3d center = endPoint + toCenter;
  // The normal that makes start -> point -> end counter-clockwise.
  OdGeVector3d normal = (point - startPoint).crossProduct(endPoint - startPoint);
  OdGeVector3d refVec = startPoint - center;
  // The normal already follows the order of the points, so the sweep runs from start through point
  // to end. For (1, 0, 0), (0, 1, 0), (-1, 0, 0) the normal is +Z and the sweep pi; taken in
  // reverse order they give -Z.
  double sweep = refVec.angleTo(endPoint - center, normal);
  return set(center, normal, refVec, refVec.length(), 0.0, sweep);
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAng, double endAng) {
  if (endAng < startAng)
    endAng = startAng + odgeNormalizeAngle(endAng - startAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double param) const {
  return m_center + (m_refVec * std::cos(param) + yAxis() * std::sin(param)) * m_radius;
}

// The first derivative goes to index 0 and the second to index 1, replacing what the array held.
// The second is the offset from the centre, negated.
OdGePoint3d OdGeCircArc3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  const OdGeVector3d x = m_refVec * m_radius;
  const OdGeVector3d y = yAxis() * m_radius;
  if (numDeriv >= 1)
    derivatives.append(y * std::cos(param) - x * std::sin(param));
  if (numDeriv >= 2)
    derivatives.append(-(x * std::cos(param) + y * std::sin(param)));
  return evalPoint(param);
}

// Tests against the whole disc, within tolerance of its plane and rim; the start and end angles
// play no part.
bool OdGeCircArc3d::isInside(const OdGePoint3d& point, const OdGeTol& tol) const {
  const OdGeVector3d offset = point - m_center;
  return std::fabs(offset.dotProduct(m_normal)) <= tol.equalPoint() &&
         offset.length() <= m_radius + tol.equalPoint();
}

// Measures from the start angle, so arcs across 0 work: for 3pi/2 to 5pi/2, angle 0 lies pi/2 past
// the start, within the sweep of pi.
bool OdGeCircArc3d::containsAngle(double angle) const {
  return isClosed() || odgeNormalizeAngle(angle - m_startAng) <= m_endAng - m_startAng;
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeVector3d offset = point - m_center;
  double angle = std::atan2(offset.dotProduct(yAxis()), offset.dotProduct(m_refVec));
  double param = m_startAng + odgeNormalizeAngle(angle - m_startAng);
  if (param <= m_endAng)
    return param;
  // Outside the arc: the nearer end.
  return point.distanceTo(startPoint()) <= point.distanceTo(endPoint()) ? m_startAng : m_endAng;
}

OdGePoint3d OdGeCircArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

bool OdGeCircArc3d::isClosed(const OdGeTol& tol) const {
  return m_endAng - m_startAng >= kTwoPi - tol.equalVector();
}

void OdGeCircArc3d::getGeomExtents(OdGeExtents3d& extents) const {
  extents.comparingSet(startPoint(), endPoint());
  // Along each world axis the arc's coordinate is
  // center + radius * (refVec[k] cos a + yAxis[k] sin a), extreme at
  // a = atan2(yAxis[k], refVec[k]) and half a turn on.
  OdGeVector3d y = yAxis();
  for (unsigned int k = 0; k < 3; ++k) {
    // The arc does not vary along this axis, so the end points already cover it.
    if (m_refVec[k] == 0.0 && y[k] == 0.0)
      continue;
    double extreme = std::atan2(y[k], m_refVec[k]);
    for (double angle : {extreme, extreme + kPi})
      if (containsAngle(angle))
        extents.addPoint(evalPoint(angle));
  }
}

OdGeEntity3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& xfm) {
  if (!xfm.isUniScaledOrtho())
    throw OdError(eNotApplicable);
  OdGeVector3d refVec = xfm * m_refVec;
  OdGeVector3d y = (xfm * yAxis()).normal();
  // The reference vector had unit length, so its mapped length is the scale factor. This must be
  // read before the vector is normalised again.
  m_radius *= refVec.length();
  m_center = xfm * m_center;
  m_refVec = refVec.normal();
  // A mirror reverses the turn of refVec towards y: the normal follows.
  m_normal = m_refVec.crossProduct(y);
  return *this;
}
