#include "Stroke.h"

#include <algorithm>
#include <cmath>

namespace zgdi {
namespace {

struct StrokePoint {
  double x;
  double y;
};

StrokePoint operator+(StrokePoint a, StrokePoint b) { return {a.x + b.x, a.y + b.y}; }
StrokePoint operator-(StrokePoint a, StrokePoint b) { return {a.x - b.x, a.y - b.y}; }
StrokePoint operator*(StrokePoint a, double s) { return {a.x * s, a.y * s}; }
double dotOf(StrokePoint a, StrokePoint b) { return a.x * b.x + a.y * b.y; }
double crossOf(StrokePoint a, StrokePoint b) { return a.x * b.y - a.y * b.x; }
double lengthOf(StrokePoint a) { return std::sqrt(dotOf(a, a)); }
StrokePoint unitOf(StrokePoint a) {
  const double length = lengthOf(a);
  return length > 0 ? a * (1.0 / length) : StrokePoint{0, 0};
}
// The left normal, in the screen's y-down sense.
StrokePoint normalOf(StrokePoint direction) { return {-direction.y, direction.x}; }

// Collects the pieces' spans, within the rows asked for.
class SpanSink {
 public:
  explicit SpanSink(const RECT& rows) : rows_(rows) {}

  // A convex polygon: pixels whose centres lie inside.
  void convex(const std::vector<StrokePoint>& polygon) {
    double top = polygon[0].y, bottom = polygon[0].y;
    for (const StrokePoint& p : polygon) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    const int first = std::max<int>(static_cast<int>(std::ceil(top - 0.5)), rows_.top);
    const int last = std::min<int>(static_cast<int>(std::ceil(bottom - 0.5)), rows_.bottom);
    const size_t n = polygon.size();
    for (int y = first; y < last; ++y) {
      const double sy = y + 0.5;
      double left = 0, right = 0;
      bool any = false;
      for (size_t i = 0; i < n; ++i) {
        const StrokePoint& a = polygon[i];
        const StrokePoint& b = polygon[(i + 1) % n];
        if (a.y == b.y) continue;
        if (sy < std::min(a.y, b.y) || sy >= std::max(a.y, b.y)) continue;
        const double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        any = true;
      }
      if (any) add(y, left, right);
    }
  }

  void disc(StrokePoint centre, double radius) {
    if (radius <= 0) return;
    const int first = std::max<int>(static_cast<int>(std::ceil(centre.y - radius - 0.5)), rows_.top);
    const int last = std::min<int>(static_cast<int>(std::ceil(centre.y + radius - 0.5)), rows_.bottom);
    for (int y = first; y < last; ++y) {
      const double dy = y + 0.5 - centre.y;
      const double half = radius * radius - dy * dy;
      if (half <= 0) continue;
      const double reach = std::sqrt(half);
      add(y, centre.x - reach, centre.x + reach);
    }
  }

  // Rows top-down, runs left to right, none overlapping or touching.
  std::vector<Span> merged() {
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    std::vector<Span> out;
    for (const Span& span : spans_) {
      if (!out.empty() && out.back().y == span.y && span.x0 <= out.back().x1)
        out.back().x1 = std::max(out.back().x1, span.x1);
      else
        out.push_back(span);
    }
    return out;
  }

 private:
  void add(int y, double left, double right) {
    // Pixels are cut to the rows' box so that a huge pen costs no more
    // than what can be seen of it.
    const double from = std::max(std::ceil(left - 0.5), static_cast<double>(rows_.left));
    const double to = std::min(std::ceil(right - 0.5), static_cast<double>(rows_.right));
    if (to > from) spans_.push_back(Span{y, static_cast<int>(from), static_cast<int>(to)});
  }

  RECT rows_;
  std::vector<Span> spans_;
};

class Stroker {
 public:
  Stroker(const StrokeStyle& style, SpanSink& sink) : style_(style), sink_(sink), half_(style.width / 2.0) {}

  // A run of points, at least two distinct ones apart, open or closed.
  void figure(const std::vector<StrokePoint>& points, bool closed) {
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) segment(points[i], points[(i + 1) % n]);
    for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
      join(points[(i + n - 1) % n], points[i], points[(i + 1) % n]);
    if (!closed) {
      cap(points[0], unitOf(points[0] - points[1]));
      cap(points[n - 1], unitOf(points[n - 1] - points[n - 2]));
    }
  }

  // A dash of no length: what the ends make of a point, facing along direction.
  void dot(StrokePoint at, StrokePoint direction) {
    if (style_.endCap == PS_ENDCAP_ROUND) {
      sink_.disc(at, half_);
    } else if (style_.endCap == PS_ENDCAP_SQUARE) {
      const StrokePoint along = direction * half_, across = normalOf(direction) * half_;
      sink_.convex({at - along + across, at + along + across, at + along - across, at - along - across});
    }
  }

 private:
  void segment(StrokePoint a, StrokePoint b) {
    const StrokePoint offset = normalOf(unitOf(b - a)) * half_;
    sink_.convex({a + offset, b + offset, b - offset, a - offset});
  }

  // The end of an open line at `end`, the line leaving it along -outward.
  void cap(StrokePoint end, StrokePoint outward) {
    if (style_.endCap == PS_ENDCAP_ROUND) {
      sink_.disc(end, half_);
    } else if (style_.endCap == PS_ENDCAP_SQUARE) {
      const StrokePoint along = outward * half_, across = normalOf(outward) * half_;
      sink_.convex({end + across, end + along + across, end + along - across, end - across});
    }
  }

  void join(StrokePoint before, StrokePoint at, StrokePoint after) {
    const StrokePoint in = unitOf(at - before), out = unitOf(after - at);
    const double turn = crossOf(in, out);
    if (std::fabs(turn) < 1e-12 && dotOf(in, out) > 0) return;  // straight on
    if (style_.join == PS_JOIN_ROUND) {
      sink_.disc(at, half_);
      return;
    }
    // The outer side lies away from the turn.
    const double side = turn > 0 ? -1.0 : 1.0;
    const StrokePoint n1 = normalOf(in) * (side * half_), n2 = normalOf(out) * (side * half_);
    if (style_.join == PS_JOIN_MITER) {
      const StrokePoint bisector = unitOf(n1 + n2);
      const double cosine = dotOf(bisector, unitOf(n1));
      if (cosine > 0 && 1.0 / cosine <= style_.miterLimit) {
        sink_.convex({at, at + n1, at + bisector * (half_ / cosine), at + n2});
        return;
      }
    }
    sink_.convex({at, at + n1, at + n2});
  }

  const StrokeStyle& style_;
  SpanSink& sink_;
  double half_;
};

// The part [from, to] of a segment's length that lies in the box; from > to
// when none does.
void visiblePart(StrokePoint a, StrokePoint b, double length, const RECT& box, double margin, double& from,
                 double& to) {
  double t0 = 0, t1 = 1;
  const StrokePoint v = b - a;
  const double edges[4][2] = {{-v.x, a.x - (box.left - margin)}, {v.x, (box.right + margin) - a.x},
                              {-v.y, a.y - (box.top - margin)}, {v.y, (box.bottom + margin) - a.y}};
  for (const auto& edge : edges) {
    if (edge[0] == 0) {
      if (edge[1] < 0) t1 = -1;
      continue;
    }
    const double t = edge[1] / edge[0];
    if (edge[0] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  from = t0 * length;
  to = t1 * length;
}

// Splits the figure into its dashes; each is stroked as an open line. The
// entries alternate on and off however many there are, so an odd count
// swaps them on every round. Stretches far outside the rows are passed
// over without walking their dashes.
void strokeDashed(const std::vector<StrokePoint>& points, bool closed, const StrokeStyle& style, const RECT& rows,
                  Stroker& stroker) {
  const std::vector<double>& dashes = style.dashes;
  const size_t n = dashes.size();
  double period = 0;
  for (double d : dashes) period += d;
  const double cycle = period * (n % 2 ? 2 : 1);
  const double margin = style.width + 2.0;
  size_t step = 0;  // entries passed
  double left = dashes[0];
  std::vector<StrokePoint> dash{points.front()};
  auto on = [&] { return step % 2 == 0; };
  auto extend = [&](StrokePoint at) {
    if (dash.empty() || dash.back().x != at.x || dash.back().y != at.y) dash.push_back(at);
  };
  auto finish = [&] {
    if (on() && dash.size() >= 2) stroker.figure(dash, false);
    dash.clear();
  };
  auto nextEntry = [&] {
    ++step;
    left = dashes[step % n];
  };
  // Moves the pattern on by a distance without drawing.
  auto passOver = [&](double distance) {
    if (distance < left) {
      left -= distance;
      return;
    }
    distance -= left;
    nextEntry();
    distance = std::fmod(distance, cycle);
    for (size_t guard = 0; distance >= left && guard < 4 * n + 4; ++guard) {
      distance -= left;
      nextEntry();
    }
    left = std::max(0.0, left - distance);
  };
  // Walks the dashes along a stretch that can be seen.
  auto walk = [&](StrokePoint a, StrokePoint b) {
    const double length = lengthOf(b - a);
    if (length <= 0) return;
    const StrokePoint direction = (b - a) * (1.0 / length);
    double done = 0;
    // An entry of no length ends where it begins: a zero dash is a dot.
    while (left <= length - done) {
      done += left;
      const StrokePoint at = a + direction * done;
      if (on()) {
        extend(at);
        if (dash.size() >= 2)
          stroker.figure(dash, false);
        else
          stroker.dot(at, direction);
      }
      dash.clear();
      nextEntry();
      if (on()) dash.push_back(at);
    }
    left -= length - done;
    if (on()) extend(b);
  };
  auto segment = [&](StrokePoint a, StrokePoint b) {
    const double length = lengthOf(b - a);
    if (length <= 0) return;
    double from, to;
    visiblePart(a, b, length, rows, margin, from, to);
    const StrokePoint direction = (b - a) * (1.0 / length);
    if (to < from) {
      from = to = length;  // nothing to see: all of it passed over
    }
    if (from > 0) {
      finish();
      passOver(from);
      if (on()) dash.push_back(a + direction * from);
    }
    walk(a + direction * from, a + direction * to);
    if (to < length) {
      finish();
      passOver(length - to);
      if (on()) dash.push_back(b);
    }
  };
  for (size_t i = 0; i + 1 < points.size(); ++i) segment(points[i], points[i + 1]);
  if (closed) segment(points.back(), points.front());
  finish();
}

}  // namespace

std::vector<Span> strokeSpans(const std::vector<POINT>& points, bool closed, const StrokeStyle& style,
                              const RECT& rows) {
  SpanSink sink(rows);
  if (points.empty() || style.width <= 0) return {};
  // An odd width centres on the pixels, an even one on their corners, so
  // that a line covers exactly `width` rows or columns.
  const double centre = style.width % 2 ? 0.5 : 0.0;
  std::vector<StrokePoint> figure;
  for (const POINT& p : points) {
    const StrokePoint at{p.x + centre, p.y + centre};
    if (figure.empty() || figure.back().x != at.x || figure.back().y != at.y) figure.push_back(at);
  }
  while (closed && figure.size() > 1 && figure.back().x == figure.front().x && figure.back().y == figure.front().y)
    figure.pop_back();
  Stroker stroker(style, sink);
  if (figure.size() == 1) {
    stroker.dot(figure[0], StrokePoint{1, 0});
    return sink.merged();
  }
  if (closed && figure.size() == 2) closed = false;  // there and back: an open line
  double period = 0;
  for (double d : style.dashes) period += d;
  if (style.dashes.empty() || !(period > 0))
    stroker.figure(figure, closed);
  else
    strokeDashed(figure, closed, style, rows, stroker);
  return sink.merged();
}

}  // namespace zgdi
