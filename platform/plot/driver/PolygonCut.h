#pragma once
// A closed polygon cut to an upright box (Sutherland-Hodgman). What lies
// outside collapses onto the box's edges, where its area cancels out by the
// even-odd rule: with the box beyond the page, the page sees the same area
// while far-off points cost nothing.
#include <cstddef>
#include <vector>

namespace zplot {

// `Point` has double x and y; make(x, y) builds a point where an edge
// crosses the box.
template <typename Point, typename Make>
std::vector<Point> cutPolygonToBox(std::vector<Point> points, double left, double top, double right, double bottom,
                                   Make make) {
  for (int edge = 0; edge < 4 && !points.empty(); ++edge) {
    auto inside = [&](const Point& p) {
      switch (edge) {
        case 0: return p.x >= left;
        case 1: return p.x <= right;
        case 2: return p.y >= top;
        default: return p.y <= bottom;
      }
    };
    auto crossing = [&](const Point& a, const Point& b) {
      const double at = edge == 0 ? left : edge == 1 ? right : edge == 2 ? top : bottom;
      if (edge < 2) {
        const double t = (at - a.x) / (b.x - a.x);
        return make(at, a.y + t * (b.y - a.y));
      }
      const double t = (at - a.y) / (b.y - a.y);
      return make(a.x + t * (b.x - a.x), at);
    };
    std::vector<Point> kept;
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& current = points[i];
      const Point& previous = points[(i + points.size() - 1) % points.size()];
      if (inside(current)) {
        if (!inside(previous)) kept.push_back(crossing(previous, current));
        kept.push_back(current);
      } else if (inside(previous)) {
        kept.push_back(crossing(previous, current));
      }
    }
    points.swap(kept);
  }
  return points;
}

}  // namespace zplot
