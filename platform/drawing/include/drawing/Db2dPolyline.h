#pragma once
// The 2D polyline with vertices of its own (OdDb2dVertex, filed as
// POLYLINE, VERTEX ... SEQEND): vertices in the plane of its normal at its
// elevation, each with a bulge and widths as the lightweight polyline has.
// Its parameter at the i-th vertex is i, the fraction along each segment
// between (along an arc, in proportion to the angle). A curve-fit polyline
// is the chain through all its vertices; a spline-fit one is the B-spline
// of its control vertices (quadratic or cubic, uniform knots), its
// parameter running from 0 to the number of spans.
#include <drawing/DbVertexPolyline.h>

namespace OdDb {

enum Poly2dType {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};

}  // namespace OdDb

class OdDb2dPolyline : public OdDbVertexPolyline {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2dPolyline);

  OdDb2dPolyline() = default;

  // Appends a vertex that is in no database (see OdDbVertexStore): in a
  // database the vertex joins it open for write, outside one the polyline
  // keeps it and adds it with itself. eAlreadyInDb, eNullEntityPointer.
  OdResult appendVertex(OdDbObjectId& vertexId, OdDb2dVertex* vertex);
  OdDbObjectId appendVertex(OdDb2dVertex* vertex);
  // As appendVertex, the vertex put right after the vertex indexVertexId
  // (first for a null id); eInvalidInput for an id of no vertex of this one.
  OdResult insertVertexAt(OdDbObjectId& vertexId, const OdDbObjectId& indexVertexId, OdDb2dVertex* vertex);
  OdResult openVertex(OdDb2dVertex*& vertex, const OdDbObjectId& vertexId, OdDb::OpenMode mode,
                      bool openErased = false) const;
  // A vertex's position in world coordinates.
  OdGePoint3d vertexPosition(const OdDb2dVertex& vertex) const;
  std::unique_ptr<OdGeCurve3d> geShape() const override;

  OdDb::Poly2dType polyType() const;
  // Changing the type only relabels: no fit vertices are made or removed.
  void setPolyType(OdDb::Poly2dType type);
  double elevation() const;
  void setElevation(double elevation);
  OdGeVector3d normal() const;
  // eInvalidInput for a zero vector.
  OdResult setNormal(const OdGeVector3d& normal);
  double thickness() const;
  void setThickness(double thickness);
  double defaultStartWidth() const;
  void setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  void setDefaultEndWidth(double width);
  bool isLinetypeGenerationOn() const;
  void setLinetypeGenerationOn();
  void setLinetypeGenerationOff();
  // Every vertex's start and end width.
  OdResult setConstantWidth(double width);

  OdResult getArea(double& area) const override;
  // The vertices in the other order, bulges negated, widths swapped.
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Moves the vertices too; transforms that do not keep arcs circular are
  // refused for bulged polylines (eCannotScaleNonUniformly).
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Lines and arcs for a simple or curve-fit polyline, lines along the
  // curve for a spline-fit one.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
  bool m_linetypeGeneration = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
