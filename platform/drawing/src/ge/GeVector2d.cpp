#include <drawing/GeAngle.h>
#include <drawing/GeMatrix2d.h>
#include <drawing/GeVector2d.h>

#include <cmath>

const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);

double OdGeVector2d::length() const {
  return std::hypot(x, y);
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const {
  double len = length();
  return len <= tol.equalVector() ? *this : *this / len;
}

double OdGeVector2d::angle() const {
  return odgeNormalizeAngle(std::atan2(y, x));
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const {
  return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  return set(x * c - y * s, x * s + y * c);
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& xfm) {
  return *this = xfm * *this;
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const {
  return length() <= tol.equalVector();
}

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol))
    return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}
