// Mesh wedges: their counts, a closed outward surface of the solid wedge's
// shape and volume, and the arguments they refuse.
#include "MeshTestSupport.h"
#include "ModelerTestSupport.h"

#include <drawing/DbSubDMesh.h>

#include <limits>
#include <map>
#include <ostream>

namespace {

// Builds wedges with setWedge and measures the cage against a right triangle drawn out along Y.
// Each row of divisions is turned into expected counts by formula, so the table carries no
// results. The same mesh is then checked for closure by its directed edges, for direction and size
// by its volume, and for shape by its extents and the plane of the slope. Refused arguments are
// tried on a mesh that holds a box.
struct WedgeMesh {
  const char* name;
  int length, width, height, slope, base;
};

std::ostream& operator<<(std::ostream& out, const WedgeMesh& c) { return out << c.name; }

const WedgeMesh kWedgeMeshes[] = {
    {"Fewest", 1, 1, 1, 1, 1},
    {"ThreeEach", 3, 3, 3, 3, 3},
    {"Uneven", 4, 2, 3, 5, 2},
};

class MeshWedgeShapes : public ::testing::TestWithParam<WedgeMesh> {};

TEST_P(MeshWedgeShapes, CloseOnTheWedgesVolume) {
  const WedgeMesh& c = GetParam();
  const double l = 10, w = 20, h = 30;
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setWedge(l, w, h, c.length, c.width, c.height, c.slope, c.base, 2), eOk);
  // Divisions along the triangle's outline: bottom, slope and upright side. The width does not
  // count here, as it runs across the outline.
  const int around = c.length + c.slope + c.height;
  OdInt32 vertices = 0, faces = 0;
  ASSERT_EQ(mesh->numOfVertices(vertices), eOk);
  ASSERT_EQ(mesh->numOfFaces(faces), eOk);
  // The outline is repeated at width + 1 stations; each triangular end adds base - 1 inner rings
  // and a centre. Uneven has 4 + 5 + 3 = 12 around, so 12 * 3 + 2 * 13 = 62.
  EXPECT_EQ(vertices, around * (c.width + 1) + 2 * ((c.base - 1) * around + 1));
  // Each ring of an end gives one face per outline step, the innermost being triangles round the
  // centre. Uneven: 24 + 48 = 72.
  EXPECT_EQ(faces, around * c.width + 2 * around * c.base);
  EXPECT_EQ(mesh->subDLevel(), 2);

  // Closed and turned one way: every edge is run once each way.
  std::map<std::pair<OdInt32, OdInt32>, int> runs;
  for (const auto& face : facesOf(*mesh)) {
    EXPECT_TRUE(face.size() == 3 || face.size() == 4);
    for (size_t i = 0; i < face.size(); ++i) ++runs[{face[i], face[(i + 1) % face.size()]}];
  }
  for (const auto& [edge, count] : runs) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(runs.count({edge.second, edge.first}), 1u);
  }
  bool watertight = false;
  ASSERT_EQ(mesh->isWatertight(watertight), eOk);
  EXPECT_TRUE(watertight);
  // Expected is 10 * 20 * 30 / 2 = 3000; a mesh turned inward would give a negative value.
  EXPECT_NEAR(enclosedVolume(*mesh), l * w * h / 2, 1e-9 * l * w * h) << "faces outward, half the box";

  // Centred on the box, tall at -X: every vertex on or under the slope.
  const OdGeExtents3d extents = cageExtents(*mesh);
  EXPECT_NEAR(extents.minPoint().distanceTo(OdGePoint3d(-l / 2, -w / 2, -h / 2)), 0, 1e-12);
  EXPECT_NEAR(extents.maxPoint().distanceTo(OdGePoint3d(l / 2, w / 2, h / 2)), 0, 1e-12);
  OdGePoint3dArray points;
  ASSERT_EQ(mesh->getVertices(points), eOk);
  // The bound falls from 15 at x = -5 through 0 in the middle to -15 at x = 5.
  for (const OdGePoint3d& point : points)
    EXPECT_LE(point.z, h / 2 - h * (point.x + l / 2) / l + 1e-12) << point;
}

INSTANTIATE_TEST_SUITE_P(Divisions, MeshWedgeShapes, ::testing::ValuesIn(kWedgeMeshes),
                         [](const ::testing::TestParamInfo<WedgeMesh>& info) { return info.param.name; });

struct RefusedWedge {
  const char* name;
  double l, w, h;
  // In the order setWedge takes them: length, width, height, slope, base.
  int divisions[5];
  int level;
};

std::ostream& operator<<(std::ostream& out, const RefusedWedge& c) { return out << c.name; }

// One argument is bad in each row, so that each check is reached by itself.
const RefusedWedge kRefusedWedges[] = {
    {"ZeroLength", 0, 1, 1, {1, 1, 1, 1, 1}, 0},
    {"NegativeWidth", 1, -1, 1, {1, 1, 1, 1, 1}, 0},
    {"InfiniteHeight", 1, 1, std::numeric_limits<double>::infinity(), {1, 1, 1, 1, 1}, 0},
    {"NaNLength", std::numeric_limits<double>::quiet_NaN(), 1, 1, {1, 1, 1, 1, 1}, 0},
    {"NoLengthDivision", 1, 1, 1, {0, 1, 1, 1, 1}, 0},
    {"NoWidthDivision", 1, 1, 1, {1, 0, 1, 1, 1}, 0},
    {"NoHeightDivision", 1, 1, 1, {1, 1, 0, 1, 1}, 0},
    {"NoSlopeDivision", 1, 1, 1, {1, 1, 1, 0, 1}, 0},
    {"NoRings", 1, 1, 1, {1, 1, 1, 1, 0}, 0},
    {"NegativeLevel", 1, 1, 1, {1, 1, 1, 1, 1}, -1},
};

class MeshWedgeRefused : public ::testing::TestWithParam<RefusedWedge> {};

TEST_P(MeshWedgeRefused, LeavesTheMeshAsItWas) {
  const RefusedWedge& r = GetParam();
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  // The box gives the mesh contents that a refused call has to leave alone.
  ASSERT_EQ(mesh->setBox(1, 1, 1, 1, 1, 1, 0), eOk);
  EXPECT_EQ(mesh->setWedge(r.l, r.w, r.h, r.divisions[0], r.divisions[1], r.divisions[2], r.divisions[3],
                           r.divisions[4], r.level),
            eInvalidInput);
  OdInt32 vertices = 0;
  mesh->numOfVertices(vertices);
  EXPECT_EQ(vertices, 8);
}

INSTANTIATE_TEST_SUITE_P(BadArguments, MeshWedgeRefused, ::testing::ValuesIn(kRefusedWedges),
                         [](const ::testing::TestParamInfo<RefusedWedge>& info) { return info.param.name; });

}  // namespace
