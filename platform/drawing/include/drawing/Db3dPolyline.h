#pragma once
// The 3D polyline (filed as POLYLINE, VERTEX ... SEQEND): straight segments
// through vertices in world coordinates. Its parameter at the i-th vertex is
// i. A spline-fit one is the B-spline of its control vertices (quadratic or
// cubic, uniform knots), its parameter running from 0 to the number of spans.
#include <drawing/DbVertexPolyline.h>

namespace OdDb {

enum Poly3dType {
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};

}  // namespace OdDb

class OdDb3dPolyline : public OdDbVertexPolyline {
 public:
  ODRX_DECLARE_MEMBERS(OdDb3dPolyline);

  OdDb3dPolyline() = default;

  // As OdDb2dPolyline::appendVertex.
  OdResult appendVertex(OdDbObjectId& vertexId, OdDb3dPolylineVertex* vertex);
  OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
  // As OdDb2dPolyline::insertVertexAt.
  OdResult insertVertexAt(OdDbObjectId& vertexId, const OdDbObjectId& indexVertexId,
                          OdDb3dPolylineVertex* vertex);
  OdResult openVertex(OdDb3dPolylineVertex*& vertex, const OdDbObjectId& vertexId, OdDb::OpenMode mode,
                      bool openErased = false) const;
  std::unique_ptr<OdGeCurve3d> geShape() const override;

  OdDb::Poly3dType polyType() const;
  void setPolyType(OdDb::Poly3dType type);

  // The area of a planar polyline (closed by its chord when open);
  // eNonPlanarEntity otherwise.
  OdResult getArea(double& area) const override;
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Lines: between the vertices, or along the curve of a spline-fit one.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // Planar when the vertices (control vertices of a spline-fit one) lie
  // in one plane, linear when on one line.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
