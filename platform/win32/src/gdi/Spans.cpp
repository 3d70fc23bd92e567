/*
 * Turns boxes, ellipses and polygons into horizontal pixel runs by testing each row at its centre
 * line, y + 0.5. Both functions work in device units, keep no state and return runs ordered
 * top-down, then left to right. The optional `rows` box limits only top and bottom; runs are not
 * cut at its left and right, so callers must clip columns themselves.
 */
#include "Spans.h"

#include <algorithm>
#include <cmath>

namespace zgdi {

std::vector<Span> roundBoxSpans(const RECT& box, int cornerWidth, int cornerHeight, const RECT* rows) {
  std::vector<Span> spans;
  if (box.right <= box.left || box.bottom <= box.top) return spans;
  double width = box.right - box.left;
  double height = box.bottom - box.top;
  // Radii are capped at half the box, so oversized corners give an ellipse instead of crossing
  // over.
  double rx = std::min(std::max(cornerWidth, 0) / 2.0, width / 2);
  double ry = std::min(std::max(cornerHeight, 0) / 2.0, height / 2);
  bool square = rx <= 0 || ry <= 0;
  int first = rows ? std::max<int>(box.top, rows->top) : box.top;
  int last = rows ? std::min<int>(box.bottom, rows->bottom) : box.bottom;
  for (int y = first; y < last; ++y) {
    double inset = 0;
    if (!square) {
      double cy = y + 0.5;
      double dy = 0;
      if (cy < box.top + ry)
        dy = box.top + ry - cy;
      else if (cy > box.bottom - ry)
        dy = cy - (box.bottom - ry);
      if (dy > 0) {
        double t = 1 - (dy / ry) * (dy / ry);
        if (t <= 0) continue;
        // The ellipse equation gives how far the edge retreats on this row. For a 10 by 10 circle
        // at 0,0, row 0 has dy = 4.5 and t = 0.19, so the inset is about 2.82 and the run is 3 to
        // 7.
        inset = rx - rx * std::sqrt(t);
      }
    }
    int x0 = static_cast<int>(std::ceil(box.left + inset - 0.5));
    int x1 = static_cast<int>(std::floor(box.right - inset - 0.5)) + 1;
    if (x1 > x0) spans.push_back({y, x0, x1});
  }
  return spans;
}

namespace {

struct Crossing {
  double x;
  int direction;
};

}  // namespace

std::vector<Span> polygonSpans(const POINT* points, const int* counts, int polygonCount, int fillMode,
                               const RECT* rows) {
  std::vector<Span> spans;
  int total = 0;
  for (int i = 0; i < polygonCount; ++i) total += counts[i];
  if (total < 2) return spans;
  int top = points[0].y, bottom = points[0].y;
  for (int i = 0; i < total; ++i) {
    top = std::min<int>(top, points[i].y);
    bottom = std::max<int>(bottom, points[i].y);
  }
  if (rows) {
    top = std::max<int>(top, rows->top);
    bottom = std::min<int>(bottom, rows->bottom);
  }
  std::vector<Crossing> crossings;
  for (int y = top; y < bottom; ++y) {
    double sy = y + 0.5;
    crossings.clear();
    int start = 0;
    for (int polygon = 0; polygon < polygonCount; ++polygon) {
      int n = counts[polygon];
      for (int i = 0; i < n; ++i) {
        const POINT& a = points[start + i];
        const POINT& b = points[start + (i + 1) % n];
        // A horizontal edge never crosses a row's centre line and would divide by zero below.
        if (a.y == b.y) continue;
        double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        if (sy < y0 || sy >= y1) continue;
        double x = a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
        crossings.push_back({x, b.y > a.y ? 1 : -1});
      }
      start += n;
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      // Take crossings at 0, 3, 7 and 10 with directions 1, 1, -1, -1. WINDING counts 1, 2, 1 and
      // fills 0 to 10; ALTERNATE fills 0 to 3 and 7 to 10.
      bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
      if (!inside) continue;
      // Both ends round the same way, so polygons sharing an edge neither overlap nor leave a gap:
      // a crossing at 2.5 gives pixel 2 to the right-hand one.
      int x0 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
      int x1 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
      if (x1 > x0) {
        if (!spans.empty() && spans.back().y == y && spans.back().x1 >= x0)
          spans.back().x1 = std::max(spans.back().x1, x1);
        else
          spans.push_back({y, x0, x1});
      }
    }
  }
  return spans;
}

}  // namespace zgdi
