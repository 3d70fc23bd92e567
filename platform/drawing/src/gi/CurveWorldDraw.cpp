// The primitives of curves, filled quadrilaterals, faces and points. Each
// entity hands itself over whole to a context that takes no primitives.
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbFilledQuad.h>
#include <drawing/DbLine.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbXline.h>
#include <drawing/DbSpline.h>
#include <drawing/DbVertex.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GiWorldDraw.h>

#include <memory>
#include <vector>

namespace {

// A 2D or 3D polyline's vertices in world coordinates, in order.
template <class Vertex, class Polyline, class Position>
std::vector<OdGePoint3d> polylineVertexChain(const Polyline& polyline, Position position) {
  // Vertex can't be deduced from the arguments, so callers name it. An entry that doesn't open as
  // that type is skipped, which joins its neighbours directly.
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = polyline.vertexIterator(); !it->done(); it->step()) {
    OdSmartPtr<Vertex> vertex = Vertex::cast(it->objectId().openObject(OdDb::kForRead).get());
    if (!vertex.isNull())
      points.push_back(position(*vertex));
  }
  return points;
}

// A fitted or spline-fit polyline's curve: NURBS curves as such, any other
// shape by its vertices.
bool drawFittedPolyline(OdGiWorldDraw* worldDraw, const OdDbVertexPolyline& polyline) {
  // The shape is owned here and nurbs only borrows from it, so it has to outlive the draw call. A
  // null shape fails the cast too, and false tells the caller to draw the vertices instead.
  const std::unique_ptr<OdGeCurve3d> shape = polyline.geShape();
  const auto* nurbs = dynamic_cast<const OdGeNurbCurve3d*>(shape.get());
  if (!nurbs)
    return false;
  worldDraw->geometry().nurbs(*nurbs);
  return true;
}

// Closes a chain by repeating its first point: three points A, B, C become A, B, C, A. A single
// point is left alone, since it has no segment to close.
void closeVertexChain(std::vector<OdGePoint3d>& points, bool closed) {
  if (closed && points.size() > 1)
    points.push_back(points.front());
}

}  // namespace

bool OdDbLine::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  const OdGePoint3d points[2] = {startPoint(), endPoint()};
  worldDraw->geometry().polyline(2, points);
  return true;
}

bool OdDbCircle::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  worldDraw->geometry().circle(center(), radius(), normal());
  return true;
}

bool OdDbArc::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // The arc goes over as a direction from the centre to its start plus a signed sweep, so no end
  // point is passed. The default circularArc takes only the direction from this vector; the length
  // comes from the radius.
  const OdGeVector3d start = pointAtAngle(startAngle()) - center();
  worldDraw->geometry().circularArc(center(), radius(), normal(), start, totalAngle());
  return true;
}

bool OdDbEllipse::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  worldDraw->geometry().ellipArc(geEllipse());
  return true;
}

bool OdDbSpline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // A spline without data draws nothing but still returns true, as it has been dealt with.
  if (!isNull())
    worldDraw->geometry().nurbs(geNurbs());
  return true;
}

bool OdDbPolyline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // Points stay in the polyline's own plane, with elevation and normal beside them; the receiver
  // of pline takes them to world coordinates. Bulges and widths go along unflattened, so that a
  // context can draw true arcs and wide segments.
  OdGiPolyline chain;
  chain.closed = isClosed();
  chain.plinegen = hasPlinegen();
  chain.elevation = elevation();
  chain.normal = normal();
  for (unsigned int i = 0; i < numVerts(); ++i) {
    OdGiPolyline::Vertex vertex;
    // Each vertex's bulge and widths describe the segment that leaves it, so on an open polyline
    // the last vertex's bulge goes unused by the default pline.
    getPointAt(i, vertex.point);
    getBulgeAt(i, vertex.bulge);
    getWidthsAt(i, vertex.startWidth, vertex.endWidth);
    chain.vertices.push_back(vertex);
  }
  worldDraw->geometry().pline(chain);
  return true;
}

bool OdDb2dPolyline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // A simple polyline goes straight to its vertices. A fitted one tries its NURBS curve first and
  // falls through to the vertex chain when its shape is of another kind.
  if (polyType() != OdDb::k2dSimplePoly && drawFittedPolyline(worldDraw, *this))
    return true;
  OdGiPolyline chain;
  chain.closed = isClosed();
  chain.plinegen = isLinetypeGenerationOn();
  chain.elevation = elevation();
  chain.normal = normal();
  for (OdDbObjectIteratorPtr it = vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->objectId().openObject(OdDb::kForRead).get());
    if (vertex.isNull())
      continue;
    OdGiPolyline::Vertex item;
    // The vertex's own z is dropped: the polyline's elevation, set above, stands for the whole
    // chain.
    item.point = OdGePoint2d(vertex->position().x, vertex->position().y);
    // A fitted chain runs straight between its (fit) vertices.
    item.bulge = polyType() == OdDb::k2dSimplePoly ? vertex->bulge() : 0.0;
    item.startWidth = vertex->startWidth();
    item.endWidth = vertex->endWidth();
    chain.vertices.push_back(item);
  }
  worldDraw->geometry().pline(chain);
  return true;
}

bool OdDb3dPolyline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // The same choice as for the 2D polyline: the NURBS curve where there is one, otherwise straight
  // segments between the vertices.
  if (polyType() != OdDb::k3dSimplePoly && drawFittedPolyline(worldDraw, *this))
    return true;
  std::vector<OdGePoint3d> points = polylineVertexChain<OdDb3dPolylineVertex>(
      *this, [](const OdDb3dPolylineVertex& vertex) { return vertex.position(); });
  // The geometry's polyline call takes only points and no closed flag, so the closing segment has
  // to be a point in the chain.
  closeVertexChain(points, isClosed());
  // A polyline with no readable vertices makes no call, so contexts never receive an empty chain
  // from here.
  if (!points.empty())
    worldDraw->geometry().polyline(static_cast<OdInt32>(points.size()), points.data());
  return true;
}

bool OdDbFilledQuad::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // The outline runs 0-1-3-2; a triangle repeats its third corner.
  OdGePoint3d corners[4];
  for (OdUInt16 i = 0; i < 4; ++i)
    getPointAt(i, corners[i]);
  // Corners 0 to 3 at (0,0), (1,0), (0,1), (1,1) give the outline (0,0), (1,0), (1,1), (0,1).
  // Taken in their stored order they would cross in the middle like a bow tie. When corner 3
  // equals corner 2, only three points remain.
  std::vector<OdGePoint3d> outline{corners[0], corners[1], corners[3]};
  if (!corners[3].isEqualTo(corners[2]))
    outline.push_back(corners[2]);
  worldDraw->geometry().polygon(static_cast<OdInt32>(outline.size()), outline.data());
  return true;
}

bool OdDbFace::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  std::vector<OdGePoint3d> outline;
  for (OdUInt16 i = 0; i < 4; ++i) {
    OdGePoint3d corner;
    getVertexAt(i, corner);
    // A corner equal to the one before it is dropped, so a triangular face stored as A, B, C, C
    // becomes A, B, C.
    if (outline.empty() || !corner.isEqualTo(outline.back()))
      outline.push_back(corner);
  }
  // The loop compares neighbours only, so a fourth corner that returns to the first is caught
  // here: A, B, C, A becomes A, B, C. The polygon closes itself and needs no repeated point.
  if (outline.size() > 3 && outline.back().isEqualTo(outline.front()))
    outline.pop_back();
  worldDraw->geometry().polygon(static_cast<OdInt32>(outline.size()), outline.data());
  return true;
}

bool OdDbPoint::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // A chain of one point drawn twice: a dot.
  const OdGePoint3d points[2] = {position(), position()};
  worldDraw->geometry().polyline(2, points);
  return true;
}

bool OdDbXline::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // The second point only gives the direction, one unit along from the base; the line runs on past
  // both points.
  worldDraw->geometry().xline(basePoint(), basePoint() + unitDir());
  return true;
}

bool OdDbRay::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  // Here the order of the points matters: the ray begins at the first and passes through the
  // second.
  worldDraw->geometry().ray(basePoint(), basePoint() + unitDir());
  return true;
}
