/*
 * Derived curves supply the interval, evaluation and nearest-point search, while the distance and
 * the on-curve test here rest on closestPointTo() alone.
 */
#pragma once
// A parametric 2D curve; as OdGeCurve3d.
#include <drawing/GeEntity2d.h>
#include <drawing/GeInterval.h>

class OdGeCurve2d : public OdGeEntity2d {
 public:
  bool isKindOf(OdGe::EntityId entityType) const override {
    // Answers for its own kind, then asks the base, so a derived curve also counts as kCurve2d and
    // kEntity2d.
    return entityType == OdGe::kCurve2d || OdGeEntity2d::isKindOf(entityType);
  }

  virtual void getInterval(OdGeInterval& interval) const = 0;
  virtual OdGePoint2d evalPoint(double param) const = 0;
  virtual double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual OdGePoint2d closestPointTo(const OdGePoint2d& point,
                                     const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const = 0;

  double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const {
    return point.distanceTo(closestPointTo(point, tol));
  }
  bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override {
    // The limit is inclusive: a distance equal to equalPoint() still counts as on.
    return distanceTo(point, tol) <= tol.equalPoint();
  }
};
