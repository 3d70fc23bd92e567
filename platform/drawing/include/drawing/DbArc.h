#pragma once
// A circular arc, counter-clockwise about its normal from the start angle
// to the end angle (angles in its object coordinate system). Its parameter
// runs from the start angle to the end angle (raised by 2pi when it is
// below the start).
#include <drawing/DbCircle.h>

class OdDbArc : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDbArc);

  OdDbArc() = default;
  OdDbArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double startAngle,
          double endAngle);

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  OdResult setRadius(double radius);
  OdGeVector3d normal() const;
  OdResult setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  // Angles are kept in [0, 2pi).
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  // The swept angle, in (0, 2pi].
  double totalAngle() const;
  double length() const { return radius() * totalAngle(); }

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override { return false; }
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
  // Turns the normal over, the arc's points kept: the ends change places.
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

 private:
  OdGePoint3d pointAtAngle(double angle) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_radius = 1.0;
  double m_thickness = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
