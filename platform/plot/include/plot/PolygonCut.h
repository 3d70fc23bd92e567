#pragma once
// Figures cut to an upright box. A closed polygon (Sutherland-Hodgman):
// what lies outside collapses onto the box's edges, where its area cancels
// out by the even-odd rule, so with the box beyond the page the page sees
// the same area while far-off points cost nothing. Lines (Liang-Barsky):
// the pieces inside, those that follow on joined.
#include <algorithm>
#include <cmath>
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

// Lines cut segment by segment to the box {left, top, right, bottom}, its
// edges included; a piece's new ends are rounded to whole units. `Point`
// has whole x and y and is built from them.
template <typename Point>
void cutLinesToBox(const Point* lines, size_t count, const double box[4], std::vector<std::vector<Point>>& strokes) {
  using Unit = decltype(Point{}.x);
  auto pointAt = [](double x, double y) { return Point{static_cast<Unit>(std::llround(x)), static_cast<Unit>(std::llround(y))}; };
  bool joined = false;  // the last segment reached its end inside the box
  for (size_t i = 1; i < count; ++i) {
    const double x0 = lines[i - 1].x, y0 = lines[i - 1].y;
    const double dx = lines[i].x - x0, dy = lines[i].y - y0;
    double enter = 0, leave = 1;
    const double sides[4][2] = {{-dx, x0 - box[0]}, {dx, box[2] - x0}, {-dy, y0 - box[1]}, {dy, box[3] - y0}};
    bool shows = true;
    for (const auto& side : sides) {
      if (side[0] == 0) {
        if (side[1] < 0) shows = false;
      } else {
        const double t = side[1] / side[0];
        if (side[0] < 0)
          enter = std::max(enter, t);
        else
          leave = std::min(leave, t);
      }
    }
    if (!shows || enter > leave) {
      joined = false;
      continue;
    }
    const Point to = leave >= 1 ? lines[i] : pointAt(x0 + leave * dx, y0 + leave * dy);
    if (joined && enter <= 0) {
      strokes.back().push_back(to);
    } else {
      const Point from = enter <= 0 ? lines[i - 1] : pointAt(x0 + enter * dx, y0 + enter * dy);
      strokes.push_back({from, to});
    }
    joined = leave >= 1;
  }
}

}  // namespace zplot
