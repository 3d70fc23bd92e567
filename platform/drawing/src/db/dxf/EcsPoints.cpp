#include "EcsPoints.h"

#include "../EntityGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oddb::dxf {
namespace {

// Steps of the search, nearest first, in units in the last place.
constexpr int kSteps[] = {0, -1, 1, -2, 2, -3, 3};

// The value to 15 significant digits: what a person or a program most
// likely gave, where the conversion left a last-place error.
double rounded(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return std::strtod(text, nullptr);
}

double stepped(double value, int steps) {
  const double toward = steps < 0 ? -HUGE_VAL : HUGE_VAL;
  for (int i = 0; i < std::abs(steps); ++i)
    value = std::nextafter(value, toward);
  return value;
}

}  // namespace

OdGePoint3d ecsPointToWorld(const OdGeVector3d& normal, const OdGePoint3d& ecsPoint) {
  // The world's own plane: the coordinates are the world's (the search
  // below would find them too, at a cost every flat text and circle pays).
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0)
    return ecsPoint;
  const OdGePoint3d world = ecsToWorld(normal) * ecsPoint;
  const OdGeMatrix3d toEcs = worldToEcs(normal);
  const auto writesBack = [&](const OdGePoint3d& candidate) {
    const OdGePoint3d back = toEcs * candidate;
    return back.x == ecsPoint.x && back.y == ecsPoint.y && back.z == ecsPoint.z;
  };
  if (!isFinite(world))
    return world;
  const OdGePoint3d plain(rounded(world.x), rounded(world.y), rounded(world.z));
  if (writesBack(plain))
    return plain;
  if (writesBack(world))
    return world;
  for (int x : kSteps) {
    for (int y : kSteps) {
      for (int z : kSteps) {
        const OdGePoint3d candidate(stepped(world.x, x), stepped(world.y, y), stepped(world.z, z));
        if (writesBack(candidate))
          return candidate;
      }
    }
  }
  return world;
}

}  // namespace oddb::dxf
