// The hatch lines: each family of the pattern's lines crossed with the
// loops (as polylines); between every other pair of crossings along a line lies
// a hatch line (even-odd, so islands stay empty).
#include <drawing/DbHatch.h>

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many lines of a family the hatch is not evaluated.
const double kMostHatchFamilyLines = 100000.0;
// Lines closer than a device's dot merge: the pattern shows as a fill.
const double kLeastHatchLineDots = 1.0;

double crossOf(const OdGeVector2d& a, const OdGeVector2d& b) {
  return a.x * b.y - a.y * b.x;
}

// Where the line origin + t * direction crosses the segment from p0 to p1
// with the bulge; each crossing adds its t.
void addHatchCrossings(const OdGePoint2d& origin, const OdGeVector2d& direction, const OdGePoint2d& p0,
                       const OdGePoint2d& p1, double bulge, std::vector<double>& crossings) {
  if (std::fabs(bulge) < 1e-12) {
    // A vertex on the line counts with the side below it, so it is counted once.
    const double side0 = crossOf(direction, p0 - origin);
    const double side1 = crossOf(direction, p1 - origin);
    if ((side0 > 0) == (side1 > 0))
      return;
    const double u = side0 / (side0 - side1);
    const OdGePoint2d at = p0 + (p1 - p0) * u;
    crossings.push_back((at - origin).dotProduct(direction));
    return;
  }
  const OdGeVector2d chord = p1 - p0;
  const double length = chord.length();
  if (length < 1e-12)
    return;
  const OdGeVector2d left = chord.perpVector() / length;
  const OdGePoint2d middle = p0 + chord * 0.5;
  const OdGePoint2d centre = middle + left * (length / 2 * (1 - bulge * bulge) / (2 * bulge));
  const double radius = (p0 - centre).length();
  const double sweep = 4 * std::atan(std::fabs(bulge));
  const double startAngle = std::atan2(p0.y - centre.y, p0.x - centre.x);
  const OdGeVector2d fromCentre = origin - centre;
  const double half = fromCentre.dotProduct(direction);
  const double discriminant = half * half - (fromCentre.lengthSqrd() - radius * radius);
  if (discriminant < 0)
    return;
  const double root = std::sqrt(discriminant);
  for (double t : {-half - root, -half + root}) {
    const OdGePoint2d at = origin + direction * t;
    double along = std::atan2(at.y - centre.y, at.x - centre.x) - startAngle;
    if (bulge < 0)
      along = -along;
    along = std::fmod(along, 2 * M_PI);
    if (along < 0)
      along += 2 * M_PI;
    if (along < sweep)
      crossings.push_back(t);
  }
}

// The numbers k of a family's lines (base + k * offset) that can meet a
// loop: an arc stays within its chord times one plus its bulge of its
// start. False when none can.
bool familyRange(const OdDbHatch::PatternLine& pattern, const std::vector<OdDbHatch::Loop>& loops, double& first,
                 double& last) {
  const OdGeVector2d across = OdGeVector2d(std::cos(pattern.angle), std::sin(pattern.angle)).perpVector();
  const double spacing = pattern.offset.dotProduct(across);
  if (std::fabs(spacing) < 1e-12)
    return false;
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const OdDbHatch::Loop& loop : loops) {
    for (size_t i = 0; i < loop.vertices.size(); ++i) {
      const OdGePoint2d& vertex = loop.vertices[i];
      const OdGePoint2d& next = loop.vertices[(i + 1) % loop.vertices.size()];
      const double reach = loop.bulges.empty() ? 0.0 : (next - vertex).length() * (1 + std::fabs(loop.bulges[i]));
      const double at = (vertex - pattern.base).dotProduct(across) / spacing;
      const double extra = reach / std::fabs(spacing);
      low = std::min(low, at - extra);
      high = std::max(high, at + extra);
    }
  }
  if (!(low <= high))
    return false;
  first = std::floor(low);
  last = std::ceil(high);
  return true;
}

std::vector<OdDbHatch::Loop> polylineLoops(const OdDbHatch& hatch) {
  std::vector<OdDbHatch::Loop> loops;
  for (int i = 0; i < hatch.numLoops(); ++i)
    loops.push_back(hatch.polylineLoopAt(i));
  return loops;
}

}  // namespace

bool OdDbHatch::isPatternTooDense(double dotsPerUnit) const {
  assertReadEnabled();
  if (m_solidFill)
    return false;
  const std::vector<Loop> loops = polylineLoops(*this);
  for (const PatternLine& pattern : m_patternLines) {
    double first = 0.0, last = 0.0;
    if (!familyRange(pattern, loops, first, last))
      continue;
    if (last - first > kMostHatchFamilyLines)
      return true;
    const OdGeVector2d across = OdGeVector2d(std::cos(pattern.angle), std::sin(pattern.angle)).perpVector();
    if (dotsPerUnit > 0.0 && std::fabs(pattern.offset.dotProduct(across)) * dotsPerUnit < kLeastHatchLineDots)
      return true;
  }
  return false;
}

std::vector<OdDbHatch::HatchLine> OdDbHatch::hatchLines() const {
  assertReadEnabled();
  std::vector<HatchLine> lines;
  if (m_solidFill)
    return lines;
  const std::vector<Loop> loops = polylineLoops(*this);
  for (const PatternLine& pattern : m_patternLines) {
    const OdGeVector2d direction(std::cos(pattern.angle), std::sin(pattern.angle));
    double first = 0.0, last = 0.0;
    if (!familyRange(pattern, loops, first, last))
      continue;
    if (last - first > kMostHatchFamilyLines)
      return {};
    for (double k = first; k <= last; ++k) {
      const OdGePoint2d origin = pattern.base + pattern.offset * k;
      std::vector<double> crossings;
      for (const Loop& loop : loops) {
        if (loop.vertices.size() < 2)
          continue;
        const size_t edges = loop.closed ? loop.vertices.size() : loop.vertices.size() - 1;
        for (size_t i = 0; i < edges; ++i) {
          addHatchCrossings(origin, direction, loop.vertices[i], loop.vertices[(i + 1) % loop.vertices.size()],
                            loop.bulges.empty() ? 0.0 : loop.bulges[i], crossings);
        }
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        if (crossings[i + 1] - crossings[i] > 1e-12)
          lines.push_back({origin + direction * crossings[i], origin + direction * crossings[i + 1]});
      }
    }
  }
  return lines;
}
