#pragma once
// A NURBS spline: degree, knots, control points and (rational) weights,
// and, for a spline drawn through fit points, its fit data (fit points,
// end tangents, fit tolerance) from which the control points come. Its
// parameter runs over the knots (from the first to the last for the
// clamped knots drawings use).
#include <drawing/DbCurve.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GeNurbCurve3d.h>

class OdDbSpline : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSpline);

  // How the spline is defined: through fit points or by control points.
  enum SplineType { kFitPoints = 0, kControlPoints = 1 };

  OdDbSpline() = default;

  // The definition. eInvalidInput when the counts disagree (knots =
  // control points + degree + 1, one weight for each control point of a
  // rational spline), for a degree outside 1..11, knots that fall, or
  // weights that are not positive. The fit data goes.
  OdResult setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                        const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double controlPtTol = 0.0,
                        double knotTol = 0.0);
  // closed is the ends meeting (or the closed flag the spline was given).
  OdResult getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                        OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPtTol,
                        double& knotTol) const;
  // Through the fit points with the degree (usually 3), the tangents kept
  // when not zero; the control points follow (see OdGeNurbCurve3d). eInvalidInput
  // for fewer than two distinct points or a degree outside 1..11.
  OdResult setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                      const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  // eNotApplicable for a spline without fit data.
  OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                      OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  bool hasFitData() const;
  // Keeps the control points, forgets the fit data.
  OdResult purgeFitData();
  int numFitPoints() const;
  OdResult getFitPointAt(int index, OdGePoint3d& point) const;
  // The fit points changed, the curve made through them again. eInvalidIndex
  // outside them (insertion takes numFitPoints() to append); removing
  // below two points gives eInvalidInput.
  OdResult setFitPointAt(int index, const OdGePoint3d& point);
  OdResult insertFitPointAt(int index, const OdGePoint3d& point);
  OdResult removeFitPointAt(int index);
  OdResult setFitTol(double tolerance);
  OdResult getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  OdResult setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  double fitTolerance() const;

  SplineType type() const;
  // To control points: the fit data goes. To fit points: only for a spline
  // that has fit data (eNotApplicable otherwise).
  OdResult setType(SplineType type);

  int degree() const;
  // Raises the degree (newDegree at most 11), the shape kept; eInvalidInput
  // for a lower degree. The fit data goes.
  OdResult elevateDegree(int newDegree);
  bool isRational() const;
  bool isNull() const;
  int numControlPoints() const;
  OdResult getControlPointAt(int index, OdGePoint3d& point) const;
  OdResult setControlPointAt(int index, const OdGePoint3d& point);
  OdResult getWeightAt(int index, double& weight) const;
  OdResult setWeightAt(int index, double weight);
  int numKnots() const;
  // Adds a knot within the parameter range, the shape kept.
  OdResult insertKnot(double param);
  // Whether the control-point frame is shown.
  bool cvFrame() const;
  void setCvFrame(bool show);

  // The spline as a geometry curve with the same parameters (no fit data).
  const OdGeNurbCurve3d& geNurbs() const;

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override;
  bool isPeriodic() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const override;
  OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const override;
  OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                             bool extend = false) const override;
  // The area of a planar spline (closed by its chord when open);
  // eNonPlanarEntity otherwise.
  OdResult getArea(double& area) const override;
  OdResult getSpline(OdDbSpline*& spline) const override;
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Planar when the control points lie in one plane, linear when on one line.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdGeNurbCurve3d m_nurbs;
  bool m_closedFlag = false;
  double m_controlPtTol = 1e-10;
  double m_knotTol = 1e-10;
  OdGePoint3dArray m_fitPoints;
  int m_fitDegree = 3;
  double m_fitTolerance = 0.0;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
  bool m_cvFrame = false;
  // Filed by its fit points alone, and written so again while they stand
  // (its control points follow from them).
  bool m_filedByFitPoints = false;
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;
