#pragma once
// The base of straight 3D curves: a point and a vector, with
// evalPoint(t) = pointOnLine() + t * vector. A segment runs from t = 0 to
// t = 1; an infinite line has an unbounded interval.
#include <drawing/GeCurve3d.h>

class OdGePlane;

class OdGeLinearEnt3d : public OdGeCurve3d {
 public:
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(entityType);
  }

  OdGePoint3d pointOnLine() const { return m_point; }
  // The unit direction.
  OdGeVector3d direction() const { return m_vector.normal(); }

  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line,
                         const OdGeTol& tol = OdGeContext::gTol) const;
  // On one infinite line, whatever the bounds.
  bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  using OdGeCurve3d::isOn;
  // Whether the whole line lies in the plane.
  bool isOn(const OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // The single common point within both bounds; false for parallel,
  // skew or missing lines.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intersection,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGePlane& plane, OdGePoint3d& intersection,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d evalPoint(double param) const override { return m_point + m_vector * param; }
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override { return false; }
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 protected:
  OdGeLinearEnt3d() = default;
  OdGeLinearEnt3d(const OdGePoint3d& point, const OdGeVector3d& vector)
      : m_point(point), m_vector(vector) {}

  // The parameter tolerance equivalent to tol's point tolerance.
  double paramTolerance(const OdGeTol& tol) const;

  OdGePoint3d m_point;
  OdGeVector3d m_vector{1.0, 0.0, 0.0};
};
