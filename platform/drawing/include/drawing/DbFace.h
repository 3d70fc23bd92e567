#pragma once
// A 3D face: three or four corners in space (a triangle repeats its third
// corner as the fourth), each edge visible or not.
#include <drawing/DbEntity.h>

class OdDbFace : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbFace);

  OdDbFace() = default;

  // Corners 0 to 3; eInvalidIndex for another index.
  OdResult getVertexAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setVertexAt(OdUInt16 index, const OdGePoint3d& point);

  // Edge i runs from corner i to corner (i + 1) % 4; eInvalidIndex for an
  // index above 3.
  OdResult isEdgeVisibleAt(OdUInt16 index, bool& visible) const;
  OdResult makeEdgeVisibleAt(OdUInt16 index);
  OdResult makeEdgeInvisibleAt(OdUInt16 index);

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
  OdGePoint3d m_corners[4];
  // Bit i set: edge i is invisible (as DXF group 70 keeps it).
  OdUInt16 m_invisibleEdges = 0;
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
