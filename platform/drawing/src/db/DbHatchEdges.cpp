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

#include "HatchEdgeItems.h"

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

namespace {

OdDbHatchKeptItem hatchIntegerItem(OdInt16 code, OdInt64 value) {
  OdDbHatchKeptItem item;
  item.groupCode = code;
  item.kind = OdDbHatchKeptItem::kInteger;
  item.integer = value;
  return item;
}
OdDbHatchKeptItem hatchRealItem(OdInt16 code, double value) {
  OdDbHatchKeptItem item;
  item.groupCode = code;
  item.kind = OdDbHatchKeptItem::kReal;
  item.point.x = value;
  return item;
}
OdDbHatchKeptItem hatchPointItem(OdInt16 code, const OdGePoint2d& value) {
  OdDbHatchKeptItem item;
  item.groupCode = code;
  item.kind = OdDbHatchKeptItem::kPoint;
  item.point = value;
  return item;
}

double hatchDegrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

OdResult OdDbHatch::appendLoop(OdInt32 type, const std::vector<Edge>& edges) {
  if (edges.empty())
    return eInvalidInput;
  std::vector<OdDbHatchKeptItem> items{hatchIntegerItem(93, static_cast<OdInt64>(edges.size()))};
  for (const Edge& edge : edges) {
    if (edge.kind == Edge::kSpline) {
      const size_t count = edge.controlPoints.size();
      const bool rational = !edge.weights.empty();
      if (edge.degree < 1 || edge.degree > 25 || count <= static_cast<size_t>(edge.degree) ||
          edge.knots.size() != count + edge.degree + 1 || (rational && edge.weights.size() != count))
        return eInvalidInput;
      for (size_t i = 0; i < edge.knots.size(); ++i)
        if (!std::isfinite(edge.knots[i]) || (i > 0 && edge.knots[i] < edge.knots[i - 1]))
          return eInvalidInput;
      for (size_t i = 0; i < count; ++i)
        if (!finitePoint(edge.controlPoints[i]) || (rational && !(edge.weights[i] > 0.0)))
          return eInvalidInput;
      items.push_back(hatchIntegerItem(72, kHatchSplineEdge));
      items.push_back(hatchIntegerItem(94, edge.degree));
      items.push_back(hatchIntegerItem(73, rational ? 1 : 0));
      items.push_back(hatchIntegerItem(74, 0));
      items.push_back(hatchIntegerItem(95, static_cast<OdInt64>(edge.knots.size())));
      items.push_back(hatchIntegerItem(96, static_cast<OdInt64>(count)));
      for (const double knot : edge.knots)
        items.push_back(hatchRealItem(40, knot));
      for (size_t i = 0; i < count; ++i) {
        items.push_back(hatchPointItem(10, edge.controlPoints[i]));
        if (rational)
          items.push_back(hatchRealItem(42, edge.weights[i]));
      }
      // No fit data, as newer files say.
      items.push_back(hatchIntegerItem(97, 0));
      continue;
    }
    if (edge.kind == Edge::kLine) {
      if (!finitePoint(edge.start) || !finitePoint(edge.end))
        return eInvalidInput;
      items.push_back(hatchIntegerItem(72, kHatchLineEdge));
      items.push_back(hatchPointItem(10, edge.start));
      items.push_back(hatchPointItem(11, edge.end));
      continue;
    }
    const double a = edge.majorAxis.length();
    if (!finitePoint(edge.center) || !(a > 0.0) || !std::isfinite(a) || !(edge.ratio > 0.0) || !(edge.ratio <= 1.0) ||
        !std::isfinite(edge.startParam) || !std::isfinite(edge.sweep) || edge.sweep == 0.0 ||
        std::fabs(edge.sweep) > kTwoPi + 1e-9)
      return eInvalidInput;
    // Files give the angles of the ends, counter-clockwise from the major
    // axis (from X for a circle); a clockwise edge's angles negated.
    const bool counterClockwise = edge.sweep > 0.0;
    const bool whole = std::fabs(std::fabs(edge.sweep) - kTwoPi) < 1e-9;
    const bool circle = std::fabs(edge.ratio - 1.0) < 1e-12;
    const double axisAngle = circle ? std::atan2(edge.majorAxis.y, edge.majorAxis.x) : 0.0;
    const auto angleAt = [&](double t) {
      return circle ? axisAngle + t : std::atan2(edge.ratio * std::sin(t), std::cos(t));
    };
    const double sense = counterClockwise ? 1.0 : -1.0;
    double start = sense * angleAt(edge.startParam);
    double end = sense * angleAt(edge.startParam + edge.sweep);
    if (circle)
      end = start + std::fabs(edge.sweep);
    else if (whole)
      end = start + kTwoPi;
    items.push_back(hatchIntegerItem(72, circle ? kHatchArcEdge : kHatchEllipseEdge));
    items.push_back(hatchPointItem(10, edge.center));
    if (circle) {
      items.push_back(hatchRealItem(40, a));
    } else {
      items.push_back(hatchPointItem(11, OdGePoint2d(edge.majorAxis.x, edge.majorAxis.y)));
      items.push_back(hatchRealItem(40, edge.ratio));
    }
    items.push_back(hatchRealItem(50, hatchDegrees(start)));
    items.push_back(hatchRealItem(51, hatchDegrees(end)));
    items.push_back(hatchIntegerItem(73, counterClockwise ? 1 : 0));
  }
  // No boundary objects.
  items.push_back(hatchIntegerItem(97, 0));
  assertWriteEnabled();
  Loop loop;
  loop.type = type & ~kPolyline;
  loop.kept = std::move(items);
  m_loops.push_back(loop);
  return eOk;
}

bool oddb::transformHatchEdges(std::vector<OdDbHatchKeptItem>& items,
                               const std::function<OdGePoint2d(const OdGePoint2d&)>& moved,
                               const std::function<OdGeVector2d(const OdGeVector2d&)>& turned, double rotation,
                               double scale) {
  std::vector<OdDbHatchKeptItem> result = items;
  if (result.empty() || result[0].groupCode != 93)
    return false;
  const OdInt64 count = itemInteger(result[0]);
  if (count <= 0 || count > kHatchMostEdges)
    return false;
  // Each edge's groups run from its type to the next edge's type; the
  // last edge's to the end, where the boundary objects' groups (97, 330)
  // need no change.
  std::vector<size_t> starts;
  for (size_t i = 1; i < result.size(); ++i)
    if (result[i].groupCode == 72)
      starts.push_back(i);
  if (starts.size() != static_cast<size_t>(count) || starts[0] != 1)
    return false;
  starts.push_back(result.size());
  for (size_t e = 0; e + 1 < starts.size(); ++e) {
    const OdInt64 type = itemInteger(result[starts[e]]);
    bool counterClockwise = true;
    for (size_t i = starts[e] + 1; i < starts[e + 1]; ++i)
      if (result[i].groupCode == 73 && (type == kHatchArcEdge || type == kHatchEllipseEdge))
        counterClockwise = itemInteger(result[i]) != 0;
    for (size_t i = starts[e] + 1; i < starts[e + 1]; ++i) {
      OdDbHatchKeptItem& item = result[i];
      const int code = item.groupCode;
      const bool point = item.kind == OdDbHatchKeptItem::kPoint;
      const bool real = item.kind == OdDbHatchKeptItem::kReal;
      switch (type) {
        case kHatchLineEdge:
          if (code == 10 || code == 11) {
            if (!point)
              return false;
            item.point = moved(item.point);
          }
          break;
        case kHatchArcEdge:
          if (code == 10) {
            if (!point)
              return false;
            item.point = moved(item.point);
          } else if (code == 40) {
            if (!real)
              return false;
            item.point.x *= scale;
          } else if (code == 50 || code == 51) {
            if (!real)
              return false;
            item.point.x += (counterClockwise ? 1.0 : -1.0) * hatchDegrees(rotation);
          }
          break;
        case kHatchEllipseEdge:
          // Its angles are measured from its major axis, which turns with it.
          if (code == 10 || code == 11) {
            if (!point)
              return false;
            item.point = code == 10 ? moved(item.point)
                                    : OdGePoint2d::kOrigin + turned(item.point - OdGePoint2d::kOrigin);
          }
          break;
        case kHatchSplineEdge:
          if (code == 10 || code == 11) {
            if (!point)
              return false;
            item.point = moved(item.point);
          } else if (code == 12 || code == 13) {
            if (!point)
              return false;
            item.point = OdGePoint2d::kOrigin + turned(item.point - OdGePoint2d::kOrigin);
          }
          break;
        default:
          return false;
      }
    }
  }
  items = std::move(result);
  return true;
}
