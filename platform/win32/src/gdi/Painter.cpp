/*
 * Turns brushes, pens, spans and lines into pixels on a DC's surface. BrushPaint::of and
 * PenPaint::of first resolve a GDI object and the DC's colours into plain values; a Painter then
 * tests device coordinates against clip_ and adds offsetX_ and offsetY_ just before it touches the
 * raster. clip_ is copied at construction, so a Painter doesn't follow later clip changes.
 * dashPosition_ lives in the Painter too: the thin segments of one polyline must go through the
 * same Painter, in order, for the dashes to run on across its corners.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zgdi {
namespace {

// 8x8 hatch patterns, one byte a row, bit 7 the leftmost pixel.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// On and off runs of the dashed pen styles, in pixels.
struct DashPattern {
  int count;
  int runs[16];
};
constexpr DashPattern kDashes[] = {
    {0, {}},                  // PS_SOLID
    {2, {18, 6}},             // PS_DASH
    {2, {3, 3}},              // PS_DOT
    {4, {9, 6, 3, 6}},        // PS_DASHDOT
    {6, {9, 3, 3, 3, 3, 3}},  // PS_DASHDOTDOT
};

// Lines of more steps than this are cut to the clip box before they are walked.
constexpr int64_t kLongLineSteps = 1 << 14;

int positiveModulo(int value, int divisor) {
  // C++ gives the remainder the sign of value, so -3 % 8 is -3 and becomes 5; patterns thus repeat
  // evenly to the left of and above their origin.
  int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

// Whether the dash pattern draws (true) or leaves a gap at a position. An
// odd number of runs swaps on and off every other round.
bool dashOn(const DashPattern& pattern, int position) {
  const int rounds = pattern.count % 2 ? 2 : 1;
  int period = 0;
  for (int i = 0; i < pattern.count; ++i) period += pattern.runs[i];
  // The period must not be zero, which is why thinLine sets count to 0 for runs that sum to
  // nothing. With the odd pattern {5}, position 7 of a double round of 10 falls in the second run
  // and is a gap.
  int at = positiveModulo(position, period * rounds);
  for (int i = 0; i < pattern.count * rounds; ++i) {
    const int run = pattern.runs[i % pattern.count];
    // For PS_DASHDOT, position 40 wraps to 16; taking off 9 and 6 leaves 1, inside the run of 3 at
    // index 2, which is even and so drawn.
    if (at < run) return i % 2 == 0;
    at -= run;
  }
  return true;
}

Pixel toSurface(const Raster& raster, Pixel p) { return raster.monochrome() ? monochromeOf(p) : p; }

// Windows' geometric dash styles, in pen widths.
constexpr DashPattern kGeometricDashes[] = {
    {0, {}}, {2, {3, 1}}, {2, {1, 1}}, {4, {3, 1, 1, 1}}, {6, {3, 1, 1, 1, 1, 1}},
};

// An ExtCreatePen pen: geometric ones stroke, cosmetic ones take their
// user style or PS_ALTERNATE as one-pixel runs.
void extendedPen(const DeviceContext& dc, const PenObject& pen, PenPaint& paint) {
  const DWORD style = pen.extStyle & PS_STYLE_MASK;
  // Must come before the geometric branch, which would overwrite PS_NULL with PS_SOLID and make
  // the pen draw.
  if (paint.style == PS_NULL) return;
  if ((pen.extStyle & PS_TYPE_MASK) != PS_GEOMETRIC) {
    paint.width = 1;
    if (style == PS_USERSTYLE) {
      for (DWORD length : pen.userStyle) paint.runs.push_back(static_cast<int>(std::min<DWORD>(length, 0xFFFF)));
      paint.style = PS_SOLID;
    } else if (style == PS_ALTERNATE) {
      paint.runs = {1, 1};
      paint.style = PS_SOLID;
    }
    return;
  }
  paint.geometric = true;
  paint.style = PS_SOLID;
  StrokeStyle& stroke = paint.stroke;
  stroke.width = paint.width;
  stroke.endCap = pen.extStyle & PS_ENDCAP_MASK;
  stroke.join = pen.extStyle & PS_JOIN_MASK;
  if (style == PS_USERSTYLE) {
    // Lengths are logical units, as the width is.
    for (DWORD length : pen.userStyle)
      stroke.dashes.push_back(std::fabs(static_cast<double>(dc.widthToDevice(static_cast<int>(std::min<DWORD>(length, 0xFFFF))))));
  } else if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
    const DashPattern& pattern = kGeometricDashes[style];
    // A PS_DASHDOT pen five pixels wide gets dashes of 15, 5, 5 and 5 pixels.
    for (int i = 0; i < pattern.count; ++i) stroke.dashes.push_back(pattern.runs[i] * static_cast<double>(paint.width));
  }
}

}  // namespace

BrushPaint BrushPaint::solid(Pixel colour) {
  BrushPaint paint;
  paint.style = BS_SOLID;
  paint.colour = colour;
  return paint;
}

BrushPaint BrushPaint::of(const DeviceContext& dc, const BrushObject* brush) {
  BrushPaint paint;
  if (!brush) return paint;
  paint.style = brush->logical.lbStyle;
  paint.colour = pixelOf(brush->usesDcColour ? dc.state.dcBrushColour : brush->logical.lbColor);
  paint.hatch = static_cast<int>(brush->logical.lbHatch);
  // A borrowed pointer: the paint must not be used once the brush has let go of its pattern.
  paint.pattern = brush->pattern.get();
  paint.background = pixelOf(dc.state.bkColour);
  paint.foreground = pixelOf(dc.state.textColour);
  paint.opaqueBackground = dc.state.bkMode != TRANSPARENT;
  paint.origin = dc.state.brushOrg;
  // at() dereferences the pattern unchecked, so a pattern brush without one paints nothing
  // instead.
  if (paint.style == BS_PATTERN && !paint.pattern) paint.style = BS_NULL;
  if (paint.style == BS_HATCHED && (paint.hatch < 0 || paint.hatch > HS_DIAGCROSS)) paint.style = BS_SOLID;
  return paint;
}

bool BrushPaint::at(int x, int y, Pixel& out) const {
  switch (style) {
    case BS_SOLID: out = colour; return true;
    case BS_HATCHED: {
      int row = positiveModulo(y - origin.y, 8), column = positiveModulo(x - origin.x, 8);
      if (kHatches[hatch][row] & (0x80 >> column)) {
        out = colour;
        return true;
      }
      out = background;
      return opaqueBackground;
    }
    case BS_PATTERN: {
      int px = positiveModulo(x - origin.x, pattern->width());
      int py = positiveModulo(y - origin.y, pattern->height());
      Pixel p = pattern->get(px, py);
      // The DC's colours serve one-bit patterns alone. bkMode plays no part here: both colours are
      // painted even in TRANSPARENT mode.
      out = pattern->monochrome() ? (p == kWhite ? background : foreground) : p;
      return true;
    }
    default: return false;
  }
}

PenPaint PenPaint::of(const DeviceContext& dc, const PenObject* pen) {
  PenPaint paint;
  if (!pen) {
    paint.style = PS_NULL;
    return paint;
  }
  paint.style = pen->logical.lopnStyle & PS_STYLE_MASK;
  // A device width of zero or less counts as one pixel, so line() sends such a pen to thinLine.
  paint.width = std::max(1, dc.widthToDevice(pen->logical.lopnWidth.x));
  paint.colour = pixelOf(pen->usesDcColour ? dc.state.dcPenColour : pen->logical.lopnColor);
  paint.background = pixelOf(dc.state.bkColour);
  paint.opaqueBackground = dc.state.bkMode != TRANSPARENT;
  if (pen->extended) {
    extendedPen(dc, *pen, paint);
    return paint;
  }
  // Styled pens are only one pixel wide; wider ones draw solid.
  if (paint.width > 1 && paint.style >= PS_DASH && paint.style <= PS_DASHDOTDOT) paint.style = PS_SOLID;
  if (paint.style == PS_INSIDEFRAME || paint.style == PS_USERSTYLE || paint.style == PS_ALTERNATE)
    paint.style = paint.style == PS_ALTERNATE ? PS_DOT : PS_SOLID;
  return paint;
}

Painter::Painter(DeviceContext& dc, const RECT* extraClip)
    : dc_(dc), raster_(dc.surface()), offsetX_(dc.surfaceOffsetX()), offsetY_(dc.surfaceOffsetY()) {
  clip_ = dc.visibleRects();
  if (extraClip) {
    // Empty pieces are left out because clipBox would take their edges into its bounds.
    std::vector<RECT> narrowed;
    for (const RECT& r : clip_) {
      RECT visible = intersection(r, *extraClip);
      if (!rectEmpty(visible)) narrowed.push_back(visible);
    }
    clip_.swap(narrowed);
  }
}

RECT Painter::clipBox() const {
  if (clip_.empty()) return RECT{0, 0, 0, 0};
  RECT box = clip_.front();
  for (const RECT& r : clip_) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

bool Painter::visible(int x, int y) const {
  for (const RECT& r : clip_)
    if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
  return false;
}

Pixel Painter::read(int x, int y) const { return raster_.get(x + offsetX_, y + offsetY_); }

void Painter::write(int x, int y, Pixel pixel) {
  if (visible(x, y)) raster_.set(x + offsetX_, y + offsetY_, pixel);
}

void Painter::plot(int x, int y, Pixel pixel, int rop2) {
  if (!visible(x, y)) return;
  // R2_COPYPEN doesn't depend on what is there, so the destination is not read. Other modes mix
  // two pixels, and the source is first brought to the surface's form so that the two match.
  Pixel result = rop2 == R2_COPYPEN ? pixel & kRgbMask : applyRop2(rop2, toSurface(raster_, pixel), read(x, y));
  raster_.set(x + offsetX_, y + offsetY_, result);
}

// Each span is cut to each clip rectangle in turn. A pixel in two rectangles, or in two spans, is
// painted twice, which R2_XORPEN would undo, so neither list may overlap itself.
void Painter::fillSpans(const std::vector<Span>& spans, const BrushPaint& brush, int rop2) {
  if (brush.empty()) return;
  for (const Span& span : spans)
    for (const RECT& r : clip_) {
      if (span.y < r.top || span.y >= r.bottom) continue;
      int x0 = std::max<int>(span.x0, r.left), x1 = std::min<int>(span.x1, r.right);
      if (brush.style == BS_SOLID && rop2 == R2_COPYPEN) {
        // The common case (backgrounds, solid shapes) row by row.
        raster_.fillRow(span.y + offsetY_, x0 + offsetX_, x1 + offsetX_, brush.colour & kRgbMask);
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        Pixel p;
        if (!brush.at(x, span.y, p)) continue;
        Pixel result = rop2 == R2_COPYPEN ? p & kRgbMask : applyRop2(rop2, toSurface(raster_, p), read(x, span.y));
        raster_.set(x + offsetX_, span.y + offsetY_, result);
      }
    }
}

void Painter::fillRect(const RECT& rect, const BrushPaint& brush, int rop2) {
  RECT visible = intersection(rect, clipBox());
  std::vector<Span> spans;
  for (int y = visible.top; y < visible.bottom; ++y) spans.push_back(Span{y, visible.left, visible.right});
  fillSpans(spans, brush, rop2);
}

void Painter::fillRing(const std::vector<Span>& outer, const std::vector<Span>& inner, const PenPaint& pen,
                       int rop2) {
  if (pen.empty()) return;
  RECT box = clipBox();
  // j only moves forward, so both lists must be sorted by y, and just one inner span a row is
  // honoured. Outer 2 to 10 around inner 4 to 8 paints 2, 3, 8 and 9.
  size_t j = 0;
  for (const Span& span : outer) {
    while (j < inner.size() && inner[j].y < span.y) ++j;
    bool hasInner = j < inner.size() && inner[j].y == span.y;
    int x0 = std::max<int>(span.x0, box.left), x1 = std::min<int>(span.x1, box.right);
    for (int x = x0; x < x1; ++x) {
      if (hasInner && x >= inner[j].x0 && x < inner[j].x1) continue;
      plot(x, span.y, pen.colour, rop2);
    }
  }
}

void Painter::line(POINT a, POINT b, const PenPaint& pen, int rop2) {
  if (pen.empty()) return;
  if (pen.width <= 1)
    thinLine(a, b, pen, rop2);
  else
    thickLine(a, b, pen, rop2);
}

void Painter::stroke(const std::vector<POINT>& points, bool closed, const PenPaint& pen, int rop2) {
  if (pen.empty() || points.empty()) return;
  fillSpans(strokeSpans(points, closed, pen.stroke, clipBox()), BrushPaint::solid(pen.colour), rop2);
}

void Painter::thinLine(POINT a, POINT b, const PenPaint& pen, int rop2) {
  DashPattern dashes = kDashes[pen.style <= PS_DASHDOTDOT ? pen.style : PS_SOLID];
  if (!pen.runs.empty()) {
    dashes.count = static_cast<int>(std::min<size_t>(pen.runs.size(), 16));
    for (int i = 0; i < dashes.count; ++i) dashes.runs[i] = pen.runs[static_cast<size_t>(i)];
    int period = 0;
    for (int i = 0; i < dashes.count; ++i) period += dashes.runs[i];
    if (period == 0) dashes.count = 0;
  }
  // A very long line is cut to what can be painted first, its dashes
  // moved on by the steps left out, so that its cost is what shows.
  const int64_t steps = std::max(std::llabs(int64_t{b.x} - a.x), std::llabs(int64_t{b.y} - a.y));
  // Taken from the full length before a and b may be cut, so that the next segment's dashes start
  // where this line really ends. The modulo keeps the sum in int range.
  const int endPosition = static_cast<int>((dashPosition_ + steps) % (int64_t{1} << 30));
  if (steps > kLongLineSteps) {
    const RECT box = clipBox();
    double t0 = 0, t1 = 1;
    const double ax = a.x, ay = a.y, vx = double(b.x) - a.x, vy = double(b.y) - a.y;
    // Liang-Barsky against the box grown by a pixel.
    const double edges[4][2] = {{-vx, ax - (box.left - 1)}, {vx, (box.right + 1) - ax},
                                {-vy, ay - (box.top - 1)}, {vy, (box.bottom + 1) - ay}};
    // Each edge keeps the part of the line where t * p <= q: a negative p raises the entry t0, a
    // positive one lowers the exit t1. From x = -100000 to 100000 across a box of 0 to 800, t0 is
    // 0.499995 and t1 is 0.504005, which cuts the line to -1 and 801.
    for (const auto& edge : edges) {
      const double p = edge[0], q = edge[1];
      if (p == 0) {
        // Parallel to this edge and outside it. As t1 can only fall and t0 starts at 0, the test
        // below then rejects the line.
        if (q < 0) t1 = -1;
        continue;
      }
      const double t = q / p;
      if (p < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
    if (t1 <= t0) {
      dashPosition_ = endPosition;
      return;
    }
    dashPosition_ = static_cast<int>((dashPosition_ + static_cast<int64_t>(std::llround(t0 * steps))) % (int64_t{1} << 30));
    const POINT from{static_cast<LONG>(std::lround(ax + t0 * vx)), static_cast<LONG>(std::lround(ay + t0 * vy))};
    // The walk leaves out its last point; thanks to the grown box, a cut end lies outside the
    // clip, so no visible pixel is lost.
    const POINT to{static_cast<LONG>(std::lround(ax + t1 * vx)), static_cast<LONG>(std::lround(ay + t1 * vy))};
    a = from;
    b = to;
  }
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int error = dx + dy;
  int x = a.x, y = a.y;
  // Stops before painting b, so joined segments don't paint their shared point twice; a line with
  // a equal to b paints nothing.
  while (x != b.x || y != b.y) {
    if (dashes.count == 0 || dashOn(dashes, dashPosition_))
      plot(x, y, pen.colour, rop2);
    else if (pen.opaqueBackground)
      plot(x, y, pen.background, rop2);
    ++dashPosition_;
    // Both tests use the same value, so one pass can step diagonally. From (0,0) to (5,2) the walk
    // paints (0,0), (1,0), (2,1), (3,1) and (4,2).
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  dashPosition_ = endPosition;
}

// Pixels whose centres lie within width/2 of the segment: round ends.
void Painter::thickLine(POINT a, POINT b, const PenPaint& pen, int rop2) {
  double radius = pen.width / 2.0;
  int reach = static_cast<int>(std::ceil(radius)) + 1;
  RECT box = clipBox();
  int left = std::max<int>(std::min(a.x, b.x) - reach, box.left);
  int right = std::min<int>(std::max(a.x, b.x) + reach, box.right - 1);
  int top = std::max<int>(std::min(a.y, b.y) - reach, box.top);
  int bottom = std::min<int>(std::max(a.y, b.y) + reach, box.bottom - 1);
  // An odd width centres on the pixels, an even one on their corners, so
  // that a line covers exactly `width` rows or columns.
  double centre = pen.width % 2 ? 0.5 : 0.0;
  // For a horizontal line at y = 10, width 3 has its centre at 10.5 and covers rows 9 to 11; width
  // 4 has it at 10 and covers rows 8 to 11.
  double ax = a.x + centre, ay = a.y + centre, bx = b.x + centre, by = b.y + centre;
  double vx = bx - ax, vy = by - ay;
  double length2 = vx * vx + vy * vy;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      double px = x + 0.5 - ax, py = y + 0.5 - ay;
      // t is the nearest place on the segment; the clamp is what rounds the ends. A segment of no
      // length gives 0, a round dot, and avoids dividing by zero.
      double t = length2 > 0 ? std::clamp((px * vx + py * vy) / length2, 0.0, 1.0) : 0.0;
      double ex = px - t * vx, ey = py - t * vy;
      if (ex * ex + ey * ey < radius * radius) plot(x, y, pen.colour, rop2);
    }
}

}  // namespace zgdi
