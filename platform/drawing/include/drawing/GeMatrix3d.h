#pragma once
// A 4x4 transformation of 3D space. Points and vectors are columns: M * p
// transforms p, so in A * B the transform B applies first. entry[row][col];
// the translation is the last column. Vectors take the upper-left 3x3 part
// only. Degenerate arguments (a zero axis or normal, a singular matrix to
// invert) throw OdError(eInvalidInput): no transform answers them.
#include <drawing/GePoint3d.h>
#include <drawing/GeScale3d.h>
#include <drawing/GeVector3d.h>

class OdGeLine3d;
class OdGePlane;

class OdGeMatrix3d {
 public:
  constexpr OdGeMatrix3d() = default;  // the identity

  static const OdGeMatrix3d kIdentity;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  OdGeMatrix3d operator*(const OdGeMatrix3d& right) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& right) { return postMultBy(right); }
  bool operator==(const OdGeMatrix3d& m) const { return isEqualTo(m); }
  bool operator!=(const OdGeMatrix3d& m) const { return !isEqualTo(m); }

  OdGeMatrix3d& setToIdentity() { return *this = OdGeMatrix3d(); }
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& left, const OdGeMatrix3d& right) {
    return *this = left * right;
  }
  // this = left * this: left applies after this.
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left) { return *this = left * *this; }
  // this = this * right: right applies before this.
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right) { return *this = *this * right; }

  OdGeMatrix3d& invert();
  OdGeMatrix3d inverse(const OdGeTol& tol = OdGeContext::gTol) const;
  // The inverse into result, or false (result untouched) when singular.
  bool inverse(OdGeMatrix3d& result, double tol) const;
  // Whether the axes of the transform are linearly dependent: judged on
  // the axes' unit directions, so that a small uniform scale is regular.
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeMatrix3d& transposeIt();
  OdGeMatrix3d transpose() const;
  double det() const;

  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const;
  // Axes perpendicular and all of one length: rotations, mirrors and
  // uniform scales and their products.
  bool isUniScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // Axes perpendicular, of any non-zero lengths.
  bool isScaledOrtho(const OdGeTol& tol = OdGeContext::gTol) const;
  // The greatest length of the three axes.
  double scale() const;

  OdGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  OdGeMatrix3d& setTranslation(const OdGeVector3d& v);

  // Columns x, y, z and origin: maps the world axes onto the given axes.
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                               const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                      OdGeVector3d& zAxis) const;
  OdGePoint3d getCsOrigin() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  OdGeVector3d getCsXAxis() const { return {entry[0][0], entry[1][0], entry[2][0]}; }
  OdGeVector3d getCsYAxis() const { return {entry[0][1], entry[1][1], entry[2][1]}; }
  OdGeVector3d getCsZAxis() const { return {entry[0][2], entry[1][2], entry[2][2]}; }

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v);
  // Right-handed by angle (radians) about the axis through center.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(const OdGeScale3d& factors,
                             const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
  // Through the point: every point to the opposite side of it.
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& mirrorPoint);
  // In the line: a half turn about it.
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line);
  // Maps the "from" coordinate system onto the "to" one.
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                   const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                   const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  // The plane-to-world transform of a normal: the coordinate system at the
  // origin whose z is the unit normal and whose x follows the arbitrary
  // axis rule (OdGeVector3d::perpVector); world-to-plane is its inverse.
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  // The same with the plane's point as the origin.
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);
  OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);

  static OdGeMatrix3d translation(const OdGeVector3d& v);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(const OdGeScale3d& factors,
                              const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  static OdGeMatrix3d mirroring(const OdGePoint3d& mirrorPoint);
  static OdGeMatrix3d mirroring(const OdGeLine3d& line);
  static OdGeMatrix3d alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                    const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                    const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                    const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGePlane& plane);
  static OdGeMatrix3d worldToPlane(const OdGePlane& plane);

  double entry[4][4] = {{1.0, 0.0, 0.0, 0.0},
                        {0.0, 1.0, 0.0, 0.0},
                        {0.0, 0.0, 1.0, 0.0},
                        {0.0, 0.0, 0.0, 1.0}};
};

// A point takes the translation; under a projective matrix it is divided
// by its w.
OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p);
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v);
