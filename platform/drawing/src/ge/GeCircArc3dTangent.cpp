// The arc of a given radius tangent to two curves, as fillets and
// tangent-tangent-radius circles are built. The work is done in the plane
// the two curves share: the centre of such a circle lies at the radius from
// a line (on one of two parallel lines) and at the radius from a circle's
// rim (on one of two concentric circles), so the candidates are where those
// loci meet.
#include <drawing/GeCircArc3d.h>
#include <drawing/GeLinearEnt3d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double s) const { return {x * s, y * s}; }
  double dot(const Vec2& o) const { return x * o.x + y * o.y; }
  double cross(const Vec2& o) const { return x * o.y - y * o.x; }
  double length() const { return std::hypot(x, y); }
  Vec2 perp() const { return {-y, x}; }
};

// The shared plane: 2D coordinates along u and v from the origin.
struct PlaneFrame {
  OdGePoint3d origin;
  OdGeVector3d u, v, normal;

  Vec2 to2d(const OdGePoint3d& p) const {
    OdGeVector3d offset = p - origin;
    return {offset.dotProduct(u), offset.dotProduct(v)};
  }
  Vec2 to2d(const OdGeVector3d& direction) const {
    return {direction.dotProduct(u), direction.dotProduct(v)};
  }
  OdGePoint3d to3d(const Vec2& p) const { return origin + u * p.x + v * p.y; }
};

// A curve seen in the plane: a line (point and unit direction) or a circle.
struct PlanarCurve {
  bool isLine = true;
  Vec2 point;      // on the line, or the circle's centre
  Vec2 direction;  // unit, lines only
  double radius = 0.0;
};

// Where a centre may lie: a line or a circle (radius 0: a point).
using Locus = PlanarCurve;

// The loci meet in these points, or, for loci that coincide, everywhere.
struct Meeting {
  std::vector<Vec2> points;
  bool everywhere = false;
};

Meeting meetLines(const Locus& a, const Locus& b, double eps) {
  Meeting meeting;
  double denominator = a.direction.cross(b.direction);
  if (std::fabs(denominator) <= 1e-12) {
    meeting.everywhere = std::fabs(a.direction.cross(b.point - a.point)) <= eps;
    return meeting;
  }
  double t = (b.point - a.point).cross(b.direction) / denominator;
  meeting.points.push_back(a.point + a.direction * t);
  return meeting;
}

Meeting meetLineCircle(const Locus& line, const Locus& circle, double eps) {
  Meeting meeting;
  double along = (circle.point - line.point).dot(line.direction);
  Vec2 foot = line.point + line.direction * along;
  double apart = (circle.point - foot).length();
  if (apart > circle.radius + eps)
    return meeting;
  double half = std::sqrt(std::max(0.0, circle.radius * circle.radius - apart * apart));
  meeting.points.push_back(foot - line.direction * half);
  if (half > eps)
    meeting.points.push_back(foot + line.direction * half);
  return meeting;
}

Meeting meetCircles(const Locus& a, const Locus& b, double eps) {
  Meeting meeting;
  Vec2 between = b.point - a.point;
  double distance = between.length();
  if (distance <= eps) {
    meeting.everywhere = std::fabs(a.radius - b.radius) <= eps;
    return meeting;
  }
  if (distance > a.radius + b.radius + eps || distance < std::fabs(a.radius - b.radius) - eps)
    return meeting;
  Vec2 unit = between * (1.0 / distance);
  double along = (a.radius * a.radius - b.radius * b.radius + distance * distance) / (2.0 * distance);
  double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  Vec2 foot = a.point + unit * along;
  meeting.points.push_back(foot - unit.perp() * half);
  if (half > eps)
    meeting.points.push_back(foot + unit.perp() * half);
  return meeting;
}

Meeting meet(const Locus& a, const Locus& b, double eps) {
  if (a.isLine && b.isLine)
    return meetLines(a, b, eps);
  if (a.isLine)
    return meetLineCircle(a, b, eps);
  if (b.isLine)
    return meetLineCircle(b, a, eps);
  return meetCircles(a, b, eps);
}

// Centres at the radius from the curve: two parallel lines, or the circles
// outside and inside the rim.
std::vector<Locus> lociAround(const PlanarCurve& curve, double radius) {
  if (curve.isLine) {
    Vec2 offset = curve.direction.perp() * radius;
    return {{true, curve.point + offset, curve.direction, 0.0},
            {true, curve.point - offset, curve.direction, 0.0}};
  }
  std::vector<Locus> loci{{false, curve.point, {}, curve.radius + radius}};
  double inner = std::fabs(curve.radius - radius);
  loci.push_back({false, curve.point, {}, inner});
  return loci;
}

Vec2 closestOn(const Locus& locus, const Vec2& point) {
  if (locus.isLine)
    return locus.point + locus.direction * (point - locus.point).dot(locus.direction);
  Vec2 offset = point - locus.point;
  double length = offset.length();
  Vec2 unit = length > 0.0 ? offset * (1.0 / length) : Vec2{1.0, 0.0};
  return locus.point + unit * locus.radius;
}

// Where the circle of the radius about centre touches the curve; seed
// decides for a circle concentric with the curve.
Vec2 touchOn(const PlanarCurve& curve, const Vec2& centre, double radius, const Vec2& seed) {
  if (curve.isLine)
    return curve.point + curve.direction * (centre - curve.point).dot(curve.direction);
  Vec2 offset = centre - curve.point;
  if (offset.length() <= 0.0)
    offset = seed - curve.point;
  double length = offset.length();
  Vec2 unit = length > 0.0 ? offset * (1.0 / length) : Vec2{1.0, 0.0};
  // A circle that holds the curve inside touches it on the far side.
  bool encloses = radius > curve.radius &&
                  std::fabs(length - (radius - curve.radius)) < std::fabs(length - (radius + curve.radius));
  return curve.point + unit * (encloses ? -curve.radius : curve.radius);
}

bool findPlane(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double eps,
               PlaneFrame& frame) {
  const OdGeCurve3d* circle = curve1.isKindOf(OdGe::kCircArc3d)   ? &curve1
                              : curve2.isKindOf(OdGe::kCircArc3d) ? &curve2
                                                                  : nullptr;
  if (circle) {
    const auto& arc = static_cast<const OdGeCircArc3d&>(*circle);
    frame.origin = arc.center();
    frame.normal = arc.normal().normal();
  } else {
    const auto& line1 = static_cast<const OdGeLinearEnt3d&>(curve1);
    const auto& line2 = static_cast<const OdGeLinearEnt3d&>(curve2);
    OdGeVector3d direction1 = line1.direction();
    OdGeVector3d normal = direction1.crossProduct(line2.direction());
    if (normal.length() <= 1e-12) {
      // Parallel lines: their plane holds the gap between them.
      OdGeVector3d gap = (line2.pointOnLine() - line1.pointOnLine()).orthoProject(direction1);
      if (gap.length() <= eps)
        return false;
      normal = direction1.crossProduct(gap);
    }
    frame.origin = line1.pointOnLine();
    frame.normal = normal.normal();
  }
  for (const OdGeCurve3d* curve : {&curve1, &curve2}) {
    if (curve->isKindOf(OdGe::kCircArc3d)) {
      const auto& arc = static_cast<const OdGeCircArc3d&>(*curve);
      if (!arc.normal().isParallelTo(frame.normal, OdGeTol(1e-9)) ||
          std::fabs((arc.center() - frame.origin).dotProduct(frame.normal)) > eps)
        return false;
    } else {
      const auto& line = static_cast<const OdGeLinearEnt3d&>(*curve);
      if (std::fabs(line.direction().dotProduct(frame.normal)) > 1e-9 ||
          std::fabs((line.pointOnLine() - frame.origin).dotProduct(frame.normal)) > eps)
        return false;
    }
  }
  frame.u = frame.normal.perpVector().normal();
  frame.v = frame.normal.crossProduct(frame.u);
  return true;
}

PlanarCurve inPlane(const OdGeCurve3d& curve, const PlaneFrame& frame) {
  if (curve.isKindOf(OdGe::kCircArc3d)) {
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    return {false, frame.to2d(arc.center()), {}, arc.radius()};
  }
  const auto& line = static_cast<const OdGeLinearEnt3d&>(curve);
  Vec2 direction = frame.to2d(line.direction());
  direction = direction * (1.0 / direction.length());
  return {true, frame.to2d(line.pointOnLine()), direction, 0.0};
}

bool isSupported(const OdGeCurve3d& curve) {
  if (curve.isKindOf(OdGe::kCircArc3d))
    return static_cast<const OdGeCircArc3d&>(curve).radius() > 0.0;
  if (curve.isKindOf(OdGe::kLinearEnt3d)) {
    const auto& line = static_cast<const OdGeLinearEnt3d&>(curve);
    return !(line.evalPoint(1.0) - line.pointOnLine()).isZeroLength();
  }
  return false;
}

// A length that sets the tolerance: the farthest coordinate of the data.
double sizeOf(const OdGeCurve3d& curve) {
  OdGePoint3d point = curve.isKindOf(OdGe::kCircArc3d)
                          ? static_cast<const OdGeCircArc3d&>(curve).center()
                          : static_cast<const OdGeLinearEnt3d&>(curve).pointOnLine();
  double size = std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
  if (curve.isKindOf(OdGe::kCircArc3d))
    size += static_cast<const OdGeCircArc3d&>(curve).radius();
  return size;
}

}  // namespace

OdGeCircArc3d& OdGeCircArc3d::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                                  double radius, double& param1, double& param2, bool& success) {
  success = false;
  if (!(radius > 0.0) || !std::isfinite(radius) || !isSupported(curve1) || !isSupported(curve2))
    return *this;
  const double eps = 1e-9 * std::max({1.0, radius, sizeOf(curve1), sizeOf(curve2)});

  PlaneFrame frame;
  if (!findPlane(curve1, curve2, eps, frame))
    return *this;
  const PlanarCurve planar1 = inPlane(curve1, frame);
  const PlanarCurve planar2 = inPlane(curve2, frame);
  const OdGePoint3d seed1 = curve1.evalPoint(param1);
  const OdGePoint3d seed2 = curve2.evalPoint(param2);
  const Vec2 seed1In2d = frame.to2d(seed1);
  const Vec2 seed2In2d = frame.to2d(seed2);

  std::vector<Vec2> centres;
  for (const Locus& locus1 : lociAround(planar1, radius)) {
    for (const Locus& locus2 : lociAround(planar2, radius)) {
      Meeting meeting = meet(locus1, locus2, eps);
      centres.insert(centres.end(), meeting.points.begin(), meeting.points.end());
      if (meeting.everywhere)  // any point of the locus will do: the one between the seeds
        centres.push_back(closestOn(locus1, (seed1In2d + seed2In2d) * 0.5));
    }
  }

  const OdGeTol onCurve(eps * 10.0);
  double bestScore = std::numeric_limits<double>::infinity();
  OdGePoint3d bestCentre, bestTouch1, bestTouch2;
  for (const Vec2& centre : centres) {
    OdGePoint3d touch1 = frame.to3d(touchOn(planar1, centre, radius, seed1In2d));
    OdGePoint3d touch2 = frame.to3d(touchOn(planar2, centre, radius, seed2In2d));
    if (!curve1.isOn(touch1, onCurve) || !curve2.isOn(touch2, onCurve))
      continue;
    double score = touch1.distanceTo(seed1) + touch2.distanceTo(seed2);
    if (score < bestScore) {
      bestScore = score;
      bestCentre = frame.to3d(centre);
      bestTouch1 = touch1;
      bestTouch2 = touch2;
    }
  }
  if (!std::isfinite(bestScore))
    return *this;

  OdGeVector3d toTouch1 = bestTouch1 - bestCentre;
  double sweep = toTouch1.angleTo(bestTouch2 - bestCentre, frame.normal);
  set(bestCentre, frame.normal, toTouch1, radius, 0.0, sweep);
  param1 = curve1.paramOf(bestTouch1);
  param2 = curve2.paramOf(bestTouch2);
  success = true;
  return *this;
}
