#pragma once
// An ellipse or elliptical arc in the plane of its normal. Its parameter
// is the eccentric angle t of the point center + cos t * majorAxis +
// sin t * minorAxis (minorAxis = normal x majorAxis * radiusRatio); an arc
// runs counter-clockwise about the normal from its start parameter to its
// end parameter. Its start and end angles are the polar angles of its ends
// measured from the major axis, as users see them.
#include <drawing/DbCurve.h>
#include <drawing/GeAngle.h>
#include <drawing/GeEllipArc3d.h>

class OdDbEllipse : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDbEllipse);

  OdDbEllipse() = default;
  // Throws OdError(eInvalidInput) where set refuses.
  OdDbEllipse(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
              double radiusRatio, double startAngle = 0.0, double endAngle = kTwoPi);

  // eInvalidInput for a zero normal or major axis, a major axis not
  // perpendicular to the normal, or a ratio outside (0, 1].
  OdResult set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
               double radiusRatio, double startAngle = 0.0, double endAngle = kTwoPi);
  void get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
           double& startAngle, double& endAngle) const;

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d normal() const;
  // From the centre to the end of the major axis; its length is the major radius.
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  double radiusRatio() const;
  OdResult setRadiusRatio(double ratio);

  // Polar angles from the major axis, in [0, 2pi).
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  // Eccentric angles: the start in [0, 2pi), the end above it by at most a turn.
  double startParam() const;
  void setStartParam(double param);
  double endParam() const;
  void setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;

  // The shape as a geometry curve with the same parameters.
  OdGeEllipArc3d geEllipse() const;

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override;
  bool isPeriodic() const override { return isClosed(); }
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
  OdResult getArea(double& area) const override;
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Any transform that keeps the ellipse flat, uneven scales included.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  // Keeps the end above the start by at most a turn.
  void setParams(double startParam, double endParam);

  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
  double m_radiusRatio = 1.0;
  double m_startParam = 0.0;
  double m_endParam = kTwoPi;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
