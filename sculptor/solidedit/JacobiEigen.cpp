#include <sculptor/solidedit/JacobiEigen.h>

#include <cmath>

namespace {

constexpr double kSmallest = 1e-16;
constexpr int kMostRotations = 1000;

}  // namespace

void jacobiEigen(int n, double matrix[3][3], double vectors[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      vectors[i][j] = i == j ? 1.0 : 0.0;
  for (int rotation = 0; rotation < kMostRotations; ++rotation) {
    int p = 0, q = 1;
    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (std::fabs(matrix[i][j]) > largest) {
          largest = std::fabs(matrix[i][j]);
          p = i;
          q = j;
        }
      }
    }
    if (largest < kSmallest)
      return;
    // The angle that zeroes matrix[p][q], kept within 45 degrees.
    const double theta = (matrix[q][q] - matrix[p][p]) / (2.0 * matrix[p][q]);
    const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
    const double c = 1.0 / std::sqrt(t * t + 1.0);
    const double s = t * c;
    for (int k = 0; k < n; ++k) {
      const double kp = matrix[k][p], kq = matrix[k][q];
      matrix[k][p] = c * kp - s * kq;
      matrix[k][q] = s * kp + c * kq;
    }
    for (int k = 0; k < n; ++k) {
      const double pk = matrix[p][k], qk = matrix[q][k];
      matrix[p][k] = c * pk - s * qk;
      matrix[q][k] = s * pk + c * qk;
    }
    matrix[p][q] = matrix[q][p] = 0.0;
    for (int k = 0; k < n; ++k) {
      const double kp = vectors[k][p], kq = vectors[k][q];
      vectors[k][p] = c * kp - s * kq;
      vectors[k][q] = s * kp + c * kq;
    }
  }
}
