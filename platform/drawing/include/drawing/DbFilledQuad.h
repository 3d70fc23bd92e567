#pragma once
// What a 2D solid (OdDbSolid) and a trace (OdDbTrace) have in common: a
// filled triangle or quadrilateral in the plane of its normal, with a
// thickness along the normal. The corners are filled in the order 0, 1, 3,
// 2 (the outline runs 0-1-3-2); a triangle repeats its third corner as the
// fourth. Points are kept and given in WCS. DXF files both with the
// AcDbTrace subclass data, the corners in the object coordinate system of
// the normal.
#include <drawing/DbEntity.h>

class OdDbFilledQuad : public OdDbEntity {
 public:
  // Corners 0 to 3; eInvalidIndex for another index.
  OdResult getPointAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setPointAt(OdUInt16 index, const OdGePoint3d& point);

  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // A zero vector is refused (eInvalidInput); others are made unit.
  OdResult setNormal(const OdGeVector3d& normal);

  // The corners, and their images along the thickness when it is not 0.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The corners move; the normal and the thickness follow the plane.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The plane of the normal when the corners lie in it, else the plane
  // through the corners (eNonPlanarEntity when there is none). Corners on
  // one line answer kLinear with a plane through that line, as a line does.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 protected:
  OdDbFilledQuad() = default;

 private:
  OdGePoint3d m_corners[4];
  double m_thickness = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
