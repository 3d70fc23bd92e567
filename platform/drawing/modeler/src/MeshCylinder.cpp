#include "MeshCylinder.h"

#include <cmath>
#include <vector>

namespace zmod {

namespace {

// Rings of vertices round the Z axis, each ring `around` points placed by
// `at` (point j of a ring the base's size times factor), and the faces
// between them.
class RingGrid {
 public:
  RingGrid(int around, const RingPoint& at, OdGePoint3dArray& vertices, OdInt32Array& faces)
      : m_around(around), m_at(at), m_vertices(vertices), m_faces(faces) {}

  // A ring of vertices at that height, the base's size times factor; the
  // index of its first vertex.
  OdInt32 ring(double factor, double z) {
    const OdInt32 first = static_cast<OdInt32>(m_vertices.length());
    for (int j = 0; j < m_around; ++j) {
      const OdGePoint2d placed = m_at(j, factor);
      m_vertices.append(OdGePoint3d(placed.x, placed.y, z));
    }
    return first;
  }

  OdInt32 point(double z) {
    m_vertices.append(OdGePoint3d(0.0, 0.0, z));
    return static_cast<OdInt32>(m_vertices.length()) - 1;
  }

  // Quads between two rings; a ring the other way round faces the other way.
  void band(OdInt32 lower, OdInt32 upper) {
    for (int j = 0; j < m_around; ++j)
      face({lower + j, lower + next(j), upper + next(j), upper + j});
  }

  // Triangles from a ring to one vertex.
  void fan(OdInt32 ringStart, OdInt32 tip, bool tipAfter) {
    for (int j = 0; j < m_around; ++j) {
      if (tipAfter)
        face({ringStart + j, ringStart + next(j), tip});
      else
        face({ringStart + j, tip, ringStart + next(j)});
    }
  }

  // A cap at height z from the outer ring inwards: rings - 1 rings of
  // quads, then the triangles round the centre. Upward caps face +Z.
  void cap(OdInt32 outer, double factor, double z, int rings, bool upward) {
    OdInt32 previous = outer;
    for (int k = 1; k < rings; ++k) {
      const OdInt32 inner = ring(factor * (rings - k) / rings, z);
      if (upward)
        band(previous, inner);
      else
        band(inner, previous);
      previous = inner;
    }
    fan(previous, point(z), upward);
  }

 private:
  int next(int j) const { return (j + 1) % m_around; }
  void face(std::initializer_list<OdInt32> corners) {
    m_faces.append(static_cast<OdInt32>(corners.size()));
    for (OdInt32 corner : corners)
      m_faces.append(corner);
  }

  int m_around;
  const RingPoint& m_at;
  OdGePoint3dArray& m_vertices;
  OdInt32Array& m_faces;
};

}  // namespace

void buildRingFrustum(int around, const RingPoint& at, double height, int heightDivisions, int baseDivisions,
                      double topRatio, OdGePoint3dArray& vertices, OdInt32Array& faces) {
  RingGrid grid(around, at, vertices, faces);
  const double bottom = -height / 2.0;
  const bool apex = topRatio == 0.0;

  // The side, ring by ring from the base up.
  const OdInt32 baseRing = grid.ring(1.0, bottom);
  OdInt32 below = baseRing;
  const int rings = apex ? heightDivisions - 1 : heightDivisions;
  for (int i = 1; i <= rings; ++i) {
    const double along = static_cast<double>(i) / heightDivisions;
    const OdInt32 above = grid.ring(1.0 + (topRatio - 1.0) * along, bottom + height * along);
    grid.band(below, above);
    below = above;
  }
  if (apex)
    grid.fan(below, grid.point(height / 2.0), true);

  grid.cap(baseRing, 1.0, bottom, baseDivisions, false);
  if (!apex)
    grid.cap(below, topRatio, height / 2.0, baseDivisions, true);
}

void buildMeshFrustum(double xRadius, double yRadius, double height, int axisDivisions, int heightDivisions,
                      int baseDivisions, double topRatio, OdGePoint3dArray& vertices, OdInt32Array& faces) {
  vertices.clear();
  faces.clear();
  const RingPoint onEllipse = [&](int j, double factor) {
    const double angle = 2.0 * M_PI * j / axisDivisions;
    return OdGePoint2d(xRadius * factor * std::cos(angle), yRadius * factor * std::sin(angle));
  };
  buildRingFrustum(axisDivisions, onEllipse, height, heightDivisions, baseDivisions, topRatio, vertices, faces);
}

}  // namespace zmod
