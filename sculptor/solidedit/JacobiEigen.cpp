/*
 * Diagonalises a small symmetric matrix in place and then replaces arbitrary eigenvectors of
 * repeated eigenvalues with predictable ones. The two functions share no state. The caller runs
 * jacobiEigen first and passes its matrix and vectors on to alignEqualEigenvectors, which reads
 * the eigenvalues from the diagonal and changes only the vectors.
 */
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
    // Returning here also keeps the division below from meeting a zero element, as with a matrix
    // that is diagonal from the start.
    if (largest < kSmallest)
      return;
    // The angle that zeroes matrix[p][q], kept within 45 degrees.
    const double theta = (matrix[q][q] - matrix[p][p]) / (2.0 * matrix[p][q]);
    // The smaller root of t*t + 2*theta*t - 1 = 0. For rows (2, 1) and (1, 2) theta is 0, t is 1,
    // c and s are about 0.707, and the diagonal becomes 1 and 3.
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
    // Set exactly, so that round-off left here is not picked as the largest element again.
    matrix[p][q] = matrix[q][p] = 0.0;
    for (int k = 0; k < n; ++k) {
      const double kp = vectors[k][p], kq = vectors[k][q];
      vectors[k][p] = c * kp - s * kq;
      vectors[k][q] = s * kp + c * kq;
    }
  }
}

void alignEqualEigenvectors(int n, const double matrix[3][3], double vectors[3][3]) {
  double largest = 0.0;
  for (int i = 0; i < n; ++i)
    largest = std::fmax(largest, std::fabs(matrix[i][i]));
  // The tolerance scales with the largest eigenvalue magnitude; if all are zero, they still
  // compare equal.
  const auto equal = [&](int i, int j) { return std::fabs(matrix[i][i] - matrix[j][j]) <= 1e-9 * largest; };
  const auto setColumn = [&](int column, const double v[3]) {
    for (int row = 0; row < 3; ++row)
      vectors[row][column] = v[row];
  };
  const double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (equal(0, 1) && (n == 2 || equal(1, 2))) {
    for (int i = 0; i < n; ++i)
      setColumn(i, axes[i]);
    return;
  }
  if (n != 3)
    return;
  for (int lone = 0; lone < 3; ++lone) {
    // The three indices sum to 3, so lone 1 gives low 0 and high 2.
    const int low = (lone + 1) % 3 < (lone + 2) % 3 ? (lone + 1) % 3 : (lone + 2) % 3;
    const int high = 3 - lone - low;
    if (!equal(low, high))
      continue;
    const double normal[3] = {vectors[0][lone], vectors[1][lone], vectors[2][lone]};
    // The coordinate axis nearest the plane of the pair, into it.
    int best = 0;
    // The margin lets near ties keep the lower index: a normal of (0, 0, 1) gives axis 0.
    for (int k = 1; k < 3; ++k)
      if (std::fabs(normal[k]) < std::fabs(normal[best]) - 1e-12)
        best = k;
    // The axis minus its part along the unit normal. The chosen component is the smallest, so the
    // length stays well above zero.
    double first[3] = {-normal[best] * normal[0], -normal[best] * normal[1], -normal[best] * normal[2]};
    first[best] += 1.0;
    const double length = std::sqrt(first[0] * first[0] + first[1] * first[1] + first[2] * first[2]);
    for (double& value : first)
      value /= length;
    setColumn(low, first);
    // Right-handed: column high is the cross product of the other two in turn.
    const int a = (high + 1) % 3, b = (high + 2) % 3;
    const double third[3] = {vectors[1][a] * vectors[2][b] - vectors[2][a] * vectors[1][b],
                             vectors[2][a] * vectors[0][b] - vectors[0][a] * vectors[2][b],
                             vectors[0][a] * vectors[1][b] - vectors[1][a] * vectors[0][b]};
    setColumn(high, third);
    return;
  }
}
