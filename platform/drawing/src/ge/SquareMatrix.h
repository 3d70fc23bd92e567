#pragma once
// Elimination over N x N arrays, shared by the 2D and 3D matrices.
#include <algorithm>
#include <cmath>
#include <utility>

namespace zdrawing_ge {

// The determinant, by elimination with partial pivoting; block is spoiled.
template <int N>
double eliminateDeterminant(double (&block)[N][N], int size = N) {
  double det = 1.0;
  for (int col = 0; col < size; ++col) {
    int pivot = col;
    for (int row = col + 1; row < size; ++row)
      if (std::fabs(block[row][col]) > std::fabs(block[pivot][col]))
        pivot = row;
    if (block[pivot][col] == 0.0)
      return 0.0;
    if (pivot != col) {
      for (int k = 0; k < size; ++k)
        std::swap(block[pivot][k], block[col][k]);
      det = -det;
    }
    det *= block[col][col];
    for (int row = col + 1; row < size; ++row) {
      double factor = block[row][col] / block[col][col];
      for (int k = col; k < size; ++k)
        block[row][k] -= factor * block[col][k];
    }
  }
  return det;
}

// The volume of the leading size x size block's unit columns: 1 for
// perpendicular columns, 0 for dependent ones (or a zero column).
template <int N>
double unitColumnsVolume(const double (&m)[N][N], int size) {
  double block[N][N] = {};
  for (int col = 0; col < size; ++col) {
    double lengthSqrd = 0.0;
    for (int row = 0; row < size; ++row)
      lengthSqrd += m[row][col] * m[row][col];
    if (lengthSqrd == 0.0)
      return 0.0;
    double length = std::sqrt(lengthSqrd);
    for (int row = 0; row < size; ++row)
      block[row][col] = m[row][col] / length;
  }
  return std::fabs(eliminateDeterminant(block, size));
}

// Gauss-Jordan with partial pivoting: inverse = m^-1, or false for a zero
// pivot (inverse then undefined).
template <int N>
bool invertSquare(const double (&m)[N][N], double (&inverse)[N][N]) {
  double left[N][N];
  std::copy(&m[0][0], &m[0][0] + N * N, &left[0][0]);
  for (int row = 0; row < N; ++row)
    for (int col = 0; col < N; ++col)
      inverse[row][col] = row == col ? 1.0 : 0.0;
  for (int col = 0; col < N; ++col) {
    int pivot = col;
    for (int row = col + 1; row < N; ++row)
      if (std::fabs(left[row][col]) > std::fabs(left[pivot][col]))
        pivot = row;
    if (left[pivot][col] == 0.0)
      return false;
    if (pivot != col)
      for (int k = 0; k < N; ++k) {
        std::swap(left[pivot][k], left[col][k]);
        std::swap(inverse[pivot][k], inverse[col][k]);
      }
    double scale = 1.0 / left[col][col];
    for (int k = 0; k < N; ++k) {
      left[col][k] *= scale;
      inverse[col][k] *= scale;
    }
    for (int row = 0; row < N; ++row) {
      if (row == col || left[row][col] == 0.0)
        continue;
      double factor = left[row][col];
      for (int k = 0; k < N; ++k) {
        left[row][k] -= factor * left[col][k];
        inverse[row][k] -= factor * inverse[col][k];
      }
    }
  }
  return true;
}

}  // namespace zdrawing_ge
