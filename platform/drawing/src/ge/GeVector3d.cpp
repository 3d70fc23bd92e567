#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdError.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);

double OdGeVector3d::length() const {
  const double squares = lengthSqrd();
  if (std::isfinite(squares) && squares >= DBL_MIN)
    return std::sqrt(squares);
  // The squares overflowed or underflowed: scaled by the largest part
  // first, a vector of huge (or tiny) finite parts keeps its length and
  // its direction.
  const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
  if (!(largest > 0.0) || std::isinf(largest))
    return std::sqrt(squares);
  const double a = x / largest, b = y / largest, c = z / largest;
  return largest * std::sqrt(a * a + b * b + c * c);
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
  double len = length();
  return len <= tol.equalVector() ? *this : *this / len;
}

OdGeVector3d OdGeVector3d::perpVector() const {
  constexpr double kNearZAxis = 1.0 / 64.0;
  if (std::fabs(x) < kNearZAxis && std::fabs(y) < kNearZAxis)
    return kYAxis.crossProduct(*this);
  return kZAxis.crossProduct(*this);
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const {
  double angle = angleTo(v);
  if (crossProduct(v).dotProduct(reference) < 0.0)
    angle = kTwoPi - angle;
  return odgeNormalizeAngle(angle);
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& xfm) {
  return *this = xfm * *this;
}

OdGeVector3d& OdGeVector3d::mirror(const OdGeVector3d& normalToPlane) {
  OdGeVector3d n = normalToPlane.normal();
  return *this -= n * (2.0 * dotProduct(n));
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
  double lengthSqrdOfNormal = planeNormal.lengthSqrd();
  if (lengthSqrdOfNormal == 0.0)
    return *this;
  return *this - planeNormal * (dotProduct(planeNormal) / lengthSqrdOfNormal);
}

OdGeVector3d OdGeVector3d::project(const OdGeVector3d& planeNormal,
                                   const OdGeVector3d& projectDirection,
                                   const OdGeTol& tol) const {
  OdGeVector3d n = planeNormal.normal(tol);
  OdGeVector3d d = projectDirection.normal(tol);
  double along = d.dotProduct(n);
  if (n.isZeroLength(tol) || std::fabs(along) <= tol.equalVector())
    return *this;
  return *this - d * (dotProduct(n) / along);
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
