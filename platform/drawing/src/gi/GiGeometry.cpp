// The drawing interface's defaults for contexts that take no curves, text
// or faces of their own: fixed chains of points and one polygon per face.
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeInterval.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GiWorldDraw.h>

#include <cmath>
#include <vector>

namespace {

// Segments, not points: a sampled curve has 65 points, and a full circle turns 5.625 degrees at
// each step.
constexpr int kDefaultCurveSegments = 64;

// Nothing is kept: the traits of a context that takes none.
class IgnoredSubEntityTraits : public OdGiSubEntityTraits {};

// Steps evenly through the curve's parameter, not its length, so points may crowd where the curve
// moves slowly. Both ends of the interval are included.
void sampleCurveCoarsely(OdGiGeometry& geometry, const OdGeCurve3d& curve) {
  OdGeInterval interval;
  curve.getInterval(interval);
  const double from = interval.lowerBound(), to = interval.upperBound();
  std::vector<OdGePoint3d> points;
  for (int i = 0; i <= kDefaultCurveSegments; ++i)
    points.push_back(curve.evalPoint(from + (to - from) * i / kDefaultCurveSegments));
  geometry.polyline(static_cast<OdInt32>(points.size()), points.data());
}

}  // namespace

void OdGiGeometry::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d& startVector, double sweepAngle) {
  // Both vectors are normalised below, which needs a direction; without one, nothing is drawn.
  if (startVector.isZeroLength() || normal.isZeroLength())
    return;
  const OdGeVector3d x = startVector.normal() * radius;
  // x and y span the arc's plane, y a quarter turn counterclockwise from x about the normal. With
  // normal Z, start along X, radius 2 and a sweep of pi/2, the last point is (0, 2) from the
  // centre.
  const OdGeVector3d y = normal.normal().crossProduct(startVector.normal()) * radius;
  std::vector<OdGePoint3d> points;
  for (int i = 0; i <= kDefaultCurveSegments; ++i) {
    const double a = sweepAngle * i / kDefaultCurveSegments;
    points.push_back(center + x * std::cos(a) + y * std::sin(a));
  }
  polyline(static_cast<OdInt32>(points.size()), points.data());
}

void OdGiGeometry::ellipArc(const OdGeEllipArc3d& arc) { sampleCurveCoarsely(*this, arc); }

void OdGiGeometry::nurbs(const OdGeNurbCurve3d& curve) { sampleCurveCoarsely(*this, curve); }

// Flattens the chain into one world polyline, with bulges as short chords. Widths and plinegen are
// not read here.
void OdGiGeometry::pline(const OdGiPolyline& polyline) {
  const size_t count = polyline.vertices.size();
  if (count == 0)
    return;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(polyline.normal);
  auto world = [&](const OdGePoint2d& p) { return toWorld * OdGePoint3d(p.x, p.y, polyline.elevation); };
  std::vector<OdGePoint3d> points{world(polyline.vertices[0].point)};
  // A closed chain of four vertices has four segments, the last wrapping to vertex 0 through the
  // modulo below; an open one has three. The early return for no vertices keeps count - 1 from
  // wrapping round.
  const size_t segments = polyline.closed ? count : count - 1;
  for (size_t i = 0; i < segments; ++i) {
    const OdGiPolyline::Vertex& from = polyline.vertices[i];
    const OdGePoint2d to = polyline.vertices[(i + 1) % count].point;
    if (from.bulge != 0.0) {
      // Points along the arc by the chord's perpendicular offset.
      const double angle = 4.0 * std::atan(from.bulge);
      const OdGeVector2d chord = to - from.point;
      const double half = chord.length() / 2.0;
      // From (0,0) to (2,0) with bulge 1, the angle is pi, the radius 1 and the centre (1,0);
      // halfway the arc passes (1,-1), to the right of the chord. A negative bulge makes angle and
      // radius negative, which puts the arc on the other side.
      const double radius = half / std::sin(angle / 2.0);
      const OdGeVector2d left(-chord.y / chord.length(), chord.x / chord.length());
      const OdGePoint2d center = from.point + chord / 2.0 + left * (radius * std::cos(angle / 2.0));
      const OdGeVector2d start = from.point - center;
      // Only the 15 inner points: the segment's start is already in the chain, and its end is
      // added below for straight and curved segments alike.
      for (int k = 1; k < 16; ++k) {
        const double a = angle * k / 16;
        const OdGeVector2d turned(start.x * std::cos(a) - start.y * std::sin(a),
                                  start.x * std::sin(a) + start.y * std::cos(a));
        points.push_back(world(center + turned));
      }
    }
    points.push_back(world(to));
  }
  this->polyline(static_cast<OdInt32>(points.size()), points.data());
}

// The face list holds a count followed by that many vertex indices, over and over: 3, 0, 1, 2, 4,
// 0, 2, 3, 4 is a triangle and then a quadrilateral. A negative count is read by its size, so that
// face too becomes a polygon of its own.
void OdGiGeometry::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                         const OdInt32* faceList) {
  std::vector<OdGePoint3d> face;
  for (OdInt32 i = 0; i < faceListSize;) {
    const OdInt32 count = faceList[i] < 0 ? -faceList[i] : faceList[i];
    face.clear();
    for (OdInt32 k = 1; k <= count && i + k < faceListSize; ++k) {
      const OdInt32 index = faceList[i + k];
      // An index outside the vertex list is left out, and the face is still drawn if three corners
      // remain.
      if (index >= 0 && index < numVertices)
        face.push_back(vertexList[index]);
    }
    if (face.size() >= 3)
      polygon(static_cast<OdInt32>(face.size()), face.data());
    // Steps by the stated count, not by the corners kept, so the next read lands on a count even
    // after skipped indices.
    i += count + 1;
  }
}

void OdGiGeometry::xline(const OdGePoint3d& /*firstPoint*/, const OdGePoint3d& /*secondPoint*/) {}

void OdGiGeometry::ray(const OdGePoint3d& /*basePoint*/, const OdGePoint3d& /*throughPoint*/) {}

void OdGiGeometry::text(const OdGePoint3d& /*position*/, const OdGeVector3d& /*normal*/,
                        const OdGeVector3d& /*direction*/, double /*height*/, double /*width*/,
                        double /*oblique*/, const OdString& /*msg*/, const OdGiTextStyle* /*style*/) {}

// Callers set colours without asking whether the context keeps any, so this hands out a real
// object, one shared by the whole process.
OdGiSubEntityTraits& OdGiCommonDraw::subEntityTraits() const {
  static IgnoredSubEntityTraits ignored;
  return ignored;
}
