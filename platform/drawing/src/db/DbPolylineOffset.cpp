// A lightweight polyline at a distance from another: each segment moved
// sideways (lines shifted, arcs about the same centre), neighbours trimmed
// or extended to meet where they cross.
#include "PolylineOffset.h"

#include <drawing/DbPolyline.h>
#include <drawing/GeAngle.h>
#include <drawing/GeVector2d.h>

#include <cmath>
#include <vector>

namespace {

struct OffsetSegment {
  OdGePoint2d start;
  OdGePoint2d end;
  bool arc = false;
  bool counterClockwise = true;
  OdGePoint2d centre;
  double radius = 0.0;
  double sweep = 0.0;     // the arc's included angle before the offset
  OdGeVector2d chord;     // from start to end before the offset
};

OdGeVector2d rightOf(const OdGeVector2d& along) { return OdGeVector2d(along.y, -along.x); }

double scaleOf(const OdDbPolyline& polyline) {
  double size = 1.0;
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    OdGePoint2d point;
    polyline.getPointAt(i, point);
    size = std::max(size, std::max(std::fabs(point.x), std::fabs(point.y)));
  }
  return size;
}

// The segment from a to b with the bulge, moved by distance to its right.
bool offsetSegment(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, double distance, OffsetSegment& out) {
  const OdGeVector2d chord = b - a;
  const double length = chord.length();
  out.chord = chord;
  if (bulge == 0.0) {
    const OdGeVector2d shift = rightOf(chord / length) * distance;
    out.start = a + shift;
    out.end = b + shift;
    return true;
  }
  // The centre lies off the chord's middle along its left normal.
  const OdGeVector2d left(-chord.y / length, chord.x / length);
  const OdGePoint2d middle = a + chord * 0.5;
  out.arc = true;
  out.counterClockwise = bulge > 0.0;
  out.centre = middle + left * (length * (1.0 - bulge * bulge) / (4.0 * bulge));
  out.sweep = 4.0 * std::atan(std::fabs(bulge));
  const double radius = out.centre.distanceTo(a);
  // The right of a counter-clockwise arc is its outside.
  out.radius = radius + (out.counterClockwise ? distance : -distance);
  if (!(out.radius > 1e-10 * radius))
    return false;
  out.start = out.centre + (a - out.centre) * (out.radius / radius);
  out.end = out.centre + (b - out.centre) * (out.radius / radius);
  return true;
}

// Where the two segments' lines or circles cross.
std::vector<OdGePoint2d> crossings(const OffsetSegment& first, const OffsetSegment& second) {
  std::vector<OdGePoint2d> points;
  if (!first.arc && !second.arc) {
    const OdGeVector2d d1 = first.end - first.start, d2 = second.end - second.start;
    const double cross = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(cross) <= 1e-12 * d1.length() * d2.length())
      return points;
    const OdGeVector2d w = second.start - first.start;
    const double t = (w.x * d2.y - w.y * d2.x) / cross;
    points.push_back(first.start + d1 * t);
    return points;
  }
  if (first.arc && second.arc) {
    const OdGeVector2d between = second.centre - first.centre;
    const double d = between.length();
    if (d <= 1e-12 || d > first.radius + second.radius || d < std::fabs(first.radius - second.radius))
      return points;
    const double along = (d * d + first.radius * first.radius - second.radius * second.radius) / (2.0 * d);
    const double across = std::sqrt(std::max(0.0, first.radius * first.radius - along * along));
    const OdGeVector2d unit = between / d;
    const OdGePoint2d foot = first.centre + unit * along;
    points.push_back(foot + OdGeVector2d(-unit.y, unit.x) * across);
    points.push_back(foot - OdGeVector2d(-unit.y, unit.x) * across);
    return points;
  }
  const OffsetSegment& line = first.arc ? second : first;
  const OffsetSegment& arc = first.arc ? first : second;
  const OdGeVector2d direction = (line.end - line.start).normal();
  const OdGeVector2d toCentre = arc.centre - line.start;
  const double along = toCentre.dotProduct(direction);
  const OdGePoint2d foot = line.start + direction * along;
  const double off = foot.distanceTo(arc.centre);
  if (off > arc.radius)
    return points;
  const double half = std::sqrt(std::max(0.0, arc.radius * arc.radius - off * off));
  points.push_back(foot + direction * half);
  points.push_back(foot - direction * half);
  return points;
}

// The arc's bulge between its (moved) ends; false when the move folded it.
bool bulgeOf(const OffsetSegment& segment, double& bulge) {
  if (!segment.arc) {
    bulge = 0.0;
    return true;
  }
  const double from = std::atan2(segment.start.y - segment.centre.y, segment.start.x - segment.centre.x);
  const double to = std::atan2(segment.end.y - segment.centre.y, segment.end.x - segment.centre.x);
  double sweep = segment.counterClockwise ? to - from : from - to;
  while (sweep <= 0.0)
    sweep += kTwoPi;
  while (sweep > kTwoPi)
    sweep -= kTwoPi;
  if (sweep > segment.sweep + kPi)
    return false;
  bulge = std::tan(sweep / 4.0) * (segment.counterClockwise ? 1.0 : -1.0);
  return true;
}

}  // namespace

namespace oddb {

OdResult offsetPolyline(const OdDbPolyline& polyline, double distance, OdRxObjectPtrArray& offsetCurves) {
  const double tolerance = 1e-10 * scaleOf(polyline);
  // The segments that have a length, moved.
  std::vector<OffsetSegment> segments;
  std::vector<OdGePoint2d> corners;  // each segment's start before the move
  const unsigned count = polyline.numVerts();
  const unsigned spans = polyline.isClosed() ? count : (count == 0 ? 0 : count - 1);
  for (unsigned i = 0; i < spans; ++i) {
    OdGePoint2d a, b;
    double bulge = 0.0;
    polyline.getPointAt(i, a);
    polyline.getPointAt((i + 1) % count, b);
    polyline.getBulgeAt(i, bulge);
    if (a.distanceTo(b) <= tolerance)
      continue;
    OffsetSegment segment;
    if (!offsetSegment(a, b, bulge, distance, segment))
      return eInvalidInput;
    segments.push_back(segment);
    corners.push_back(a);
  }
  if (segments.empty())
    return eInvalidInput;
  const bool closed = polyline.isClosed();

  // Joined at each corner: at the crossing nearest the corner, or by a
  // straight piece where the two do not cross.
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0;
  };
  std::vector<bool> gapAfter(segments.size(), false);
  const size_t joins = closed ? segments.size() : segments.size() - 1;
  for (size_t k = 0; k < joins; ++k) {
    OffsetSegment& before = segments[k];
    OffsetSegment& after = segments[(k + 1) % segments.size()];
    if (before.end.distanceTo(after.start) <= tolerance * std::max(1.0, std::fabs(distance))) {
      after.start = before.end;
      continue;
    }
    const OdGePoint2d corner = corners[(k + 1) % segments.size()];
    const std::vector<OdGePoint2d> found = crossings(before, after);
    if (found.empty()) {
      gapAfter[k] = true;
      continue;
    }
    OdGePoint2d best = found[0];
    for (const OdGePoint2d& point : found)
      if (point.distanceTo(corner) < best.distanceTo(corner))
        best = point;
    before.end = best;
    after.start = best;
  }

  std::vector<Vertex> vertices;
  for (size_t k = 0; k < segments.size(); ++k) {
    const OffsetSegment& segment = segments[k];
    // A straight segment the trimming turned round has folded over.
    if (!segment.arc && (segment.end - segment.start).dotProduct(segment.chord) <= 0.0)
      return eInvalidInput;
    double bulge = 0.0;
    if (!bulgeOf(segment, bulge))
      return eInvalidInput;
    vertices.push_back({segment.start, bulge});
    if (gapAfter[k] && (closed || k + 1 < segments.size()))
      vertices.push_back({segment.end, 0.0});
  }
  if (!closed)
    vertices.push_back({segments.back().end, 0.0});

  OdDbPolylinePtr offset = OdDbPolyline::createObject();
  offset->setPropertiesFrom(&polyline);
  offset->setNormal(polyline.normal());
  offset->setElevation(polyline.elevation());
  offset->setThickness(polyline.thickness());
  for (unsigned i = 0; i < vertices.size(); ++i)
    offset->addVertexAt(i, vertices[i].point, vertices[i].bulge, 0.0, 0.0);
  offset->setClosed(closed);
  offsetCurves.append(offset);
  return eOk;
}

}  // namespace oddb
