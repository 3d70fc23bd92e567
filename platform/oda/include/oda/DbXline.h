#pragma once
// A construction line: through its base point along its unit direction,
// without end either way. Its parameter is the signed distance from the
// base point; it has neither start nor end parameter (eNotApplicable),
// nor extents.
#include <oda/DbCurve.h>

class OdDbXline : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDbXline);

  OdDbXline() = default;

  OdGePoint3d basePoint() const;
  void setBasePoint(const OdGePoint3d& point);
  OdGeVector3d unitDir() const;
  // Made a unit vector; eInvalidInput for a zero vector.
  OdResult setUnitDir(const OdGeVector3d& direction);
  // The base point plus the unit direction.
  OdGePoint3d secondPoint() const;
  // eInvalidInput for the base point itself.
  OdResult setSecondPoint(const OdGePoint3d& point);

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override { return false; }
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const override;
  OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const override;
  OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                             bool extend = false) const override;
  OdResult getArea(double& area) const override;
  OdResult getSpline(OdDbSpline*& spline) const override { return eNotApplicable; }
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdGePoint3d m_basePoint;
  OdGeVector3d m_unitDir = OdGeVector3d::kXAxis;
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
