/*
 * Implements a planar polyline of straight and circular segments. Vertices are 2D points in the
 * plane given by the normal and elevation, and ecsToWorld lifts them to world space on the way
 * out. Each vertex also holds the bulge and widths of the segment that starts at it. A curve
 * parameter is a segment index plus a fraction along that segment; queries split it and hand both
 * parts to the segment helpers, which do not check their index and turn bulges into arcs through
 * bulgeArc. Transforms, filing, reversal and conversion must keep points, bulges, widths and plane
 * consistent with one another.
 */
#include <drawing/Db2dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbFiler.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/GeAngle.h>

#include "EntityGeometry.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve, "LWPOLYLINE")

namespace {

// A bulged segment as a circular arc in the polyline's plane.
struct BulgeArc {
  OdGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;  // at the segment's first vertex
  double sweep = 0.0;       // signed: positive counter-clockwise
};

// The bulge is the tangent of a quarter of the sweep, so the sweep is four arctangents and its
// sign gives the turning direction. The points must differ and the bulge must not be zero, since
// chord length and bulge are both divisors here. From (0,0) to (2,0) with bulge 0.5, the centre
// lies 2 * 0.75 / 2 = 0.75 to the left at (1, 0.75), the radius is 1.25 and the sweep is about
// 1.85 radians.
BulgeArc bulgeArc(const OdGePoint2d& from, const OdGePoint2d& to, double bulge) {
  BulgeArc arc;
  const OdGeVector2d chord = to - from;
  const double length = chord.length();
  const OdGeVector2d left(-chord.y / length, chord.x / length);
  const OdGePoint2d middle = from + chord * 0.5;
  // Beyond a half turn, where the bulge's magnitude exceeds 1, the factor 1 - bulge * bulge turns
  // negative and puts the centre on the other side of the chord.
  arc.center = middle + left * (length * (1.0 - bulge * bulge) / (4.0 * bulge));
  arc.sweep = 4.0 * std::atan(bulge);
  arc.radius = arc.center.distanceTo(from);
  arc.startAngle = std::atan2(from.y - arc.center.y, from.x - arc.center.x);
  return arc;
}

// Largest distance from the curve at which getParamAtPoint still accepts a point.
constexpr double kOnCurve = 1e-8;

// The flags of an LWPOLYLINE in drawing files.
constexpr OdInt16 kClosedFlag = 1;
constexpr OdInt16 kPlinegenFlag = 128;

}  // namespace

unsigned int OdDbPolyline::numVerts() const {
  assertReadEnabled();
  return static_cast<unsigned int>(m_vertices.size());
}

// An index equal to the vertex count appends. A negative width asks for m_constantWidth, so a
// width given to setConstantWidth can also reach vertices added later.
OdResult OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                                   double endWidth) {
  if (index > m_vertices.size())
    return eInvalidIndex;
  assertWriteEnabled();
  Vertex vertex;
  vertex.point = point;
  vertex.bulge = bulge;
  vertex.startWidth = startWidth < 0.0 ? m_constantWidth : startWidth;
  vertex.endWidth = endWidth < 0.0 ? m_constantWidth : endWidth;
  m_vertices.insert(m_vertices.begin() + index, vertex);
  return eOk;
}

// The removed vertex takes its bulge and widths with it; the preceding segment keeps its own and
// now runs to the vertex that followed.
OdResult OdDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= m_vertices.size())
    return eInvalidIndex;
  assertWriteEnabled();
  m_vertices.erase(m_vertices.begin() + index);
  return eOk;
}

OdResult OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const {
  assertReadEnabled();
  if (index >= m_vertices.size())
    return eInvalidIndex;
  point = m_vertices[index].point;
  return eOk;
}

OdResult OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const {
  assertReadEnabled();
  if (index >= m_vertices.size())
    return eInvalidIndex;
  const OdGePoint2d& p = m_vertices[index].point;
  point = ecsToWorld() * OdGePoint3d(p.x, p.y, m_elevation);
  return eOk;
}

OdResult OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point) {
  if (index >= m_vertices.size())
    return eInvalidIndex;
  assertWriteEnabled();
  m_vertices[index].point = point;
  return eOk;
}

OdResult OdDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  assertReadEnabled();
  if (index >= m_vertices.size())
    return eInvalidIndex;
  bulge = m_vertices[index].bulge;
  return eOk;
}

OdResult OdDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= m_vertices.size())
    return eInvalidIndex;
  assertWriteEnabled();
  m_vertices[index].bulge = bulge;
  return eOk;
}

OdResult OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  assertReadEnabled();
  if (index >= m_vertices.size())
    return eInvalidIndex;
  startWidth = m_vertices[index].startWidth;
  endWidth = m_vertices[index].endWidth;
  return eOk;
}

OdResult OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= m_vertices.size())
    return eInvalidIndex;
  if (startWidth < 0.0 || endWidth < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_vertices[index].startWidth = startWidth;
  m_vertices[index].endWidth = endWidth;
  return eOk;
}

// Compares widths exactly, and includes the last vertex of an open polyline, whose widths belong
// to no segment. With no vertices the stored default answers. On failure, width has still been
// overwritten with the first start width.
OdResult OdDbPolyline::getConstantWidth(double& width) const {
  assertReadEnabled();
  width = m_vertices.empty() ? m_constantWidth : m_vertices.front().startWidth;
  for (const Vertex& vertex : m_vertices) {
    if (vertex.startWidth != width || vertex.endWidth != width)
      return eInvalidInput;
  }
  return eOk;
}

OdResult OdDbPolyline::setConstantWidth(double width) {
  if (width < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_constantWidth = width;
  for (Vertex& vertex : m_vertices)
    vertex.startWidth = vertex.endWidth = width;
  return eOk;
}

void OdDbPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  m_closed = closed;
}

bool OdDbPolyline::isClosed() const {
  assertReadEnabled();
  return m_closed;
}

double OdDbPolyline::elevation() const {
  assertReadEnabled();
  return m_elevation;
}
void OdDbPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
}
OdGeVector3d OdDbPolyline::normal() const {
  assertReadEnabled();
  return m_normal;
}
// The 2D vertices are left alone, so a new normal swings the whole polyline into another plane.
// The vector is stored at unit length, since offsets of m_normal * m_thickness rely on it.
void OdDbPolyline::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
double OdDbPolyline::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}

// Looks at segments rather than vertices: a bulge left on the last vertex of an open polyline
// shapes no segment and is not counted.
bool OdDbPolyline::isOnlyLines() const {
  assertReadEnabled();
  for (unsigned int i = 0; i < numSegments(); ++i) {
    if (m_vertices[i].bulge != 0.0)
      return false;
  }
  return true;
}

// With reuse set, the first count vertices stay and surplus ones are dropped; a count above the
// present size adds none.
void OdDbPolyline::reset(bool reuse, unsigned int count) {
  assertWriteEnabled();
  if (!reuse)
    m_vertices.clear();
  else if (count < m_vertices.size())
    m_vertices.resize(count);
}

// A closed polyline has one more segment, from the last vertex back to the first, so two vertices
// give 2 segments when closed and 1 when open. A lone vertex has none, even if closed.
unsigned int OdDbPolyline::numSegments() const {
  const unsigned int count = static_cast<unsigned int>(m_vertices.size());
  if (count < 2)
    return 0;
  return m_closed ? count : count - 1;
}

// Doubles as the index check for getLineSegAt and getArcSegAt. The last vertex of an open polyline
// starts no segment and yields kEmpty. Coincident ends are sorted out before the bulge is looked
// at, so kArc means there is a chord that bulgeArc can divide by.
OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const {
  assertReadEnabled();
  if (m_vertices.empty() || index >= m_vertices.size())
    return kEmpty;
  if (m_vertices.size() == 1)
    return kPoint;
  if (index >= numSegments())
    return kEmpty;
  const OdGePoint2d& from = m_vertices[index].point;
  // The modulo leads the closing segment back to vertex 0.
  const OdGePoint2d& to = m_vertices[(index + 1) % m_vertices.size()].point;
  if (from.isEqualTo(to))
    return kCoincident;
  return m_vertices[index].bulge == 0.0 ? kLine : kArc;
}

OdGeMatrix3d OdDbPolyline::ecsToWorld() const {
  return oddb::ecsToWorld(m_normal);
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const {
  if (segType(index) != kLine)
    return eNotApplicable;
  line.set(m_vertices[index].point, m_vertices[(index + 1) % m_vertices.size()].point);
  return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const {
  if (segType(index) != kLine)
    return eNotApplicable;
  OdGePoint3d from, to;
  getPointAt(index, from);
  getPointAt((index + 1) % numVerts(), to);
  line.set(from, to);
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const {
  if (segType(index) != kArc)
    return eNotApplicable;
  const BulgeArc bulged = bulgeArc(m_vertices[index].point, m_vertices[(index + 1) % m_vertices.size()].point,
                                   m_vertices[index].bulge);
  const bool clockwise = bulged.sweep < 0.0;
  // Angles are counted from the direction in which the centre sees the first vertex, so the arc
  // starts at 0 and ends at the sweep's magnitude, with the turning direction in a separate flag.
  arc.set(bulged.center, bulged.radius, 0.0, std::fabs(bulged.sweep),
          OdGeVector2d(std::cos(bulged.startAngle), std::sin(bulged.startAngle)), clockwise);
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const {
  if (segType(index) != kArc)
    return eNotApplicable;
  const BulgeArc bulged = bulgeArc(m_vertices[index].point, m_vertices[(index + 1) % m_vertices.size()].point,
                                   m_vertices[index].bulge);
  const OdGeMatrix3d ecs = ecsToWorld();
  const OdGePoint3d center = ecs * OdGePoint3d(bulged.center.x, bulged.center.y, m_elevation);
  // Counter-clockwise about the normal: a clockwise segment runs from its end.
  double start = bulged.startAngle;
  if (bulged.sweep < 0.0)
    start += bulged.sweep;
  // Angles are measured from the ECS x axis. With a start of pi and a sweep of -pi/2, the arc is
  // stored from pi/2 to pi. Adding the magnitude to the normalized start keeps the end above the
  // start, even where that passes a full turn.
  arc.set(center, m_normal, ecs.getCsXAxis(), bulged.radius, odgeNormalizeAngle(start),
          odgeNormalizeAngle(start) + std::fabs(bulged.sweep));
  return eOk;
}

// Bulged segments with coincident ends are measured as straight, which keeps a zero chord out of
// bulgeArc. An arc's length is radius times sweep, about 2.32 for the example given there.
double OdDbPolyline::segmentLength(unsigned int index) const {
  const OdGePoint2d& from = m_vertices[index].point;
  const OdGePoint2d& to = m_vertices[(index + 1) % m_vertices.size()].point;
  if (m_vertices[index].bulge == 0.0 || from.isEqualTo(to))
    return from.distanceTo(to);
  const BulgeArc arc = bulgeArc(from, to, m_vertices[index].bulge);
  return arc.radius * std::fabs(arc.sweep);
}

// The fraction scales the swept angle, so on arcs as on lines equal fractions cover equal lengths.
// getParamAtDist depends on this when it divides a distance by the segment length.
OdGePoint3d OdDbPolyline::pointOnSegment(unsigned int index, double fraction) const {
  const OdGePoint2d& from = m_vertices[index].point;
  const OdGePoint2d& to = m_vertices[(index + 1) % m_vertices.size()].point;
  OdGePoint2d point;
  if (m_vertices[index].bulge == 0.0 || from.isEqualTo(to)) {
    point = from + (to - from) * fraction;
  } else {
    const BulgeArc arc = bulgeArc(from, to, m_vertices[index].bulge);
    const double angle = arc.startAngle + arc.sweep * fraction;
    point.set(arc.center.x + arc.radius * std::cos(angle), arc.center.y + arc.radius * std::sin(angle));
  }
  return ecsToWorld() * OdGePoint3d(point.x, point.y, m_elevation);
}

// Differentiates pointOnSegment by its fraction, so the vector is as long as the segment, not of
// unit length. The signed sweep makes it point along the direction of travel on clockwise arcs
// too.
OdGeVector3d OdDbPolyline::derivOnSegment(unsigned int index, double fraction) const {
  const OdGePoint2d& from = m_vertices[index].point;
  const OdGePoint2d& to = m_vertices[(index + 1) % m_vertices.size()].point;
  OdGeVector2d deriv;
  if (m_vertices[index].bulge == 0.0 || from.isEqualTo(to)) {
    deriv = to - from;
  } else {
    const BulgeArc arc = bulgeArc(from, to, m_vertices[index].bulge);
    const double angle = arc.startAngle + arc.sweep * fraction;
    deriv.set(-std::sin(angle) * arc.radius * arc.sweep, std::cos(angle) * arc.radius * arc.sweep);
  }
  return ecsToWorld() * OdGeVector3d(deriv.x, deriv.y, 0.0);
}

// The small margin lets through parameters that rounding pushed just past either end. A single
// vertex has no segments and accepts about 0.
bool OdDbPolyline::isValidParam(double param) const {
  return !m_vertices.empty() && param >= -1e-10 && param <= numSegments() + 1e-10;
}

OdResult OdDbPolyline::getStartParam(double& param) const {
  assertReadEnabled();
  if (m_vertices.empty())
    return eDegenerateGeometry;
  param = 0.0;
  return eOk;
}

OdResult OdDbPolyline::getEndParam(double& param) const {
  assertReadEnabled();
  if (m_vertices.empty())
    return eDegenerateGeometry;
  param = numSegments();
  return eOk;
}

OdResult OdDbPolyline::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  if (!isValidParam(param))
    return eInvalidInput;
  if (numSegments() == 0)
    return getPointAt(0, point);
  unsigned int index = static_cast<unsigned int>(std::floor(param < 0.0 ? 0.0 : param));
  // The end parameter belongs to the last segment: with 3 segments, 3.0 floors to 3, is pulled
  // back to 2 and leaves a fraction of 1.
  if (index >= numSegments())
    index = numSegments() - 1;
  point = pointOnSegment(index, param - index);
  return eOk;
}

// Finds the fraction at which a segment comes nearest to a point given in plane coordinates. Lines
// clamp the projection to the range 0 to 1, and a zero-length one answers 0.
double OdDbPolyline::closestFraction(unsigned int index, const OdGePoint2d& flat) const {
  const OdGePoint2d& from = m_vertices[index].point;
  const OdGePoint2d& to = m_vertices[(index + 1) % m_vertices.size()].point;
  if (m_vertices[index].bulge == 0.0 || from.isEqualTo(to)) {
    const OdGeVector2d along = to - from;
    const double lengthSqrd = along.x * along.x + along.y * along.y;
    const double t = lengthSqrd > 0.0 ? (flat - from).dotProduct(along) / lengthSqrd : 0.0;
    return t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
  }
  const BulgeArc arc = bulgeArc(from, to, m_vertices[index].bulge);
  const double direction = arc.sweep > 0.0 ? 1.0 : -1.0;
  // The angle walked from the segment's start in its own direction.
  const double walked =
      odgeNormalizeAngle((std::atan2(flat.y - arc.center.y, flat.x - arc.center.x) - arc.startAngle) * direction);
  // Multiplying by direction lets clockwise arcs count upwards: with a start of pi, direction -1
  // and a point seen at pi/2, walked is pi/2, which is fraction 0.5 of a half-turn sweep.
  const double sweep = std::fabs(arc.sweep);
  if (walked <= sweep)
    return walked / sweep;
  // Past the end: the nearer of the two ends.
  return flat.distanceTo(from) <= flat.distanceTo(to) ? 0.0 : 1.0;
}

// Flattens the point into the plane to find the nearest spot on a segment, then measures in world
// space, so a point off the plane is refused. The first match wins: the start of a closed polyline
// yields 0 rather than the segment count, and a self-crossing yields the lower parameter.
OdResult OdDbPolyline::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  if (m_vertices.empty())
    return ePointNotOnEntity;
  if (numSegments() == 0) {
    OdGePoint3d only;
    getPointAt(0, only);
    if (!only.isEqualTo(point, OdGeTol(kOnCurve)))
      return ePointNotOnEntity;
    param = 0.0;
    return eOk;
  }
  const OdGePoint3d local = oddb::worldToEcs(m_normal) * point;
  const OdGePoint2d flat(local.x, local.y);
  for (unsigned int i = 0; i < numSegments(); ++i) {
    const double fraction = closestFraction(i, flat);
    if (point.distanceTo(pointOnSegment(i, fraction)) <= kOnCurve) {
      param = i + fraction;
      return eOk;
    }
  }
  return ePointNotOnEntity;
}

// Adds whole segments up to the one that holds param, then that one's share. With lengths 2 and 4,
// param 1.25 gives 2 + 4 * 0.25 = 3. A param within the margin past the end leaves the loop with
// the full length.
OdResult OdDbPolyline::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (!isValidParam(param))
    return eInvalidInput;
  dist = 0.0;
  for (unsigned int i = 0; i < numSegments(); ++i) {
    if (param <= i + 1.0) {
      dist += segmentLength(i) * (param - i > 0.0 ? param - i : 0.0);
      return eOk;
    }
    dist += segmentLength(i);
  }
  return eOk;
}

// Inverse of getDistAtParam: with lengths 2 and 4, distance 3 lands in the second segment and
// gives 1 + (3 - 2) / 4 = 1.25. Distances beyond the total length, apart from a small tolerance,
// are refused.
OdResult OdDbPolyline::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (m_vertices.empty() || dist < -1e-10)
    return eInvalidInput;
  double walked = 0.0;
  for (unsigned int i = 0; i < numSegments(); ++i) {
    const double length = segmentLength(i);
    if (dist <= walked + length + 1e-10) {
      param = i + (length > 0.0 ? (dist - walked) / length : 0.0);
      // The tolerance above may admit a distance slightly beyond this segment; the cap keeps the
      // parameter from spilling into the next one.
      if (param > i + 1.0)
        param = i + 1.0;
      return eOk;
    }
    walked += length;
  }
  if (numSegments() == 0 && dist <= 1e-10) {
    param = 0.0;
    return eOk;
  }
  return eInvalidInput;
}

OdResult OdDbPolyline::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  if (!isValidParam(param) || numSegments() == 0)
    return eInvalidInput;
  unsigned int index = static_cast<unsigned int>(std::floor(param < 0.0 ? 0.0 : param));
  // At an inner vertex the floor picks the outgoing segment, so a corner reports the direction
  // after it. The end parameter has no outgoing segment and falls back to the last one.
  if (index >= numSegments())
    index = numSegments() - 1;
  firstDeriv = derivOnSegment(index, param - index);
  return eOk;
}

// The search runs on the point's projection into the plane. The height above the plane is the same
// for all candidates, so leaving it out does not change which one is nearest. Ties keep the
// earlier segment.
OdResult OdDbPolyline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool) const {
  assertReadEnabled();
  if (m_vertices.empty())
    return eDegenerateGeometry;
  const OdGeMatrix3d toEcs = oddb::worldToEcs(m_normal);
  const OdGePoint3d local = toEcs * givenPoint;
  const OdGePoint2d flat(local.x, local.y);
  // This answer stands for a lone vertex, which gives the loop nothing to try.
  getPointAt(0, pointOnCurve);
  double bestDistance = -1.0;
  for (unsigned int i = 0; i < numSegments(); ++i) {
    const OdGePoint3d candidate = pointOnSegment(i, closestFraction(i, flat));
    const OdGePoint3d candidateLocal = toEcs * candidate;
    const double distance = flat.distanceTo(OdGePoint2d(candidateLocal.x, candidateLocal.y));
    if (bestDistance < 0.0 || distance < bestDistance) {
      bestDistance = distance;
      pointOnCurve = candidate;
    }
  }
  return eOk;
}

OdResult OdDbPolyline::getArea(double& area) const {
  assertReadEnabled();
  // The shoelace sum over the chords, plus each bulge's circular segment;
  // an open polyline is closed by its chord.
  double twice = 0.0;
  const size_t count = m_vertices.size();
  for (size_t i = 0; i < count; ++i) {
    const OdGePoint2d& from = m_vertices[i].point;
    const OdGePoint2d& to = m_vertices[(i + 1) % count].point;
    twice += from.x * to.y - to.x * from.y;
    // The shoelace sum wraps around in either case, but the last vertex's bulge counts just when
    // the polyline is closed.
    const bool isSegment = m_closed || i + 1 < count;
    if (isSegment && m_vertices[i].bulge != 0.0 && !from.isEqualTo(to)) {
      const BulgeArc arc = bulgeArc(from, to, m_vertices[i].bulge);
      // A circular segment has the area r * r * (sweep - sin(sweep)) / 2, here doubled like the
      // shoelace terms and signed like the sweep. Vertices (0,0) and (2,0), closed with bulges of
      // 1, have a chord sum of 0 and gain pi twice, which gives an area of pi.
      twice += arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep));
    }
  }
  area = std::fabs(twice) / 2.0;
  return eOk;
}

OdResult OdDbPolyline::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  if (m_vertices.empty())
    return eInvalidExtents;
  for (unsigned int i = 0; i < m_vertices.size(); ++i) {
    OdGePoint3d point;
    getPointAt(i, point);
    extents.addPoint(point);
  }
  // Arcs can reach past their end vertices, so each adds its own box. getArcSegAt refuses the
  // other segments, which the vertices already cover.
  for (unsigned int i = 0; i < numSegments(); ++i) {
    OdGeCircArc3d arc;
    if (getArcSegAt(i, arc) == eOk) {
      OdGeExtents3d arcExtents;
      arc.getGeomExtents(arcExtents);
      extents.addExt(arcExtents);
    }
  }
  // The thickness extrudes the outline along the normal, so a shifted copy of the box covers the
  // far side.
  if (m_thickness != 0.0) {
    OdGeExtents3d raised = extents;
    raised.transformBy(OdGeMatrix3d::translation(m_normal * m_thickness));
    extents.addExt(raised);
  }
  return eOk;
}

// Uneven scaling within the plane would turn arcs into ellipses, which a bulge can't express, so
// it is accepted for straight segments alone. The refusal comes before the first change and leaves
// the polyline as it was.
OdResult OdDbPolyline::subTransformBy(const OdGeMatrix3d& xform) {
  const oddb::PlaneImage image = oddb::transformPlane(xform, normal());
  if (image.scale == 0.0 || (!image.isUniform && !isOnlyLines()))
    return eCannotScaleNonUniformly;
  // World points have to be collected while the old normal and elevation are still in place,
  // because getPointAt reads both.
  std::vector<OdGePoint3d> moved;
  for (unsigned int i = 0; i < m_vertices.size(); ++i) {
    OdGePoint3d point;
    getPointAt(i, point);
    moved.push_back(xform * point);
  }
  assertWriteEnabled();
  // Needs the old m_normal, so it must run before the next assignment. The dot product is the
  // scale along the new normal; it is negative when the transformed old normal opposes the new
  // one, and the thickness then changes sign.
  m_thickness *= (xform * m_normal).dotProduct(image.normal);
  m_normal = image.normal;
  const OdGeMatrix3d toEcs = oddb::worldToEcs(m_normal);
  for (size_t i = 0; i < moved.size(); ++i) {
    const OdGePoint3d local = toEcs * moved[i];
    m_vertices[i].point.set(local.x, local.y);
    m_vertices[i].startWidth *= image.scale;
    m_vertices[i].endWidth *= image.scale;
    // The moved points share one plane, so each pass stores the same height, up to rounding.
    // Bulges stay as they are because uniform scaling preserves the sweep; their sign relies on
    // image.normal keeping the turning sense.
    m_elevation = local.z;
  }
  m_constantWidth *= image.scale;
  return eOk;
}

// Appends one new line or arc per segment and skips coincident ones. Clockwise arcs come out with
// their ends exchanged, since getArcSegAt describes them counter-clockwise about the normal.
// Segment widths are not passed on.
OdResult OdDbPolyline::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  for (unsigned int i = 0; i < numSegments(); ++i) {
    const SegType type = segType(i);
    if (type == kLine) {
      OdGePoint3d from, to;
      getPointAt(i, from);
      getPointAt((i + 1) % numVerts(), to);
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(this);
      line->setStartPoint(from);
      line->setEndPoint(to);
      line->setNormal(m_normal);
      line->setThickness(m_thickness);
      entitySet.append(line);
    } else if (type == kArc) {
      OdGeCircArc3d geArc;
      getArcSegAt(i, geArc);
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setPropertiesFrom(this);
      arc->setNormal(m_normal);
      arc->setCenter(geArc.center());
      arc->setRadius(geArc.radius());
      arc->setStartAngle(geArc.startAng());
      arc->setEndAngle(geArc.endAng());
      arc->setThickness(m_thickness);
      entitySet.append(arc);
    }
  }
  return eOk;
}

OdResult OdDbPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  // The plane passes through the ECS origin raised by the elevation, so it is defined even without
  // vertices.
  plane.set(ecsToWorld() * OdGePoint3d(0.0, 0.0, m_elevation), m_normal);
  return eOk;
}

// Reads in the exact order in which dwgOutFields writes; the calls pass no field codes, so both
// methods must change together.
OdResult OdDbPolyline::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  m_closed = filer->rdBool();
  m_elevation = filer->rdDouble();
  m_normal = filer->rdVector3d();
  m_thickness = filer->rdDouble();
  m_constantWidth = filer->rdDouble();
  m_plinegen = filer->rdBool();
  m_vertices.clear();
  // The status test ends the loop once the filer reports an error, so a damaged count can't go on
  // appending vertices. A negative count reads none.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    Vertex vertex;
    vertex.point = filer->rdPoint2d();
    vertex.bulge = filer->rdDouble();
    vertex.startWidth = filer->rdDouble();
    vertex.endWidth = filer->rdDouble();
    m_vertices.push_back(vertex);
  }
  return filer->filerStatus();
}

void OdDbPolyline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  filer->wrBool(m_closed);
  filer->wrDouble(m_elevation);
  filer->wrVector3d(m_normal);
  filer->wrDouble(m_thickness);
  filer->wrDouble(m_constantWidth);
  filer->wrBool(m_plinegen);
  filer->wrInt32(static_cast<OdInt32>(m_vertices.size()));
  for (const Vertex& vertex : m_vertices) {
    filer->wrPoint2d(vertex.point);
    filer->wrDouble(vertex.bulge);
    filer->wrDouble(vertex.startWidth);
    filer->wrDouble(vertex.endWidth);
  }
}

OdResult OdDbPolyline::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbPolyline"))
    return eBadDxfSequence;
  // Start from the defaults, because dxfOutFields hands the same ones to its optional writes and
  // such items may be absent.
  m_vertices.clear();
  m_closed = m_plinegen = false;
  m_elevation = m_thickness = m_constantWidth = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 70: {
        const OdInt16 flags = filer->rdInt16();
        m_closed = (flags & kClosedFlag) != 0;
        m_plinegen = (flags & kPlinegenFlag) != 0;
        break;
      }
      case 43: m_constantWidth = filer->rdDouble(); break;
      case 38: m_elevation = filer->rdDouble(); break;
      case 39: m_thickness = filer->rdDouble(); break;
      case 210: filer->rdVector3d(m_normal); break;
      // Item 10 opens a vertex, and the 40, 41 and 42 after it fill in the latest one. The width
      // from 43 is copied at this moment, so it reaches just the vertices that follow it;
      // dxfOutFields therefore writes 43 ahead of the points.
      case 10: {
        Vertex vertex;
        filer->rdPoint2d(vertex.point);
        vertex.startWidth = vertex.endWidth = m_constantWidth;
        m_vertices.push_back(vertex);
        break;
      }
      case 40:
        if (!m_vertices.empty())
          m_vertices.back().startWidth = filer->rdDouble();
        break;
      case 41:
        if (!m_vertices.empty())
          m_vertices.back().endWidth = filer->rdDouble();
        break;
      case 42:
        if (!m_vertices.empty())
          m_vertices.back().bulge = filer->rdDouble();
        break;
      default:
        break;
    }
  }
  return filer->filerStatus();
}

void OdDbPolyline::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPolyline");
  filer->wrInt32(90, static_cast<OdInt32>(m_vertices.size()));
  filer->wrInt16(70, static_cast<OdInt16>((m_closed ? kClosedFlag : 0) | (m_plinegen ? kPlinegenFlag : 0)));
  double constant = 0.0;
  // A shared width goes out once as 43; otherwise each vertex gets its own 40 and 41. The value is
  // taken from the vertices, and from m_constantWidth when there are none.
  const bool isConstant = getConstantWidth(constant) == eOk;
  if (isConstant)
    filer->wrDouble(43, constant);
  filer->wrDoubleOpt(38, m_elevation, 0.0);
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  for (const Vertex& vertex : m_vertices) {
    filer->wrPoint2d(10, vertex.point);
    if (!isConstant) {
      filer->wrDouble(40, vertex.startWidth);
      filer->wrDouble(41, vertex.endWidth);
    }
    filer->wrDoubleOpt(42, vertex.bulge, 0.0);
  }
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
}

// ---- further queries, reversal and conversion ----

bool OdDbPolyline::hasWidth() const {
  assertReadEnabled();
  for (const Vertex& vertex : m_vertices) {
    if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0)
      return true;
  }
  return false;
}

bool OdDbPolyline::hasPlinegen() const {
  assertReadEnabled();
  return m_plinegen;
}

void OdDbPolyline::setPlinegen(bool plinegen) {
  assertWriteEnabled();
  m_plinegen = plinegen;
}

// Passes points in world space but bulges unchanged, with m_normal alongside to fix which way they
// turn. There is one bulge per vertex, including the last vertex of an open polyline.
OdGePolyline3d OdDbPolyline::geChain() const {
  assertReadEnabled();
  OdGePoint3dArray points;
  OdGeDoubleArray bulges;
  for (unsigned int i = 0; i < m_vertices.size(); ++i) {
    OdGePoint3d point;
    getPointAt(i, point);
    points.append(point);
    bulges.append(m_vertices[i].bulge);
  }
  OdGePolyline3d chain;
  chain.setFitData(points, bulges, m_normal, m_closed);
  return chain;
}

OdResult OdDbPolyline::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  if (!isValidParam(param) || numSegments() == 0)
    return eInvalidInput;
  OdGeVector3dArray derivatives;
  geChain().evalPoint(param, 2, derivatives);
  // evalPoint returns the position itself, so the array begins with the first derivative and index
  // 1 holds the second.
  secondDeriv = derivatives[1];
  return eOk;
}

OdResult OdDbPolyline::reverseCurve() {
  assertWriteEnabled();
  // The k-th vertex of the reversed polyline starts the segment that ended
  // at it before: segment (count - 2 - k) mod count, run backwards.
  const VertexList old = m_vertices;
  const size_t count = old.size();
  for (size_t k = 0; k < count; ++k) {
    // The extra count keeps the unsigned subtraction from dropping below zero at k = count - 1.
    // With 4 vertices, k = 0 takes 6 % 4 = 2, the segment that ended at old vertex 3, and k = 3
    // takes segment 3, the closing one.
    const Vertex& segment = old[(2 * count - 2 - k) % count];
    m_vertices[k].point = old[count - 1 - k].point;
    // Travelled backwards, a left turn becomes a right turn, and the start and end widths trade
    // places.
    m_vertices[k].bulge = -segment.bulge;
    m_vertices[k].startWidth = segment.endWidth;
    m_vertices[k].endWidth = segment.startWidth;
  }
  return eOk;
}

// Accepts simple and curve-fitted 2D polylines and refuses other types. The vertices are gathered
// in a local list first, so a failure on the way leaves this object unchanged.
OdResult OdDbPolyline::convertFrom(OdDbEntity* source, bool transferId) {
  if (transferId)
    return eNotImplementedYet;
  const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(source).get();
  if (!polyline)
    return eIllegalEntityType;
  const OdDb::Poly2dType type = polyline->polyType();
  if (type != OdDb::k2dSimplePoly && type != OdDb::k2dFitCurvePoly)
    return eIllegalEntityType;
  VertexList vertices;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    const OdDb2dVertex* vertex = OdDb2dVertex::cast(entity.get()).get();
    if (!vertex)
      return eInvalidInput;
    Vertex copy;
    copy.point.set(vertex->position().x, vertex->position().y);
    copy.bulge = vertex->bulge();
    copy.startWidth = vertex->startWidth();
    copy.endWidth = vertex->endWidth();
    vertices.push_back(copy);
  }
  assertWriteEnabled();
  setPropertiesFrom(polyline);
  m_vertices = vertices;
  m_closed = polyline->isClosed();
  m_plinegen = polyline->isLinetypeGenerationOn();
  m_elevation = polyline->elevation();
  m_normal = polyline->normal();
  m_thickness = polyline->thickness();
  // The copied vertices hold their own widths; this just resets the default for vertices added
  // later with negative widths.
  m_constantWidth = 0.0;
  return eOk;
}

OdResult OdDbPolyline::convertTo(OdDb2dPolyline*& destination, bool transferId) const {
  // Cleared before the first check, so a refused call hands back no stale pointer.
  destination = nullptr;
  if (transferId)
    return eNotImplementedYet;
  assertReadEnabled();
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setPropertiesFrom(this);
  polyline->setNormal(m_normal);
  polyline->setElevation(m_elevation);
  polyline->setThickness(m_thickness);
  polyline->setClosed(m_closed);
  if (m_plinegen)
    polyline->setLinetypeGenerationOn();
  for (const Vertex& vertex : m_vertices) {
    OdDb2dVertexPtr made = OdDb2dVertex::createObject();
    made->setPropertiesFrom(this);
    // Plane coordinates are passed without a transform, because the new polyline has been given
    // the same normal and elevation.
    made->setPosition(OdGePoint3d(vertex.point.x, vertex.point.y, m_elevation));
    made->setBulge(vertex.bulge);
    made->setStartWidth(vertex.startWidth);
    made->setEndWidth(vertex.endWidth);
    polyline->appendVertex(made);
  }
  destination = polyline.detach();  // the caller deletes it
  return eOk;
}
