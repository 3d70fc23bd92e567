#pragma once
// kitbase's own dense matrix of doubles: a square system is factorised in
// place (LU with partial pivoting) and turned into its inverse. Rows are
// separate arrays, indices run from 0 and are not checked.
#include <vector>

class CMatrix {
 public:
  CMatrix() = default;
  CMatrix(int rows, int columns);
  // Shape and elements; the pivots and sign of a factorisation are not copied.
  CMatrix(const CMatrix& other);
  CMatrix& operator=(const CMatrix& other);
  virtual ~CMatrix();

  // Copies the elements of a matrix of the same shape.
  void copyElements(const CMatrix& other);
  // A zero matrix of the new shape.
  void resize(int rows, int columns);

  double get(int row, int column) const { return m_elements[row][column]; }
  void set(int row, int column, double value) { m_elements[row][column] = value; }
  int rowCount() const { return m_rows; }
  int columnCount() const { return m_columns; }

  CMatrix& multiply(double factor);

  // LU factorisation of the square matrix in place: U in the upper
  // triangle, the negated multipliers below it, the interchange of each
  // step in the pivots.
  void factorise();
  // The inverse from the factors, in place; needs factorise first. False,
  // the matrix as it was, for a zero pivot (a singular matrix) or an order
  // above kMaxInvertOrder.
  bool invert();

  const std::vector<int>& pivots() const { return m_pivots; }
  int sign() const { return m_sign; }

  static constexpr int kMaxInvertOrder = 300;

 private:
  void allocate(int rows, int columns);
  void release();

  int m_rows = 0;
  int m_columns = 0;
  std::vector<int> m_pivots;
  double** m_elements = nullptr;
  int m_sign = 1;
};

// a × b; all zero when a's columns do not match b's rows.
CMatrix operator*(const CMatrix& a, const CMatrix& b);
