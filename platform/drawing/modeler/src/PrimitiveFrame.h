#pragma once
// Where a primitive is made: its placement (a similarity) taken apart into
// a right-handed unit frame and an even scale, so that the kernel builds
// the shape in place, once, at its scaled size.
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <gp_Ax2.hxx>

#include <cmath>

namespace zmod {

struct PrimitiveFrame {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;  // unit, right-handed
  double scale = 1.0;

  // The frame at a point given in its own coordinates, unscaled.
  OdGePoint3d at(double u, double v, double w) const { return origin + x * u + y * v + z * w; }
  gp_Ax2 axesAt(const OdGePoint3d& point, const OdGeVector3d& main, const OdGeVector3d& xDirection) const;
};

// False for a placement that is no similarity. A mirroring placement gives
// the frame with its Y axis turned round: every primitive is symmetric
// about its XZ plane, so it comes out the same.
bool primitiveFrameOf(const OdGeMatrix3d& placement, PrimitiveFrame& frame);

inline bool isPositiveLength(double length) { return std::isfinite(length) && length > 0.0; }

// Sizes past this overflow the kernel's arithmetic (their squares are no
// longer finite), where some of its algorithms crash instead of failing.
constexpr double kMaxPrimitiveSize = 1e100;

// A size the primitives other than the box take: positive, finite, and not
// beyond kMaxPrimitiveSize.
inline bool isModelableLength(double length) { return isPositiveLength(length) && length <= kMaxPrimitiveSize; }
// A radius that may also be 0.
inline bool isModelableRadius(double radius) { return radius == 0.0 || isModelableLength(radius); }
// A place no farther out than kMaxPrimitiveSize along any axis: a shape
// placed farther is no longer held by the kernel's arithmetic, nor read
// back from a drawing.
inline bool isModelablePlace(const OdGePoint3d& point) {
  return std::fabs(point.x) <= kMaxPrimitiveSize && std::fabs(point.y) <= kMaxPrimitiveSize &&
         std::fabs(point.z) <= kMaxPrimitiveSize;
}

// Where the kernel's primitive makers build a valid solid by construction:
// no size near the kernel's tolerance (Precision::Confusion(), 1e-7: a
// tube that thin fails its check) and no coordinate so far out that
// rounding nears it. Solids outside are checked as any other.
inline bool isWithinExactRange(const OdGePoint3d& origin, double smallest, double largest) {
  constexpr double kSmallestExact = 1e-4;
  constexpr double kFarthestExact = 1e6;
  const double farthest = std::fmax(std::fabs(origin.x), std::fmax(std::fabs(origin.y), std::fabs(origin.z))) + largest;
  return smallest >= kSmallestExact && farthest <= kFarthestExact;
}

}  // namespace zmod
