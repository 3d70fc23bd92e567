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

namespace {

// Scratch space for the basis functions of one degree: on the stack for the
// degrees curves have, since evaluating a curve point must not allocate
// (intersections and offsets evaluate curves hundreds of thousands of times).
class BasisScratch {
 public:
  BasisScratch(size_t degree, size_t maxDeriv)
      : m_size((degree + 1) * (degree + 1) + 4 * (degree + 1) + (maxDeriv + 1) * (degree + 1)) {
    if (m_size > kOnStack)
      m_heap.resize(m_size);
    std::fill(data(), data() + m_size, 0.0);
  }
  double* data() { return m_size > kOnStack ? m_heap.data() : m_stack; }

 private:
  static constexpr size_t kOnStack = 256;
  size_t m_size;
  double m_stack[kOnStack];
  std::vector<double> m_heap;
};

// The triangular table of the basis functions and the knot differences
// (the classic algorithm of Piegl and Tiller); ders[k * (p + 1) + j] is
// the k-th derivative of N(span - p + j). scratch is zero-filled.
void basisDerivativesInto(const double* knots, size_t p, size_t i, double u, size_t maxDeriv, double* scratch,
                          double*& ders) {
  const size_t w = p + 1;
  double* ndu = scratch;
  double* left = ndu + w * w;
  double* right = left + w;
  double* a = right + w;  // two rows
  ders = a + 2 * w;
  const auto at = [w](double* table, size_t row, size_t column) -> double& { return table[row * w + column]; };
  at(ndu, 0, 0) = 1.0;
  for (size_t j = 1; j <= p; ++j) {
    left[j] = u - knots[i + 1 - j];
    right[j] = knots[i + j] - u;
    double saved = 0.0;
    for (size_t r = 0; r < j; ++r) {
      at(ndu, j, r) = right[r + 1] + left[j - r];
      const double temp = at(ndu, j, r) == 0.0 ? 0.0 : at(ndu, r, j - 1) / at(ndu, j, r);
      at(ndu, r, j) = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    at(ndu, j, j) = saved;
  }
  // Derivatives beyond the degree are zero.
  const size_t n = std::min(maxDeriv, p);
  for (size_t j = 0; j <= p; ++j)
    at(ders, 0, j) = at(ndu, j, p);
  for (size_t r = 0; r <= p; ++r) {
    size_t s1 = 0;
    size_t s2 = 1;
    at(a, 0, 0) = 1.0;
    for (size_t k = 1; k <= n; ++k) {
      double d = 0.0;
      const long rk = static_cast<long>(r) - static_cast<long>(k);
      const long pk = static_cast<long>(p) - static_cast<long>(k);
      if (rk >= 0) {
        const double denominator = at(ndu, static_cast<size_t>(pk + 1), static_cast<size_t>(rk));
        at(a, s2, 0) = denominator == 0.0 ? 0.0 : at(a, s1, 0) / denominator;
        d = at(a, s2, 0) * at(ndu, static_cast<size_t>(rk), static_cast<size_t>(pk));
      }
      const long j1 = rk >= -1 ? 1 : -rk;
      const long j2 = static_cast<long>(r) - 1 <= pk ? static_cast<long>(k) - 1 : static_cast<long>(p - r);
      for (long j = j1; j <= j2; ++j) {
        const double denominator = at(ndu, static_cast<size_t>(pk + 1), static_cast<size_t>(rk + j));
        at(a, s2, static_cast<size_t>(j)) =
            denominator == 0.0
                ? 0.0
                : (at(a, s1, static_cast<size_t>(j)) - at(a, s1, static_cast<size_t>(j - 1))) / denominator;
        d += at(a, s2, static_cast<size_t>(j)) * at(ndu, static_cast<size_t>(rk + j), static_cast<size_t>(pk));
      }
      if (static_cast<long>(r) <= pk) {
        const double denominator = at(ndu, static_cast<size_t>(pk + 1), r);
        at(a, s2, k) = denominator == 0.0 ? 0.0 : -at(a, s1, k - 1) / denominator;
        d += at(a, s2, k) * at(ndu, r, static_cast<size_t>(pk));
      }
      at(ders, k, r) = d;
      std::swap(s1, s2);
    }
  }
  double factor = static_cast<double>(p);
  for (size_t k = 1; k <= n; ++k) {
    for (size_t j = 0; j <= p; ++j)
      at(ders, k, j) *= factor;
    factor *= static_cast<double>(p) - static_cast<double>(k);
  }
}

}  // namespace

std::vector<std::vector<double>> basisDerivatives(const std::vector<double>& knots, int degree, int span, double u,
                                                  int maxDeriv) {
  const size_t p = static_cast<size_t>(degree);
  const size_t derivs = static_cast<size_t>(std::max(0, maxDeriv));
  BasisScratch scratch(p, derivs);
  double* flat = nullptr;
  basisDerivativesInto(knots.data(), p, static_cast<size_t>(span), u, derivs, scratch.data(), flat);
  std::vector<std::vector<double>> ders(derivs + 1);
  for (size_t k = 0; k <= derivs; ++k)
    ders[k].assign(flat + k * (p + 1), flat + (k + 1) * (p + 1));
  return ders;
}

void weightedDerivatives(const double* knots, int degree, const Weighted* points, int count, double u, int maxDeriv,
                         Weighted* result) {
  const int span = findSpan(knots, degree, count, u);
  const size_t p = static_cast<size_t>(degree);
  const size_t derivs = static_cast<size_t>(std::max(0, maxDeriv));
  BasisScratch scratch(p, derivs);
  double* ders = nullptr;
  basisDerivativesInto(knots, p, static_cast<size_t>(span), u, derivs, scratch.data(), ders);
  for (size_t k = 0; k <= derivs; ++k) {
    result[k] = Weighted{0.0, 0.0, 0.0, 0.0};
    for (int j = 0; j <= degree; ++j) {
      const Weighted& point = points[static_cast<size_t>(span - degree + j)];
      result[k] = result[k] + point * ders[k * (p + 1) + static_cast<size_t>(j)];
    }
  }
}

bool solve(std::vector<std::vector<double>> a, std::vector<OdGePoint3d>& rhs) {
  const size_t n = a.size();
  // Where each row's last entry that is not zero lies: the matrices of
  // interpolation are banded, and past it a row subtracts and adds nothing.
  std::vector<size_t> rowEnd(n, 0);
  for (size_t row = 0; row < n; ++row) {
    for (size_t k = n; k-- > 0;) {
      if (a[row][k] != 0.0) {
        rowEnd[row] = k;
        break;
      }
    }
  }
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
    std::swap(rowEnd[pivot], rowEnd[column]);
    const size_t end = std::max(rowEnd[column], column);
    for (size_t row = column + 1; row < n; ++row) {
      const double factor = a[row][column] / a[column][column];
      if (factor == 0.0)
        continue;
      for (size_t k = column; k <= end; ++k)
        a[row][k] -= factor * a[column][k];
      rowEnd[row] = std::max(rowEnd[row], end);
      rhs[row] = OdGePoint3d(rhs[row].x - factor * rhs[column].x, rhs[row].y - factor * rhs[column].y,
                             rhs[row].z - factor * rhs[column].z);
    }
  }
  for (size_t row = n; row-- > 0;) {
    OdGePoint3d sum = rhs[row];
    for (size_t k = row + 1; k <= rowEnd[row] && k < n; ++k)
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
