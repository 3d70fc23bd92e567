/*
 * Gives polylines made of separate vertex objects what they share: a vertex store, a closed flag
 * and the curve queries. The store, m_vertices, deals with the vertices and the sequence end, and
 * is told when the polyline is added, erased, copied or filed. Each curve query takes the shape
 * anew from geShape() and lets oddb::PolylineShape work out the answer, so no curve data is cached
 * here.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbVertexPolyline.h>

#include "PolylineShape.h"
#include "VertexStore.h"

OdDbVertexPolyline::OdDbVertexPolyline() : m_vertices(std::make_unique<OdDbVertexStore>(this)) {}

// Defaulted in the source file, where VertexStore.h is included, because destroying the unique_ptr
// needs the complete type.
OdDbVertexPolyline::~OdDbVertexPolyline() = default;

// ---- vertices ----

OdDbObjectIteratorPtr OdDbVertexPolyline::vertexIterator() const {
  assertReadEnabled();
  return m_vertices->newIterator();
}

OdResult OdDbVertexPolyline::openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const {
  // Read access to the polyline is enough even when the sequence end is wanted for write: mode
  // applies to that object.
  assertReadEnabled();
  return m_vertices->openSequenceEnd(sequenceEnd, mode);
}

void OdDbVertexPolyline::makeClosed() {
  assertWriteEnabled();
  // Only the flag changes; no vertex is added to close the loop.
  m_closed = true;
}
void OdDbVertexPolyline::makeOpen() {
  assertWriteEnabled();
  m_closed = false;
}
bool OdDbVertexPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}

// ---- the curve of the shape ----

OdResult OdDbVertexPolyline::getStartParam(double& param) const {
  // A shape is built for each call, here and in the queries below, so a loop over many parameters
  // pays for it each time.
  return oddb::PolylineShape(geShape()).startParam(param);
}
OdResult OdDbVertexPolyline::getEndParam(double& param) const {
  return oddb::PolylineShape(geShape()).endParam(param);
}
OdResult OdDbVertexPolyline::getPointAtParam(double param, OdGePoint3d& point) const {
  return oddb::PolylineShape(geShape()).pointAt(param, point);
}
OdResult OdDbVertexPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  return oddb::PolylineShape(geShape()).paramAt(point, param);
}
OdResult OdDbVertexPolyline::getDistAtParam(double param, double& dist) const {
  return oddb::PolylineShape(geShape()).distAt(param, dist);
}
OdResult OdDbVertexPolyline::getParamAtDist(double dist, double& param) const {
  return oddb::PolylineShape(geShape()).paramAtDist(dist, param);
}
OdResult OdDbVertexPolyline::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  return oddb::PolylineShape(geShape()).derivative(param, 1, firstDeriv);
}
OdResult OdDbVertexPolyline::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  return oddb::PolylineShape(geShape()).derivative(param, 2, secondDeriv);
}
OdResult OdDbVertexPolyline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve,
                                               bool) const {
  return oddb::PolylineShape(geShape()).closestPointTo(givenPoint, pointOnCurve);
}

// ---- life in the database ----

void OdDbVertexPolyline::addedToDatabase() {
  m_vertices->ownerAdded();
}

OdResult OdDbVertexPolyline::subErase(bool erasing) {
  // The store follows only once the base class has agreed, so a refused erase does not reach the
  // vertices. The flag is passed on, so undoing an erase reaches them too.
  const OdResult status = OdDbCurve::subErase(erasing);
  if (status == eOk)
    m_vertices->ownerErased(erasing);
  return status;
}

void OdDbVertexPolyline::copyFrom(const OdRxObject* source) {
  // The base copy goes in as a callback, which leaves it to copyOwner when it runs relative to the
  // vertices. The source must be an OdDbVertexPolyline: the static_cast does not check.
  OdDbVertexStore::copyOwner(m_vertices, *static_cast<const OdDbVertexPolyline*>(source)->m_vertices,
                             [&] { OdDbCurve::copyFrom(source); });
}

// ---- filing ----

OdResult OdDbVertexPolyline::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  m_vertices->dwgIn(filer);
  return filer->filerStatus();
}

void OdDbVertexPolyline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  m_vertices->dwgOut(filer);
}
