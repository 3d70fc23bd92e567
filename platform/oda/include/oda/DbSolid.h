#pragma once
// A 2D solid: a filled triangle or quadrilateral in the plane of its
// normal. The corners are filled in the order 0, 1, 3, 2 (the outline runs
// 0-1-3-2), as a 2D solid always has; a triangle repeats its third corner
// as the fourth. Points are kept and given in WCS.
#include <oda/DbEntity.h>

class OdDbSolid : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSolid);

  OdDbSolid() = default;

  // Corners 0 to 3; eInvalidIndex for another index.
  OdResult getPointAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setPointAt(OdUInt16 index, const OdGePoint3d& point);

  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  // A zero vector is refused (eInvalidInput); others are made unit.
  OdResult setNormal(const OdGeVector3d& normal);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdGePoint3d m_corners[4];
  double m_thickness = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
