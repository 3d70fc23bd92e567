#include "GlyphOutlines.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace zgdi {

namespace {

// Directions of the boundary's steps, y down: right, down, left, up.
constexpr int kStepX[4] = {1, 0, -1, 0};
constexpr int kStepY[4] = {0, 1, 0, -1};

struct CoverageGrid {
  int width;
  int height;
  std::vector<char>& covered;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && covered[static_cast<size_t>(y * width + x)];
  }
};

// The grids of the last glyph traced, kept for the next: a fresh block of
// millions of bytes was paged in anew for every glyph, a page fault every
// 4 KB, most of the tracing's time under the sanitizers. Traced cells are
// at most kLargestTracedWidth by kLargestTracedHeight, and so are these.
struct TracingGrids {
  std::mutex mutex;
  std::vector<char> covered;
  std::vector<unsigned char> steps;
};

TracingGrids& tracingGrids() {
  static TracingGrids* grids = new TracingGrids;  // never destroyed, as tracedGlyphs() below
  return *grids;
}

// Cells beyond this are traced at a smaller size and scaled up, so that a
// page-sized glyph costs no more than this one: its outline then follows
// the painted pixels to within the scale.
constexpr int kLargestTracedHeight = 2048;
constexpr int kLargestTracedWidth = 4096;

double tracingScale(const GlyphCell& cell) {
  return std::max({1.0, static_cast<double>(cell.height) / kLargestTracedHeight,
                   static_cast<double>(cell.width) / kLargestTracedWidth});
}

GlyphCell tracedCell(const GlyphCell& cell, double scale) {
  if (scale <= 1.0) return cell;
  return GlyphCell{std::max(1, static_cast<int>(std::lround(cell.width / scale))),
                   std::max(1, static_cast<int>(std::lround(cell.height / scale))),
                   static_cast<int>(std::lround(cell.ascent / scale))};
}

// A corner of the traced cell in the real cell.
POINT scaledCorner(POINT corner, const GlyphCell& traced, const GlyphCell& cell) {
  if (traced.width == cell.width && traced.height == cell.height) return corner;
  return POINT{static_cast<LONG>(std::lround(static_cast<double>(corner.x) * cell.width / traced.width)),
               static_cast<LONG>(std::lround(static_cast<double>(corner.y) * cell.height / traced.height))};
}

// The glyph's pixels, in `covered` (the caller holds the grids' lock).
CoverageGrid coverageOf(wchar_t c, const GlyphCell& cell, const GlyphStyle& style, std::vector<char>& covered) {
  CoverageGrid grid{std::max(cell.width, 0), std::max(cell.height, 0), covered};
  // Every entry is written below.
  grid.covered.resize(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height));
  const CellGlyph shape(c, cell.width, cell.height, cell.ascent, style);
  for (int y = 0; y < grid.height; ++y)
    shape.coverRow(y, grid.width, grid.covered.data() + static_cast<size_t>(y) * static_cast<size_t>(grid.width));
  return grid;
}

using Figures = std::vector<std::vector<POINT>>;

// A glyph traced from its pixels is a staircase of one-pixel steps along
// every slope and curve: thousands of corners that a plotter's polygon
// buffer cannot hold, and steps its pen draws. From this height on (a
// glyph a plotter draws is most often taller) a figure keeps only the
// corners that stand more than a pixel off the line between the corners
// kept either side of them; smaller cells, screen text, keep every corner,
// so that their outlines fill exactly the painted pixels.
constexpr int kSimplifiedFromHeight = 32;
constexpr double kSimplifyTolerance = 1.0;

double distanceFromLine(const POINT& p, const POINT& a, const POINT& b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return std::hypot(px, py);
  return std::fabs(px * dy - py * dx) / length;
}

// Douglas-Peucker on a closed figure: split at its first corner and the
// corner farthest from it, then keep, in each open run between kept
// corners, the corner farthest off their line while that exceeds the
// tolerance.
std::vector<POINT> simplifiedFigure(const std::vector<POINT>& corners, double tolerance) {
  const size_t n = corners.size();
  size_t far = 0;
  double farthest = -1;
  for (size_t i = 1; i < n; ++i) {
    const double d = std::hypot(static_cast<double>(corners[i].x) - corners[0].x,
                                static_cast<double>(corners[i].y) - corners[0].y);
    if (d > farthest) farthest = d, far = i;
  }
  std::vector<char> keep(n, 0);
  keep[0] = keep[far] = 1;
  // Runs as (first, last) indexes; the last may be n, meaning corner 0 again.
  std::vector<std::pair<size_t, size_t>> runs{{0, far}, {far, n}};
  while (!runs.empty()) {
    const auto [first, last] = runs.back();
    runs.pop_back();
    const POINT& a = corners[first];
    const POINT& b = corners[last % n];
    size_t worst = 0;
    double worstDistance = tolerance;
    for (size_t i = first + 1; i < last; ++i) {
      const double d = distanceFromLine(corners[i], a, b);
      if (d > worstDistance) worstDistance = d, worst = i;
    }
    if (!worst) continue;
    keep[worst] = 1;
    runs.push_back({first, worst});
    runs.push_back({worst, last});
  }
  std::vector<POINT> kept;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) kept.push_back(corners[i]);
  return kept;
}

// Text plotted at a large scale traces the same letters in the same cell
// over and over, up to two million pixels each: the figures last traced are
// kept, by everything the tracing reads.
struct TracedGlyph {
  wchar_t c;
  int width, height, ascent;
  bool bold, italic;
  std::wstring face;
  std::shared_ptr<const Figures> figures;

  bool traces(wchar_t ch, const GlyphCell& cell, const GlyphStyle& style) const {
    return c == ch && width == cell.width && height == cell.height && ascent == cell.ascent && bold == style.bold &&
           italic == style.italic && face == style.face;
  }
};

class TracedGlyphs {
 public:
  std::shared_ptr<const Figures> find(wchar_t c, const GlyphCell& cell, const GlyphStyle& style) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const TracedGlyph& glyph : m_glyphs)
      if (glyph.traces(c, cell, style)) return glyph.figures;
    return nullptr;
  }
  void keep(wchar_t c, const GlyphCell& cell, const GlyphStyle& style, std::shared_ptr<const Figures> figures) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_glyphs.size() == kKept) m_glyphs.pop_front();
    m_glyphs.push_back(TracedGlyph{c, cell.width, cell.height, cell.ascent, style.bold, style.italic, style.face,
                                   std::move(figures)});
  }

 private:
  // A few lines of text's letters.
  static constexpr size_t kKept = 64;
  std::mutex m_mutex;
  std::deque<TracedGlyph> m_glyphs;
};

TracedGlyphs& tracedGlyphs() {
  static TracedGlyphs* glyphs = new TracedGlyphs;  // never destroyed: text may be traced while statics go
  return *glyphs;
}

Figures traceFigures(wchar_t c, const GlyphCell& cell, const GlyphStyle& style);

}  // namespace

std::vector<std::vector<POINT>> glyphOutlineFigures(wchar_t c, const GlyphCell& cell, const GlyphStyle& style) {
  if (std::shared_ptr<const Figures> kept = tracedGlyphs().find(c, cell, style)) return *kept;
  auto figures = std::make_shared<const Figures>(traceFigures(c, cell, style));
  tracedGlyphs().keep(c, cell, style, figures);
  return *figures;
}

namespace {

Figures traceFigures(wchar_t c, const GlyphCell& cell, const GlyphStyle& style) {
  const GlyphCell traced = tracedCell(cell, tracingScale(cell));
  TracingGrids& grids = tracingGrids();
  std::lock_guard<std::mutex> lock(grids.mutex);
  const CoverageGrid grid = coverageOf(c, traced, style, grids.covered);
  const int columns = grid.width + 1;
  const size_t vertices = static_cast<size_t>(columns) * static_cast<size_t>(grid.height + 1);
  // Each vertex has at most two boundary steps leaving it; bit d: a step in direction d.
  std::vector<unsigned char>& steps = grids.steps;
  steps.assign(vertices, 0);
  auto vertex = [columns](int x, int y) { return static_cast<size_t>(y * columns + x); };
  size_t remaining = 0;
  for (int y = 0; y < grid.height; ++y) {
    // The rows above and below, none beyond the grid's edges.
    const char* row = grid.covered.data() + static_cast<size_t>(y) * static_cast<size_t>(grid.width);
    const char* above = y > 0 ? row - grid.width : nullptr;
    const char* below = y + 1 < grid.height ? row + grid.width : nullptr;
    for (int x = 0; x < grid.width; ++x) {
      if (!row[x]) continue;
      // The covered pixel lies right of each step (clockwise on the screen).
      if (!(above && above[x])) steps[vertex(x, y)] |= 1 << 0, ++remaining;
      if (!(x + 1 < grid.width && row[x + 1])) steps[vertex(x + 1, y)] |= 1 << 1, ++remaining;
      if (!(below && below[x])) steps[vertex(x + 1, y + 1)] |= 1 << 2, ++remaining;
      if (!(x > 0 && row[x - 1])) steps[vertex(x, y + 1)] |= 1 << 3, ++remaining;
    }
  }
  std::vector<std::vector<POINT>> figures;
  for (int y = 0; y <= grid.height && remaining; ++y) {
    for (int x = 0; x <= grid.width && remaining; ++x) {
      while (steps[vertex(x, y)]) {
        std::vector<POINT> corners;
        int px = x, py = y, direction = -1;
        for (;;) {
          unsigned char& leaving = steps[vertex(px, py)];
          if (!leaving) break;
          // Where two boundaries touch at a corner, turn right: the figures
          // of pixels meeting only diagonally stay apart.
          int next = -1;
          if (direction >= 0) {
            for (int turn : {1, 0, 3}) {
              const int candidate = (direction + turn) % 4;
              if (leaving & (1 << candidate)) {
                next = candidate;
                break;
              }
            }
          }
          if (next < 0)
            for (int d = 0; d < 4 && next < 0; ++d)
              if (leaving & (1 << d)) next = d;
          if (next != direction) corners.push_back(POINT{px, py});
          leaving = static_cast<unsigned char>(leaving & ~(1 << next));
          --remaining;
          direction = next;
          px += kStepX[next];
          py += kStepY[next];
        }
        // The walk ends where it began; drop that corner if the last step runs on through it.
        if (corners.size() >= 2 && direction >= 0) {
          const POINT& first = corners.front();
          const POINT& second = corners[1];
          const int firstDirection = second.x > first.x ? 0 : second.y > first.y ? 1 : second.x < first.x ? 2 : 3;
          if (firstDirection == direction) corners.erase(corners.begin());
        }
        if (traced.height >= kSimplifiedFromHeight && corners.size() > 4) {
          // A sliver thinner than the tolerance keeps its steps rather than vanish.
          std::vector<POINT> kept = simplifiedFigure(corners, kSimplifyTolerance);
          if (kept.size() >= 3) corners = std::move(kept);
        }
        if (corners.size() >= 3) {
          for (POINT& corner : corners) corner = scaledCorner(corner, traced, cell);
          figures.push_back(std::move(corners));
        }
      }
    }
  }
  return figures;
}

}  // namespace

bool glyphBlackBox(wchar_t c, const GlyphCell& cell, const GlyphStyle& style, RECT& box) {
  const GlyphCell traced = tracedCell(cell, tracingScale(cell));
  TracingGrids& grids = tracingGrids();
  std::lock_guard<std::mutex> lock(grids.mutex);
  const CoverageGrid grid = coverageOf(c, traced, style, grids.covered);
  bool any = false;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (!grid.at(x, y)) continue;
      if (!any) box = RECT{x, y, x + 1, y + 1};
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
      any = true;
    }
  }
  if (any) {
    const POINT topLeft = scaledCorner(POINT{box.left, box.top}, traced, cell);
    const POINT bottomRight = scaledCorner(POINT{box.right, box.bottom}, traced, cell);
    box = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  return any;
}

}  // namespace zgdi
