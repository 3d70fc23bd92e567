/*
 * Tests, projects and moves planes held as an origin and two axis vectors. The tests compare
 * normals or the signed distance of a point with a tolerance. project() is the core of
 * intersectWith(), which slides a point of the line along the line's direction onto the plane and
 * then checks that the line reaches that far.
 */
#include <drawing/GeLinearEnt3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include <cmath>

const OdGePlane OdGePlane::kXYPlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis,
                                    OdGeVector3d::kYAxis);
// The axis order fixes the normal by the right-hand rule: Y then Z gives X, and below, Z then X
// gives Y.
const OdGePlane OdGePlane::kYZPlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis,
                                    OdGeVector3d::kZAxis);
const OdGePlane OdGePlane::kZXPlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis,
                                    OdGeVector3d::kXAxis);

bool OdGePlanarEnt::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  return std::fabs(signedDistanceTo(point)) <= tol.equalPoint();
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return normal().isParallelTo(plane.normal(), tol);
}

bool OdGePlanarEnt::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  return normal().isPerpendicularTo(plane.normal(), tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const {
  // Once the planes are parallel, one point of the other plane is enough to decide.
  return isParallelTo(plane, tol) && isOn(plane.m_origin, tol);
}

bool OdGePlanarEnt::project(const OdGePoint3d& point, const OdGeVector3d& direction,
                            OdGePoint3d& projected, const OdGeTol& tol) const {
  OdGeVector3d n = normal();
  OdGeVector3d d = direction.normal(tol);
  double along = d.dotProduct(n);
  // A direction lying in the plane never reaches it, and dividing by a value near zero would throw
  // the result far away. The output is left untouched.
  if (n.isZeroLength(tol) || std::fabs(along) <= tol.equalVector())
    return false;
  // For the XY plane, point (0,0,10) and direction (0,0.6,-0.8), along is -0.8, the step is -12.5
  // and the result is (0,7.5,0).
  projected = point - d * (signedDistanceTo(point) / along);
  return true;
}

OdGeEntity3d& OdGePlanarEnt::transformBy(const OdGeMatrix3d& xfm) {
  OdGePoint3d origin = xfm * m_origin;
  // Subtracting the moved origin cancels any translation, so the axes only turn and scale.
  // m_origin must keep its old value until both are done.
  m_uAxis = xfm * (m_origin + m_uAxis) - origin;
  m_vAxis = xfm * (m_origin + m_vAxis) - origin;
  m_origin = origin;
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  OdGeVector3d n = normal.normal();
  OdGeVector3d uAxis = n.perpVector().normal();
  // This order of the cross product makes u x v point along the given normal.
  return set(origin, uAxis, n.crossProduct(uAxis));
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPoint, const OdGePoint3d& origin,
                          const OdGePoint3d& vPoint) {
  // The axes keep the lengths of the two differences; they are not made unit vectors.
  return set(origin, uPoint - origin, vPoint - origin);
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis,
                          const OdGeVector3d& vAxis) {
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  return *this;
}

double OdGePlane::distanceTo(const OdGePoint3d& point) const {
  return std::fabs(signedDistanceTo(point));
}

bool OdGePlane::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intersection,
                              const OdGeTol& tol) const {
  OdGePoint3d onPlane;
  if (!project(line.pointOnLine(), line.direction(), onPlane, tol))
    return false;
  if (!line.isOn(onPlane, tol))
    return false;  // beyond the line's bounds
  intersection = onPlane;
  return true;
}
