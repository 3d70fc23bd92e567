#pragma once
// An unbounded plane.
#include <drawing/GePlanarEnt.h>

class OdGeLinearEnt3d;

class OdGePlane : public OdGePlanarEnt {
 public:
  OdGePlane() = default;  // the XY plane
  // Axes by the arbitrary axis rule of the normal (OdGeVector3d::perpVector).
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }
  // Through three points: u = uPoint - origin, v = vPoint - origin, so the
  // normal is (uPoint - origin) x (vPoint - origin).
  OdGePlane(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint) {
    set(uPoint, origin, vPoint);
  }
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
      : OdGePlanarEnt(origin, uAxis, vAxis) {}

  static const OdGePlane kXYPlane;
  static const OdGePlane kYZPlane;
  static const OdGePlane kZXPlane;

  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

  double distanceTo(const OdGePoint3d& point) const;
  // The single common point within the line's bounds; false when the line
  // runs parallel to the plane (in it or not) or stops short of it.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intersection,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kPlane; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kPlane || OdGePlanarEnt::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGePlane(*this); }
};
