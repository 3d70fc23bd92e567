// Mesh cylinders and cones: their counts, a closed outward surface on the
// ellipse, and the arguments they refuse.
#include "MeshTestSupport.h"
#include "ModelerTestSupport.h"

#include <drawing/DbSubDMesh.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>

namespace {

// Builds frustum meshes through setCylinder and setCone and checks the cage they leave. A row of
// kMeshes holds divisions and expected counts; the parameterized test builds that mesh, then reads
// its faces as directed edges and holds its vertices against an ellipse that tapers or widens with
// height. A second table feeds bad arguments to a mesh that already holds a box, to see that the
// box survives. Both tables reach their tests through INSTANTIATE_TEST_SUITE_P, so a new case
// needs just a new row.
struct FrustumMesh {
  const char* name;
  int around, along, rings;
  double ratio;  // negative: setCylinder
  OdInt32 vertices, faces;
};

std::ostream& operator<<(std::ostream& out, const FrustumMesh& c) { return out << c.name; }

// A cylinder has around * (along + 1) + 2 * ((rings - 1) * around + 1) vertices: 8 * 4 + 2 * 17 =
// 66. A ratio of 0 shrinks the top to one apex, which leaves 8 * 3 + 1 + 17 = 42.
const FrustumMesh kMeshes[] = {
    {"Cylinder833", 8, 3, 3, -1, 66, 72},
    {"PointedCone833", 8, 3, 3, 0, 42, 48},
    {"Frustum833", 8, 3, 3, 0.5, 66, 72},
    {"CylinderFewest", 3, 1, 1, -1, 8, 9},
    {"PointedConeOneBand", 5, 1, 1, 0, 7, 10},
    {"WideningCone", 12, 2, 4, 2.0, 12 * 3 + 2 * (3 * 12 + 1), 12 * 2 + 2 * 4 * 12},
};

class MeshFrustumCounts : public ::testing::TestWithParam<FrustumMesh> {};

TEST_P(MeshFrustumCounts, AreThoseOfTheClosedGrid) {
  const FrustumMesh& c = GetParam();
  const double a = 5, b = 3, h = 8;
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  if (c.ratio < 0)
    ASSERT_EQ(mesh->setCylinder(a, b, h, c.around, c.along, c.rings, 1), eOk);
  else
    ASSERT_EQ(mesh->setCone(a, b, h, c.around, c.along, c.rings, c.ratio, 1), eOk);
  OdInt32 vertices = 0, faces = 0;
  ASSERT_EQ(mesh->numOfVertices(vertices), eOk);
  ASSERT_EQ(mesh->numOfFaces(faces), eOk);
  EXPECT_EQ(vertices, c.vertices);
  EXPECT_EQ(faces, c.faces);
  EXPECT_EQ(mesh->subDLevel(), 1);

  // Closed and turned one way: every edge is run once each way; triangles
  // only round a centre or the apex.
  std::map<std::pair<OdInt32, OdInt32>, int> runs;
  for (const auto& face : facesOf(*mesh)) {
    EXPECT_TRUE(face.size() == 3 || face.size() == 4);
    for (size_t i = 0; i < face.size(); ++i) ++runs[{face[i], face[(i + 1) % face.size()]}];
  }
  for (const auto& [edge, count] : runs) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(runs.count({edge.second, edge.first}), 1u);
  }
  // The edge checks would also pass with all faces turned inward; the sign of the volume tells the
  // two apart.
  EXPECT_GT(enclosedVolume(*mesh), 0.0) << "faces outward";

  // The base ellipse on the axes, the top in its proportions.
  const double top = c.ratio < 0 ? 1.0 : c.ratio;
  const double widest = std::fmax(1.0, top);
  OdGePoint3dArray points;
  ASSERT_EQ(mesh->getVertices(points), eOk);
  for (const OdGePoint3d& point : points) {
    const double along = (point.z + h / 2) / h;
    // Halfway up Frustum833 the factor is 1 - 0.5 * 0.5 = 0.75. The caps' inner rings and centres
    // lie inside the ellipse, so the check below is an upper bound.
    const double factor = 1 + (top - 1) * along;
    EXPECT_LE(std::hypot(point.x / a, point.y / b), factor + 1e-12) << point;
  }
  const OdGeExtents3d extents = cageExtents(*mesh);
  EXPECT_NEAR(extents.maxPoint().x, a * widest, 1e-12);
  EXPECT_NEAR(extents.minPoint().z, -h / 2, 1e-12);
  EXPECT_NEAR(extents.maxPoint().z, h / 2, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Divisions, MeshFrustumCounts, ::testing::ValuesIn(kMeshes),
                         [](const ::testing::TestParamInfo<FrustumMesh>& info) { return info.param.name; });

TEST(MeshFrustum, ManyDivisionsCloseOnTheSolidsVolume) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setCylinder(5, 3, 8, 256, 2, 2, 0), eOk);
  // A polygon of 256 corners inscribed in the ellipse falls short of its area by about 0.01
  // percent, well within the 0.1 percent allowed.
  const double exact = M_PI * 5 * 3 * 8;
  EXPECT_NEAR(enclosedVolume(*mesh), exact, 1e-3 * exact);
}

struct RefusedFrustum {
  const char* name;
  double a, b, h;
  int around, along, rings;
  double ratio;
  int level;
};

std::ostream& operator<<(std::ostream& out, const RefusedFrustum& c) { return out << c.name; }

const RefusedFrustum kRefusedMeshFrustums[] = {
    {"TwoAround", 1, 1, 1, 2, 1, 1, 0.5, 0},      {"NoBands", 1, 1, 1, 8, 0, 1, 0.5, 0},
    {"NoRings", 1, 1, 1, 8, 1, 0, 0.5, 0},        {"NegativeLevel", 1, 1, 1, 8, 1, 1, 0.5, -1},
    {"ZeroRadius", 0, 1, 1, 8, 1, 1, 0.5, 0},     {"NegativeYRadius", 1, -1, 1, 8, 1, 1, 0.5, 0},
    {"ZeroHeight", 1, 1, 0, 8, 1, 1, 0.5, 0},     {"NegativeRatio", 1, 1, 1, 8, 1, 1, -0.5, 0},
    {"NaNRatio", 1, 1, 1, 8, 1, 1, std::numeric_limits<double>::quiet_NaN(), 0},
    {"InfiniteHeight", 1, 1, std::numeric_limits<double>::infinity(), 8, 1, 1, 0.5, 0},
};

class MeshFrustumRefused : public ::testing::TestWithParam<RefusedFrustum> {};

TEST_P(MeshFrustumRefused, LeavesTheMeshAsItWas) {
  const RefusedFrustum& r = GetParam();
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(1, 1, 1, 1, 1, 1, 0), eOk);
  EXPECT_EQ(mesh->setCone(r.a, r.b, r.h, r.around, r.along, r.rings, r.ratio, r.level), eInvalidInput);
  // setCylinder takes no ratio, so the rows with a bad ratio would be valid cylinders and skip
  // this call; NaN compares unequal to 0.5 as well. A row that breaks another argument must keep
  // 0.5 to be tried here.
  if (r.ratio == 0.5) {
    EXPECT_EQ(mesh->setCylinder(r.a, r.b, r.h, r.around, r.along, r.rings, r.level), eInvalidInput);
  }
  OdInt32 vertices = 0;
  mesh->numOfVertices(vertices);
  // Eight are the box's corners. A row with 3 around, 1 along and 1 ring would not do here, as
  // such a frustum has 8 vertices too.
  EXPECT_EQ(vertices, 8);
}

INSTANTIATE_TEST_SUITE_P(BadArguments, MeshFrustumRefused, ::testing::ValuesIn(kRefusedMeshFrustums),
                         [](const ::testing::TestParamInfo<RefusedFrustum>& info) { return info.param.name; });

}  // namespace
