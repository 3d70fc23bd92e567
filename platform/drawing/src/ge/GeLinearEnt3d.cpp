#include <drawing/GeLine3d.h>
#include <drawing/GeLinearEnt3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include "LinearParam.h"

#include <cmath>

const OdGeLine3d OdGeLine3d::kXAxis(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
const OdGeLine3d OdGeLine3d::kYAxis(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);
const OdGeLine3d OdGeLine3d::kZAxis(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);

namespace {

// The distance of point from the infinite line through the entity.
double distanceToLine(const OdGeLinearEnt3d& line, const OdGePoint3d& point) {
  OdGeVector3d offset = point - line.pointOnLine();
  return (offset - line.direction() * offset.dotProduct(line.direction())).length();
}

}  // namespace

double OdGeLinearEnt3d::paramTolerance(const OdGeTol& tol) const {
  return odge::linearParamTolerance(m_vector, tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return isParallelTo(line, tol) && distanceToLine(*this, line.m_point) <= tol.equalPoint();
}

bool OdGeLinearEnt3d::isOn(const OdGePlane& plane, const OdGeTol& tol) const {
  return plane.isOn(m_point, tol) && m_vector.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intersection,
                                    const OdGeTol& tol) const {
  if (m_vector.isZeroLength(tol) || line.m_vector.isZeroLength(tol) || isParallelTo(line, tol))
    return false;
  // The parameters of the closest points of the two infinite lines.
  OdGeVector3d w = m_point - line.m_point;
  double a = m_vector.dotProduct(m_vector);
  double b = m_vector.dotProduct(line.m_vector);
  double c = line.m_vector.dotProduct(line.m_vector);
  double d = m_vector.dotProduct(w);
  double e = line.m_vector.dotProduct(w);
  double denominator = a * c - b * b;
  double t = (b * e - c * d) / denominator;
  double u = (a * e - b * d) / denominator;
  OdGePoint3d onThis = evalPoint(t);
  if (!onThis.isEqualTo(line.evalPoint(u), tol))
    return false;  // skew
  OdGeInterval thisInterval;
  OdGeInterval lineInterval;
  getInterval(thisInterval);
  line.getInterval(lineInterval);
  if (!thisInterval.contains(t, paramTolerance(tol)) ||
      !lineInterval.contains(u, line.paramTolerance(tol)))
    return false;
  intersection = onThis;
  return true;
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlane& plane, OdGePoint3d& intersection,
                                    const OdGeTol& tol) const {
  return plane.intersectWith(*this, intersection, tol);
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const {
  OdGeInterval interval;
  getInterval(interval);
  return odge::linearParamOf(m_point, m_vector, interval, point);
}

OdGePoint3d OdGeLinearEnt3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  derivatives.clear();
  if (numDeriv >= 1)
    derivatives.append(m_vector);
  if (numDeriv >= 2)
    derivatives.append(OdGeVector3d());
  return evalPoint(param);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

OdGeEntity3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& xfm) {
  // Through two points, so that a projective matrix keeps the line straight.
  OdGePoint3d start = xfm * m_point;
  m_vector = xfm * (m_point + m_vector) - start;
  m_point = start;
  return *this;
}
