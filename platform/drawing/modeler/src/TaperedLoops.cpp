#include "TaperedLoops.h"

#include "ModelerGuard.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

namespace zmod {

namespace {

// Tangents closer than this (the sine of their angle) meet smoothly.
constexpr double kSmoothJoint = 1e-9;

// Parameters along the edge at which its top is looked at.
std::vector<double> samplesOf(const TaperedEdge& edge, double from, double to) {
  int count = 64;
  if (edge.curve->IsKind(STANDARD_TYPE(Geom_Line)))
    count = 1;
  else if (const Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(edge.curve))
    count = std::max(64, 16 * (spline->NbKnots() - 1));
  std::vector<double> samples;
  for (int i = 0; i <= count; ++i)
    samples.push_back(from + (to - from) * i / count);
  return samples;
}

struct Point2 {
  double x, y;
};

double cross(const Point2& o, const Point2& a, const Point2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double pointSegmentDistance(const Point2& p, const Point2& a, const Point2& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether two segments cross or come within tol of each other.
bool segmentsMeet(const Point2& a, const Point2& b, const Point2& c, const Point2& d, double tol) {
  const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return std::min({pointSegmentDistance(c, a, b), pointSegmentDistance(d, a, b), pointSegmentDistance(a, c, d),
                   pointSegmentDistance(b, c, d)}) <= tol;
}

// Solves [a b] x = r for the 2 x 2 matrix of columns a and b.
bool solve2(const Point2& a, const Point2& b, const Point2& r, double& x0, double& x1) {
  const double det = a.x * b.y - a.y * b.x;
  const double scale = std::hypot(a.x, a.y) * std::hypot(b.x, b.y);
  if (!(std::fabs(det) > 1e-14 * scale))
    return false;
  x0 = (r.x * b.y - r.y * b.x) / det;
  x1 = (a.x * r.y - a.y * r.x) / det;
  return std::isfinite(x0) && std::isfinite(x1);
}

// Twice the area the loop encloses, positive when it runs
// counterclockwise about the frame's normal.
double signedArea(const std::vector<TaperedEdge>& loop, const gp_Ax3& frame) {
  std::vector<gp_Pnt> points;
  for (const TaperedEdge& edge : loop) {
    for (int i = 0; i < 32; ++i)
      points.push_back(edge.curve->Value(edge.first + (edge.last - edge.first) * i / 32));
  }
  const gp_Vec x(frame.XDirection()), y(frame.YDirection());
  double area = 0.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const gp_Vec a(frame.Location(), points[i]);
    const gp_Vec b(frame.Location(), points[(i + 1) % points.size()]);
    area += a.Dot(x) * b.Dot(y) - a.Dot(y) * b.Dot(x);
  }
  return area;
}

void reverseLoop(std::vector<TaperedEdge>& loop) {
  std::reverse(loop.begin(), loop.end());
  for (TaperedEdge& edge : loop) {
    const double first = edge.curve->ReversedParameter(edge.last);
    const double last = edge.curve->ReversedParameter(edge.first);
    edge.curve = edge.curve->Reversed();
    edge.first = first;
    edge.last = last;
  }
}

// How far past its end an edge's mitre may run: a sharp corner's runs
// far, but never round a closed curve onto itself.
double reachOf(const TaperedEdge& edge) {
  const double span = edge.last - edge.first;
  return edge.curve->IsPeriodic() ? std::min(10 * span, edge.curve->Period() - span) : 10 * span;
}

}  // namespace

// A point of an edge and how it travels, with their rates along the edge.
struct TaperedLoops::Motion {
  gp_Pnt point;
  gp_Vec tangent;  // the curve's derivative
  gp_Vec travel;
  gp_Vec travelRate;
  bool valid = true;
};

TaperedLoops::Motion TaperedLoops::motionAt(const TaperedEdge& edge, double u) const {
  Motion motion;
  gp_Vec second;
  edge.curve->D2(u, motion.point, motion.tangent, second);
  const double speed = motion.tangent.Magnitude();
  if (!(speed > 1e-300)) {
    motion.valid = false;
    return motion;
  }
  const gp_Vec unit = motion.tangent / speed;
  const gp_Vec unitRate = (second - unit * second.Dot(unit)) / speed;
  const gp_Vec inward = gp_Vec(m_normal).Crossed(unit);
  const gp_Vec inwardRate = gp_Vec(m_normal).Crossed(unitRate);
  // The wall holds the edge's tangent and the travel direction + shift *
  // inward; the shift turns it about the edge until it leans by the draft
  // from the direction of travel: with s = sin(draft), L the travel's
  // length, H its height and a its part along inward, the shift solves
  //   (H^2 - s^2 L^2) shift^2 - 2 s^2 L^2 a shift - s^2 L^2 (a^2 + H^2) = 0
  // (H tan(draft) when the travel is square to the profile).
  const double across = m_direction.Dot(inward);
  const double acrossRate = m_direction.Dot(inwardRate);
  const double sl2 = m_sinDraft * m_sinDraft * m_direction.SquareMagnitude();
  const double lead = m_height * m_height - sl2;
  const double root = std::sqrt(sl2 * sl2 * across * across + lead * sl2 * (across * across + m_height * m_height));
  const double shift = (sl2 * across + (m_sinDraft < 0.0 ? -root : root)) / lead;
  const double slope = shift * lead - sl2 * across;
  if (!(lead > 0.0) || !std::isfinite(shift) || (shift != 0.0 && !(std::fabs(slope) > 0.0))) {
    motion.valid = false;
    return motion;
  }
  const double shiftRate = shift == 0.0 ? 0.0 : sl2 * (shift + across) / slope * acrossRate;
  motion.travel = m_direction + inward * shift;
  motion.travelRate = inward * shiftRate + inwardRate * shift;
  return motion;
}

gp_Pnt TaperedLoops::pointAt(const TaperedEdge& edge, double u, double level, gp_Vec* rate) const {
  const Motion motion = motionAt(edge, u);
  if (rate)
    *rate = motion.tangent + motion.travelRate * level;
  return motion.point.Translated(motion.travel * level);
}

OdResult TaperedLoops::collectLoops(const TopoDS_Face& face) {
  BRepAdaptor_Surface surface(face, Standard_False);
  if (surface.GetType() != GeomAbs_Plane)
    return eInvalidInput;
  gp_Dir normal = surface.Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED)
    normal.Reverse();
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  std::vector<TopoDS_Wire> wires;
  for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) {
    if (wire.Current().IsSame(outer))
      wires.insert(wires.begin(), TopoDS::Wire(wire.Current()));
    else
      wires.push_back(TopoDS::Wire(wire.Current()));
  }
  m_loops.clear();
  for (const TopoDS_Wire& wire : wires) {
    std::vector<TaperedEdge> loop;
    for (BRepTools_WireExplorer explorer(wire, face); explorer.More(); explorer.Next()) {
      const TopoDS_Edge& edge = explorer.Current();
      if (BRep_Tool::Degenerated(edge))
        continue;
      TopLoc_Location location;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, location, first, last);
      if (curve.IsNull())
        return eInvalidInput;
      // The whole curve, so that a mitre can run past the edge's end.
      while (const Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve))
        curve = trimmed->BasisCurve();
      if (!location.IsIdentity())
        curve = Handle(Geom_Curve)::DownCast(curve->Transformed(location.Transformation()));
      TaperedEdge tapered;
      if (explorer.Orientation() == TopAbs_REVERSED) {
        tapered.first = curve->ReversedParameter(last);
        tapered.last = curve->ReversedParameter(first);
        tapered.curve = curve->Reversed();
      } else {
        tapered.first = first;
        tapered.last = last;
        tapered.curve = curve;
      }
      loop.push_back(tapered);
    }
    if (loop.empty())
      return eInvalidInput;
    m_loops.push_back(loop);
  }
  if (m_loops.empty())
    return eInvalidInput;

  // The material lies left of every loop seen against the normal: the
  // outer loop runs counterclockwise, the holes clockwise.
  const gp_Ax3 frame(surface.Plane().Location(), normal);
  m_normal = signedArea(m_loops.front(), frame) < 0.0 ? normal.Reversed() : normal;
  const gp_Ax3 plane(surface.Plane().Location(), m_normal);
  for (size_t i = 0; i < m_loops.size(); ++i) {
    if ((signedArea(m_loops[i], plane) < 0.0) == (i == 0))
      reverseLoop(m_loops[i]);
  }
  m_size = 0.0;
  const gp_Pnt corner = m_loops.front().front().curve->Value(m_loops.front().front().first);
  for (const TaperedEdge& edge : m_loops.front()) {
    for (int i = 0; i < 32; ++i)
      m_size = std::max(m_size, corner.Distance(edge.curve->Value(edge.first + (edge.last - edge.first) * i / 32)));
  }
  return eOk;
}

OdResult TaperedLoops::followJoint(TaperedEdge& before, TaperedEdge& after) const {
  const Motion end = motionAt(before, before.last);
  const Motion start = motionAt(after, after.first);
  if (!end.valid || !start.valid)
    return eInvalidInput;
  const gp_Vec endTangent = end.tangent.Normalized(), startTangent = start.tangent.Normalized();
  const double sine = endTangent.Crossed(startTangent).Dot(gp_Vec(m_normal));
  if (std::fabs(sine) <= kSmoothJoint) {
    // Joined smoothly: the walls share the line from the joint; edges
    // meeting head on leave no room for a wall between them.
    return endTangent.Dot(startTangent) > 0.0 ? eOk : eGeneralModelingFailure;
  }
  before.smoothEnd = false;
  after.smoothStart = false;
  const gp_Ax3 frame(end.point, m_normal);
  const gp_Vec x(frame.XDirection()), y(frame.YDirection());
  const auto flat = [&](const gp_Vec& v) { return Point2{v.Dot(x), v.Dot(y)}; };
  // Coordinates far from the origin carry their rounding into the gap.
  const double tol = 1e-12 * std::max({1.0, m_size, gp_Vec(end.point.XYZ()).Magnitude()});
  const double beforeSpan = before.last - before.first;
  const double afterSpan = after.last - after.first;
  const double beforeReach = reachOf(before), afterReach = reachOf(after);

  double u = before.last, w = after.first;
  double uRate = 0.0, wRate = 0.0;
  for (int k = 0; k <= kTaperLevels; ++k) {
    const double level = static_cast<double>(k) / kTaperLevels;
    if (k > 0) {
      u += uRate / kTaperLevels;
      w += wRate / kTaperLevels;
    }
    Motion a, b;
    bool converged = false;
    for (int iteration = 0; iteration < 60 && !converged; ++iteration) {
      a = motionAt(before, u);
      b = motionAt(after, w);
      if (!a.valid || !b.valid)
        return eInvalidInput;
      const gp_Vec gap(b.point.Translated(b.travel * level), a.point.Translated(a.travel * level));
      if (gap.Magnitude() <= tol) {
        converged = true;
        break;
      }
      const Point2 columnA = flat(a.tangent + a.travelRate * level);
      const Point2 columnB = flat(-(b.tangent + b.travelRate * level));
      const Point2 residual = flat(gap);
      double du = 0.0, dw = 0.0;
      if (!solve2(columnA, columnB, Point2{-residual.x, -residual.y}, du, dw))
        return eGeneralModelingFailure;
      // Small steps keep the search on the branch it started on.
      const double limit = 0.25 * std::max(beforeSpan, afterSpan);
      const double step = std::max(std::fabs(du), std::fabs(dw));
      if (step > limit) {
        du *= limit / step;
        dw *= limit / step;
      }
      u += du;
      w += dw;
      if (std::fabs(u - before.last) > beforeReach || std::fabs(w - after.first) > afterReach)
        return eGeneralModelingFailure;
    }
    if (!converged)
      return eGeneralModelingFailure;
    a = motionAt(before, u);
    b = motionAt(after, w);
    const Point2 columnA = flat(a.tangent + a.travelRate * level);
    const Point2 columnB = flat(-(b.tangent + b.travelRate * level));
    const Point2 drift = flat(a.travel - b.travel);
    if (!solve2(columnA, columnB, Point2{-drift.x, -drift.y}, uRate, wRate))
      return eGeneralModelingFailure;
    before.endAt[k] = u;
    before.endRate[k] = uRate;
    after.startAt[k] = w;
    after.startRate[k] = wRate;
  }
  return eOk;
}

bool TaperedLoops::edgesKeepTheirLength() const {
  for (const std::vector<TaperedEdge>& loop : m_loops) {
    for (const TaperedEdge& edge : loop) {
      const double least = 1e-9 * (edge.last - edge.first);
      for (int k = 0; k <= kTaperLevels; ++k) {
        if (!(edge.endAt[k] - edge.startAt[k] > least))
          return false;
      }
    }
  }
  return true;
}

bool TaperedLoops::topKeepsItsDirection() const {
  for (const std::vector<TaperedEdge>& loop : m_loops) {
    for (const TaperedEdge& edge : loop) {
      for (double u : samplesOf(edge, edge.startAt.back(), edge.endAt.back())) {
        const Motion motion = motionAt(edge, u);
        // Seen from the profile the edge moves along itself at the rate
        // tangent + travelRate; it turns back where that opposes tangent.
        if (!motion.valid || !((motion.tangent + motion.travelRate).Dot(motion.tangent) > 0.0))
          return false;
      }
    }
  }
  return true;
}

bool TaperedLoops::topLoopsStayApart() const {
  const gp_Ax3 frame(gp::Origin(), m_normal);
  const gp_Vec x(frame.XDirection()), y(frame.YDirection());
  std::vector<std::vector<Point2>> polygons;
  for (const std::vector<TaperedEdge>& loop : m_loops) {
    std::vector<Point2> polygon;
    for (const TaperedEdge& edge : loop) {
      const std::vector<double> samples = samplesOf(edge, edge.startAt.back(), edge.endAt.back());
      for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const gp_Vec point(pointAt(edge, samples[i], 1.0).XYZ());
        polygon.push_back(Point2{point.Dot(x), point.Dot(y)});
      }
    }
    polygons.push_back(polygon);
  }
  const double tol = 1e-9 * std::max(1.0, m_size);
  // Every segment, by where it starts across X: only segments whose spans
  // across X overlap can meet.
  struct Segment {
    size_t loop, index;
    double low, high;
  };
  std::vector<Segment> segments;
  for (size_t p = 0; p < polygons.size(); ++p) {
    const std::vector<Point2>& polygon = polygons[p];
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Point2& a = polygon[i];
      const Point2& b = polygon[(i + 1) % polygon.size()];
      segments.push_back({p, i, std::min(a.x, b.x) - tol, std::max(a.x, b.x) + tol});
    }
  }
  std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) { return a.low < b.low; });
  const auto follow = [&](const Segment& a, const Segment& b) {
    const size_t n = polygons[a.loop].size();
    return a.loop == b.loop && ((a.index + 1) % n == b.index || (b.index + 1) % n == a.index);
  };
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& one = segments[i];
    for (size_t j = i + 1; j < segments.size() && segments[j].low <= one.high; ++j) {
      const Segment& other = segments[j];
      if (follow(one, other))
        continue;
      const std::vector<Point2>& p = polygons[one.loop];
      const std::vector<Point2>& q = polygons[other.loop];
      if (segmentsMeet(p[one.index], p[(one.index + 1) % p.size()], q[other.index],
                       q[(other.index + 1) % q.size()], tol))
        return false;
    }
  }
  return true;
}

OdResult TaperedLoops::build(const TopoDS_Face& face, const gp_Vec& direction, double draftAngle) {
  if (!std::isfinite(draftAngle) || std::fabs(draftAngle) >= M_PI / 2.0)
    return eInvalidInput;
  return guarded([&] {
    OdResult status = collectLoops(face);
    if (status != eOk)
      return status;
    m_direction = direction;
    m_height = std::fabs(direction.Dot(gp_Vec(m_normal)));
    if (!(m_height > 1e-12 * std::max(1.0, direction.Magnitude())))
      return eDegenerateGeometry;
    m_sinDraft = std::sin(draftAngle);
    for (std::vector<TaperedEdge>& loop : m_loops) {
      for (TaperedEdge& edge : loop) {
        edge.startAt.assign(kTaperLevels + 1, edge.first);
        edge.endAt.assign(kTaperLevels + 1, edge.last);
        edge.startRate.assign(kTaperLevels + 1, 0.0);
        edge.endRate.assign(kTaperLevels + 1, 0.0);
      }
      for (size_t i = 0; i < loop.size(); ++i) {
        status = followJoint(loop[i], loop[(i + 1) % loop.size()]);
        if (status != eOk)
          return status;
      }
    }
    if (!edgesKeepTheirLength() || !topKeepsItsDirection() || !topLoopsStayApart())
      return eGeneralModelingFailure;
    return eOk;
  });
}

}  // namespace zmod
