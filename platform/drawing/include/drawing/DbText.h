#pragma once
// Single-line text. The position is the start of the baseline; the
// alignment point places text that is not left-aligned. Its extents take
// every character as a cell of the height times the width factor, since
// no font outlines are at hand.
#include <drawing/DbEntity.h>

class OdDbText : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbText);

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGePoint3d alignmentPoint() const;
  void setAlignmentPoint(const OdGePoint3d& point);
  bool isDefaultAlignment() const;
  OdString textString() const;
  void setTextString(const OdString& text);
  double height() const;
  OdResult setHeight(double height);
  double rotation() const;
  void setRotation(double angle);
  double widthFactor() const;
  OdResult setWidthFactor(double factor);
  double oblique() const;
  void setOblique(double angle);
  OdDb::TextHorzMode horizontalMode() const;
  void setHorizontalMode(OdDb::TextHorzMode mode);
  OdDb::TextVertMode verticalMode() const;
  void setVerticalMode(OdDb::TextVertMode mode);
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  bool isMirroredInX() const;
  void mirrorInX(bool mirrored);
  bool isMirroredInY() const;
  void mirrorInY(bool mirrored);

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
  // The text's DXF data (AcDbText) after the entity's; a text has a
  // second block of it with its vertical mode, which attributes keep in
  // their own subclass instead.
  OdResult dxfInTextData(OdDbDxfFiler* filer, bool verticalBlock);
  void dxfOutTextData(OdDbDxfFiler* filer, bool verticalBlock) const;

 private:
  OdGePoint3d m_position;
  OdGePoint3d m_alignmentPoint;
  OdString m_text;
  double m_height = 2.5;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  OdDb::TextHorzMode m_horizontalMode = OdDb::kTextLeft;
  OdDb::TextVertMode m_verticalMode = OdDb::kTextBase;
  OdDbObjectId m_textStyle;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  OdInt16 m_generationFlags = 0;  // 2 mirrored in X, 4 mirrored in Y
  // Groups of the text's DXF data it does not model, written back.
  oddb::KeptItemList m_otherTextGroups;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
