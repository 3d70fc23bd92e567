#pragma once
// Text set along an arc. The text follows the arc it names while that arc
// exists; without one (a null arc id) it stands alone on the circle it
// keeps, its centre, radius and normal.
#include <drawing/DbEntity.h>

class OdDbArcAlignedText : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbArcAlignedText);

  OdString textString() const;
  void setTextString(const OdString& text);
  // The arc the text follows; null for none.
  OdDbObjectId arcId() const;
  void setArcId(const OdDbObjectId& arcId);

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  double radius() const;
  // eInvalidInput for a radius below 0.
  OdResult setRadius(double radius);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // eCannotScaleNonUniformly for a matrix that would not keep it a circle.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_text;
  OdDbObjectId m_arcId;
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbArcAlignedText> OdDbArcAlignedTextPtr;
