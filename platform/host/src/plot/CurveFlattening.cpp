/*
 * Replaces arcs and parametric curves by chains of chords that follow them within a deviation. For
 * an arc the number of chords is computed beforehand and bulgeSegment spaces the points evenly by
 * turning the first radius about the centre. For other curves flattenCurve splits the range into
 * start chords, and refine halves each one until its middle is close enough or the depth runs out.
 */
#include "CurveFlattening.h"

#include <drawing/GeAngle.h>

#include <algorithm>
#include <cmath>

namespace zarn::host::plot {

int arcSegments(double radius, double sweep, double deviation) {
  const double turn = std::fabs(sweep);
  radius = std::fabs(radius);
  // The comparisons are negated so that NaN also ends here, with a single segment.
  if (!(radius > 0.0) || !(turn > 0.0) || !std::isfinite(radius) || !std::isfinite(turn))
    return 1;
  // Without a usable deviation, or with one as large as the radius, a chord spans at most a
  // quarter turn, so a full circle keeps four sides.
  if (!(deviation > 0.0) || deviation >= radius)
    return std::max(1, static_cast<int>(std::ceil(turn / (kTwoPi / 4.0))));
  // A chord of angle a strays r (1 - cos(a / 2)) from its arc.
  const double step = 2.0 * std::acos(1.0 - deviation / radius);
  const double segments = std::ceil(turn / step);
  // Radius 100 and deviation 1 give a step of about 0.283, so a full circle takes 23 segments. A
  // tiny deviation can round the step to 0 and the count to infinity, so the clamp must come
  // before the cast.
  return static_cast<int>(std::clamp(segments, 1.0, static_cast<double>(kMaxArcSegments)));
}

std::vector<ChainPoint> bulgeSegment(const OdGePoint2d& from, const OdGePoint2d& to, double bulge,
                                     double deviation) {
  const OdGeVector2d chord = to - from;
  const double length = chord.length();
  if (bulge == 0.0 || length == 0.0 || !std::isfinite(bulge)) {
    const OdGeVector2d left = length > 0.0 ? OdGeVector2d(-chord.y / length, chord.x / length) : OdGeVector2d();
    return {ChainPoint{from, left}, ChainPoint{to, left}};
  }
  // The included angle, positive counter-clockwise; the centre lies to the
  // left of the chord for arcs below a half turn that way.
  const double angle = 4.0 * std::atan(bulge);
  // For bulge 1 and a chord of 2 the angle is pi, the radius 1 and the centre the chord's middle.
  // A negative bulge makes the radius negative too, which puts the centre of a shallow arc to the
  // right of the chord.
  const double radius = length / 2.0 / std::sin(angle / 2.0);
  const OdGeVector2d across(-chord.y / length, chord.x / length);
  const OdGePoint2d center = from + chord / 2.0 + across * (radius * std::cos(angle / 2.0));
  const OdGeVector2d start = from - center;
  const int segments = arcSegments(radius, angle, deviation);
  std::vector<ChainPoint> points;
  points.reserve(segments + 1);
  for (int k = 0; k <= segments; ++k) {
    const double a = angle * k / segments;
    const OdGeVector2d radial(start.x * std::cos(a) - start.y * std::sin(a),
                              start.x * std::sin(a) + start.y * std::cos(a));
    // The ends are the given vertices themselves, so rounding leaves no gap between neighbouring
    // segments.
    const OdGePoint2d point = k == 0 ? from : k == segments ? to : center + radial;
    // Counter-clockwise the left side faces the centre.
    const OdGeVector2d outward = radial / std::fabs(radius);
    points.push_back(ChainPoint{point, angle > 0.0 ? -outward : outward});
  }
  return points;
}

namespace {

void refine(const OdGeCurve3d& curve, double t0, const OdGePoint3d& p0, double t1, const OdGePoint3d& p1,
            double deviation, int depth, std::vector<OdGePoint3d>& points) {
  const double tm = (t0 + t1) / 2.0;
  const OdGePoint3d pm = curve.evalPoint(tm);
  // The middle's distance from the chord.
  const OdGeVector3d chord = p1 - p0;
  const double length = chord.length();
  // The cross product over the chord's length is the distance from the chord's line. When both
  // ends coincide there is no line, and the distance to that point is used.
  const double off = length > 0.0 ? (pm - p0).crossProduct(chord).length() / length : pm.distanceTo(p0);
  // Only the middle is tested, so an S-shaped stretch that crosses its chord there is not split
  // further; startChords has to separate such bends.
  if (depth < 16 && off > deviation) {
    refine(curve, t0, p0, tm, pm, deviation, depth + 1, points);
    refine(curve, tm, pm, t1, p1, deviation, depth + 1, points);
    return;
  }
  // Only the end is added, as the start is already in the list; taking the first half before the
  // second keeps the points in order.
  points.push_back(p1);
}

}  // namespace

std::vector<OdGePoint3d> flattenCurve(const OdGeCurve3d& curve, double from, double to, double deviation,
                                      int startChords) {
  startChords = std::max(1, startChords);
  std::vector<OdGePoint3d> points{curve.evalPoint(from)};
  if (!(deviation > 0.0))
    deviation = 1e-6;
  OdGePoint3d previous = points.front();
  for (int i = 1; i <= startChords; ++i) {
    const double t0 = from + (to - from) * (i - 1) / startChords;
    const double t1 = from + (to - from) * i / startChords;
    const OdGePoint3d next = curve.evalPoint(t1);
    refine(curve, t0, previous, t1, next, deviation, 0, points);
    previous = next;
  }
  return points;
}

}  // namespace zarn::host::plot
