#pragma once
// A trace: a filled quadrilateral (one wide segment of the TRACE command)
// in the plane of its normal. Like a 2D solid its corners are filled in the
// order 0, 1, 3, 2 (the outline runs 0-1-3-2). Points are kept and given in
// WCS.
#include <oda/DbEntity.h>

class OdDbTrace : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTrace);

  OdDbTrace() = default;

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
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
