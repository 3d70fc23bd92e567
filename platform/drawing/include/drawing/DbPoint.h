#pragma once
// A point entity (drawn as PDMODE and PDSIZE say).
#include <drawing/DbEntity.h>

class OdDbPoint : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPoint);

  OdDbPoint() = default;
  explicit OdDbPoint(const OdGePoint3d& position) : m_position(position) {}

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  // The angle of the point's symbol in its object coordinate system.
  double ecsRotation() const;
  void setEcsRotation(double angle);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdGePoint3d m_position;
  double m_thickness = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_ecsRotation = 0.0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
