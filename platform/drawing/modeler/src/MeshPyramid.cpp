#include "MeshPyramid.h"

#include <drawing/GeAngle.h>
#include <drawing/GePoint2d.h>

#include <cmath>
#include <vector>

namespace zmod {

namespace {

class PyramidGrid {
 public:
  PyramidGrid(const std::vector<OdGePoint2d>& outline, OdGePoint3dArray& vertices, OdInt32Array& faces)
      : m_outline(outline), m_around(static_cast<int>(outline.size())), m_vertices(vertices), m_faces(faces) {}

  // The outline scaled by factor at height z; the index of its first vertex.
  OdInt32 ring(double factor, double z) {
    const OdInt32 first = static_cast<OdInt32>(m_vertices.length());
    for (const OdGePoint2d& point : m_outline)
      m_vertices.append(OdGePoint3d(point.x * factor, point.y * factor, z));
    return first;
  }

  OdInt32 point(double z) {
    m_vertices.append(OdGePoint3d(0.0, 0.0, z));
    return static_cast<OdInt32>(m_vertices.length()) - 1;
  }

  void band(OdInt32 lower, OdInt32 upper) {
    for (int j = 0; j < m_around; ++j)
      quad(lower + j, lower + next(j), upper + next(j), upper + j);
  }

  void fan(OdInt32 ringStart, OdInt32 tip, bool tipAfter) {
    for (int j = 0; j < m_around; ++j) {
      m_faces.append(3);
      m_faces.append(ringStart + j);
      m_faces.append(tipAfter ? ringStart + next(j) : tip);
      m_faces.append(tipAfter ? tip : ringStart + next(j));
    }
  }

  // A flat cap from its outer ring inwards; upward caps face +Z.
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
  void quad(OdInt32 a, OdInt32 b, OdInt32 c, OdInt32 d) {
    m_faces.append(4);
    m_faces.append(a);
    m_faces.append(b);
    m_faces.append(c);
    m_faces.append(d);
  }

  const std::vector<OdGePoint2d>& m_outline;
  int m_around;
  OdGePoint3dArray& m_vertices;
  OdInt32Array& m_faces;
};

}  // namespace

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
  PyramidGrid grid(outline, vertices, faces);
  const double bottom = -height / 2.0;
  const bool apex = topRatio == 0.0;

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

}  // namespace zmod
