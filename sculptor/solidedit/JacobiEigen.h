#pragma once
// Eigenvalues and eigenvectors of a small symmetric matrix by the classical
// Jacobi method: each step removes the off-diagonal element of largest
// magnitude by a plane rotation of at most 45 degrees, applied to the
// matrix and gathered into the eigenvector matrix (which starts as the
// identity), until every off-diagonal magnitude is below 1e-16 or 1000
// rotations are done.

#pragma GCC visibility push(hidden)

// `matrix` is n x n (n = 2 or 3), row major, symmetric; it ends diagonal:
// eigenvalue i is matrix[i][i], its eigenvector column i of `vectors`.
void jacobiEigen(int n, double matrix[3][3], double vectors[3][3]);

// After jacobiEigen: across eigenvalues equal to one part in a billion
// every direction is an eigenvector, and the rotations' round-off chose
// them; they become the coordinate axes, or as near them as the other
// eigenvector allows (the three right-handed).
void alignEqualEigenvectors(int n, const double matrix[3][3], double vectors[3][3]);

#pragma GCC visibility pop
