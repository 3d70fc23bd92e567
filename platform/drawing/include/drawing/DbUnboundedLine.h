#pragma once
// What a ray (OdDbRay) and a construction line (OdDbXline) have in common:
// a base point and a unit direction, a straight curve without extents.
// Each keeps its own parameter range, ends and DXF subclass data. The
// class tree knows no such class: both derive from OdDbCurve there, so a
// ray is never taken for a construction line.
#include <drawing/DbCurve.h>

class OdDbUnboundedLine : public OdDbCurve {
 public:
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
  bool isClosed() const override { return false; }
  OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const override;
  OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const override;
  OdResult getArea(double& area) const override;
  OdResult getSpline(OdDbSpline*& /*spline*/) const override { return eNotApplicable; }

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // eCannotScaleNonUniformly, nothing changed, for a transform that
  // collapses the direction.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Linear: a plane through the line.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdDbUnboundedLine() = default;

  // For the parameter rules of each class, with the object open for read.
  OdGePoint3d pointAt(double distance) const { return m_basePoint + m_unitDir * distance; }
  // The signed distance from the base point of the foot of the
  // perpendicular from point.
  double distanceAlong(const OdGePoint3d& point) const;
  // Whether point is the line's point at distance (to the usual tolerance).
  bool isPointAt(const OdGePoint3d& point, double distance) const;
  void reverseDirection();

 private:
  // The name of the class's own DXF data ("AcDbRay", "AcDbXline").
  virtual OdString dxfSubclassName() const = 0;

  OdGePoint3d m_basePoint;
  OdGeVector3d m_unitDir = OdGeVector3d::kXAxis;
};
