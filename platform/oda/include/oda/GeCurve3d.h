#pragma once
// A parametric 3D curve: evalPoint(t) for t in the curve's interval.
#include <oda/GeEntity3d.h>
#include <oda/GeInterval.h>

class OdGeCurve3d : public OdGeEntity3d {
 public:
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kCurve3d || OdGeEntity3d::isKindOf(entityType);
  }

  virtual void getInterval(OdGeInterval& interval) const = 0;
  virtual OdGePoint3d evalPoint(double param) const = 0;
  // The parameter of the curve point nearest to point.
  virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  // The nearest point of the curve within its interval.
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point,
                                     const OdGeTol& tol = OdGeContext::gTol) const = 0;
  virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const = 0;

  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const {
    return point.distanceTo(closestPointTo(point, tol));
  }
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override {
    return distanceTo(point, tol) <= tol.equalPoint();
  }
};
