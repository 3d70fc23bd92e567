#pragma once
// A leader (LEADER): a line or spline through its vertices, from an
// arrowhead to the annotation it points at (a multiline text, a feature
// control frame, a block reference or none), with a hook line at the end
// when the annotation asks for one. Its dimension variables answer as a
// dimension's do (drawing/DbDimension.h): its own overrides, else its style's.
#include <drawing/DbDimVars.h>
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector3d.h>

class OdDbLeader : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLeader);

  enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

  OdDbLeader() = default;

  ODDB_DIMENSION_VARIABLES(ODDB_DECLARE_DIMVAR_ACCESS)
  bool hasOverride(int groupCode) const;

  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);

  int numVertices() const;
  // The vertex; eInvalidIndex (thrown) outside the vertices.
  OdGePoint3d vertexAt(int index) const;
  bool setVertexAt(int index, const OdGePoint3d& point);
  bool appendVertex(const OdGePoint3d& point);
  void removeLastVertex();

  bool isSplined() const;
  void setToSplineLeader();
  void setToStraightLeader();
  bool hasArrowHead() const;
  void enableArrowHead();
  void disableArrowHead();
  bool hasHookLine() const;
  void setHasHookLine(bool hookLine);
  // Whether the hook line runs along the leader's horizontal direction
  // (true) or against it.
  bool isHookLineOnXDir() const;
  void setHookLineOnXDir(bool onXDir);

  AnnoType annoType() const;
  OdDbObjectId annotationObjId() const;
  // The annotation and its kind; a null id leaves none.
  void attachAnnotation(const OdDbObjectId& annotationId, AnnoType type);
  void detachAnnotation();
  double annoHeight() const;
  double annoWidth() const;
  void setAnnoSize(double height, double width);
  OdGeVector3d annotationOffset() const;
  void setAnnotationOffset(const OdGeVector3d& offset);
  OdGeVector3d blockOffset() const;
  void setBlockOffset(const OdGeVector3d& offset);

  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  OdGeVector3d horizontalDirection() const;
  void setHorizontalDirection(const OdGeVector3d& direction);

  bool isPlanar() const override { return true; }
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Its vertices as one chain, with a closed filled arrowhead.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbObjectId m_styleId;
  OdGePoint3dArray m_vertices;
  bool m_splined = false;
  bool m_arrowHead = true;
  bool m_hookLine = false;
  // Whether the hook line flag (75) is written: not for a leader whose file
  // left it out, as readers differ in what they take for it then.
  bool m_hookLineFiled = true;
  bool m_hookOnXDir = true;
  AnnoType m_annoType = kNoAnno;
  OdDbObjectId m_annotationId;
  double m_annoHeight = 0.0;
  double m_annoWidth = 0.0;
  OdGeVector3d m_annotationOffset;
  OdGeVector3d m_blockOffset;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_horizontal = OdGeVector3d::kXAxis;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;
