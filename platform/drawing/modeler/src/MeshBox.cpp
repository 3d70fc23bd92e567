#include "MeshBox.h"

#include <unordered_map>

namespace zmod {

namespace {

// One side of the box: the axis it is fixed on (at 0 or at the far end),
// and the two axes its grid runs along, ordered so that their cross
// product points outward.
struct Side {
  int fixedAxis;
  bool farEnd;
  int uAxis;
  int vAxis;
};

constexpr Side kSides[] = {
    {0, false, 2, 1}, {0, true, 1, 2},  // -X, +X
    {1, false, 0, 2}, {1, true, 2, 0},  // -Y, +Y
    {2, false, 1, 0}, {2, true, 0, 1},  // -Z, +Z
};

}  // namespace

void buildMeshBox(double xLen, double yLen, double zLen, int divX, int divY, int divZ,
                  OdGePoint3dArray& vertices, OdInt32Array& faces) {
  const int divisions[3] = {divX, divY, divZ};
  const double lengths[3] = {xLen, yLen, zLen};
  vertices.clear();
  faces.clear();

  // Grid points by their packed indexes, so that sides share their edges.
  std::unordered_map<long long, OdInt32> indexOf;
  auto vertexAt = [&](const int grid[3]) {
    const long long key =
        (static_cast<long long>(grid[0]) * (divY + 1) + grid[1]) * (static_cast<long long>(divZ) + 1) + grid[2];
    const auto found = indexOf.find(key);
    if (found != indexOf.end())
      return found->second;
    double coordinates[3];
    for (int axis = 0; axis < 3; ++axis)
      coordinates[axis] = lengths[axis] * (static_cast<double>(grid[axis]) / divisions[axis] - 0.5);
    const OdInt32 index = static_cast<OdInt32>(vertices.length());
    vertices.append(OdGePoint3d(coordinates[0], coordinates[1], coordinates[2]));
    indexOf.emplace(key, index);
    return index;
  };

  for (const Side& side : kSides) {
    for (int a = 0; a < divisions[side.uAxis]; ++a) {
      for (int b = 0; b < divisions[side.vAxis]; ++b) {
        static const int kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        faces.append(4);
        for (const auto& corner : kCorners) {
          int grid[3];
          grid[side.fixedAxis] = side.farEnd ? divisions[side.fixedAxis] : 0;
          grid[side.uAxis] = a + corner[0];
          grid[side.vAxis] = b + corner[1];
          faces.append(vertexAt(grid));
        }
      }
    }
  }
}

}  // namespace zmod
