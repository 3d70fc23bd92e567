/*
 * Stores a matrix as an array of separately allocated rows and inverts a square one in two steps,
 * factorise and then invert, both overwriting the elements. The pivots carry the row interchanges
 * from the first step to the second, so the elements must not change in between. Constructors,
 * assignment and resize share allocate and release for the storage.
 */
#include "Matrix.h"

#include <cmath>
#include <utility>

CMatrix::CMatrix(int rows, int columns) { allocate(rows, columns); }

// The copy starts with zeroed pivots and sign 1, so copy before factorising: copied factors lack
// the interchanges that invert needs.
CMatrix::CMatrix(const CMatrix& other) {
  allocate(other.m_rows, other.m_columns);
  copyElements(other);
}

CMatrix& CMatrix::operator=(const CMatrix& other) {
  // Without this test release would free the very elements about to be copied.
  if (this == &other) return *this;
  release();
  allocate(other.m_rows, other.m_columns);
  copyElements(other);
  return *this;
}

CMatrix::~CMatrix() { release(); }

// Frees nothing, so existing storage must be released first. Negative sizes become 0, and with
// either size 0 there are no element arrays.
void CMatrix::allocate(int rows, int columns) {
  m_rows = rows > 0 ? rows : 0;
  m_columns = columns > 0 ? columns : 0;
  m_pivots.assign(m_rows, 0);
  m_sign = 1;
  if (m_rows == 0 || m_columns == 0) return;
  m_elements = new double*[m_rows];
  for (int i = 0; i < m_rows; ++i) m_elements[i] = new double[m_columns]();
}

void CMatrix::release() {
  if (m_elements) {
    for (int i = 0; i < m_rows; ++i) delete[] m_elements[i];
    delete[] m_elements;
  }
  m_elements = nullptr;
  m_rows = m_columns = 0;
  m_pivots.clear();
}

void CMatrix::copyElements(const CMatrix& other) {
  // A shape mismatch is ignored silently.
  if (other.m_rows != m_rows || other.m_columns != m_columns) return;
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_columns; ++j) m_elements[i][j] = other.m_elements[i][j];
}

void CMatrix::resize(int rows, int columns) {
  release();
  allocate(rows, columns);
}

CMatrix& CMatrix::multiply(double factor) {
  for (int i = 0; i < m_rows; ++i)
    for (int j = 0; j < m_columns; ++j) m_elements[i][j] *= factor;
  return *this;
}

void CMatrix::factorise() {
  const int n = m_rows;
  m_pivots.resize(n);
  for (int i = 0; i < n; ++i) m_pivots[i] = i;
  m_sign = 1;
  if (n == 0 || m_columns < n) return;
  double** a = m_elements;
  for (int i = 0; i + 1 < n; ++i) {
    int p = i;
    for (int r = i + 1; r < n; ++r)
      if (std::fabs(a[r][i]) > std::fabs(a[p][i])) p = r;
    m_pivots[i] = p;
    // The whole rest of the column is zero; the zero stays on the diagonal, where invert finds it
    // and refuses.
    if (a[p][i] == 0.0) continue;
    if (p != i) {
      // Only the columns still to be eliminated change places; the
      // multipliers left of the column stay with their rows.
      for (int k = i; k < n; ++k) std::swap(a[p][k], a[i][k]);
      m_sign = -m_sign;
    }
    for (int j = i + 1; j < n; ++j) {
      // For rows (1, 2) and (3, 4) the rows swap, m is -1/3, and the last element becomes 2 - 4/3
      // = 2/3.
      const double m = -a[j][i] / a[i][i];
      a[j][i] = m;
      for (int k = i + 1; k < n; ++k) a[j][k] += a[i][k] * m;
    }
  }
  m_pivots[n - 1] = n - 1;
}

bool CMatrix::invert() {
  const int n = m_rows;
  if (n == 0) return true;
  if (n > kMaxInvertOrder || m_columns < n || static_cast<int>(m_pivots.size()) != n) return false;
  for (int k = 0; k < n; ++k)
    if (m_elements[k][k] == 0.0) return false;
  std::vector<std::vector<double>> a(n);
  for (int i = 0; i < n; ++i) a[i].assign(m_elements[i], m_elements[i] + n);

  // U⁻¹ in place.
  for (int k = 0; k < n; ++k) {
    a[k][k] = 1.0 / a[k][k];
    const double scale = -a[k][k];
    for (int j = 0; j < k; ++j) a[j][k] *= scale;
    for (int c = k + 1; c < n; ++c) {
      const double t = a[k][c];
      a[k][c] = 0.0;
      for (int j = 0; j <= k; ++j) a[j][c] += a[j][k] * t;
    }
  }
  // × L⁻¹, then the interchanges undone as column exchanges.
  std::vector<double> work(n);
  // Steps are undone last to first. The example above ends as (-2, 1), (1.5, -0.5).
  for (int k = n - 2; k >= 0; --k) {
    for (int i = k + 1; i < n; ++i) {
      work[i] = a[i][k];
      a[i][k] = 0.0;
    }
    for (int c = k + 1; c < n; ++c)
      for (int r = 0; r < n; ++r) a[r][k] += work[c] * a[r][c];
    const int p = m_pivots[k];
    if (p != k)
      for (int r = 0; r < n; ++r) std::swap(a[r][k], a[r][p]);
  }
  // The factors are gone now; factorise again before another invert.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m_elements[i][j] = a[i][j];
  return true;
}

CMatrix operator*(const CMatrix& a, const CMatrix& b) {
  CMatrix product(a.rowCount(), b.columnCount());
  if (a.columnCount() != b.rowCount()) return product;
  for (int i = 0; i < a.rowCount(); ++i)
    for (int j = 0; j < b.columnCount(); ++j) {
      double sum = 0.0;
      for (int k = 0; k < a.columnCount(); ++k) sum += a.get(i, k) * b.get(k, j);
      product.set(i, j, sum);
    }
  return product;
}
