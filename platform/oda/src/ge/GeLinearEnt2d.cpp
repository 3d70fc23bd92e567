/*
 * Holds a linear entity as a base point and a direction vector, so a parameter counts multiples of
 * that vector rather than units of length. Queries work on the unbounded carrier line first, then
 * getInterval() limits the result to the range the entity covers. closestPointTo() relies on
 * paramOf() for that limit, while intersectWith() rejects hits outside it.
 */
#include <oda/GeLine2d.h>
#include <oda/GeLinearEnt2d.h>
#include <oda/GeMatrix2d.h>

#include <algorithm>
#include <cmath>

const OdGeLine2d OdGeLine2d::kXAxis(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis);
const OdGeLine2d OdGeLine2d::kYAxis(OdGePoint2d::kOrigin, OdGeVector2d::kYAxis);

// Converts a distance into a parameter step: with a vector of length 4, a tolerance of 1e-10
// becomes 2.5e-11.
double OdGeLinearEnt2d::paramTolerance(const OdGeTol& tol) const {
  double length = m_vector.length();
  return length == 0.0 ? 0.0 : tol.equalPoint() / length;
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(line.m_vector, tol);
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  return isParallelTo(line, tol) &&
         std::fabs(direction().crossProduct(line.m_point - m_point)) <= tol.equalPoint();
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& intersection,
                                    const OdGeTol& tol) const {
  if (m_vector.isZeroLength(tol) || line.m_vector.isZeroLength(tol) || isParallelTo(line, tol))
    return false;
  double denominator = m_vector.crossProduct(line.m_vector);
  OdGeVector2d offset = line.m_point - m_point;
  // From (0,0) along (4,0) and (1,-1) along (0,2), the denominator is 8, t is 0.25 and u is 0.5.
  double t = offset.crossProduct(line.m_vector) / denominator;
  double u = offset.crossProduct(m_vector) / denominator;
  OdGeInterval thisInterval;
  OdGeInterval lineInterval;
  getInterval(thisInterval);
  line.getInterval(lineInterval);
  if (!thisInterval.contains(t, paramTolerance(tol)) ||
      !lineInterval.contains(u, line.paramTolerance(tol)))
    return false;
  intersection = evalPoint(t);
  return true;
}

double OdGeLinearEnt2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const {
  double lengthSqrd = m_vector.lengthSqrd();
  if (lengthSqrd == 0.0)
    return 0.0;
  // For vector (4,0) from the origin, point (6,3) gives 24/16 = 1.5, which an upper bound of 1
  // cuts to 1.
  double param = (point - m_point).dotProduct(m_vector) / lengthSqrd;
  OdGeInterval interval;
  getInterval(interval);
  if (interval.isBoundedBelow())
    param = std::max(param, interval.lowerBound());
  if (interval.isBoundedAbove())
    param = std::min(param, interval.upperBound());
  return param;
}

OdGePoint2d OdGeLinearEnt2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

OdGeEntity2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& xfm) {
  OdGePoint2d start = xfm * m_point;
  // Subtracting the moved start cancels translation; m_point must keep its old value until this is
  // done.
  m_vector = xfm * (m_point + m_vector) - start;
  m_point = start;
  return *this;
}
