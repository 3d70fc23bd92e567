#pragma once
// Curves: entities with a start and an end joined by a parameter range.
// The parameter of a line is the distance from its start, of a circle or
// arc the angle from its reference direction, of a polyline the vertex
// index (with the fraction along each segment), of an ellipse the
// eccentric angle, of a spline its knot value.
#include <drawing/DbEntity.h>

class OdDbSpline;

class OdDbCurve : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbCurve);

  virtual bool isClosed() const;
  virtual bool isPeriodic() const;

  virtual OdResult getStartParam(double& param) const;
  virtual OdResult getEndParam(double& param) const;
  virtual OdResult getStartPoint(OdGePoint3d& point) const;
  virtual OdResult getEndPoint(OdGePoint3d& point) const;
  // eInvalidInput for a parameter outside the curve's range.
  virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const;
  // ePointNotOnEntity for a point off the curve.
  virtual OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual OdResult getParamAtDist(double dist, double& param) const;
  virtual OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
  virtual OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
  virtual OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const;
  // The nearest point of the curve (of its infinite extension with extend).
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                     bool extend = false) const;
  // The point of the curve nearest the line through givenPoint along
  // direction (nearest as seen along it). For a planar curve seen along its
  // normal, the nearest point to the given point's foot on its plane, with
  // extend as above; in any other view, the curve's own points only (extend
  // gives eNotImplementedYet for an open curve). eInvalidInput for a zero
  // direction.
  OdResult getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                             OdGePoint3d& pointOnCurve, bool extend = false) const;
  // The area the curve closes (with the chord for an open one).
  virtual OdResult getArea(double& area) const;

  // Derivatives at a point of the curve (ePointNotOnEntity off it) and the
  // second derivative at a parameter.
  virtual OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& firstDeriv) const;
  virtual OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const;
  virtual OdResult getSecondDeriv(const OdGePoint3d& point, OdGeVector3d& secondDeriv) const;
  // The curve as a new NURBS spline entity with its properties, outside
  // the database; the caller deletes it. eNotApplicable for unbounded
  // curves.
  virtual OdResult getSpline(OdDbSpline*& spline) const;
  // Turns the curve's direction round; its shape stays.
  virtual OdResult reverseCurve();
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
