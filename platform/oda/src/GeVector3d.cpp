/*
 * Computes lengths, angles, rotations and tolerance comparisons for 3D vectors, and rotates points
 * by way of vectors. The comparisons measure against equalVector() of the tolerance, and the
 * parallel and perpendicular tests normalise first so that length does not affect them.
 */
#include <oda/GePoint3d.h>
#include <oda/GeVector3d.h>

#include <cmath>

const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);
const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

double OdGeVector3d::length() const {
  return std::sqrt(lengthSqrd());
}

// A vector no longer than the tolerance comes back unchanged, which avoids dividing by zero.
OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
  double len = length();
  return len <= tol.equalVector() ? *this : *this / len;
}

// Crosses with Y instead of Z near the Z axis, where Z would give almost nothing: (0, 0, 1) gives
// (1, 0, 0). The result is not normalised.
OdGeVector3d OdGeVector3d::perpVector() const {
  constexpr double kNearZAxis = 1.0 / 64.0;
  if (std::fabs(x) < kNearZAxis && std::fabs(y) < kNearZAxis)
    return kYAxis.crossProduct(*this);
  return kZAxis.crossProduct(*this);
}

// Gives 0 to pi without needing unit vectors, as atan2 depends only on the ratio of sine to cosine
// and their signs.
double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const {
  double angle = angleTo(v);
  // The cross product points against the reference when the turn exceeds pi: from X to Y is pi/2
  // about Z but 3pi/2 about -Z.
  if (crossProduct(v).dotProduct(reference) < 0.0)
    angle = 2.0 * M_PI - angle;
  return angle >= 2.0 * M_PI ? 0.0 : angle;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  // Rodrigues' rotation formula about the unit axis.
  OdGeVector3d k = axis.normal();
  double c = std::cos(angle);
  double s = std::sin(angle);
  return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const {
  return length() <= tol.equalVector();
}

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  // A zero vector has no direction, so it counts as parallel to nothing.
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis,
                                   const OdGePoint3d& center) {
  return *this = center + (*this - center).rotateBy(angle, axis);
}
