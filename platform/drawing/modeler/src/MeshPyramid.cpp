#include "MeshPyramid.h"

#include "MeshCylinder.h"

#include <drawing/GeAngle.h>
#include <drawing/GePoint2d.h>

#include <cmath>
#include <vector>

namespace zmod {

void buildMeshPyramid(double radius, double height, int lengthDivisions, int heightDivisions, int baseDivisions,
                      int sides, double topRatio, OdGePoint3dArray& vertices, OdInt32Array& faces) {
  vertices.clear();
  faces.clear();
  // The base outline: the corners and the steps along each edge.
  std::vector<OdGePoint2d> outline;
  for (int k = 0; k < sides; ++k) {
    const double from = kTwoPi * k / sides, to = kTwoPi * (k + 1) / sides;
    const OdGePoint2d a(radius * std::cos(from), radius * std::sin(from));
    const OdGePoint2d b(radius * std::cos(to), radius * std::sin(to));
    for (int i = 0; i < lengthDivisions; ++i) {
      const double t = static_cast<double>(i) / lengthDivisions;
      outline.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
  }
  const RingPoint onOutline = [&](int j, double factor) {
    return OdGePoint2d(outline[j].x * factor, outline[j].y * factor);
  };
  buildRingFrustum(static_cast<int>(outline.size()), onOutline, height, heightDivisions, baseDivisions, topRatio,
                   vertices, faces);
}

}  // namespace zmod
