#include <printcore/engine/BezierFlattener.h>

#include <cmath>
#include <cstdint>

namespace {

// Each cubic segment gets at most this many interior points.
constexpr int kMostInteriorPoints = 9;

// Exact for any two int points: a squared coordinate difference alone may
// exceed 64 bits.
using Wide = unsigned __int128;

Wide squaredDistance(const POINT& a, const POINT& b) {
  const int64_t dx = static_cast<int64_t>(a.x) - b.x;
  const int64_t dy = static_cast<int64_t>(a.y) - b.y;
  const auto ux = static_cast<Wide>(dx < 0 ? -dx : dx);
  const auto uy = static_cast<Wide>(dy < 0 ? -dy : dy);
  return ux * ux + uy * uy;
}

}  // namespace

BezierFlattener::BezierFlattener() {
  for (int n = 0; n <= kMostInteriorPoints; ++n) {
    for (int k = 1; k <= n; ++k) {
      const double t = static_cast<double>(k) / (n + 1);
      const double s = 1.0 - t;
      double* w = m_weights[n][k - 1];
      w[0] = s * s * s;
      w[1] = 3.0 * t * s * s;
      w[2] = 3.0 * t * t * s;
      w[3] = t * t * t;
    }
  }
}

const std::vector<POINT>& BezierFlattener::flatten(const POINT* points, int count) {
  m_points.clear();
  if (!points || count < 1) return m_points;
  m_points.push_back(points[0]);
  for (int at = 1; at + 2 < count; at += 3) appendSegment(points[at - 1], points[at], points[at + 1], points[at + 2]);
  return m_points;
}

void BezierFlattener::appendSegment(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3) {
  // The control polygon's length against the chord's: a segment whose
  // control points lie on the chord needs no interior points.
  const Wide u = squaredDistance(p0, p1) + squaredDistance(p1, p2) + squaredDistance(p2, p3);
  const Wide c = squaredDistance(p0, p3);
  int n = 0;
  if (u != c) {
    const double steps = std::sqrt(static_cast<double>(u)) / (m_stepDivisor > 0 ? m_stepDivisor : 1) + 3.0;
    n = steps >= kMostInteriorPoints ? kMostInteriorPoints : static_cast<int>(steps);
  }
  for (int k = 0; k < n; ++k) {
    const double* w = m_weights[n][k];
    POINT p;
    p.x = static_cast<LONG>(w[0] * p0.x + w[1] * p1.x + w[2] * p2.x + w[3] * p3.x + 0.5);
    p.y = static_cast<LONG>(w[0] * p0.y + w[1] * p1.y + w[2] * p2.y + w[3] * p3.y + 0.5);
    m_points.push_back(p);
  }
  m_points.push_back(p3);
}
