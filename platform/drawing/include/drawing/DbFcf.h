#pragma once
// A feature control frame (TOLERANCE): geometric tolerance text in boxed
// lines (a line feed between lines, which files write as "^J"; "%%v"
// between boxes) at a location, along a
// direction in its plane. Its dimension variables answer as a dimension's
// do (drawing/DbDimension.h): its own overrides, else its style's.
#include <drawing/DbDimVars.h>
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector3d.h>

class OdDbFcf : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbFcf);

  OdDbFcf() = default;

  ODDB_DIMENSION_VARIABLES(ODDB_DECLARE_DIMVAR_ACCESS)
  bool hasOverride(int groupCode) const;

  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);

  // Every line, as filed.
  OdString text() const;
  void setText(const OdString& text);
  // One line (from 0); empty past the last.
  OdString text(int line) const;
  int numLines() const;

  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& direction);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);

  // The corners of the frame: top left (the location), top right, bottom
  // right, bottom left. The frame is as wide as the longest line's
  // characters at the text height, and each line as high as the text plus
  // twice the gap (the stand-in has no fonts to measure with).
  void getBoundingPoints(OdGePoint3dArray& points) const;

  bool isPlanar() const override { return true; }
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The frame's boxes and their texts.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbObjectId m_styleId;
  OdString m_text;
  OdGePoint3d m_location;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
