#pragma once
// A parametric 3D curve: evalPoint(t) for t in the curve's interval.
#include <drawing/GeEntity3d.h>
#include <drawing/GeInterval.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector3dArray.h>

class OdGePlane;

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

  // The point at param with its first numDeriv derivatives (up to two) in
  // derivatives. Curves without a formula of their own differentiate
  // numerically.
  virtual OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const;
  // The length along the curve between two parameters (in either order).
  virtual double length(double fromParam, double toParam,
                        double tol = OdGeContext::gTol.equalPoint()) const;
  // The parameter reached by walking length along the curve from
  // fromParam, against the parameter's direction unless posParamDir;
  // clamped to the interval.
  virtual double paramAtLength(double fromParam, double length, bool posParamDir = true,
                               double tol = OdGeContext::gTol.equalPoint()) const;
  // Whether the curve shrinks into a point (degenerateType kPointEnt3d) or
  // runs along one straight line (kLineSeg3d).
  virtual bool isDegenerate(OdGe::EntityId& degenerateType,
                            const OdGeTol& tol = OdGeContext::gTol) const;
  // Whether the curve lies in one plane, and that plane; a straight curve
  // lies in many, of which one is given.
  virtual bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // numSample points evenly spaced in parameter over a bounded interval.
  void getSamplePoints(int numSample, OdGePoint3dArray& points) const;
  // The ends of a bounded interval; false at an unbounded end.
  bool hasStartPoint(OdGePoint3d& point) const;
  bool hasEndPoint(OdGePoint3d& point) const;
};
