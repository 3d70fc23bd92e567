#pragma once
// The B-spline arithmetic behind OdGeNurbCurve3d: knot spans, basis
// functions and their derivatives, control points in homogeneous form.
#include <drawing/GePoint3d.h>

#include <vector>

namespace odge::nurbs {

// A control point times its weight, and the weight: rational curves are
// polynomial in these coordinates.
struct Weighted {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 1.0;

  static Weighted of(const OdGePoint3d& point, double weight) {
    return {point.x * weight, point.y * weight, point.z * weight, weight};
  }
  OdGePoint3d point() const { return {x / w, y / w, z / w}; }
  Weighted operator*(double s) const { return {x * s, y * s, z * s, w * s}; }
  Weighted operator+(const Weighted& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
};

// The index k of the span knots[k] <= u < knots[k + 1] that evaluates u,
// with degree <= k < count (count control points); the ends of the range
// belong to the first and last spans that are not empty.
int findSpan(const double* knots, int degree, int count, double u);
inline int findSpan(const std::vector<double>& knots, int degree, int count, double u) {
  return findSpan(knots.data(), degree, count, u);
}

// The basis functions of the span at u and their derivatives up to
// maxDeriv: result[d][j] is the d-th derivative of N(span - degree + j).
std::vector<std::vector<double>> basisDerivatives(const std::vector<double>& knots, int degree, int span, double u,
                                                  int maxDeriv);

// The curve point at u and its first maxDeriv derivatives in homogeneous
// form, into result[0 .. maxDeriv] (count control points).
void weightedDerivatives(const double* knots, int degree, const Weighted* points, int count, double u, int maxDeriv,
                         Weighted* result);

// Dense linear solve of a x = b for three right-hand sides, by Gaussian
// elimination with partial pivoting; false for a singular matrix.
bool solve(std::vector<std::vector<double>> a, std::vector<OdGePoint3d>& rhs);

// The binomial coefficient.
double binomial(int n, int k);

}  // namespace odge::nurbs
