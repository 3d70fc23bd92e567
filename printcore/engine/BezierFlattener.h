#pragma once
// Cubic Bezier curves in dots turned into polylines for devices that cannot
// draw curves: each segment becomes at most ten straight pieces, fewer for
// short or flat ones.
#include <printcore/PrintcoreApi.h>

#include <win32/GdiTypes.h>

#include <vector>

class PRINTCORE_API BezierFlattener {
 public:
  BezierFlattener();

  // D: the step divisor, about one millimetre in dots.
  void setStepDivisor(int divisor) { m_stepDivisor = divisor; }
  int stepDivisor() const { return m_stepDivisor; }

  // points: a start point followed by triples (two control points and an
  // end point); a trailing incomplete triple is ignored. The result stays
  // valid until the next call.
  const std::vector<POINT>& flatten(const POINT* points, int count);

 private:
  void appendSegment(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3);

  std::vector<POINT> m_points;  // kept between calls, so that it grows only when needed
  // Row n: for t = k / (n + 1), k = 1 .. n, the weights (1-t)^3, 3t(1-t)^2, 3t^2(1-t), t^3.
  double m_weights[10][9][4] = {};
  int m_stepDivisor = 1;
};
