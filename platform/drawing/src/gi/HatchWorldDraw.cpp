// A hatch's primitives: a solid fill is one polygon of all its loops (as
// polylines), each closed and joined to the first loop's start by a way there
// and back, which cancels; the outermost loop runs counter-clockwise and
// the others clockwise, so that loops inside it are holes in either fill
// mode. A pattern draws its lines (their dashes not broken out).
#include <drawing/DbHatch.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Chords of an arc without a deviation from the context: a tenth of a
// quarter turn at most.
constexpr double kHatchArcStep = kPi / 20.0;

std::vector<OdGePoint2d> hatchLoopOutline(const OdDbHatch::Loop& loop, double deviation) {
  std::vector<OdGePoint2d> outline;
  const size_t count = loop.vertices.size();
  for (size_t i = 0; i < count; ++i) {
    const OdGePoint2d from = loop.vertices[i], to = loop.vertices[(i + 1) % count];
    outline.push_back(from);
    const double bulge = i < loop.bulges.size() ? loop.bulges[i] : 0.0;
    const double length = from.distanceTo(to);
    if (bulge == 0.0 || length == 0.0 || (!loop.closed && i + 1 == count))
      continue;
    const double angle = 4.0 * std::atan(bulge);
    const double radius = length / 2.0 / std::sin(angle / 2.0);
    double step = kHatchArcStep;
    if (deviation > 0.0 && deviation < std::fabs(radius))
      step = 2.0 * std::acos(1.0 - deviation / std::fabs(radius));
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / step)));
    const OdGeVector2d chord = to - from;
    const OdGeVector2d across(-chord.y / length, chord.x / length);
    const OdGePoint2d center = from + chord / 2.0 + across * (radius * std::cos(angle / 2.0));
    const OdGeVector2d start = from - center;
    for (int k = 1; k < segments; ++k) {
      const double a = angle * k / segments;
      outline.push_back(center + OdGeVector2d(start.x * std::cos(a) - start.y * std::sin(a),
                                              start.x * std::sin(a) + start.y * std::cos(a)));
    }
  }
  return outline;
}

double hatchLoopArea(const std::vector<OdGePoint2d>& outline) {
  double twice = 0.0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const OdGePoint2d& a = outline[i];
    const OdGePoint2d& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

}  // namespace

bool OdDbHatch::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal());
  const double level = elevation();
  auto world = [&](const OdGePoint2d& p) { return toWorld * OdGePoint3d(p.x, p.y, level); };
  if (!isSolidFill()) {
    for (const HatchLine& line : hatchLines()) {
      const OdGePoint3d points[2] = {world(line.start), world(line.end)};
      worldDraw->geometry().polyline(2, points);
    }
    return true;
  }
  const double deviation = worldDraw->deviation(world(OdGePoint2d()));
  std::vector<std::vector<OdGePoint2d>> loops;
  for (int i = 0; i < numLoops(); ++i) {
    const Loop loop = polylineLoopAt(i);
    if (loop.vertices.size() >= 3 || (loop.vertices.size() == 2 && !loop.bulges.empty()))
      loops.push_back(hatchLoopOutline(loop, deviation));
  }
  if (loops.empty())
    return true;
  const auto outermost = std::max_element(loops.begin(), loops.end(), [](const auto& a, const auto& b) {
    return std::fabs(hatchLoopArea(a)) < std::fabs(hatchLoopArea(b));
  });
  std::iter_swap(loops.begin(), outermost);
  std::vector<OdGePoint3d> outline;
  for (size_t i = 0; i < loops.size(); ++i) {
    std::vector<OdGePoint2d>& loop = loops[i];
    if ((hatchLoopArea(loop) > 0.0) != (i == 0))
      std::reverse(loop.begin(), loop.end());
    for (const OdGePoint2d& point : loop)
      outline.push_back(world(point));
    outline.push_back(world(loop.front()));
    if (i > 0)
      outline.push_back(world(loops[0].front()));
  }
  worldDraw->geometry().polygon(static_cast<OdInt32>(outline.size()), outline.data());
  return true;
}
