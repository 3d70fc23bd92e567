// A mesh box: its counts, its closed outward surface, transforms and filing.
#include "MeshTestSupport.h"
#include "ModelerTestSupport.h"

#include <drawing/DbSubDMesh.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace {

// Tests the mesh entity by way of a divided box and a single triangle. The box tests compare
// counts, surface and volume with closed formulas, then see how a transform, a copy and a DXF
// round trip treat the same data. The refusal tests first give the mesh a known good state, make a
// call that must fail, and read the state back. That order matters, since on an empty mesh a
// refusal would have nothing to preserve.
struct Divisions {
  int x, y, z;
};

class MeshBoxCounts : public ::testing::TestWithParam<Divisions> {};

TEST_P(MeshBoxCounts, AreThoseOfTheClosedGrid) {
  const Divisions d = GetParam();
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(4, 5, 6, d.x, d.y, d.z, 2), eOk);
  // One side of each opposite pair. Divisions 2, 3, 1 give 6 + 3 + 2 = 11, so 22 faces and 24
  // vertices.
  const OdInt32 sides = d.x * d.y + d.y * d.z + d.z * d.x;
  OdInt32 vertices = 0, faces = 0;
  ASSERT_EQ(mesh->numOfVertices(vertices), eOk);
  ASSERT_EQ(mesh->numOfFaces(faces), eOk);
  // In a closed mesh of quads the edges number twice the faces, so Euler's V - E + F = 2 leaves V
  // = F + 2.
  EXPECT_EQ(vertices, 2 * sides + 2);
  EXPECT_EQ(faces, 2 * sides);
  EXPECT_EQ(mesh->subDLevel(), 2);

  // No vertex twice, and every one on the box's surface.
  OdGePoint3dArray points;
  ASSERT_EQ(mesh->getVertices(points), eOk);
  // Sides that each brought their own copy of a shared edge would repeat its points, and the set
  // would come out smaller than the array.
  std::set<std::tuple<double, double, double>> unique;
  for (const OdGePoint3d& point : points) {
    unique.emplace(point.x, point.y, point.z);
    // The half sizes 2, 2.5 and 3 are exact in binary, so outer vertices must land on them without
    // rounding.
    EXPECT_TRUE(std::fabs(point.x) == 2 || std::fabs(point.y) == 2.5 || std::fabs(point.z) == 3) << point;
  }
  EXPECT_EQ(unique.size(), points.length());

  // Closed and consistently turned: every edge is run once each way.
  std::map<std::pair<OdInt32, OdInt32>, int> runs;
  for (const auto& face : facesOf(*mesh)) {
    EXPECT_EQ(face.size(), 4u);
    // The remainder joins the last corner back to the first.
    for (size_t i = 0; i < face.size(); ++i)
      ++runs[{face[i], face[(i + 1) % face.size()]}];
  }
  for (const auto& [edge, count] : runs) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(runs.count({edge.second, edge.first}), 1u);
  }
  EXPECT_NEAR(enclosedVolume(*mesh), 120, 1e-9);
  // The cage's extents, because at level 2 the smoothed surface lies inside the box.
  expectNear(cageExtents(*mesh), OdGeExtents3d(OdGePoint3d(-2, -2.5, -3), OdGePoint3d(2, 2.5, 3)), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Divisions, MeshBoxCounts,
                         ::testing::Values(Divisions{1, 1, 1}, Divisions{2, 3, 1}, Divisions{3, 3, 3},
                                           Divisions{1, 2, 5}, Divisions{6, 1, 1}));

struct RefusedBox {
  double x, y, z;
  int divX, divY, divZ, level;
};

class MeshBoxRefused : public ::testing::TestWithParam<RefusedBox> {};

TEST_P(MeshBoxRefused, LeavesTheMeshAsItWas) {
  const RefusedBox r = GetParam();
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(1, 1, 1, 1, 1, 1, 0), eOk);
  EXPECT_EQ(mesh->setBox(r.x, r.y, r.z, r.divX, r.divY, r.divZ, r.level), eInvalidInput);
  OdInt32 vertices = 0;
  mesh->numOfVertices(vertices);
  EXPECT_EQ(vertices, 8);
  expectNear(extentsOf(*mesh), OdGeExtents3d(OdGePoint3d(-0.5, -0.5, -0.5), OdGePoint3d(0.5, 0.5, 0.5)), 0.0);
}

// Each row has one bad argument. NaN needs its own row because it compares false with everything,
// so a plain test for x <= 0 lets it through.
INSTANTIATE_TEST_SUITE_P(BadArguments, MeshBoxRefused,
                         ::testing::Values(RefusedBox{1, 1, 1, 0, 1, 1, 0}, RefusedBox{1, 1, 1, 1, -1, 1, 0},
                                           RefusedBox{1, 1, 1, 1, 1, 0, 0}, RefusedBox{1, 1, 1, 1, 1, 1, -1},
                                           RefusedBox{0, 1, 1, 1, 1, 1, 0}, RefusedBox{1, -2, 1, 1, 1, 1, 0},
                                           RefusedBox{1, 1, std::numeric_limits<double>::quiet_NaN(), 1, 1, 1, 0}));

TEST(SubDMesh, ANewMeshIsEmpty) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  // Starts at -1 so that the 0 expected below must have been written by the call.
  OdInt32 count = -1;
  EXPECT_EQ(mesh->numOfVertices(count), eOk);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(mesh->numOfFaces(count), eOk);
  EXPECT_EQ(count, 0);
  OdGeExtents3d extents;
  // Without points there is no box to report, and the call says so instead of returning an empty
  // one.
  EXPECT_EQ(mesh->getGeomExtents(extents), eInvalidExtents);
}

TEST(SubDMesh, AFaceListThatDoesNotFitIsRefused) {
  const OdGePoint3dArray points{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setSubDMesh(points, OdInt32Array{3, 0, 1, 2}, 0), eOk);
  // A face is its corner count followed by that many indices. In turn: an index past the last
  // vertex, a face of two corners, a count that runs past the end, a negative index, and a
  // trailing count with no corners after it.
  for (const OdInt32Array& bad : {OdInt32Array{3, 0, 1, 3}, OdInt32Array{2, 0, 1}, OdInt32Array{4, 0, 1, 2},
                                  OdInt32Array{3, 0, -1, 2}, OdInt32Array{3, 0, 1, 2, 3}}) {
    EXPECT_EQ(mesh->setSubDMesh(points, bad, 0), eInvalidInput);
  }
  OdInt32Array kept;
  mesh->getFaceArray(kept);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_TRUE(kept == (OdInt32Array{3, 0, 1, 2}));
}

// Vertices past the range of numbers, given or made by a transform or by
// sizes near the largest number, are refused and the mesh kept.
TEST(SubDMesh, VerticesPastTheRangeOfNumbersAreRefused) {
  const OdGePoint3dArray points{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setSubDMesh(points, OdInt32Array{3, 0, 1, 2}, 0), eOk);
  const double infinity = std::numeric_limits<double>::infinity();
  OdGePoint3dArray bad = points;
  bad[1].x = infinity;
  EXPECT_EQ(mesh->setSubDMesh(bad, OdInt32Array{3, 0, 1, 2}, 0), eInvalidInput);
  // Scaling comes first: the vertex at x = 1 goes to 1e308 + 1.7e308, past the largest double of
  // about 1.8e308. The matrix itself is finite, so the resulting points have to be checked.
  EXPECT_EQ(mesh->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1.7e308, 0, 0)) *
                              OdGeMatrix3d::scaling(1e308)), eInvalidInput);
  // Both arguments are finite, but the outer radius is 1.7e308 * 1.6, which overflows.
  EXPECT_EQ(mesh->setTorus(1.7e308, 8, 8, 0.6, 0.0, 0), eInvalidInput);
  OdGePoint3dArray kept;
  mesh->getVertices(kept);
  EXPECT_TRUE(kept == points);
}

TEST(SubDMesh, AMirroredMeshStillFacesOutward) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(4, 5, 6, 2, 2, 2, 0), eOk);
  // A reflection reverses the order of corners as seen from outside, so the faces must be turned
  // back for the volume to stay positive. The plane z = 10 sends z to 20 - z: -3 becomes 23 and 3
  // becomes 17.
  ASSERT_EQ(mesh->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 10), OdGeVector3d::kZAxis))), eOk);
  EXPECT_NEAR(enclosedVolume(*mesh), 120, 1e-9);
  expectNear(extentsOf(*mesh), OdGeExtents3d(OdGePoint3d(-2, -2.5, 17), OdGePoint3d(2, 2.5, 23)), 1e-12);
  ASSERT_EQ(mesh->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eOk);
  EXPECT_NEAR(enclosedVolume(*mesh), 240, 1e-9);
}

TEST(SubDMesh, FilingGivesBackTheSameMesh) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(4, 5, 6, 3, 1, 2, 1), eOk);
  // The rotation gives coordinates with long fractions, so the exact comparisons below fail if
  // filing drops digits.
  ASSERT_EQ(mesh->transformBy(OdGeMatrix3d::rotation(0.3, OdGeVector3d::kXAxis)), eOk);
  OdDbSubDMeshPtr fromDxf = OdDbSubDMesh::createObject();
  ASSERT_EQ(fromDxf->dxfInFields(dxfFieldsOf(*mesh)), eOk);
  OdDbSubDMeshPtr copy = OdDbSubDMesh::cast(mesh->clone());
  for (const OdDbSubDMesh* read : {fromDxf.get(), copy.get()}) {
    OdGePoint3dArray points, readPoints;
    OdInt32Array faces, readFaces;
    mesh->getVertices(points);
    read->getVertices(readPoints);
    mesh->getFaceArray(faces);
    read->getFaceArray(readFaces);
    EXPECT_TRUE(readPoints == points);
    EXPECT_TRUE(readFaces == faces);
    EXPECT_EQ(read->subDLevel(), 1);
    OdInt32 count = 0;
    read->numOfFaces(count);
    // Divisions 3, 1, 2 give 2 * (3 + 2 + 6) = 22 faces of the cage, whatever the level.
    EXPECT_EQ(count, 22);
  }
}

}  // namespace
