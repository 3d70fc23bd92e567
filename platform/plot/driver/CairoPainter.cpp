#include "CairoPainter.h"

#include "RasterPixels.h"

#include <plot/PolygonCut.h>
#include <win32/FontMatch.h>
#include <win32/Utf16.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace zplot {
namespace {

using Figure = CairoPainter::Figure;
using FigurePoint = CairoPainter::Point;

// 8 x 8 hatches as the picture drivers paint them, one byte a row, bit 7
// the leftmost dot.
constexpr uint8_t kHatchRows[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// Dashes of the styled pens: cosmetic ones in dots, geometric ones in pen widths.
struct DashStyle {
  int count;
  double runs[6];
};
constexpr DashStyle kCosmeticDashes[] = {
    {0, {}}, {2, {18, 6}}, {2, {3, 3}}, {4, {9, 6, 3, 6}}, {6, {9, 3, 3, 3, 3, 3}},
};
constexpr DashStyle kGeometricDashes[] = {
    {0, {}}, {2, {3, 1}}, {2, {1, 1}}, {4, {3, 1, 1, 1}}, {6, {3, 1, 1, 1, 1, 1}},
};

constexpr DWORD kPenStyleBits = PS_STYLE_MASK;
// Pixels of an image and of the page above this are refused.
constexpr uint64_t kMostImageBytes = uint64_t{1} << 30;

void setColour(cairo_t* context, COLORREF colour) {
  cairo_set_source_rgb(context, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
}

struct Box {
  double left, top, right, bottom;
  bool holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

bool allInside(const Figure& figure, const Box& box) {
  for (const FigurePoint& p : figure.points)
    if (!box.holds(p.x, p.y)) return false;
  return true;
}

// A Bézier segment's points appended as a polyline (its start already there).
void flattenCurve(const FigurePoint& a, const FigurePoint& b, const FigurePoint& c, const FigurePoint& d,
                  std::vector<FigurePoint>& out, int depth) {
  // Flat enough when the control points lie within a quarter dot of the chord.
  const double dx = d.x - a.x, dy = d.y - a.y;
  const double length = std::hypot(dx, dy);
  auto off = [&](const FigurePoint& p) {
    return length > 0 ? std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / length : std::hypot(p.x - a.x, p.y - a.y);
  };
  if (depth >= 16 || (off(b) <= 0.25 && off(c) <= 0.25)) {
    out.push_back(FigurePoint{d.x, d.y, false});
    return;
  }
  auto mid = [](const FigurePoint& p, const FigurePoint& q) { return FigurePoint{(p.x + q.x) / 2, (p.y + q.y) / 2, false}; };
  const FigurePoint ab = mid(a, b), bc = mid(b, c), cd = mid(c, d);
  const FigurePoint abc = mid(ab, bc), bcd = mid(bc, cd);
  const FigurePoint centre = mid(abc, bcd);
  flattenCurve(a, ab, abc, centre, out, depth + 1);
  flattenCurve(centre, bcd, cd, d, out, depth + 1);
}

// The figure with its curves turned into lines.
Figure flattened(const Figure& figure) {
  Figure out;
  out.closed = figure.closed;
  const std::vector<FigurePoint>& p = figure.points;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i].curve && i + 2 < p.size() && !out.points.empty()) {
      const FigurePoint start = out.points.back();
      flattenCurve(start, p[i], p[i + 1], p[i + 2], out.points, 0);
      i += 2;
      continue;
    }
    out.points.push_back(FigurePoint{p[i].x, p[i].y, false});
  }
  return out;
}

// A closed figure cut to the box, which lies off the page.
Figure cutArea(const Figure& figure, const Box& box) {
  Figure out;
  out.closed = true;
  out.points = cutPolygonToBox(figure.points, box.left, box.top, box.right, box.bottom,
                               [](double x, double y) { return FigurePoint{x, y, false}; });
  return out;
}

// An open line's pieces within the box (Liang-Barsky on each segment),
// each with how far along the line it starts, so that dashes go on.
struct LinePiece {
  Figure figure;
  double startsAt = 0;
};

std::vector<LinePiece> cutLine(const Figure& figure, const Box& box) {
  std::vector<LinePiece> pieces;
  std::vector<FigurePoint> p = figure.points;
  if (figure.closed && !p.empty()) p.push_back(p.front());
  double along = 0;
  bool open = false;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    const double ax = p[i].x, ay = p[i].y, vx = p[i + 1].x - ax, vy = p[i + 1].y - ay;
    const double length = std::hypot(vx, vy);
    double t0 = 0, t1 = 1;
    const double edges[4][2] = {{-vx, ax - box.left}, {vx, box.right - ax}, {-vy, ay - box.top}, {vy, box.bottom - ay}};
    for (const auto& edge : edges) {
      if (edge[0] == 0) {
        if (edge[1] < 0) t1 = -1;
        continue;
      }
      const double t = edge[1] / edge[0];
      if (edge[0] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    if (t1 < t0) {
      open = false;
    } else {
      if (!open || t0 > 0) {
        LinePiece piece;
        piece.startsAt = along + t0 * length;
        piece.figure.points.push_back(FigurePoint{ax + t0 * vx, ay + t0 * vy, false});
        pieces.push_back(std::move(piece));
      }
      pieces.back().figure.points.push_back(FigurePoint{ax + t1 * vx, ay + t1 * vy, false});
      open = t1 >= 1;
    }
    along += length;
  }
  return pieces;
}

// Whether five points go round an upright rectangle back to the first.
// cairo writes a path that is only such an open figure as a closed
// rectangle, joining the ends it should leave apart: the last side of
// such a figure goes as a straight curve (lineAsCurve). Only then: a
// curve in a path costs cairo's analysis of the page far more than a line.
template <class P>
bool goesRoundABox(const P* p, size_t count) {
  if (count != 5 || p[4].x != p[0].x || p[4].y != p[0].y) return false;
  const bool acrossFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool downFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  return acrossFirst || downFirst;
}

// A straight segment from a to b as a curve: the last side of an open
// figure that goes round a box back to its start.
void lineAsCurve(cairo_t* context, double ax, double ay, double bx, double by, double shift) {
  cairo_curve_to(context, (2 * ax + bx) / 3 + shift, (2 * ay + by) / 3 + shift, (ax + 2 * bx) / 3 + shift,
                 (ay + 2 * by) / 3 + shift, bx + shift, by + shift);
}

void appendFigure(cairo_t* context, const Figure& figure, double shift) {
  const std::vector<FigurePoint>& p = figure.points;
  if (p.empty()) return;
  const bool returns = !figure.closed && goesRoundABox(p.data(), p.size()) &&
                       std::none_of(p.begin(), p.end(), [](const FigurePoint& q) { return q.curve; });
  cairo_move_to(context, p[0].x + shift, p[0].y + shift);
  for (size_t i = 1; i < p.size(); ++i) {
    if (p[i].curve && i + 2 < p.size()) {
      cairo_curve_to(context, p[i].x + shift, p[i].y + shift, p[i + 1].x + shift, p[i + 1].y + shift,
                     p[i + 2].x + shift, p[i + 2].y + shift);
      i += 2;
      continue;
    }
    if (returns && i + 1 == p.size()) {
      lineAsCurve(context, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, shift);
      continue;
    }
    cairo_line_to(context, p[i].x + shift, p[i].y + shift);
  }
  if (figure.closed) cairo_close_path(context);
}

Figure figureOf(const POINT* points, int count, bool closed, bool curves) {
  Figure figure;
  figure.closed = closed;
  figure.points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    figure.points.push_back(
        FigurePoint{static_cast<double>(points[i].x), static_cast<double>(points[i].y), curves && i > 0});
  return figure;
}

// An 8 x 8 tile repeated across the page from its corner: a hatch's set
// dots in the colour over clear gaps, drawn as vectors; or a pattern's
// clear dots in the colour and set ones white, as an image.
cairo_pattern_t* brushTile(const DeviceBrush& brush) {
  const COLORREF colour = brush.colour & 0xFFFFFF;
  cairo_pattern_t* pattern = nullptr;
  if (brush.pattern >= 0) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    auto* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    cairo_surface_flush(tile);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool white = (brush.patternRows[y] & (0x80 >> x)) != 0;
        const uint32_t pixel = white ? 0xFFFFFF
                                     : (static_cast<uint32_t>(colour & 0xFF) << 16) | (colour & 0xFF00) |
                                           ((colour >> 16) & 0xFF);
        *reinterpret_cast<uint32_t*>(data + y * stride + 4 * x) = pixel;
      }
    cairo_surface_mark_dirty(tile);
    pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  } else {
    const cairo_rectangle_t extents{0, 0, 8, 8};
    cairo_surface_t* tile = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* drawing = cairo_create(tile);
    setColour(drawing, colour);
    const uint8_t* rows = kHatchRows[std::min<ULONG_PTR>(brush.hatch, HS_DIAGCROSS)];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (rows[y] & (0x80 >> x)) cairo_rectangle(drawing, x, y, 1, 1);
    cairo_fill(drawing);
    cairo_destroy(drawing);
    pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  return pattern;
}

bool brushFills(const DeviceBrush& brush) { return brush.style != BS_NULL; }

void setBrushSource(cairo_t* context, const DeviceBrush& brush) {
  const bool tiled = brush.pattern >= 0 || (brush.style == BS_HATCHED && brush.hatch <= HS_DIAGCROSS);
  if (!tiled) {
    setColour(context, brush.colour & 0xFFFFFF);
    return;
  }
  cairo_pattern_t* tile = brushTile(brush);
  cairo_set_source(context, tile);
  cairo_pattern_destroy(tile);
}

// The pen's width, ends, joins and dashes as cairo strokes them.
struct StrokeStyle {
  bool cosmetic = true;
  double width = 1.0;
  std::vector<double> dashes;  // empty: solid
  double period = 0;
};

StrokeStyle strokeStyleOf(const DevicePen& pen) {
  StrokeStyle style;
  style.cosmetic = pen.width <= 1;
  style.width = style.cosmetic ? 1.0 : static_cast<double>(pen.width);
  const DWORD line = pen.style & kPenStyleBits;
  if (line == PS_USERSTYLE && !pen.dashes.empty()) {
    for (DWORD length : pen.dashes) style.dashes.push_back(static_cast<double>(std::min<DWORD>(length, 0xFFFF)));
  } else if (line == PS_ALTERNATE && style.cosmetic) {
    style.dashes = {1, 1};
  } else if (line >= PS_DASH && line <= PS_DASHDOTDOT) {
    const DashStyle& dashes = style.cosmetic ? kCosmeticDashes[line] : kGeometricDashes[line];
    for (int i = 0; i < dashes.count; ++i)
      style.dashes.push_back(dashes.runs[i] * (style.cosmetic ? 1.0 : style.width));
  }
  for (double d : style.dashes) style.period += d;
  if (!(style.period > 0)) style.dashes.clear();  // lengths that draw nothing: solid
  return style;
}

void applyStrokeStyle(cairo_t* context, const DevicePen& pen, const StrokeStyle& style) {
  cairo_set_line_width(context, style.width);
  if (style.cosmetic) {
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
  } else {
    switch (pen.style & PS_ENDCAP_MASK) {
      case PS_ENDCAP_SQUARE: cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE); break;
      case PS_ENDCAP_FLAT: cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT); break;
      default: cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND); break;
    }
    switch (pen.style & PS_JOIN_MASK) {
      case PS_JOIN_BEVEL: cairo_set_line_join(context, CAIRO_LINE_JOIN_BEVEL); break;
      case PS_JOIN_MITER: cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER); break;
      default: cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND); break;
    }
  }
  cairo_set_miter_limit(context, 10.0);
  setColour(context, pen.colour & 0xFFFFFF);
}

// Pens that stroke alike.
bool samePen(const DevicePen& a, const DevicePen& b) {
  return a.style == b.style && a.width == b.width && a.brushStyle == b.brushStyle && a.colour == b.colour &&
         a.hatch == b.hatch && a.dashes == b.dashes;
}

cairo_operator_t operatorOf(int rop) {
  // Merging keeps what both colours share: white leaves the page as it is.
  return rop == kZarnRopMerge ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_OVER;
}

// Glyphs held in one run at most: the run is shown and another begun.
constexpr size_t kMostHeldGlyphs = size_t{1} << 20;

}  // namespace

// A font texts are drawn in, made once a page for each font asked for:
// its face, size, stretch and turn as a scaled font, and the glyph each
// character maps to in it.
struct CairoPainter::RunFont {
  std::string family;
  bool italic = false;
  bool bold = false;
  double size = 0;   // the character height; not drawable when not above 0
  LONG width = 0;    // the stretch, as asked
  double turn = 0;   // radians: the run's glyphs lie in the context turned by this
  bool drawable = false;
  cairo_scaled_font_t* font = nullptr;
  // A character's glyph and its text in UTF-8; no entry yet: not looked up.
  struct Glyph {
    unsigned long index = 0;  // 0: the face lacks it
    bool single = false;      // one glyph for the character alone
    std::string utf8;
  };
  std::unordered_map<wchar_t, Glyph> glyphs;

  const Glyph& glyphOf(wchar_t character);

  RunFont() = default;
  RunFont(const RunFont&) = delete;
  RunFont& operator=(const RunFont&) = delete;
  ~RunFont() {
    if (font) cairo_scaled_font_destroy(font);
  }
};

// A run of glyphs of one font and colour, with the text they show (for
// readers that take text out of the page).
struct CairoPainter::TextRun {
  RunFont* font = nullptr;
  COLORREF colour = 0;
  std::vector<cairo_glyph_t> glyphs;
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters;
};

CairoPainter::RunFontKey CairoPainter::runFontKey(const LOGFONTW& font) {
  RunFontKey key;
  key.height = font.lfHeight;
  key.width = font.lfWidth;
  key.escapement = font.lfEscapement;
  key.italic = font.lfItalic != 0;
  key.bold = font.lfWeight >= 600;
  key.face.fill(L'\0');
  for (size_t i = 0; i < key.face.size() && font.lfFaceName[i] != L'\0'; ++i) key.face[i] = font.lfFaceName[i];
  return key;
}

CairoPainter::CairoPainter() = default;

void CairoPainter::attach(_cairo* context, int pageWidth, int pageHeight) {
  flush();
  // Fonts are made for a context and its page.
  m_lastRunFont = nullptr;
  m_runFonts.clear();
  m_context = context;
  m_pageWidth = std::max(0, pageWidth);
  m_pageHeight = std::max(0, pageHeight);
  m_saved.clear();
  m_state.clip.reset();
  m_pathState = PathState::None;
  m_path.clear();
  clipTo(m_state.clip);
}

bool CairoPainter::setPen(const DevicePen& pen) {
  m_state.pen = pen;
  return true;
}

bool CairoPainter::setBrush(const DeviceBrush& brush) {
  m_state.brush = brush;
  return true;
}

bool CairoPainter::setFillMode(int mode) {
  m_state.fillMode = mode;
  return true;
}

bool CairoPainter::setRasterOperation(int rop) {
  m_state.rop = rop;
  return true;
}

bool CairoPainter::setClip(const ClipPolygons* clip) {
  if (!m_context) return false;
  if (clip)
    m_state.clip = *clip;
  else
    m_state.clip.reset();
  m_clipMoved = true;
  return true;
}

bool CairoPainter::saveState(int id) {
  if (!m_context) return false;
  m_saved[id] = m_state;
  return true;
}

bool CairoPainter::restoreState(int id) {
  const auto found = m_saved.find(id);
  if (!m_context || found == m_saved.end()) return false;
  m_state = found->second;
  m_saved.erase(found, m_saved.end());
  m_clipMoved = true;
  return true;
}

namespace {

bool sameClip(const std::optional<ClipPolygons>& a, const std::optional<ClipPolygons>& b) {
  if (!a || !b) return !a && !b;
  if (a->size() != b->size()) return false;
  for (size_t i = 0; i < a->size(); ++i) {
    const std::vector<POINT>& p = (*a)[i];
    const std::vector<POINT>& q = (*b)[i];
    if (p.size() != q.size()) return false;
    for (size_t j = 0; j < p.size(); ++j)
      if (p[j].x != q[j].x || p[j].y != q[j].y) return false;
  }
  return true;
}

}  // namespace

// A clip set takes effect when something is drawn under it: one set and
// set back between two texts (as the plot clips each text to its area)
// leaves them one run.
void CairoPainter::useClip() {
  if (!m_context || !m_clipMoved) return;
  m_clipMoved = false;
  if (sameClip(m_state.clip, m_appliedClip)) return;
  flush();
  clipTo(m_state.clip);
}

// The printable area, then the even-odd combination of the clip's polygons.
void CairoPainter::clipTo(const std::optional<ClipPolygons>& clip) {
  cairo_t* context = m_context;
  m_appliedClip = clip;
  if (!context) return;
  cairo_reset_clip(context);
  cairo_new_path(context);
  cairo_rectangle(context, 0, 0, m_pageWidth, m_pageHeight);
  cairo_clip(context);
  if (!clip) return;
  const Box box{-2.0, -2.0, m_pageWidth + 2.0, m_pageHeight + 2.0};
  for (const std::vector<POINT>& polygon : *clip) {
    if (polygon.size() < 3) continue;
    const Figure cut = cutArea(figureOf(polygon.data(), static_cast<int>(polygon.size()), true, false), box);
    if (cut.points.size() >= 3) appendFigure(context, cut, 0);
  }
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  // No polygon at all leaves nothing to draw on.
  cairo_clip(context);
}

void CairoPainter::applyOperator() { cairo_set_operator(m_context, operatorOf(m_state.rop)); }

bool CairoPainter::pensDraws() const { return (m_state.pen.style & kPenStyleBits) != PS_NULL; }

void CairoPainter::buildPath(const std::vector<Figure>& figures, bool forStroke) {
  cairo_t* context = m_context;
  cairo_new_path(context);
  const bool cosmetic = m_state.pen.width <= 1;
  // Cosmetic lines lie on the dots' centres, as the pictures paint them.
  const double shift = forStroke && cosmetic ? 0.5 : 0.0;
  const double margin = 64.0 + 16.0 * std::max<double>(1, m_state.pen.width);
  const Box box{-margin, -margin, m_pageWidth + margin, m_pageHeight + margin};
  for (const Figure& figure : figures) {
    if (figure.points.empty()) continue;
    if (allInside(figure, box)) {
      appendFigure(context, figure, shift);
      continue;
    }
    const Figure flat = flattened(figure);
    if (!forStroke || flat.closed) {
      appendFigure(context, cutArea(flat, box), shift);
      continue;
    }
    for (const LinePiece& piece : cutLine(flat, box)) appendFigure(context, piece.figure, shift);
  }
}

void CairoPainter::fillCurrentPath() {
  cairo_set_fill_rule(m_context, m_state.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  setBrushSource(m_context, m_state.brush);
  cairo_fill(m_context);
}

void CairoPainter::fillFigures(const std::vector<Figure>& figures) {
  if (!brushFills(m_state.brush)) return;
  useClip();
  flush();
  std::vector<Figure> closed = figures;
  for (Figure& figure : closed) figure.closed = true;
  applyOperator();
  buildPath(closed, false);
  fillCurrentPath();
}

// Figures stroked from now on are held in the context's path with those
// before them of the same pen and operation (what is held of another pen
// or operation drawn first); false when the pen draws nothing.
bool CairoPainter::holdStrokes() {
  if (!pensDraws()) return false;
  useClip();
  if (m_held != Held::Stroke || m_heldRop != m_state.rop || !samePen(m_heldPen, m_state.pen)) {
    flush();
    m_heldPen = m_state.pen;
    m_heldRop = m_state.rop;
    m_held = Held::Stroke;
    m_heldFigures = 0;
    const StrokeStyle style = strokeStyleOf(m_heldPen);
    // Cosmetic lines lie on the dots' centres, as the pictures paint them.
    m_heldShift = style.cosmetic ? 0.5 : 0.0;
    m_heldMargin = 64.0 + 16.0 * style.width;
    m_heldDashed = !style.dashes.empty();
    cairo_new_path(m_context);
  }
  return true;
}

// Merged strokes multiply the page: figures held together would darken
// where they cross once, not as often as they are drawn.
void CairoPainter::endStrokes() {
  if (m_heldRop == kZarnRopMerge) flush();
}

// The pen's width, ends, joins and dashes on the figures, held in the
// context's path with those before them of the same pen and operation.
void CairoPainter::strokeFigures(const std::vector<Figure>& figures) {
  if (!holdStrokes()) return;
  for (const Figure& figure : figures) holdFigure(figure);
  endStrokes();
}

void CairoPainter::holdFigure(const Figure& figure) {
  if (figure.points.empty()) return;
  cairo_t* context = m_context;
  const double shift = m_heldShift, margin = m_heldMargin;
  const Box box{-margin, -margin, m_pageWidth + margin, m_pageHeight + margin};
  if (allInside(figure, box)) {
    appendFigure(context, figure, shift);
    ++m_heldFigures;
    return;
  }
  const Figure flat = flattened(figure);
  if (!m_heldDashed) {
    ++m_heldFigures;
    if (flat.closed)
      appendFigure(context, cutArea(flat, box), shift);
    else
      for (const LinePiece& piece : cutLine(flat, box)) appendFigure(context, piece.figure, shift);
    return;
  }
  // A dashed line cut to the box goes on with its dashes where it comes
  // back: each piece a stroke of its own, after what is held.
  strokeHeldPath();
  const StrokeStyle style = strokeStyleOf(m_heldPen);
  applyStrokeStyle(context, m_heldPen, style);
  cairo_set_operator(context, operatorOf(m_heldRop));
  for (const LinePiece& piece : cutLine(flat, box)) {
    cairo_set_dash(context, style.dashes.data(), static_cast<int>(style.dashes.size()),
                   std::fmod(piece.startsAt, style.period));
    appendFigure(context, piece.figure, shift);
    cairo_stroke(context);
  }
}

// An open line of dots held as it comes, when it lies within the box
// about the page; false, holding nothing, when it does not.
bool CairoPainter::holdDots(const POINT* points, int count) {
  const double margin = m_heldMargin;
  const double left = -margin, top = -margin, right = m_pageWidth + margin, bottom = m_pageHeight + margin;
  for (int i = 0; i < count; ++i) {
    const double x = points[i].x, y = points[i].y;
    if (!(x >= left && x <= right && y >= top && y <= bottom)) return false;
  }
  cairo_t* context = m_context;
  const double shift = m_heldShift;
  cairo_move_to(context, points[0].x + shift, points[0].y + shift);
  const bool returns = goesRoundABox(points, static_cast<size_t>(count));
  for (int i = 1; i < count; ++i) {
    if (returns && i + 1 == count)
      lineAsCurve(context, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, shift);
    else
      cairo_line_to(context, points[i].x + shift, points[i].y + shift);
  }
  ++m_heldFigures;
  return true;
}

// Each subpath starts its dashes afresh, as a figure stroked alone does.
void CairoPainter::strokeHeldPath() {
  cairo_t* context = m_context;
  if (m_held != Held::Stroke || !context) return;
  if (m_heldFigures == 0) {
    cairo_new_path(context);
    return;
  }
  const StrokeStyle style = strokeStyleOf(m_heldPen);
  applyStrokeStyle(context, m_heldPen, style);
  cairo_set_operator(context, operatorOf(m_heldRop));
  if (style.dashes.empty())
    cairo_set_dash(context, nullptr, 0, 0);
  else
    cairo_set_dash(context, style.dashes.data(), static_cast<int>(style.dashes.size()), 0);
  cairo_stroke(context);
  m_heldFigures = 0;
}

void CairoPainter::flush() {
  if (m_context) {
    if (m_held == Held::Stroke) strokeHeldPath();
    if (m_held == Held::Text) showHeldText();
  }
  m_held = Held::Nothing;
  dropHeldText();
}

bool CairoPainter::fillRect(const RECT& rect, COLORREF colour) {
  if (!m_context) return false;
  useClip();
  flush();
  const double left = std::clamp<double>(rect.left, -2, m_pageWidth + 2.0);
  const double right = std::clamp<double>(rect.right, -2, m_pageWidth + 2.0);
  const double top = std::clamp<double>(rect.top, -2, m_pageHeight + 2.0);
  const double bottom = std::clamp<double>(rect.bottom, -2, m_pageHeight + 2.0);
  if (right <= left || bottom <= top) return true;
  cairo_set_operator(m_context, CAIRO_OPERATOR_OVER);
  setColour(m_context, colour & 0xFFFFFF);
  cairo_new_path(m_context);
  cairo_rectangle(m_context, left, top, right - left, bottom - top);
  cairo_fill(m_context);
  return true;
}

bool CairoPainter::polyline(const POINT* points, int count) {
  if (!m_context) return false;
  if (m_pathState == PathState::Open) {
    m_path.push_back(figureOf(points, count, false, false));
    return true;
  }
  if (count > 0 && holdStrokes()) {
    if (!holdDots(points, count)) holdFigure(figureOf(points, count, false, false));
    endStrokes();
  }
  return true;
}

bool CairoPainter::polygon(const POINT* points, int count) {
  if (!m_context) return false;
  Figure figure = figureOf(points, count, true, false);
  if (m_pathState == PathState::Open) {
    m_path.push_back(std::move(figure));
    return true;
  }
  fillFigures({figure});
  strokeFigures({figure});
  return true;
}

bool CairoPainter::polyBezier(const POINT* points, int count) {
  if (!m_context) return false;
  Figure figure = figureOf(points, count, false, true);
  if (m_pathState == PathState::Open) {
    m_path.push_back(std::move(figure));
    return true;
  }
  strokeFigures({figure});
  return true;
}

bool CairoPainter::beginPath() {
  if (!m_context) return false;
  m_path.clear();
  m_pathState = PathState::Open;
  return true;
}

bool CairoPainter::endPath() {
  if (!m_context || m_pathState != PathState::Open) return false;
  m_pathState = PathState::Closed;
  return true;
}

bool CairoPainter::fillPath() {
  if (!m_context || m_pathState != PathState::Closed) return false;
  fillFigures(m_path);
  m_path.clear();
  m_pathState = PathState::None;
  return true;
}

bool CairoPainter::strokeAndFillPath() {
  if (!m_context || m_pathState != PathState::Closed) return false;
  for (Figure& figure : m_path) figure.closed = true;
  fillFigures(m_path);
  strokeFigures(m_path);
  m_path.clear();
  m_pathState = PathState::None;
  return true;
}

CairoPainter::~CairoPainter() {
  for (auto& fallback : m_fallbackFaces)
    if (fallback.second) cairo_font_face_destroy(fallback.second);
}

namespace {

// Whether the context's font has a glyph for every character of the text
// (a missing one maps to glyph 0, which draws nothing or a box).
bool fontHoldsText(cairo_t* context, const std::string& utf8) {
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(context), 0, 0, utf8.c_str(),
                                                                  static_cast<int>(utf8.size()), &glyphs, &count,
                                                                  nullptr, nullptr, nullptr);
  bool has = status == CAIRO_STATUS_SUCCESS && count > 0;
  for (int i = 0; has && i < count; ++i) has = glyphs[i].index != 0;
  cairo_glyph_free(glyphs);
  return has;
}

// A face for a character the chosen face lacks (Chinese in a Latin face):
// fontconfig's best match for the face's name among the fonts that hold the
// character, so that the text shows as its writer's viewer would show it.
// Null when no font holds it.
cairo_font_face_t* faceHolding(const std::string& family, bool italic, bool bold, wchar_t character) {
  ZarnFontWanted wanted;
  wanted.face = zarnFromUtf8(family);
  wanted.slant = italic ? ZarnFontSlant::kItalic : ZarnFontSlant::kRoman;
  wanted.weight = bold ? ZarnFontWeight::kBold : ZarnFontWeight::kRegular;
  wanted.holding = static_cast<char32_t>(character);
  FcPattern* match = zarnMatchFontPattern(wanted);
  if (!match) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face holds its own reference
  if (face && cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    face = nullptr;
  }
  return face;
}

}  // namespace

// The font's face, size, stretch and turn made once: the size is its
// character height (a negative lfHeight) or its cell height; a set width
// stretches the glyphs along the run.
CairoPainter::RunFont& CairoPainter::runFontFor(const LOGFONTW& font) {
  const RunFontKey key = runFontKey(font);
  if (m_lastRunFont && m_lastRunFontKey == key) return *m_lastRunFont;
  auto found = m_runFonts.find(key);
  if (found == m_runFonts.end()) {
    auto made = std::make_unique<RunFont>();
    std::wstring face(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, L'\0'));
    if (!face.empty() && face[0] == L'@') face.erase(0, 1);  // a vertical font's name
    if (face.empty()) face = L"Sans";
    made->family = zarnToUtf8(face);
    made->italic = key.italic;
    made->bold = key.bold;
    made->width = font.lfWidth;
    // Escapement turns counter-clockwise on the sheet, whose y runs down.
    made->turn = -font.lfEscapement * M_PI / 1800.0;
    cairo_t* context = m_context;
    cairo_save(context);
    cairo_select_font_face(context, made->family.c_str(),
                           made->italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           made->bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double size = font.lfHeight < 0 ? -static_cast<double>(font.lfHeight) : 16.0;
    if (font.lfHeight > 0) {
      cairo_set_font_size(context, 1.0);
      cairo_font_extents_t extents;
      cairo_font_extents(context, &extents);
      const double cell = extents.ascent + extents.descent;
      size = cell > 0 ? font.lfHeight / cell : static_cast<double>(font.lfHeight);
    }
    made->size = size;
    made->drawable = size > 0 && size <= farOff();
    if (made->drawable) {
      useRunFont(*made);
      cairo_rotate(context, made->turn);
      made->font = cairo_scaled_font_reference(cairo_get_scaled_font(context));
    }
    cairo_restore(context);
    found = m_runFonts.emplace(key, std::move(made)).first;
  }
  m_lastRunFont = found->second.get();
  m_lastRunFontKey = key;
  return *m_lastRunFont;
}

// The run font's face and size on the context, unturned.
void CairoPainter::useRunFont(const RunFont& font) {
  cairo_t* context = m_context;
  cairo_select_font_face(context, font.family.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, font.size);
  // A natural glyph is half as wide as the character height.
  if (font.width > 0) {
    const double stretch = 2.0 * font.width / font.size;
    cairo_matrix_t glyphs;
    cairo_matrix_init_scale(&glyphs, font.size * stretch, font.size);
    if (std::isfinite(stretch)) cairo_set_font_matrix(context, &glyphs);
  }
}

// How far off the page a text may start and still reach it.
double CairoPainter::farOff() const { return 4.0 * (m_pageWidth + m_pageHeight) + 1e6; }

// Each character at its advance from the run's start on the baseline,
// turned by the escapement. A character the face lacks comes from a font
// that has it.
bool CairoPainter::text(const LOGFONTW& font, int x, int y, const std::wstring& string, const double* advances) {
  if (!m_context) return false;
  if (string.empty()) return true;
  // A run that starts this far off cannot reach the page.
  const double far = farOff();
  if (std::fabs(static_cast<double>(x)) > far || std::fabs(static_cast<double>(y)) > far) return true;
  useClip();
  const COLORREF colour = m_state.brush.colour & 0xFFFFFF;
  RunFont& runFont = runFontFor(font);
  if (m_held == Held::Text && m_heldText->font == &runFont && m_heldText->colour == colour &&
      holdText(x, y, string, advances))
    return true;
  flush();
  if (!runFont.drawable) return true;
  // A run of this font's glyphs is begun, when the face holds the text's
  // (in the last run's room).
  if (!m_heldText) m_heldText = std::make_unique<TextRun>();
  m_heldText->font = &runFont;
  m_heldText->colour = colour;
  m_held = Held::Text;
  if (holdText(x, y, string, advances)) return true;
  m_held = Held::Nothing;
  dropHeldText();

  cairo_t* context = m_context;
  cairo_save(context);
  useRunFont(runFont);
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  setColour(context, colour);
  cairo_translate(context, x, y);
  cairo_rotate(context, runFont.turn);

  const std::string whole = zarnToUtf8(string);
  if (!advances && fontHoldsText(context, whole)) {
    cairo_move_to(context, 0, 0);
    cairo_show_text(context, whole.c_str());
    cairo_restore(context);
    return true;
  }
  const std::string& family = runFont.family;
  const bool italic = runFont.italic, bold = runFont.bold;
  cairo_font_face_t* chosen = cairo_font_face_reference(cairo_get_font_face(context));
  double along = 0;
  for (size_t i = 0; i < string.size(); ++i) {
    const wchar_t character = string[i];
    const std::string utf8 = zarnToUtf8(std::wstring(1, character));
    bool switched = false;
    if (character != L' ' && !fontHoldsText(context, utf8)) {
      const auto key = std::make_tuple(family, italic, bold, character);
      auto found = m_fallbackFaces.find(key);
      if (found == m_fallbackFaces.end())
        found = m_fallbackFaces.emplace(key, faceHolding(family, italic, bold, character)).first;
      if (found->second) {
        cairo_set_font_face(context, found->second);
        switched = true;
      }
    }
    cairo_text_extents_t extents{};
    if (!advances) cairo_text_extents(context, utf8.c_str(), &extents);
    if (character != L' ') {
      cairo_move_to(context, along, 0);
      cairo_show_text(context, utf8.c_str());
    }
    if (switched) cairo_set_font_face(context, chosen);
    const double step = advances ? advances[i] : extents.x_advance;
    along += std::isfinite(step) ? step : 0.0;
  }
  cairo_restore(context);
  cairo_font_face_destroy(chosen);
  return true;
}

// The character's glyph in the run font, looked up once.
const CairoPainter::RunFont::Glyph& CairoPainter::RunFont::glyphOf(wchar_t character) {
  auto found = glyphs.find(character);
  if (found != glyphs.end()) return found->second;
  RunFont::Glyph glyph;
  glyph.utf8 = zarnToUtf8(std::wstring(1, character));
  cairo_glyph_t* made = nullptr;
  cairo_text_cluster_t* clusters = nullptr;
  int glyphCount = 0, clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, glyph.utf8.data(), static_cast<int>(glyph.utf8.size()), &made,
                                       &glyphCount, &clusters, &clusterCount, &flags) == CAIRO_STATUS_SUCCESS) {
    glyph.single = glyphCount == 1 && clusterCount == 1 && clusters[0].num_glyphs == 1 &&
                   clusters[0].num_bytes == static_cast<int>(glyph.utf8.size());
    if (glyph.single) glyph.index = made[0].index;
  }
  cairo_glyph_free(made);
  cairo_text_cluster_free(clusters);
  return glyphs.emplace(character, std::move(glyph)).first->second;
}

// The text's glyphs appended to the held run, at the places text() would
// draw them: the run's glyphs lie in the context turned by the run's turn,
// where translating to (x, y) and turning is turning and translating to
// the point turned back. False, leaving the run as it was, when a glyph is
// missing from the face (text() takes it from another font) or the text
// does not map a glyph to each character where advances place each one.
bool CairoPainter::holdText(int x, int y, const std::wstring& string, const double* advances) {
  TextRun& run = *m_heldText;
  RunFont& font = *run.font;
  // Each character at its advance, one glyph each; spaces show nothing.
  if (advances)
    for (const wchar_t character : string) {
      const RunFont::Glyph& glyph = font.glyphOf(character);
      if (!glyph.single || (character != L' ' && glyph.index == 0)) return false;
    }
  if (run.glyphs.size() >= kMostHeldGlyphs) {
    showHeldText();
    run.glyphs.clear();
    run.utf8.clear();
    run.clusters.clear();
  }
  const double c = std::cos(font.turn), s = std::sin(font.turn);
  // A point of the page in the run's turned space, at the place cairo
  // would start a text drawn there alone: its current point, which cairo
  // keeps in fixed point (1/256) on the surface.
  cairo_t* context = m_context;
  auto place = [context, c, s](double px, double py, double& u, double& v) {
    cairo_user_to_device(context, &px, &py);
    px = std::nearbyint(px * 256.0) / 256.0;
    py = std::nearbyint(py * 256.0) / 256.0;
    cairo_device_to_user(context, &px, &py);
    u = px * c + py * s;
    v = py * c - px * s;
  };
  if (advances) {
    double along = 0;
    for (size_t i = 0; i < string.size(); ++i) {
      const RunFont::Glyph& glyph = font.glyphOf(string[i]);
      if (string[i] != L' ') {
        double gu = 0, gv = 0;
        place(x + along * c, y + along * s, gu, gv);
        run.glyphs.push_back(cairo_glyph_t{glyph.index, gu, gv});
        run.utf8 += glyph.utf8;
        run.clusters.push_back(cairo_text_cluster_t{static_cast<int>(glyph.utf8.size()), 1});
      }
      const double step = advances[i];
      along += std::isfinite(step) ? step : 0.0;
    }
    return true;
  }
  double u = 0, v = 0;
  place(x, y, u, v);
  const std::string utf8 = zarnToUtf8(string);
  cairo_glyph_t* glyphs = nullptr;
  cairo_text_cluster_t* clusters = nullptr;
  int glyphCount = 0, clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  const cairo_status_t status =
      cairo_scaled_font_text_to_glyphs(font.font, u, v, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                       &glyphCount, &clusters, &clusterCount, &flags);
  bool fine = status == CAIRO_STATUS_SUCCESS && glyphCount > 0 && !(flags & CAIRO_TEXT_CLUSTER_FLAG_BACKWARD);
  for (int i = 0; fine && i < glyphCount; ++i) fine = glyphs[i].index != 0;
  if (fine) {
    run.glyphs.insert(run.glyphs.end(), glyphs, glyphs + glyphCount);
    run.utf8 += utf8;
    run.clusters.insert(run.clusters.end(), clusters, clusters + clusterCount);
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
  return fine;
}

// The held run in its font, turn and colour, as one operation.
void CairoPainter::showHeldText() {
  cairo_t* context = m_context;
  if (!m_heldText || !context || m_heldText->glyphs.empty()) return;
  const TextRun& run = *m_heldText;
  cairo_save(context);
  cairo_rotate(context, run.font->turn);
  cairo_set_scaled_font(context, run.font->font);
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  setColour(context, run.colour);
  cairo_show_text_glyphs(context, run.utf8.data(), static_cast<int>(run.utf8.size()), run.glyphs.data(),
                         static_cast<int>(run.glyphs.size()), run.clusters.data(),
                         static_cast<int>(run.clusters.size()), cairo_text_cluster_flags_t{});
  cairo_restore(context);
}

void CairoPainter::dropHeldText() {
  if (!m_heldText) return;
  m_heldText->font = nullptr;
  m_heldText->glyphs.clear();
  m_heldText->utf8.clear();
  m_heldText->clusters.clear();
}

// The image's pixels at their places: pixel (i, j) covers origin + i u +
// j v, row j counted from the origin; its clip boundary is in pixels.
bool CairoPainter::image(HT_RasterImage* raster) {
  if (!m_context || !raster) return false;
  useClip();
  flush();
  RasterPixels pixels(*raster);
  if (!pixels.usable()) return false;
  const long width = pixels.width(), rows = pixels.rows();
  if (width > 0x7FFF || rows > 0x7FFF || uint64_t{4} * width * rows > kMostImageBytes) return false;
  ImagePlacement placed;
  if (!placed.read(*raster)) return false;
  const bool topDown = placed.topDown;
  const HT_Point2d& origin = placed.origin;
  const HT_Point2d& u = placed.u;
  const HT_Point2d& v = placed.v;

  cairo_surface_t* picture =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(rows));
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(picture);
    return false;
  }
  cairo_surface_flush(picture);
  unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  for (long j = 0; j < rows; ++j) {
    auto* line = reinterpret_cast<uint32_t*>(data + j * stride);
    const long row = topDown ? rows - 1 - j : j;
    for (long i = 0; i < width; ++i) {
      COLORREF colour;
      line[i] = pixels.at(i, row, colour)
                    ? 0xFF000000u | (static_cast<uint32_t>(colour & 0xFF) << 16) | (colour & 0xFF00) |
                          ((colour >> 16) & 0xFF)
                    : 0u;
    }
  }
  cairo_surface_mark_dirty(picture);

  cairo_t* context = m_context;
  cairo_matrix_t placement;
  cairo_matrix_init(&placement, u.x, u.y, v.x, v.y, origin.x, origin.y);
  // The outline: the boundary, or the whole picture.
  Figure outline;
  outline.closed = true;
  std::vector<HT_Point2d> boundary = placed.boundary;
  if (boundary.empty())
    boundary = {{0, 0}, {static_cast<double>(width), 0}, {static_cast<double>(width), static_cast<double>(rows)},
                {0, static_cast<double>(rows)}};
  for (const HT_Point2d& p : boundary) {
    double px = p.x, py = p.y;
    cairo_matrix_transform_point(&placement, &px, &py);
    outline.points.push_back(FigurePoint{px, py, false});
  }
  const Box box{-64.0, -64.0, m_pageWidth + 64.0, m_pageHeight + 64.0};
  cairo_new_path(context);
  appendFigure(context, allInside(outline, box) ? outline : cutArea(outline, box), 0);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
  cairo_surface_destroy(picture);
  cairo_matrix_t toPicture = placement;
  cairo_matrix_invert(&toPicture);
  cairo_pattern_set_matrix(pattern, &toPicture);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  cairo_set_source(context, pattern);
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(context);
  cairo_pattern_destroy(pattern);
  return cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

}  // namespace zplot
