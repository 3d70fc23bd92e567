#pragma once
// The base of flat surfaces: an origin and two axes spanning the plane,
// with the unit normal u x v. Axes that are parallel span no plane: the
// normal is then the zero vector.
#include <drawing/GeEntity3d.h>

class OdGePlanarEnt : public OdGeEntity3d {
 public:
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kPlanarEnt || OdGeEntity3d::isKindOf(entityType);
  }

  OdGePoint3d pointOnPlane() const { return m_origin; }
  OdGeVector3d normal() const { return m_uAxis.crossProduct(m_vAxis).normal(); }
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const {
    origin = m_origin;
    uAxis = m_uAxis;
    vAxis = m_vAxis;
  }

  // Distance along the normal, positive on the side the normal points to.
  double signedDistanceTo(const OdGePoint3d& point) const {
    return (point - m_origin).dotProduct(normal());
  }
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane,
                         const OdGeTol& tol = OdGeContext::gTol) const;
  // The same plane, whichever way the normals point.
  bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;

  // The foot of the perpendicular from point.
  OdGePoint3d closestPointTo(const OdGePoint3d& point) const {
    return point - normal() * signedDistanceTo(point);
  }
  // Point moved along direction onto the plane; false when the direction
  // runs parallel to the plane.
  bool project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projected,
               const OdGeTol& tol = OdGeContext::gTol) const;

  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 protected:
  OdGePlanarEnt() = default;
  OdGePlanarEnt(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
      : m_origin(origin), m_uAxis(uAxis), m_vAxis(vAxis) {}

  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis{1.0, 0.0, 0.0};
  OdGeVector3d m_vAxis{0.0, 1.0, 0.0};
};
