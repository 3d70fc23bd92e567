/*
 * Tests entities for geometric relations and properties, such as collinear lines, shared planes,
 * points inside round curves and uneven block scales, and turns closed polylines into open ones of
 * the same shape. The plane tests take sample points from getCurvePoints, and the inside tests
 * work on the full curve that kvDbCurve2kvGeCurveForTTR builds. Opening a polyline repeats its
 * first vertex at the end, so that the closing segment survives as an ordinary one. The tests that
 * return bool answer false for null input, whereas the opening functions return a result code. A
 * polyline in a database must be open for write before it is opened up this way.
 */
#include <kitbase/utils/CurveTests.h>

#include <kitbase/utils/CurveConversion.h>
#include <kitbase/utils/CurveQueries.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <memory>

namespace jwutads {

namespace {

template <class T>
bool entityIs(const OdRxObject* object) {
  return object && object->isKindOf(T::desc());
}

// Lines through two pairs of points lie in one plane: parallel, or the
// offset between them has no part along their common normal.
bool linesCoplanar(const OdGePoint3d& a0, const OdGePoint3d& a1, const OdGePoint3d& b0, const OdGePoint3d& b1) {
  const OdGeVector3d da = a1 - a0;
  const OdGeVector3d db = b1 - b0;
  if (da.isParallelTo(db))
    return true;
  // With one line along X at height 0 and the other along Y at height 3, the normal is Z and the
  // offset along it is 3, so they are skew.
  const OdGeVector3d normal = da.crossProduct(db).normal();
  return std::fabs((b0 - a0).dotProduct(normal)) <= OdGeContext::gTol.equalPoint();
}

bool bothEndsOn(const OdDbCurve* curve, const OdGePlane& plane) {
  OdGePoint3d start, end;
  getCurvePoints(curve, start, end);
  return plane.isOn(start) && plane.isOn(end);
}

// An arc is tested as its full circle, so a point in the part the arc leaves out still counts as
// inside. 0 stands for outside, but also for null or a curve that could not be converted.
int insideFullCurve(const OdDbCurve* curve, const OdGePoint3d& point) {
  OdGeCurve3d* raw = nullptr;
  if (!kvDbCurve2kvGeCurveForTTR(curve, raw))
    return 0;
  std::unique_ptr<OdGeCurve3d> full(raw);
  if (full->isKindOf(OdGe::kCircArc3d))
    return static_cast<const OdGeCircArc3d&>(*full).isInside(point) ? 1 : 0;
  if (full->isKindOf(OdGe::kEllipArc3d))
    return static_cast<const OdGeEllipArc3d&>(*full).isInside(point) ? 1 : 0;
  return 0;
}

// The first vertex of a 2D or 3D polyline, opened for read; the caller
// closes it when it has an id.
template <class Vertex, class Polyline>
OdResult firstVertex(const Polyline* poly, Vertex*& vertex) {
  // Cleared first, so every failure leaves the caller with null and nothing to close.
  vertex = nullptr;
  OdDbObjectIteratorPtr it = poly->vertexIterator();
  if (it.isNull() || it->done())
    return eInvalidInput;
  if (it->objectId().isNull()) {
    // A polyline outside a database hands out its vertices themselves.
    vertex = Vertex::cast(it->entity().get()).get();
    return vertex ? eOk : eInvalidInput;
  }
  OdDbEntity* entity = nullptr;
  const OdResult opened = it->getEntity(entity, OdDb::kForRead);
  if (opened != eOk)
    return opened;
  // An entity of another kind is closed here, because callers close the vertex only after success.
  if (!entityIs<Vertex>(entity)) {
    entity->close();
    return eInvalidInput;
  }
  vertex = static_cast<Vertex*>(entity);
  return eOk;
}

// The counterpart of firstVertex: a vertex without an id was handed out directly and never opened,
// so it must not be closed.
template <class Vertex>
void closeVertex(Vertex* vertex) {
  if (!vertex->objectId().isNull())
    vertex->close();
}

// Appends a new vertex; refused, it is deleted and the code returned.
template <class Vertex, class Polyline>
OdResult appendNewVertex(Polyline* poly, Vertex* vertex) {
  OdDbObjectId id;
  const OdResult appended = poly->appendVertex(id, vertex);
  if (appended != eOk) {
    delete vertex;
    return appended;
  }
  // An id means the vertex now lives in the database and is still open; without one the polyline
  // simply holds the object.
  if (!id.isNull())
    vertex->close();
  return eOk;
}

}  // namespace

bool isColinearTo(const OdDbLine* a, const OdDbLine* b) {
  if (!a || !b)
    return false;
  const OdGeVector3d da = a->endPoint() - a->startPoint();
  const OdGeVector3d db = b->endPoint() - b->startPoint();
  // A line of zero length has no direction and could not define an infinite line to compare.
  if (da.isZeroLength() || db.isZeroLength())
    return false;
  return OdGeLine3d(a->startPoint(), da).isColinearTo(OdGeLine3d(b->startPoint(), db));
}

bool isCurveOnSamePanle(const OdDbCurve* a, const OdDbCurve* b, bool sameDirection) {
  if (!a || !b)
    return false;
  OdGePlane planeA, planeB;
  OdDb::Planarity kindA = OdDb::kNonPlanar, kindB = OdDb::kNonPlanar;
  if (a->getPlane(planeA, kindA) != eOk || b->getPlane(planeB, kindB) != eOk || kindA == OdDb::kNonPlanar ||
      kindB == OdDb::kNonPlanar)
    return false;
  // A straight curve lies in countless planes, so the one getPlane reports proves nothing.
  // Straight curves are therefore judged by points on them, and sameDirection plays no part in
  // these cases.
  if (kindA == OdDb::kLinear && kindB == OdDb::kLinear) {
    OdGePoint3d a0, a1, b0, b1;
    getCurvePoints(a, a0, a1);
    getCurvePoints(b, b0, b1);
    return linesCoplanar(a0, a1, b0, b1);
  }
  if (kindA == OdDb::kLinear)
    return bothEndsOn(a, planeB);
  if (kindB == OdDb::kLinear)
    return bothEndsOn(b, planeA);
  const OdGeVector3d n = planeA.normal();
  const OdGeVector3d m = planeB.normal();
  // For unit normals the length of the cross product is the sine of the angle between them, so
  // planes tilted by about 1e-5 radians or more are told apart. Opposite normals pass here and are
  // refused only when sameDirection is set.
  if (n.crossProduct(m).length() >= 1e-5)
    return false;
  if (sameDirection && n.dotProduct(m) <= 0.0)
    return false;
  // With the normals already parallel, one shared point is enough to make the planes the same.
  return planeB.isOn(planeA.pointOnPlane());
}

bool isOnSamePlane(const OdDbEntity* a, const OdDbEntity* b) {
  if (!entityIs<OdDbCurve>(a) || !entityIs<OdDbCurve>(b))
    return false;
  return isCurveOnSamePanle(static_cast<const OdDbCurve*>(a), static_cast<const OdDbCurve*>(b), false);
}

bool isObjParallelXOY(const OdDbEntity* entity) {
  if (!entity)
    return false;
  // The Z axis of the user coordinate system, expressed in world coordinates, serves as the normal
  // to compare with.
  const double up[3] = {0.0, 0.0, 1.0};
  double world[3] = {0.0, 0.0, 1.0};
  kvdbUcs2Wcs(up, world, true);
  const OdGeVector3d n(world[0], world[1], world[2]);
  if (entityIs<OdDbLine>(entity)) {
    const auto* line = static_cast<const OdDbLine*>(entity);
    // Only the direction counts: a line at any height above the plane still passes.
    return (line->endPoint() - line->startPoint()).isPerpendicularTo(n);
  }
  if (entityIs<OdDbCircle>(entity))
    return static_cast<const OdDbCircle*>(entity)->normal().isParallelTo(n);
  if (entityIs<OdDbArc>(entity))
    return static_cast<const OdDbArc*>(entity)->normal().isParallelTo(n);
  return OdGeVector3d::kZAxis.isParallelTo(n);
}

int isPntInsideCircle(const OdDbCircle* circle, const OdGePoint3d& point) { return insideFullCurve(circle, point); }
int isPntInsideArc(const OdDbArc* arc, const OdGePoint3d& point) { return insideFullCurve(arc, point); }
int isPntInsideEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& point) {
  return insideFullCurve(ellipse, point);
}

bool isPolylineHasWidth(const OdDb2dPolyline* poly) {
  if (!poly)
    return false;
  OdDbObjectIteratorPtr it = poly->vertexIterator();
  if (it.isNull())
    return false;
  // Each vertex carries its own widths, so the walk stops at the first one that differs from
  // exactly zero at either end.
  for (; !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDb::kForRead);
    if (!entityIs<OdDb2dVertex>(entity.get()))
      continue;
    const auto& vertex = static_cast<const OdDb2dVertex&>(*entity);
    if (vertex.startWidth() != 0.0 || vertex.endWidth() != 0.0)
      return true;
  }
  return false;
}

OdResult makePolyLineOpen(OdDb2dPolyline* poly) {
  if (!poly)
    return eInvalidInput;
  if (!poly->isClosed())
    return eOk;
  OdDb2dVertex* first = nullptr;
  const OdResult opened = firstVertex(poly, first);
  if (opened != eOk)
    return opened;
  // The bulge is 0 because no segment leaves the new last vertex; the closing segment's bulge sits
  // on the vertex before it, which is kept. A closed square of 4 vertices becomes an open polyline
  // of 5, still with 4 segments.
  auto* copy = new OdDb2dVertex(first->position(), 0.0, first->startWidth(), first->endWidth());
  copy->setVertexType(first->vertexType());
  closeVertex(first);
  poly->makeOpen();
  return appendNewVertex(poly, copy);
}

OdResult makePolyLineOpen(OdDb3dPolyline* poly) {
  if (!poly)
    return eInvalidInput;
  if (!poly->isClosed())
    return eOk;
  OdDb3dPolylineVertex* first = nullptr;
  const OdResult opened = firstVertex(poly, first);
  if (opened != eOk)
    return opened;
  auto* copy = new OdDb3dPolylineVertex(first->position());
  copy->setVertexType(first->vertexType());
  // The first vertex may be closed only now, after its position and type have been copied.
  closeVertex(first);
  const OdResult appended = appendNewVertex(poly, copy);
  if (appended != eOk)
    return appended;
  // Opening comes last, so a refused vertex leaves the polyline closed as it was.
  poly->makeOpen();
  return eOk;
}

OdResult makePolyLineOpen(OdDbPolyline* poly) {
  if (!poly)
    return eInvalidInput;
  if (!poly->isClosed())
    return eOk;
  OdGePoint2d first;
  OdResult step = poly->getPointAt(0, first);
  if (step == eOk)
    step = poly->addVertexAt(poly->numVerts(), first, 0.0, -1.0, -1.0);
  if (step != eOk)
    return step;
  // Reached only once the repeated vertex is in place; an earlier failure leaves the polyline
  // closed.
  poly->setClosed(false);
  return eOk;
}

int isNoSameScaleBlockRef(OdDbObjectId id, bool& nonUniform) {
  // Set before anything can fail, so the flag is false on error and for entities that are not
  // block references.
  nonUniform = false;
  OdDbObjectPtr object;
  if (id.openObject(object, OdDb::kForRead) != eOk || object.isNull() || !entityIs<OdDbEntity>(object.get()))
    return RTERROR;
  if (entityIs<OdDbBlockReference>(object.get())) {
    const OdGeScale3d scale = static_cast<const OdDbBlockReference*>(object.get())->scaleFactors();
    // Signs are dropped, so a mirrored reference with factors -2, 2, 2 counts as uniform, while 1,
    // 1, 2 does not.
    const double x = std::fabs(scale.sx), y = std::fabs(scale.sy), z = std::fabs(scale.sz);
    nonUniform = std::fabs(x - y) >= 1e-12 || std::fabs(y - z) >= 1e-12 || std::fabs(x - z) >= 1e-12;
  }
  return RTNORM;
}

}  // namespace jwutads
