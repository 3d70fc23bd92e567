#pragma once
// What a 2D or 3D polyline answers from its shape, the curve its vertices
// make: null for a polyline without vertices, which has no parameters,
// extents or points, and explodes into nothing.
#include <drawing/DbEntity.h>
#include <drawing/GeCurve3d.h>

#include <memory>

namespace oddb {

class PolylineShape {
 public:
  explicit PolylineShape(std::unique_ptr<OdGeCurve3d> shape) : m_shape(std::move(shape)) {}

  OdResult startParam(double& param) const;
  OdResult endParam(double& param) const;
  OdResult pointAt(double param, OdGePoint3d& point) const;
  OdResult paramAt(const OdGePoint3d& point, double& param) const;
  OdResult distAt(double param, double& dist) const;
  OdResult paramAtDist(double dist, double& param) const;
  OdResult derivative(double param, int order, OdGeVector3d& derivative) const;
  OdResult closestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve) const;
  // Emptied first, so that a polyline without vertices leaves none.
  OdResult extents(OdGeExtents3d& extents) const;
  // Lines and arcs for a chain of segments (arcs turning about normal),
  // lines along a spline-fit shape; with the properties of from.
  OdResult explode(const OdDbEntity* from, const OdGeVector3d& normal, double thickness,
                   OdRxObjectPtrArray& entitySet) const;

 private:
  std::unique_ptr<OdGeCurve3d> m_shape;
};

}  // namespace oddb
