// A hatch loop made of edges, as drawing files hold it (an edge count,
// then each edge: its type and data), turned into the closed polyline the
// fill, the pattern and the extents work with: lines and circular arcs as
// they are (an arc as a bulge), elliptic arcs and splines in chords.
//
// The file's angles of an arc or an elliptic arc run counter-clockwise
// from the X axis (for an ellipse, the angle of the point from its major
// axis, not its parameter); an edge marked clockwise has them mirrored: it
// runs clockwise from the negated start angle to the negated end angle.
#include <drawing/DbHatch.h>
#include <drawing/GeAngle.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/OdError.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum HatchEdgeType { kHatchLineEdge = 1, kHatchArcEdge = 2, kHatchEllipseEdge = 3, kHatchSplineEdge = 4 };

// Chords of an elliptic arc or a spline stay within this share of its size.
constexpr double kHatchChordDeviation = 1e-4;
// The most chords one spline span or one edge is cut into.
constexpr int kHatchSpanChords = 64;
constexpr int kHatchMostEdgeChords = 20000;
// The most edges a loop is read with (a count beyond any drawing's).
constexpr OdInt64 kHatchMostEdges = 10000000;

// The kept groups of one loop, read in order.
class HatchEdgeItems {
 public:
  explicit HatchEdgeItems(const std::vector<OdDbHatchKeptItem>& items) : m_items(items) {}

  bool done() const { return m_next >= m_items.size(); }
  // The group code of the next item, or 0 at the end.
  int peek(size_t ahead = 0) const {
    return m_next + ahead < m_items.size() ? m_items[m_next + ahead].groupCode : 0;
  }
  const OdDbHatchKeptItem& take() { return m_items[m_next++]; }

 private:
  const std::vector<OdDbHatchKeptItem>& m_items;
  size_t m_next = 0;
};

double itemReal(const OdDbHatchKeptItem& item) {
  return item.kind == OdDbHatchKeptItem::kInteger ? static_cast<double>(item.integer) : item.point.x;
}
OdInt64 itemInteger(const OdDbHatchKeptItem& item) {
  return item.kind == OdDbHatchKeptItem::kInteger ? item.integer : static_cast<OdInt64>(item.point.x);
}

// The outline built edge by edge: vertices with the bulge of the segment
// that leaves each.
class HatchOutline {
 public:
  explicit HatchOutline(OdDbHatch::Loop& loop) : m_loop(loop) {}

  // The segment from `from` (joined to the outline's last point when it
  // starts elsewhere) with the bulge; its end is the next segment's start.
  void add(const OdGePoint2d& from, double bulge) {
    if (!m_loop.vertices.empty() && m_loop.vertices.back().isEqualTo(from)) {
      m_loop.bulges.back() = bulge;
      return;
    }
    m_loop.vertices.push_back(from);
    m_loop.bulges.push_back(bulge);
  }
  // Where the edge just added ends.
  void end(const OdGePoint2d& to) { add(to, 0.0); }

 private:
  OdDbHatch::Loop& m_loop;
};

bool finitePoint(const OdGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The sweep from start to end in the direction of travel, in (0, 2 pi]:
// equal angles are a whole turn.
double sweepBetween(double start, double end) {
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep <= 1e-12)
    sweep += kTwoPi;
  return sweep;
}

bool readLineEdge(HatchEdgeItems& items, HatchOutline& outline) {
  OdGePoint2d from, to;
  while (items.peek() == 10 || items.peek() == 11) {
    const OdDbHatchKeptItem& item = items.take();
    (item.groupCode == 10 ? from : to) = item.point;
  }
  if (!finitePoint(from) || !finitePoint(to))
    return false;
  outline.add(from, 0.0);
  outline.end(to);
  return true;
}

// The data of an arc or an elliptic arc: centre, major axis end (ellipse),
// radius or axis ratio, angles in degrees, counter-clockwise flag.
struct HatchArcData {
  OdGePoint2d center;
  OdGePoint2d majorAxis{1.0, 0.0};
  double size = 0.0;
  double start = 0.0;
  double end = 360.0;
  bool counterClockwise = true;
};

HatchArcData readArcData(HatchEdgeItems& items) {
  HatchArcData data;
  for (;;) {
    switch (items.peek()) {
      case 10: data.center = items.take().point; continue;
      case 11: data.majorAxis = items.take().point; continue;
      case 40: data.size = itemReal(items.take()); continue;
      case 50: data.start = itemReal(items.take()); continue;
      case 51: data.end = itemReal(items.take()); continue;
      case 73: data.counterClockwise = itemInteger(items.take()) != 0; continue;
      default: return data;
    }
  }
}

bool readArcEdge(HatchEdgeItems& items, HatchOutline& outline) {
  const HatchArcData arc = readArcData(items);
  const double radius = arc.size;
  if (!finitePoint(arc.center) || !std::isfinite(radius) || !(radius > 0.0) || !std::isfinite(arc.start) ||
      !std::isfinite(arc.end))
    return false;
  const double direction = arc.counterClockwise ? 1.0 : -1.0;
  const double start = direction * arc.start * kPi / 180.0;
  const double sweep = sweepBetween(arc.start * kPi / 180.0, arc.end * kPi / 180.0);
  auto at = [&](double angle) {
    return OdGePoint2d(arc.center.x + radius * std::cos(angle), arc.center.y + radius * std::sin(angle));
  };
  // A bulge holds less than a whole turn: a circle is two halves.
  const int pieces = sweep > kPi + 1e-9 ? 2 : 1;
  const double piece = sweep / pieces;
  for (int i = 0; i < pieces; ++i)
    outline.add(at(start + direction * piece * i), direction * std::tan(piece / 4.0));
  outline.end(at(start + direction * sweep));
  return true;
}

bool readEllipseEdge(HatchEdgeItems& items, HatchOutline& outline) {
  const HatchArcData arc = readArcData(items);
  const OdGeVector2d major(arc.majorAxis.x, arc.majorAxis.y);
  const double a = major.length();
  const double ratio = arc.size;
  if (!finitePoint(arc.center) || !finitePoint(arc.majorAxis) || !(a > 0.0) || !std::isfinite(a) ||
      !std::isfinite(ratio) || !(ratio > 0.0) || !std::isfinite(arc.start) || !std::isfinite(arc.end))
    return false;
  const OdGeVector2d minor = OdGeVector2d(-major.y, major.x) * ratio;
  // The parameter of the point at the angle from the major axis.
  auto parameterOf = [&](double degrees) {
    const double angle = degrees * kPi / 180.0;
    return std::atan2(std::sin(angle) / ratio, std::cos(angle));
  };
  const double direction = arc.counterClockwise ? 1.0 : -1.0;
  const double first = parameterOf(arc.start);
  double sweep = sweepBetween(first, parameterOf(arc.end));
  // Angles a whole turn apart (0 and 360) are the whole ellipse.
  if (std::fabs(std::fabs(arc.end - arc.start) - 360.0) < 1e-9)
    sweep = kTwoPi;
  auto at = [&](double t) { return arc.center + major * std::cos(t) + minor * std::sin(t); };
  // Chords within the deviation, and a vertex where the curve is farthest
  // out along X or Y, so that the outline's box is the ellipse's.
  const double step = 2.0 * std::acos(1.0 - kHatchChordDeviation);
  const int chords = std::min(kHatchMostEdgeChords, std::max(2, static_cast<int>(std::ceil(sweep / step))));
  std::vector<double> along;
  for (int i = 0; i < chords; ++i)
    along.push_back(sweep * i / chords);
  // x(t) = cx + Mx cos t + mx sin t is farthest out where tan t = mx / Mx.
  const double extremes[2] = {std::atan2(minor.x, major.x), std::atan2(minor.y, major.y)};
  for (const double extreme : extremes) {
    for (const double t : {extreme, extreme + kPi}) {
      // How far along the edge, from its start in its direction.
      double from = std::fmod(direction * t - first, kTwoPi);
      if (from < 0.0)
        from += kTwoPi;
      if (from > 0.0 && from < sweep)
        along.push_back(from);
    }
  }
  std::sort(along.begin(), along.end());
  for (const double s : along)
    outline.add(at(direction * first + direction * s), 0.0);
  outline.end(at(direction * first + direction * sweep));
  return true;
}

// A spline edge: degree, rational and periodic flags, knots, control
// points (each with its weight when rational), then, in files of newer
// releases, its fit points and end tangents.
bool readSplineEdge(HatchEdgeItems& items, HatchOutline& outline) {
  OdInt64 degree = 3;
  bool periodic = false;
  OdGeDoubleArray knots, weights;
  OdGePoint3dArray controlPoints, fitPoints;
  OdGeVector3d startTangent, endTangent;
  for (bool reading = true; reading;) {
    switch (items.peek()) {
      case 94: degree = itemInteger(items.take()); break;
      case 73: items.take(); break;  // rational: told by the weights
      case 74: periodic = itemInteger(items.take()) != 0; break;
      case 95:
      case 96: items.take(); break;  // the counts: told by the groups that follow
      case 40: knots.append(itemReal(items.take())); break;
      case 10: {
        const OdGePoint2d p = items.take().point;
        controlPoints.append(OdGePoint3d(p.x, p.y, 0.0));
        break;
      }
      case 42: weights.append(itemReal(items.take())); break;
      case 97:
        // The fit point count, unless this is the loop's count of boundary
        // objects after a last spline that has no fit data.
        if (items.peek(1) == 330)
          reading = false;
        else
          items.take();
        break;
      case 11: {
        const OdGePoint2d p = items.take().point;
        fitPoints.append(OdGePoint3d(p.x, p.y, 0.0));
        break;
      }
      case 12: {
        const OdGePoint2d p = items.take().point;
        startTangent.set(p.x, p.y, 0.0);
        break;
      }
      case 13: {
        const OdGePoint2d p = items.take().point;
        endTangent.set(p.x, p.y, 0.0);
        break;
      }
      default: reading = false; break;
    }
  }
  for (const OdGePoint3d& p : controlPoints)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
  for (const OdGePoint3d& p : fitPoints)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
  OdGeNurbCurve3d curve;
  try {
    if (controlPoints.length() > static_cast<unsigned>(std::max<OdInt64>(degree, 0)) && degree >= 1 &&
        degree <= 25 && knots.length() == controlPoints.length() + degree + 1) {
      if (weights.length() != controlPoints.length())
        weights.clear();
      curve.set(static_cast<int>(degree), OdGeKnotVector(knots), controlPoints, weights, periodic);
    } else if (fitPoints.length() >= 2) {
      curve.setFitData(fitPoints, startTangent, endTangent);
    } else {
      return false;
    }
  } catch (const OdError&) {
    return false;
  }
  // The curve over each knot span, in chords no longer than needed.
  OdGeDoubleArray spans;
  for (int i = 0; i < curve.numKnots(); ++i) {
    const double knot = curve.knotAt(i);
    if (!std::isfinite(knot))
      return false;
    if (spans.isEmpty() || knot > spans.last())
      spans.append(knot);
  }
  const double low = curve.knotAt(curve.degree());
  const double high = curve.knotAt(curve.numControlPoints());
  if (!(low < high))
    return false;
  std::vector<double> params{low};
  for (unsigned i = 0; i + 1 < spans.length(); ++i) {
    const double from = std::max(spans[i], low), to = std::min(spans[i + 1], high);
    if (!(from < to))
      continue;
    const int chords = std::max(1, std::min(kHatchSpanChords, kHatchMostEdgeChords / static_cast<int>(spans.length())));
    for (int k = 1; k <= chords; ++k)
      params.push_back(from + (to - from) * k / chords);
  }
  std::vector<OdGePoint2d> points;
  for (const double t : params) {
    const OdGePoint3d p = curve.evalPoint(t);
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
    points.emplace_back(p.x, p.y);
  }
  for (size_t i = 0; i + 1 < points.size(); ++i)
    outline.add(points[i], 0.0);
  outline.end(points.back());
  return true;
}

}  // namespace

OdDbHatch::Loop OdDbHatch::polylineLoopAt(int index) const {
  Loop loop = loopAt(index);
  if (loop.isPolyline())
    return loop;
  Loop polyline;
  polyline.type = loop.type;
  polyline.closed = true;
  HatchEdgeItems items(loop.kept);
  if (items.peek() != 93)
    return polyline;
  const OdInt64 count = itemInteger(items.take());
  if (count <= 0 || count > kHatchMostEdges)
    return polyline;
  HatchOutline outline(polyline);
  for (OdInt64 i = 0; i < count; ++i) {
    if (items.peek() != 72) {
      polyline.vertices.clear();
      break;
    }
    bool read = false;
    switch (itemInteger(items.take())) {
      case kHatchLineEdge: read = readLineEdge(items, outline); break;
      case kHatchArcEdge: read = readArcEdge(items, outline); break;
      case kHatchEllipseEdge: read = readEllipseEdge(items, outline); break;
      case kHatchSplineEdge: read = readSplineEdge(items, outline); break;
      default: break;
    }
    if (!read) {
      polyline.vertices.clear();
      break;
    }
  }
  // The last edge ends where the first began: the closing segment is the
  // outline's own.
  if (polyline.vertices.size() >= 2 && polyline.vertices.back().isEqualTo(polyline.vertices.front())) {
    polyline.vertices.pop_back();
    polyline.bulges.pop_back();
  }
  if (polyline.vertices.size() < 2) {
    polyline.vertices.clear();
    polyline.bulges.clear();
  }
  if (polyline.vertices.empty())
    polyline.bulges.clear();
  return polyline;
}
