#include "NurbsMath.h"

#include <algorithm>
#include <cmath>

namespace odge::nurbs {

int findSpan(const double* knots, int degree, int count, double u) {
  const int last = count - 1;
  if (u >= knots[static_cast<size_t>(last + 1)]) {
    int span = last;
    while (span > degree && knots[static_cast<size_t>(span)] >= knots[static_cast<size_t>(span + 1)])
      --span;
    return span;
  }
  if (u <= knots[static_cast<size_t>(degree)]) {
    int span = degree;
    while (span < last && knots[static_cast<size_t>(span)] >= knots[static_cast<size_t>(span + 1)])
      ++span;
    return span;
  }
  int low = degree;
  int high = last + 1;
  int middle = (low + high) / 2;
  while (u < knots[static_cast<size_t>(middle)] || u >= knots[static_cast<size_t>(middle + 1)]) {
    if (u < knots[static_cast<size_t>(middle)])
      high = middle;
    else
      low = middle;
    middle = (low + high) / 2;
  }
  return middle;
}

std::vector<std::vector<double>> basisDerivatives(const std::vector<double>& knots, int degree, int span, double u,
                                                  int maxDeriv) {
  // The triangular table of the basis functions and the knot differences
  // (the classic algorithm of Piegl and Tiller).
  const size_t p = static_cast<size_t>(degree);
  const size_t i = static_cast<size_t>(span);
  std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0.0));
  std::vector<double> left(p + 1, 0.0);
  std::vector<double> right(p + 1, 0.0);
  ndu[0][0] = 1.0;
  for (size_t j = 1; j <= p; ++j) {
    left[j] = u - knots[i + 1 - j];
    right[j] = knots[i + j] - u;
    double saved = 0.0;
    for (size_t r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[j][r] == 0.0 ? 0.0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  // Derivatives beyond the degree are zero.
  std::vector<std::vector<double>> ders(static_cast<size_t>(std::max(0, maxDeriv)) + 1, std::vector<double>(p + 1, 0.0));
  const size_t n = std::min(static_cast<size_t>(std::max(0, maxDeriv)), p);
  for (size_t j = 0; j <= p; ++j)
    ders[0][j] = ndu[j][p];
  std::vector<std::vector<double>> a(2, std::vector<double>(p + 1, 0.0));
  for (size_t r = 0; r <= p; ++r) {
    size_t s1 = 0;
    size_t s2 = 1;
    a[0][0] = 1.0;
    for (size_t k = 1; k <= n; ++k) {
      double d = 0.0;
      const long rk = static_cast<long>(r) - static_cast<long>(k);
      const long pk = static_cast<long>(p) - static_cast<long>(k);
      if (rk >= 0) {
        const double denominator = ndu[static_cast<size_t>(pk + 1)][static_cast<size_t>(rk)];
        a[s2][0] = denominator == 0.0 ? 0.0 : a[s1][0] / denominator;
        d = a[s2][0] * ndu[static_cast<size_t>(rk)][static_cast<size_t>(pk)];
      }
      const long j1 = rk >= -1 ? 1 : -rk;
      const long j2 = static_cast<long>(r) - 1 <= pk ? static_cast<long>(k) - 1 : static_cast<long>(p - r);
      for (long j = j1; j <= j2; ++j) {
        const double denominator = ndu[static_cast<size_t>(pk + 1)][static_cast<size_t>(rk + j)];
        a[s2][static_cast<size_t>(j)] =
            denominator == 0.0 ? 0.0 : (a[s1][static_cast<size_t>(j)] - a[s1][static_cast<size_t>(j - 1)]) / denominator;
        d += a[s2][static_cast<size_t>(j)] * ndu[static_cast<size_t>(rk + j)][static_cast<size_t>(pk)];
      }
      if (static_cast<long>(r) <= pk) {
        const double denominator = ndu[static_cast<size_t>(pk + 1)][r];
        a[s2][k] = denominator == 0.0 ? 0.0 : -a[s1][k - 1] / denominator;
        d += a[s2][k] * ndu[r][static_cast<size_t>(pk)];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  double factor = static_cast<double>(p);
  for (size_t k = 1; k <= n; ++k) {
    for (size_t j = 0; j <= p; ++j)
      ders[k][j] *= factor;
    factor *= static_cast<double>(p) - static_cast<double>(k);
  }
  return ders;
}

std::vector<Weighted> weightedDerivatives(const std::vector<double>& knots, int degree,
                                          const std::vector<Weighted>& points, double u, int maxDeriv) {
  const int span = findSpan(knots, degree, static_cast<int>(points.size()), u);
  const std::vector<std::vector<double>> ders = basisDerivatives(knots, degree, span, u, maxDeriv);
  std::vector<Weighted> result(static_cast<size_t>(maxDeriv) + 1, Weighted{0.0, 0.0, 0.0, 0.0});
  for (size_t k = 0; k < result.size(); ++k) {
    for (int j = 0; j <= degree; ++j) {
      const Weighted& point = points[static_cast<size_t>(span - degree + j)];
      result[k] = result[k] + point * ders[k][static_cast<size_t>(j)];
    }
  }
  return result;
}

bool solve(std::vector<std::vector<double>> a, std::vector<OdGePoint3d>& rhs) {
  const size_t n = a.size();
  for (size_t column = 0; column < n; ++column) {
    size_t pivot = column;
    for (size_t row = column + 1; row < n; ++row) {
      if (std::fabs(a[row][column]) > std::fabs(a[pivot][column]))
        pivot = row;
    }
    if (std::fabs(a[pivot][column]) < 1e-300)
      return false;
    std::swap(a[pivot], a[column]);
    std::swap(rhs[pivot], rhs[column]);
    for (size_t row = column + 1; row < n; ++row) {
      const double factor = a[row][column] / a[column][column];
      if (factor == 0.0)
        continue;
      for (size_t k = column; k < n; ++k)
        a[row][k] -= factor * a[column][k];
      rhs[row] = OdGePoint3d(rhs[row].x - factor * rhs[column].x, rhs[row].y - factor * rhs[column].y,
                             rhs[row].z - factor * rhs[column].z);
    }
  }
  for (size_t row = n; row-- > 0;) {
    OdGePoint3d sum = rhs[row];
    for (size_t k = row + 1; k < n; ++k)
      sum = OdGePoint3d(sum.x - a[row][k] * rhs[k].x, sum.y - a[row][k] * rhs[k].y, sum.z - a[row][k] * rhs[k].z);
    rhs[row] = sum / a[row][row];
  }
  return true;
}

double binomial(int n, int k) {
  if (k < 0 || k > n)
    return 0.0;
  double result = 1.0;
  for (int i = 1; i <= k; ++i)
    result = result * (n - k + i) / i;
  return result;
}

}  // namespace odge::nurbs
