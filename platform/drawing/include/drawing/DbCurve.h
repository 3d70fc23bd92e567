#pragma once
// Curves: entities with a start and an end joined by a parameter range.
// The parameter of a line is the distance from its start, of a circle or
// arc the angle from its reference direction, of a polyline the vertex
// index (with the fraction along each segment), of an ellipse the
// eccentric angle, of a spline its knot value.
#include <drawing/DbEntity.h>
#include <drawing/GeDoubleArray.h>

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
  // New curves at offsetDist from this one in its plane, outside the
  // database, appended to offsetCurves: to the right of the curve's
  // direction seen along the plane's normal for a positive distance
  // (outwards for circles, arcs and ellipses). Lines, rays and
  // construction lines stay their kind, circles and arcs too; ellipses and
  // splines become splines through offset points; a lightweight polyline
  // gives one polyline (its neighbouring segments meeting again, without
  // widths; its right seen along its own normal). eInvalidInput for a
  // circle, arc or polyline the offset would shrink or fold over,
  // eNotApplicable for other kinds of curve.
  virtual OdResult getOffsetCurves(double offsetDist, OdRxObjectPtrArray& offsetCurves) const;
  // The same in the plane with the given normal (the side follows it);
  // eInvalidInput for a normal not square to the curve's plane, or for a
  // curve in no plane.
  virtual OdResult getOffsetCurvesGivenPlaneNormal(const OdGeVector3d& normal, double offsetDist,
                                                   OdRxObjectPtrArray& offsetCurves) const;
  // Turns the curve's direction round; its shape stays.
  virtual OdResult reverseCurve();
  // The curve cut at the parameters (in any order; those outside left out,
  // those at the ends too unless the curve is closed, where they cut at the
  // seam), as new curves in no database appended to curveSegments in the
  // curve's direction. A closed curve's first piece is the one from the last
  // cut round across its seam to the first. No cut gives the whole curve as
  // one piece; eInvalidInput for no parameter, eNotApplicable for kinds
  // other than splines.
  virtual OdResult getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curveSegments) const;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
