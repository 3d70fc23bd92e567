#pragma once
// A multiline: parallel lines drawn along a chain of vertices as its style
// (an OdDbMlineStyle of "ACAD_MLINESTYLE") lays them out, at a scale,
// justified to the chain at the style's top, zero or bottom line.
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <vector>

namespace Mline {
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}  // namespace Mline

class OdDbMline : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMline);

  OdDbMline() = default;

  OdDbObjectId style() const;
  void setStyle(const OdDbObjectId& styleId);
  Mline::MlineJustification justification() const;
  void setJustification(Mline::MlineJustification justification);
  double scale() const;
  void setScale(double scale);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  bool closedMline() const;
  void setClosedMline(bool closed);
  // The caps the style draws at the start and at the end, left out.
  bool supressStartCaps() const;
  void setSupressStartCaps(bool suppress);
  bool supressEndCaps() const;
  void setSupressEndCaps(bool suppress);

  void appendSeg(const OdGePoint3d& vertex);
  int numVertices() const;
  // eInvalidIndex out of range.
  OdGePoint3d vertexAt(int index) const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // Its style's lines (each in its colour), square caps and fill.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDbObjectId m_style;
  Mline::MlineJustification m_justification = Mline::kTop;
  double m_scale = 1.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  bool m_closed = false;
  bool m_suppressStart = false;
  bool m_suppressEnd = false;
  std::vector<OdGePoint3d> m_vertices;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
