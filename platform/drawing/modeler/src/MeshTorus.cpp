#include "MeshTorus.h"

#include <drawing/GeAngle.h>

#include <cmath>

namespace zmod {

void buildMeshTorus(double majorRadius, int sectionDivisions, int pathDivisions, double radiusRatio,
                    double sectionTurn, OdGePoint3dArray& vertices, OdInt32Array& faces) {
  vertices.clear();
  faces.clear();
  const double tube = majorRadius * radiusRatio;
  for (int i = 0; i < pathDivisions; ++i) {
    const double round = kTwoPi * i / pathDivisions;
    for (int j = 0; j < sectionDivisions; ++j) {
      const double section = sectionTurn + kTwoPi * j / sectionDivisions;
      const double fromAxis = majorRadius + tube * std::cos(section);
      vertices.append(OdGePoint3d(fromAxis * std::cos(round), fromAxis * std::sin(round), tube * std::sin(section)));
    }
  }
  auto at = [&](int i, int j) {
    return static_cast<OdInt32>((i % pathDivisions) * sectionDivisions + j % sectionDivisions);
  };
  // Round the axis, then up the outside of the tube: outward.
  for (int i = 0; i < pathDivisions; ++i) {
    for (int j = 0; j < sectionDivisions; ++j) {
      faces.append(4);
      faces.append(at(i, j));
      faces.append(at(i + 1, j));
      faces.append(at(i + 1, j + 1));
      faces.append(at(i, j + 1));
    }
  }
}

}  // namespace zmod
