/*
 * Turns the line and arc segments of a drawing polyline into one composite curve, and reads or
 * edits polyline vertices by index. The lightweight Set collects the segments, notes for each
 * vertex which one it starts, and hands the pieces to the curve; the 2D Set converts to a
 * lightweight copy and then takes the same path. Vertex access goes another way: template helpers
 * walk the source polyline itself, so an edit reaches neither the curve nor the copy, which stay
 * as Set left them. The 2D wrapper therefore needs Set before its vertex calls, while the 3D one
 * gets its polyline on construction.
 */
#include <kitbase/geometry/KvedPolyLine.h>

#include <host/Coordinates.h>

#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeRay3d.h>

#include <cmath>

namespace {

// The only point where the axis crosses the ray, as its parameter on the
// ray; false for none or more than one.
bool crossingOnRay(const OdGeLine3d& axis, const OdGeRay3d& ray, double& param) {
  // An axis that misses the ray, or one without a single crossing point, returns before `param` is
  // written, so the caller's value stays as it was.
  OdGeCurveCurveInt3d crossing(axis, ray);
  if (crossing.numIntPoints() != 1) return false;
  double onAxis = 0.0;
  crossing.getIntParams(0, onAxis, param);
  return true;
}

// A first or last segment whose extension beyond one end meets the axis is
// scaled about its other end so that it reaches past the axis.
void lengthenPastAxis(OdGeLineSeg3d& segment, const OdGeLine3d& axis, bool first, bool last) {
  // Both rays start at the far end of the segment and point through the end to be moved, so a ray
  // parameter counts segment lengths: 0 at the fixed end, 1 at the movable one. A crossing at 1.5
  // lies beyond the end and passes the test against the span of 1; one at 0.7 is already on the
  // segment and changes nothing.
  const double startParam = segment.paramOf(segment.startPoint());
  const double endParam = segment.paramOf(segment.endPoint());
  double t = 0.0;
  if (first && crossingOnRay(axis, OdGeRay3d(segment.endPoint(), segment.startPoint()), t) &&
      std::abs(t - startParam) > endParam - startParam) {
    // The fixed end is saved before set overwrites the segment. With t = 1.5 the new start lies 3
    // lengths from the end, twice as far as the axis, so the later crossing is well inside the
    // segment.
    const OdGePoint3d end = segment.endPoint();
    segment.set(end + (segment.startPoint() - end) * (2.0 * std::abs(t)), end);
  }
  // The ray is built from the segment as it stands now. If the start has just been moved, the axis
  // lies halfway along, at about 0.5, so this test fails and the segment is not scaled twice.
  if (last && crossingOnRay(axis, OdGeRay3d(segment.startPoint(), segment.endPoint()), t) &&
      std::abs(t - startParam) > endParam - startParam) {
    const OdGePoint3d start = segment.startPoint();
    segment.set(start, start + (segment.endPoint() - start) * (2.0 * std::abs(t - startParam)));
  }
}

// Frees the pieces and empties the array, so no dangling pointers stay behind in it.
void deletePieces(OdArray<OdGeCurve3d*>& pieces) {
  for (OdGeCurve3d* piece : pieces) delete piece;
  pieces.clear();
}

// Vertex `index` of a vertex polyline, counted over the vertices that are
// not erased; opened for write through the polyline (the caller closes it).
template <class Vertex, class Polyline>
OdResult vertexAt(const Polyline* polyline, unsigned index, Vertex*& vertex) {
  // Set to null first, so the early failure returns below leave the caller without a stale
  // pointer.
  vertex = nullptr;
  if (!polyline) return eInvalidInput;
  OdDbObjectIteratorPtr it = polyline->vertexIterator();
  unsigned count = 0;
  for (; !it->done(); it->step()) {
    // Erased vertices are passed over without being counted. With vertices A, B (erased), C and D,
    // index 2 gives D: A raises the count to 1, C to 2, and D matches.
    if (it->objectId().isErased()) continue;
    if (count == index) break;
    ++count;
  }
  // The iterator ran out before the count reached `index`, so the index is equal to or above the
  // number of vertices.
  if (it->done()) return eInvalidInput;
  if (it->objectId().isNull()) {
    // A polyline outside a database hands out its vertices themselves.
    vertex = Vertex::cast(it->entity().get()).get();
    return vertex ? eOk : eInvalidInput;
  }
  if (it->objectId().isErased()) return eInvalidInput;
  return polyline->openVertex(vertex, it->objectId(), OdDb::kForWrite, false);
}

// Does not test for null; the callers do that before they come here.
template <class Polyline>
unsigned countVertices(const Polyline* polyline, bool skipErased) {
  unsigned count = 0;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    if (!skipErased || !it->objectId().isErased()) ++count;
  return count;
}

// Puts a new vertex so that it becomes vertex `index`.
template <class Vertex, class Polyline>
OdResult insertVertex(Polyline* polyline, unsigned index, Vertex* created) {
  // Stays null for index 0, which puts the new vertex in front of the first one. Otherwise it
  // names the vertex to insert behind, so an index equal to the vertex count appends: with 3
  // vertices, index 3 goes behind vertex 2.
  OdDbObjectId after;
  if (index > 0) {
    Vertex* previous = nullptr;
    const OdResult found = vertexAt(polyline, index - 1, previous);
    if (found != eOk) {
      // This function owns `created` from the moment it is called, so it frees the vertex on
      // failure and callers must not touch it afterwards.
      delete created;
      return found;
    }
    after = previous->objectId();
    previous->close();
  }
  // Once inserted, the vertex belongs to the polyline and is closed rather than deleted.
  OdDbObjectId id;
  const OdResult inserted = const_cast<Polyline*>(polyline)->insertVertexAt(id, after, created);
  if (inserted == eOk)
    created->close();
  else
    delete created;
  return inserted;
}

template <class Vertex, class Polyline>
OdResult eraseVertex(const Polyline* polyline, unsigned index) {
  Vertex* vertex = nullptr;
  const OdResult found = vertexAt(polyline, index, vertex);
  if (found != eOk) return found;
  // Erasing only marks the vertex, but vertexAt skips marked ones, so the indexes behind it drop
  // by one at once. A caller removing several should go from the highest index down.
  const OdResult erased = vertex->erase(true);
  // Closed even when the erase failed, or the vertex would stay open for write; the erase error
  // takes precedence in the result.
  const OdResult closed = vertex->close();
  return erased != eOk ? erased : closed;
}

}  // namespace

// A linear search. One Set numbers its segments without repeats, so at most one vertex matches,
// and the -1 entries are passed over.
bool KvedPolyLine::GetPolylineVert(unsigned segment, unsigned& vertex) const {
  for (unsigned v = 0; v < m_vertexToSegment.length(); ++v) {
    if (m_vertexToSegment[v] == static_cast<OdInt32>(segment)) {
      vertex = v;
      return true;
    }
  }
  return false;
}

// The segment number found here can be passed to GetPolylineVert because Set adds a piece to the
// curve list and a number to the map in the same order.
double KvedPolyLine::globalToLocalParam(double param, int& segment) const {
  return m_curve.globalToLocalParam(param, segment);
}

double KvedPolyLine::localToGlobalParam(double param, int segment) const {
  return m_curve.localToGlobalParam(param, segment);
}

double KvedPolyLine::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const { return m_curve.paramOf(point, tol); }

// The map holds indexes and needs no change. The source polyline is not moved, nor is the
// lightweight copy of a 2D one, so their segment and vertex readers keep giving untransformed
// coordinates.
OdGeEntity3d& KvedPolyLine::transformBy(const OdGeMatrix3d& xfm) {
  m_curve.transformBy(xfm);
  return *this;
}

OdResult KvedLwPolyLine::Set(const OdDbPolyline* polyline, const OdGeLine3d* axis) {
  if (!polyline) return eInvalidInput;
  const unsigned vertices = polyline->numVerts();
  const bool closed = polyline->isClosed();
  OdArray<OdGeCurve3d*> pieces;
  OdResult result = eOk;
  // Runs on only when a piece is added. A line, a vertex without a segment and an arc give the map
  // 0, -1, 1, and the arc is piece 1 of the curve.
  OdInt32 segments = 0;
  for (unsigned v = 0; v < vertices; ++v) {
    OdGeCurve3d* piece = nullptr;
    switch (polyline->segType(v)) {
      case OdDbPolyline::kLine: {
        auto* line = new OdGeLineSeg3d;
        result = polyline->getLineSegAt(v, *line);
        if (result == eOk && axis) {
          // The last segment starts at the last vertex when closed, at the one before it when
          // open: with 4 vertices that is v = 3 or v = 2. Arcs are left as they are even in first
          // or last place.
          const bool last = closed ? v + 1 == vertices : v + 2 == vertices;
          lengthenPastAxis(*line, *axis, v == 0, last);
        }
        piece = line;
        break;
      }
      case OdDbPolyline::kArc: {
        auto* arc = new OdGeCircArc3d;
        result = polyline->getArcSegAt(v, *arc);
        piece = arc;
        break;
      }
      default:
        // Keeps the map one entry per vertex; without the -1 later vertices would be looked up
        // under the wrong index.
        m_vertexToSegment.append(-1);
        continue;
    }
    // Added before the result is tested, so a piece whose read failed is still freed by
    // deletePieces.
    pieces.append(piece);
    m_vertexToSegment.append(segments++);
    if (result != eOk) break;
  }
  if (pieces.isEmpty()) return eInvalidInput;
  if (result == eOk) m_curve.setCurveList(pieces);
  // The pieces are freed right after they are handed over, which relies on the composite curve not
  // keeping these pointers.
  deletePieces(pieces);
  return result;
}

OdResult Kved2dPolyLine::Set(const OdDb2dPolyline* polyline, const OdGeLine3d* axis) {
  if (!polyline) return eInvalidInput;
  // Kept before the conversion, so vertices can still be read and edited when there is no curve.
  // The polyline is not owned and must outlive the wrapper.
  m_polyline = polyline;
  const OdDb::Poly2dType type = polyline->polyType();
  if (type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly) {
    m_converted = 0;
    return eOk;
  }
  // The const_cast only suits the signature; false means that the copy does not take over the
  // source's object id.
  const OdResult converted = m_lightweight.convertFrom(const_cast<OdDb2dPolyline*>(polyline), false);
  if (converted != eOk) return converted;
  m_converted = 1;
  return KvedLwPolyLine::Set(&m_lightweight, axis);
}

unsigned Kved2dPolyLine::numVerts() const {
  if (!m_polyline) return 0;
  // Erased vertices are left out only when the polyline has a valid object id; without one, every
  // vertex the iterator yields is counted.
  return countVertices(m_polyline, m_polyline->objectId().isValid());
}

// Reads the closed flag of the source polyline. It hides the base class's isClosed, so a call
// through a KvedPolyLine reference tests the composite curve instead.
int Kved2dPolyLine::isClosed() const { return m_polyline && m_polyline->isClosed() ? 1 : 0; }

OdGeVector3d Kved2dPolyLine::normal() const { return m_polyline ? m_polyline->normal() : OdGeVector3d::kZAxis; }

OdResult Kved2dPolyLine::segType(unsigned index, OdDbPolyline::SegType& type) const {
  // The segment readers work on the copy made by Set, so vertices moved, added or removed since
  // then do not show here.
  if (!m_converted) return eInvalidInput;
  type = m_lightweight.segType(index);
  return eOk;
}

OdResult Kved2dPolyLine::getLineSegAt(unsigned index, OdGeLineSeg3d& segment) const {
  return m_converted ? m_lightweight.getLineSegAt(index, segment) : eInvalidInput;
}

OdResult Kved2dPolyLine::getArcSegAt(unsigned index, OdGeCircArc3d& arc) const {
  return m_converted ? m_lightweight.getArcSegAt(index, arc) : eInvalidInput;
}

// Opens for write even for callers that only read, so reading a point, bulge or width fails where
// the vertex cannot be opened for write.
OdResult Kved2dPolyLine::getVertexAt(unsigned index, OdDb2dVertex*& vertex) const {
  return vertexAt(m_polyline, index, vertex);
}

OdResult Kved2dPolyLine::getPointAt(unsigned index, OdGePoint3d& point) {
  OdDb2dVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  // A 2D vertex stores its position in the polyline's own coordinate system; vertexPosition gives
  // it in world coordinates.
  point = m_polyline->vertexPosition(*vertex);
  vertex->close();
  return eOk;
}

OdResult Kved2dPolyLine::getBulgeAt(unsigned index, double& bulge) {
  OdDb2dVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  bulge = vertex->bulge();
  return vertex->close();
}

OdResult Kved2dPolyLine::getWidthsAt(unsigned index, double& startWidth, double& endWidth) {
  OdDb2dVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  startWidth = vertex->startWidth();
  endWidth = vertex->endWidth();
  return vertex->close();
}

OdResult Kved2dPolyLine::setPointAt(unsigned index, const OdGePoint3d& point, double bulge, double startWidth,
                                    double endWidth) {
  OdDb2dVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  // The reverse of getPointAt: the world point is turned into the coordinate system set by the
  // polyline's normal before it is stored.
  const OdGeVector3d n = normal();
  const double world[3] = {point.x, point.y, point.z};
  const double axis[3] = {n.x, n.y, n.z};
  double local[3] = {0, 0, 0};
  if (!kvdbWcs2Ecs(world, local, axis, false)) {
    vertex->close();
    return eInvalidInput;
  }
  vertex->setPosition(OdGePoint3d(local[0], local[1], local[2]));
  vertex->setBulge(bulge);
  // A width cannot be reset to 0 through this call; setWidthsAt writes zeros as well.
  if (startWidth != 0.0) vertex->setStartWidth(startWidth);
  if (endWidth != 0.0) vertex->setEndWidth(endWidth);
  vertex->close();
  return eOk;
}

OdResult Kved2dPolyLine::setBulgeAt(unsigned index, const double& bulge) {
  OdDb2dVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  vertex->setBulge(bulge);
  vertex->close();
  return eOk;
}

OdResult Kved2dPolyLine::setWidthsAt(unsigned index, const double& startWidth, const double& endWidth) {
  OdDb2dVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  vertex->setStartWidth(startWidth);
  vertex->setEndWidth(endWidth);
  vertex->close();
  return eOk;
}

OdResult Kved2dPolyLine::addVertexAt(unsigned index, const OdGePoint3d& point, double bulge, double startWidth,
                                     double endWidth) {
  if (!m_polyline) return eInvalidInput;
  const OdGeVector3d n = normal();
  const double world[3] = {point.x, point.y, point.z};
  const double axis[3] = {n.x, n.y, n.z};
  double local[3] = {0, 0, 0};
  // Converted before the vertex is allocated, so a failure here leaves nothing to free.
  if (!kvdbWcs2Ecs(world, local, axis, false)) return eInvalidInput;
  auto* created = new OdDb2dVertex(OdGePoint3d(local[0], local[1], local[2]), bulge, startWidth, endWidth);
  return insertVertex(const_cast<OdDb2dPolyline*>(m_polyline), index, created);
}

// The vertex type is spelled out because it cannot be deduced from the arguments; vertexAt catches
// a missing polyline.
OdResult Kved2dPolyLine::removeVertexAt(unsigned index) { return eraseVertex<OdDb2dVertex>(m_polyline, index); }

OdResult Kved3dPolyLine::getVertexAt(unsigned index, OdDb3dPolylineVertex*& vertex) const {
  return vertexAt(m_polyline, index, vertex);
}

OdResult Kved3dPolyLine::getNumVerts(unsigned& count) {
  if (!m_polyline) return eInvalidInput;
  count = countVertices(m_polyline, true);
  return eOk;
}

OdResult Kved3dPolyLine::getPointAt(unsigned index, OdGePoint3d& point) {
  OdDb3dPolylineVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  // 3D vertices hold world coordinates, so reading and writing need no conversion, unlike the 2D
  // ones.
  point = vertex->position();
  vertex->close();
  return eOk;
}

OdResult Kved3dPolyLine::setPointAt(unsigned index, const OdGePoint3d& point) {
  OdDb3dPolylineVertex* vertex = nullptr;
  const OdResult found = getVertexAt(index, vertex);
  if (found != eOk) return found;
  vertex->setPosition(point);
  vertex->close();
  return eOk;
}

OdResult Kved3dPolyLine::addVertexAt(unsigned index, const OdGePoint3d& point) {
  // Tested before the vertex is allocated; for index 0 insertVertex would use the polyline without
  // a check.
  if (!m_polyline) return eInvalidInput;
  return insertVertex(m_polyline, index, new OdDb3dPolylineVertex(point));
}

OdResult Kved3dPolyLine::removeVertexAt(unsigned index) {
  return eraseVertex<OdDb3dPolylineVertex>(m_polyline, index);
}
