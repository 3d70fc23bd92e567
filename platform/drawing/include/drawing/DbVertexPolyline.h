#pragma once
// What the 2D and 3D polylines (OdDb2dPolyline, OdDb3dPolyline) have in
// common: vertices of their own (filed as POLYLINE, VERTEX ... SEQEND, see
// OdDbVertexStore), the closed flag, and the curve read from the shape
// the vertices make. The class tree knows no such class: both derive from
// OdDbCurve there.
#include <drawing/DbCurve.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbVertex.h>
#include <drawing/GeCurve3d.h>

#include <memory>

class OdDbVertexStore;

class OdDbVertexPolyline : public OdDbCurve {
 public:
  ~OdDbVertexPolyline() override;

  // Over the vertices in order, erased ones passed over.
  OdDbObjectIteratorPtr vertexIterator() const;
  OdResult openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const;
  // The shape as a geometry curve with the same parameters (a chain or a
  // NURBS curve); null without segments.
  virtual std::unique_ptr<OdGeCurve3d> geShape() const = 0;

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

  // The entity's fields and the vertices; each class files its own after.
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  // Copies the vertices too.
  void copyFrom(const OdRxObject* source) override;

  // The library's own: the vertices this polyline owns.
  OdDbVertexStore& vertexStore() const { return *m_vertices; }

 protected:
  OdDbVertexPolyline();

  void addedToDatabase() override;
  OdResult subErase(bool erasing) override;

  std::unique_ptr<OdDbVertexStore> m_vertices;
  bool m_closed = false;
};
