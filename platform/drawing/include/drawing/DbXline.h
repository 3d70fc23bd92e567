#pragma once
// A construction line: through its base point along its unit direction,
// without end either way. Its parameter is the signed distance from the
// base point; it has neither start nor end parameter (eNotApplicable),
// nor extents.
#include <drawing/DbUnboundedLine.h>

class OdDbXline : public OdDbUnboundedLine {
 public:
  ODRX_DECLARE_MEMBERS(OdDbXline);

  OdDbXline() = default;

  using OdDbCurve::getClosestPointTo;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                             bool extend = false) const override;
  // Turns the direction round.
  OdResult reverseCurve() override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdString dxfSubclassName() const override { return L"AcDbXline"; }
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
