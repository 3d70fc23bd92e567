#pragma once
// The 3D polyline (filed as POLYLINE, VERTEX ... SEQEND): straight segments
// through vertices in world coordinates. Its parameter at the i-th vertex is
// i. A spline-fit one is the B-spline of its control vertices (quadratic or
// cubic, uniform knots), its parameter running from 0 to the number of spans.
#include <oda/DbCurve.h>
#include <oda/DbObjectIterator.h>
#include <oda/DbVertex.h>
#include <oda/GeCurve3d.h>

#include <memory>

class OdDbVertexStore;

namespace OdDb {

enum Poly3dType {
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};

}  // namespace OdDb

class OdDb3dPolyline : public OdDbCurve {
 public:
  ODRX_DECLARE_MEMBERS(OdDb3dPolyline);

  OdDb3dPolyline();
  ~OdDb3dPolyline() override;

  // As OdDb2dPolyline::appendVertex.
  OdResult appendVertex(OdDbObjectId& vertexId, OdDb3dPolylineVertex* vertex);
  OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
  OdDbObjectIteratorPtr vertexIterator() const;
  OdResult openVertex(OdDb3dPolylineVertex*& vertex, const OdDbObjectId& vertexId, OdDb::OpenMode mode,
                      bool openErased = false) const;
  OdResult openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const;
  // The shape as a geometry curve with the same parameters (a chain or a
  // NURBS curve); null without segments.
  std::unique_ptr<OdGeCurve3d> geShape() const;

  OdDb::Poly3dType polyType() const;
  void setPolyType(OdDb::Poly3dType type);
  void makeClosed();
  void makeOpen();
  void setClosed(bool closed) { closed ? makeClosed() : makeOpen(); }

  using OdDbCurve::getFirstDeriv;
  using OdDbCurve::getSecondDeriv;
  using OdDbCurve::getClosestPointTo;
  bool isClosed() const override;
  OdResult getStartParam(double& param) const override;
  OdResult getEndParam(double& param) const override;
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;
  OdResult getDistAtParam(double param, double& dist) const override;
  OdResult getParamAtDist(double dist, double& param) const override;
  OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const override;
  OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const override;
  OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                             bool extend = false) const override;
  // The area of a planar polyline (closed by its chord when open);
  // eNonPlanarEntity otherwise.
  OdResult getArea(double& area) const override;
  OdResult reverseCurve() override;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // Lines: between the vertices, or along the curve of a spline-fit one.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // Planar when the vertices (control vertices of a spline-fit one) lie
  // in one plane, linear when on one line.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  void copyFrom(const OdRxObject* source) override;

  OdDbVertexStore& vertexStore() const { return *m_vertices; }

 protected:
  void addedToDatabase() override;
  OdResult subErase(bool erasing) override;

 private:
  std::unique_ptr<OdDbVertexStore> m_vertices;
  OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
  bool m_closed = false;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
