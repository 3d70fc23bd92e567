/*
 * Represents a straight 2D curve as a point and a vector, so a parameter counts vector lengths,
 * not drawing units. Evaluation multiplies the stored vector, while direction() normalises it, so
 * the two agree only for a vector of length 1. The constructors are protected, so objects are made
 * through derived classes.
 */
#pragma once
// The base of straight 2D curves; as OdGeLinearEnt3d.
#include <drawing/GeCurve2d.h>

class OdGeLinearEnt2d : public OdGeCurve2d {
 public:
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kLinearEnt2d || OdGeCurve2d::isKindOf(entityType);
  }

  OdGePoint2d pointOnLine() const { return m_point; }
  // The unit direction.
  OdGeVector2d direction() const { return m_vector.normal(); }

  bool isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt2d& line,
                         const OdGeTol& tol = OdGeContext::gTol) const;
  bool isColinearTo(const OdGeLinearEnt2d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  // The single common point within both bounds; false for parallel or
  // missing lines.
  bool intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& intersection,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  // From m_point (1, 2) with m_vector (3, 4), param 0.5 gives (2.5, 4), although direction() is
  // (0.6, 0.8). The parameter is not clamped, so a value outside a derived curve's bounds
  // extrapolates.
  OdGePoint2d evalPoint(double param) const override { return m_point + m_vector * param; }
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override { return false; }
  OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) override;

 protected:
  OdGeLinearEnt2d() = default;
  OdGeLinearEnt2d(const OdGePoint2d& point, const OdGeVector2d& vector)
      : m_point(point), m_vector(vector) {}

  double paramTolerance(const OdGeTol& tol) const;

  OdGePoint2d m_point;
  OdGeVector2d m_vector{1.0, 0.0};
};
