/*
 * Holds and combines transformations of the plane in one public 3x3 array. The setters overwrite
 * the matrix and return it for chaining, while the static makers return a new one by value. The
 * in-place products all go through operator*, and both equality operators go through isEqualTo, so
 * matrices compare within a tolerance.
 */
#pragma once
// A 3x3 transformation of the plane, the 2D counterpart of OdGeMatrix3d:
// points and vectors are columns, in A * B the transform B applies first,
// entry[row][col] with the translation in the last column.
#include <drawing/GePoint2d.h>
#include <drawing/GeVector2d.h>

class OdGeLine2d;

class OdGeMatrix2d {
 public:
  constexpr OdGeMatrix2d() = default;  // the identity

  static const OdGeMatrix2d kIdentity;

  // Neither index is checked here or in operator[]: both must be 0 to 2.
  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  OdGeMatrix2d operator*(const OdGeMatrix2d& right) const;
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& right) { return postMultBy(right); }
  bool operator==(const OdGeMatrix2d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix2d& m) const { return !isEqualTo(m); }

  OdGeMatrix2d& setToIdentity() { return *this = OdGeMatrix2d(); }
  // The product is a separate value, complete before the assignment, so left or right may be this
  // very matrix.
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& left, const OdGeMatrix2d& right) {
    return *this = left * right;
  }
  // Order matters: if this matrix moves by (1, 0) and left scales by 2 about the origin, the point
  // (0, 0) goes to (1, 0) and then (2, 0). With postMultBy the scaling comes first and the point
  // ends at (1, 0).
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left) { return *this = left * *this; }
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right) { return *this = *this * right; }

  // A singular matrix throws OdError(eInvalidInput).
  OdGeMatrix2d& invert();
  OdGeMatrix2d inverse(const OdGeTol& tol = OdGeContext::gTol) const;
  bool inverse(OdGeMatrix2d& result, double tol) const;
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeMatrix2d& transposeIt();
  OdGeMatrix2d transpose() const;
  double det() const;

  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // The greater length of the two axes.
  double scale() const;

  // Reads the last column alone, which is where the origin lands, not a centre: a half turn about
  // (1, 0) has the translation (2, 0).
  OdGeVector2d translation() const { return {entry[0][2], entry[1][2]}; }
  OdGeMatrix2d& setTranslation(const OdGeVector2d& v);
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                               const OdGeVector2d& yAxis);
  void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v);
  // Counter-clockwise by angle (radians) about center.
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& mirrorPoint);
  OdGeMatrix2d& setToMirroring(const OdGeLine2d& line);

  static OdGeMatrix2d translation(const OdGeVector2d& v);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d mirroring(const OdGePoint2d& mirrorPoint);
  static OdGeMatrix2d mirroring(const OdGeLine2d& line);

  // These initialisers are the identity that the default constructor and setToIdentity() rely on.
  // A last row of 0, 0, 1 is what keeps the map affine.
  double entry[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
};

OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p);
OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v);
