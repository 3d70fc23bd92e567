#include <drawing/GeLine2d.h>
#include <drawing/GeLinearEnt2d.h>
#include <drawing/GeMatrix2d.h>

#include "LinearParam.h"

#include <cmath>

const OdGeLine2d OdGeLine2d::kXAxis(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis);
const OdGeLine2d OdGeLine2d::kYAxis(OdGePoint2d::kOrigin, OdGeVector2d::kYAxis);

double OdGeLinearEnt2d::paramTolerance(const OdGeTol& tol) const {
  return odge::linearParamTolerance(m_vector, tol);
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
  OdGeInterval interval;
  getInterval(interval);
  return odge::linearParamOf(m_point, m_vector, interval, point);
}

OdGePoint2d OdGeLinearEnt2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

OdGeEntity2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& xfm) {
  OdGePoint2d start = xfm * m_point;
  m_vector = xfm * (m_point + m_vector) - start;
  m_point = start;
  return *this;
}
