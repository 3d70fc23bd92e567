// A hatch's primitives: a solid fill is one polygon of all its loops (as
// polylines), each closed and joined to the first loop's start by a way there
// and back, which cancels; the outermost loop runs counter-clockwise and
// the others clockwise, so that loops inside it are holes in either fill
// mode. A pattern draws its lines (their dashes not broken out), or that
// polygon when they lie too close to tell apart. A gradient
// fill is that polygon cut into bands of one colour each, fine enough that
// the colours blend: slabs across the gradient's direction, or rings for
// the round kinds. Bands meet edge to edge and never overlap: a band drawn
// at less than full opacity over another would show what lies under it
// twice (a format that mixes each figure on its own, DWF's alpha colours).
#include <drawing/CmColor.h>
#include <drawing/DbHatch.h>
#include <drawing/GiSubEntityTraits.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GiWorldDraw.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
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

// A band's cut of the hatch's loops, by Clipper in integers: a
// millionth of a millionth of the fill's size each.
class BandCutter {
 public:
  BandCutter(const std::vector<std::vector<OdGePoint2d>>& loops, const OdGePoint2d& low, double size)
      : m_low(low), m_step(size > 0.0 ? size / 1e12 : 1.0) {
    for (const std::vector<OdGePoint2d>& loop : loops)
      m_loops.push_back(toPath(loop));
  }
  // The loops' even-odd inside within the band (the even-odd inside of its
  // figures: a ring is two), as one outline whose figures are joined by
  // ways there and back.
  std::vector<OdGePoint2d> cut(const std::vector<std::vector<OdGePoint2d>>& band) const {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(m_loops, ClipperLib::ptSubject, true);
    for (const std::vector<OdGePoint2d>& figure : band)
      clipper.AddPath(toPath(figure), ClipperLib::ptClip, true);
    ClipperLib::Paths kept;
    clipper.Execute(ClipperLib::ctIntersection, kept, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    std::vector<OdGePoint2d> joined;
    for (const ClipperLib::Path& path : kept) {
      if (path.size() < 3)
        continue;
      const bool first = joined.empty();
      const OdGePoint2d start = joined.empty() ? OdGePoint2d() : joined.front();
      for (const ClipperLib::IntPoint& point : path)
        joined.push_back(toPoint(point));
      joined.push_back(toPoint(path.front()));
      if (!first)
        joined.push_back(start);
    }
    return joined;
  }

 private:
  ClipperLib::Path toPath(const std::vector<OdGePoint2d>& points) const {
    ClipperLib::Path path;
    for (const OdGePoint2d& p : points)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(std::clamp((p.x - m_low.x) / m_step, -4e12, 4e12))),
                        static_cast<ClipperLib::cInt>(std::llround(std::clamp((p.y - m_low.y) / m_step, -4e12, 4e12))));
    return path;
  }
  OdGePoint2d toPoint(const ClipperLib::IntPoint& point) const {
    return OdGePoint2d(m_low.x + static_cast<double>(point.X) * m_step, m_low.y + static_cast<double>(point.Y) * m_step);
  }

  OdGePoint2d m_low;
  double m_step;
  ClipperLib::Paths m_loops;
};

// The share of the second colour (0 to 1) over the gradient's frame: u
// along its angle, v across it, each 0 to 1 over the fill's box; (cu, cv)
// its middle, moved up and left by the shift.
enum class GradientShape { kLinear, kCylinder, kCurved, kSpherical, kHemispherical };

struct GradientFrame {
  GradientShape shape = GradientShape::kLinear;
  bool inverted = false;
  OdGeVector2d along, across;
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  double cu = 0.0, cv = 0.0;
};

GradientShape gradientShapeOf(OdString name, bool& inverted) {
  name.makeUpper();
  inverted = name.find(L"INV") == 0;
  if (inverted)
    name = name.mid(3);
  if (name == L"CYLINDER")
    return GradientShape::kCylinder;
  if (name == L"CURVED")
    return GradientShape::kCurved;
  if (name == L"SPHERICAL")
    return GradientShape::kSpherical;
  if (name == L"HEMISPHERICAL")
    return GradientShape::kHemispherical;
  inverted = false;
  return GradientShape::kLinear;
}

// The share of colour 2 at a position of the slab kinds (u for linear and
// cylinder, v for curved).
double slabShare(const GradientFrame& frame, double at) {
  double share = 0.0;
  switch (frame.shape) {
    case GradientShape::kLinear:
      share = at < frame.cu ? 0.5 * (at - frame.u0) / std::max(frame.cu - frame.u0, 1e-300)
                            : 0.5 + 0.5 * (at - frame.cu) / std::max(frame.u1 - frame.cu, 1e-300);
      break;
    case GradientShape::kCylinder:
      share = at < frame.cu ? (at - frame.u0) / std::max(frame.cu - frame.u0, 1e-300)
                            : (frame.u1 - at) / std::max(frame.u1 - frame.cu, 1e-300);
      break;
    default: {
      // Lit along its lower edge, curving away from it.
      const double w = (at - frame.v0) / std::max(frame.v1 - frame.v0, 1e-300);
      share = 1.0 - w * w;
      break;
    }
  }
  share = std::clamp(share, 0.0, 1.0);
  return frame.inverted ? 1.0 - share : share;
}

OdCmColor blend(const OdUInt32 colors[2], double share) {
  auto channel = [&](int shift) {
    const double a = (colors[0] >> shift) & 0xFF, b = (colors[1] >> shift) & 0xFF;
    return static_cast<OdUInt8>(std::lround(a + (b - a) * share));
  };
  return OdCmColor::fromRGB(channel(16), channel(8), channel(0));
}

// How many bands: no more than the colours between the two ends hold, nor
// than the dots (four deviations) the size spans, nor than a pen plotter
// takes: each band's colour is a pen of its own, and a plotter holds 256
// pens for the whole page. Steps of four levels of a channel still blend.
constexpr int kMostGradientBands = 64;

int bandCount(const OdUInt32 colors[2], double size, double deviation) {
  int steps = 1;
  for (int shift : {16, 8, 0})
    steps = std::max(steps, std::abs(static_cast<int>((colors[0] >> shift) & 0xFF) -
                                     static_cast<int>((colors[1] >> shift) & 0xFF)));
  if (deviation > 0.0 && std::isfinite(size / deviation))
    steps = std::min(steps, std::max(1, static_cast<int>(std::ceil(size / (4.0 * deviation)))));
  return std::clamp(steps, 1, kMostGradientBands);
}

}  // namespace

bool OdDbHatch::gradientFill(GradientFill& gradient) const {
  if (!m_solidFill)
    return false;
  GradientFill read;
  bool isGradient = false, oneColour = false;
  double tint = 0.5;
  int slot = -1;
  bool trueColour[2] = {false, false};
  auto real = [](const OdDbHatchKeptItem& item) {
    return item.kind == OdDbHatchKeptItem::kReal ? item.point.x : static_cast<double>(item.integer);
  };
  for (const OdDbHatchKeptItem& item : m_kept) {
    switch (item.groupCode) {
      case 450: isGradient = real(item) != 0.0; break;
      case 452: oneColour = real(item) != 0.0; break;
      case 460: read.angle = real(item); break;
      case 461: read.shift = real(item); break;
      case 462: tint = real(item); break;
      case 463: slot = std::min(slot + 1, 1); break;
      case 470: read.name = item.text; break;
      case 63:
        if (!trueColour[std::max(slot, 0)])
          read.colors[std::max(slot, 0)] =
              OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(std::clamp<OdInt64>(item.integer, 0, 255)));
        break;
      case 421:
        read.colors[std::max(slot, 0)] = static_cast<OdUInt32>(item.integer) & 0xFFFFFFu;
        trueColour[std::max(slot, 0)] = true;
        break;
      default: break;
    }
  }
  if (!isGradient)
    return false;
  if (oneColour) {
    tint = std::isfinite(tint) ? std::clamp(tint, 0.0, 1.0) : 0.5;
    OdUInt32 tinted = 0;
    for (int shift : {16, 8, 0}) {
      const double c = (read.colors[0] >> shift) & 0xFF;
      const double value = tint <= 0.5 ? c * tint / 0.5 : c + (255.0 - c) * (tint - 0.5) / 0.5;
      tinted |= static_cast<OdUInt32>(std::lround(value)) << shift;
    }
    read.colors[1] = tinted;
  }
  if (!std::isfinite(read.angle))
    read.angle = 0.0;
  read.shift = std::isfinite(read.shift) ? std::clamp(read.shift, -1.0, 1.0) : 0.0;
  gradient = read;
  return true;
}

bool OdDbHatch::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal());
  const double level = elevation();
  auto world = [&](const OdGePoint2d& p) { return toWorld * OdGePoint3d(p.x, p.y, level); };
  if (!isSolidFill()) {
    // A pattern too dense to draw line by line at the device's resolution
    // shows filled, as its lines would merge.
    OdGePoint2d density;
    worldDraw->getNumPixelsInUnitSquare(world(OdGePoint2d()), density);
    if (!isPatternTooDense(std::max(density.x, density.y))) {
      for (const HatchLine& line : hatchLines()) {
        const OdGePoint3d points[2] = {world(line.start), world(line.end)};
        worldDraw->geometry().polyline(2, points);
      }
      return true;
    }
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
  GradientFill gradient;
  if (!gradientFill(gradient)) {
    worldDraw->geometry().polygon(static_cast<OdInt32>(outline.size()), outline.data());
    return true;
  }

  std::vector<OdGePoint2d> plane;
  for (const std::vector<OdGePoint2d>& loop : loops)
    plane.insert(plane.end(), loop.begin(), loop.end());
  GradientFrame frame;
  frame.shape = gradientShapeOf(gradient.name, frame.inverted);
  frame.along = OdGeVector2d(std::cos(gradient.angle), std::sin(gradient.angle));
  frame.across = OdGeVector2d(-frame.along.y, frame.along.x);
  frame.u0 = frame.v0 = std::numeric_limits<double>::max();
  frame.u1 = frame.v1 = -std::numeric_limits<double>::max();
  auto uOf = [&](const OdGePoint2d& p) { return frame.along.x * p.x + frame.along.y * p.y; };
  auto vOf = [&](const OdGePoint2d& p) { return frame.across.x * p.x + frame.across.y * p.y; };
  for (const OdGePoint2d& p : plane) {
    frame.u0 = std::min(frame.u0, uOf(p));
    frame.u1 = std::max(frame.u1, uOf(p));
    frame.v0 = std::min(frame.v0, vOf(p));
    frame.v1 = std::max(frame.v1, vOf(p));
  }
  frame.cu = (frame.u0 + frame.u1) / 2.0 - gradient.shift * (frame.u1 - frame.u0) / 2.0;
  frame.cv = (frame.v0 + frame.v1) / 2.0 + gradient.shift * (frame.v1 - frame.v0) / 2.0;
  if (!std::isfinite(frame.u1 - frame.u0) || !std::isfinite(frame.v1 - frame.v0))
    return true;
  OdGePoint2d boxLow = plane.front(), boxHigh = plane.front();
  for (const OdGePoint2d& p : plane) {
    boxLow.set(std::min(boxLow.x, p.x), std::min(boxLow.y, p.y));
    boxHigh.set(std::max(boxHigh.x, p.x), std::max(boxHigh.y, p.y));
  }
  const double boxSize = std::max(boxHigh.x - boxLow.x, boxHigh.y - boxLow.y);
  const BandCutter cutter(loops, boxLow, boxSize);

  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  auto fill = [&](const std::vector<OdGePoint2d>& band, double share) {
    if (band.size() < 3)
      return;
    std::vector<OdGePoint3d> points;
    for (const OdGePoint2d& point : band)
      points.push_back(world(point));
    traits.setColor(blend(gradient.colors, share));
    worldDraw->geometry().polygon(static_cast<OdInt32>(points.size()), points.data());
  };

  if (frame.shape == GradientShape::kSpherical || frame.shape == GradientShape::kHemispherical) {
    // Discs about the middle (the lower edge's middle for a hemisphere),
    // the outermost reaching every corner of the fill.
    const double cv = frame.shape == GradientShape::kSpherical ? frame.cv : frame.v0;
    const OdGePoint2d centre = OdGePoint2d() + frame.along * frame.cu + frame.across * cv;
    double radius = 0.0;
    for (const OdGePoint2d& p : plane)
      radius = std::max(radius, centre.distanceTo(p));
    if (!(radius > 0.0))
      return true;
    const int bands = bandCount(gradient.colors, radius, deviation);
    // Rings between polygons round circles, their sides touching them.
    // Neighbouring bands differ by a step of colour, so where their border
    // lies within a quarter band nobody sees: a polygon has no more sides
    // than keep it that close to its circle (and the device's deviation),
    // a small one far fewer than the 96 of the largest. The polygon round
    // a border is the same for the rings on either side of it, so they
    // meet along it without a gap or an overlap.
    constexpr int kMostSides = 96, kLeastSides = 8;
    const double tolerance = std::max(deviation, radius / bands / 4.0);
    auto around = [&](int border) {
      const double r = radius * border / bands;
      const int sides = r > tolerance ? std::clamp(static_cast<int>(std::ceil(kPi / std::acos(1.0 - tolerance / r))),
                                                   kLeastSides, kMostSides)
                                      : kLeastSides;
      std::vector<OdGePoint2d> polygon;
      const double corner = r / std::cos(kPi / sides);
      for (int k = 0; k < sides; ++k) {
        const double a = 2.0 * kPi * (k + 0.5) / sides;
        polygon.emplace_back(centre.x + corner * std::cos(a), centre.y + corner * std::sin(a));
      }
      return polygon;
    };
    for (int i = 0; i < bands; ++i) {
      std::vector<std::vector<OdGePoint2d>> ring{around(i + 1)};
      if (i > 0)
        ring.push_back(around(i));
      const double share = 1.0 - (i + 0.5) / bands;
      fill(cutter.cut(ring), frame.inverted ? 1.0 - share : share);
    }
    return true;
  }

  // Slabs across u (linear, cylinder) or v (curved), runs of one colour as one.
  const bool alongU = frame.shape != GradientShape::kCurved;
  const OdGeVector2d normal = alongU ? frame.along : frame.across;
  const double low = alongU ? frame.u0 : frame.v0, high = alongU ? frame.u1 : frame.v1;
  const int bands = bandCount(gradient.colors, high - low, deviation) * (frame.shape == GradientShape::kCylinder ? 2 : 1);
  int first = 0;
  while (first < bands) {
    const OdCmColor colour = blend(gradient.colors, slabShare(frame, low + (high - low) * (first + 0.5) / bands));
    int last = first + 1;
    while (last < bands &&
           blend(gradient.colors, slabShare(frame, low + (high - low) * (last + 0.5) / bands)) == colour)
      ++last;
    // The outermost slabs reach past the box, so that no edge is lost to rounding.
    const double from = first == 0 ? low - (high - low) : low + (high - low) * first / bands;
    const double to = last == bands ? high + (high - low) : low + (high - low) * last / bands;
    // The slab as a rectangle reaching past the fill across it.
    const double across = (alongU ? frame.v1 - frame.v0 : frame.u1 - frame.u0) + boxSize;
    const OdGeVector2d side = alongU ? frame.across : frame.along;
    const double mid = alongU ? (frame.v0 + frame.v1) / 2.0 : (frame.u0 + frame.u1) / 2.0;
    const OdGePoint2d base = OdGePoint2d() + side * mid;
    const std::vector<OdGePoint2d> slab{base + normal * from - side * across, base + normal * to - side * across,
                                        base + normal * to + side * across, base + normal * from + side * across};
    fill(cutter.cut({slab}), slabShare(frame, low + (high - low) * (first + 0.5) / bands));
    first = last;
  }
  return true;
}
