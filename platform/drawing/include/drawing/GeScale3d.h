/*
 * Keeps three public factors, combines them axis by axis and compares them within a tolerance. The
 * compound operators run through the plain products, and both comparisons run through isEqualTo,
 * so changing one of those changes what is built on it. A default scale is 1 on each axis and
 * leaves sizes alone.
 */
#pragma once
// Scale factors along the three axes, as block references carry them.
#include <drawing/GeTol.h>

class OdGeScale3d {
 public:
  constexpr OdGeScale3d() = default;
  // Explicit, so that a bare number is not silently taken for a uniform scale.
  constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double xFactor, double yFactor, double zFactor)
      : sx(xFactor), sy(yFactor), sz(zFactor) {}

  static const OdGeScale3d kIdentity;

  OdGeScale3d operator*(const OdGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
  OdGeScale3d operator*(double factor) const { return {sx * factor, sy * factor, sz * factor}; }
  OdGeScale3d& operator*=(const OdGeScale3d& s) { return *this = *this * s; }
  OdGeScale3d& operator*=(double factor) { return *this = *this * factor; }
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }
  // The index is not checked: 2 and anything above it reach sz.
  double operator[](unsigned int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
  double& operator[](unsigned int i) { return i == 0 ? sx : i == 1 ? sy : sz; }

  OdGeScale3d& set(double xFactor, double yFactor, double zFactor) {
    sx = xFactor;
    sy = yFactor;
    sz = zFactor;
    return *this;
  }
  // Each factor within tol.equalVector() of the other's.
  bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const;
  // All three factors the same (a mirrored axis counts as different).
  bool isProportional(const OdGeTol& tol = OdGeContext::gTol) const;

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

inline OdGeScale3d operator*(double factor, const OdGeScale3d& s) {
  return s * factor;
}
