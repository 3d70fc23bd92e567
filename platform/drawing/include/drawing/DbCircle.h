#pragma once
// A full circle in the plane of its normal. Its parameter is the angle
// from the x axis of its object coordinate system (the arbitrary axis of
// the normal).
#include <drawing/DbCurve.h>

class OdGeCircArc3d;

class OdDbCircle : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDbCircle);

  OdDbCircle() = default;
  OdDbCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
      : m_center(center), m_normal(normal.normal()), m_radius(radius) {}

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  // eInvalidInput for a radius that is not positive.
  OdResult setRadius(double radius);
  OdGeVector3d normal() const;
  // eInvalidInput for a zero vector.
  OdResult setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  double circumference() const;
  double diameter() const { return 2.0 * radius(); }

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override { return true; }
  bool isPeriodic() const override { return true; }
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
  // Turns the normal over: the same circle, run clockwise about the old normal.
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 protected:
  // The circle as geometry, from startAngle to endAngle in its ECS.
  OdGeCircArc3d geCircle(double startAngle, double endAngle) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_radius = 1.0;
  double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
