#include "MeshWedge.h"

#include <initializer_list>
#include <vector>

namespace zmod {

namespace {

struct WedgeSidePoint {
  double x, z;
};

void appendFace(OdInt32Array& faces, std::initializer_list<OdInt32> corners, bool reversed) {
  faces.append(static_cast<OdInt32>(corners.size()));
  if (reversed) {
    for (auto it = corners.end(); it != corners.begin();)
      faces.append(*--it);
  } else {
    for (OdInt32 corner : corners)
      faces.append(corner);
  }
}

}  // namespace

void buildMeshWedge(double length, double width, double height, int lengthDivisions, int widthDivisions,
                    int heightDivisions, int slopeDivisions, int baseDivisions, OdGePoint3dArray& vertices,
                    OdInt32Array& faces) {
  vertices.clear();
  faces.clear();
  // The triangle of the sides, counter-clockwise seen from -Y: along the
  // base, up the slope, down the back.
  const WedgeSidePoint base{-length / 2.0, -height / 2.0};
  const WedgeSidePoint foot{length / 2.0, -height / 2.0};
  const WedgeSidePoint top{-length / 2.0, height / 2.0};
  std::vector<WedgeSidePoint> round;
  auto edge = [&](const WedgeSidePoint& from, const WedgeSidePoint& to, int steps) {
    for (int i = 0; i < steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      round.push_back({from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t});
    }
  };
  edge(base, foot, lengthDivisions);
  edge(foot, top, slopeDivisions);
  edge(top, base, heightDivisions);
  const int around = static_cast<int>(round.size());

  // Each profile point across the width: column i, step j.
  const int across = widthDivisions + 1;
  for (const WedgeSidePoint& point : round)
    for (int j = 0; j < across; ++j)
      vertices.append(OdGePoint3d(point.x, -width / 2.0 + width * j / widthDivisions, point.z));
  auto column = [&](int i, int j) { return static_cast<OdInt32>((i % around) * across + j); };
  for (int i = 0; i < around; ++i)
    for (int j = 0; j < widthDivisions; ++j)
      appendFace(faces, {column(i, j), column(i, j + 1), column(i + 1, j + 1), column(i + 1, j)}, false);

  // The sides: rings towards the triangle's centre, then a fan; the -Y
  // side faces outward in the profile's order, the +Y side reversed.
  const WedgeSidePoint centre{(base.x + foot.x + top.x) / 3.0, (base.z + foot.z + top.z) / 3.0};
  for (const bool far : {false, true}) {
    const double y = far ? width / 2.0 : -width / 2.0;
    std::vector<OdInt32> outer(around);
    for (int i = 0; i < around; ++i)
      outer[i] = column(i, far ? widthDivisions : 0);
    for (int k = 1; k < baseDivisions; ++k) {
      const double share = static_cast<double>(baseDivisions - k) / baseDivisions;
      std::vector<OdInt32> inner(around);
      for (int i = 0; i < around; ++i) {
        inner[i] = static_cast<OdInt32>(vertices.length());
        vertices.append(OdGePoint3d(centre.x + (round[i].x - centre.x) * share, y,
                                    centre.z + (round[i].z - centre.z) * share));
      }
      for (int i = 0; i < around; ++i) {
        const int next = (i + 1) % around;
        appendFace(faces, {outer[i], outer[next], inner[next], inner[i]}, far);
      }
      outer = inner;
    }
    const OdInt32 middle = static_cast<OdInt32>(vertices.length());
    vertices.append(OdGePoint3d(centre.x, y, centre.z));
    for (int i = 0; i < around; ++i)
      appendFace(faces, {outer[i], outer[(i + 1) % around], middle}, far);
  }
}

}  // namespace zmod
