// Mesh spheres, tori and pyramids: their counts, a closed outward surface
// of the closed-form volume of their polyhedra, and the arguments they
// refuse with the mesh left as it was.
#include "MeshTestSupport.h"
#include "ModelerTestSupport.h"

#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>

namespace {

// The area of a regular polygon of n corners at radius r.
double regularPolygonArea(int n, double r) {
  // The polygon is n triangles from the centre, each r * r * sin(2 pi / n) / 2. Dividing by 2.0
  // keeps the half for an odd n: 5 / 2.0 is 2.5. A square at radius 5 * sqrt(2) gives 2 * 50 * 1 =
  // 100.
  return n / 2.0 * r * r * std::sin(kTwoPi / n);
}

// A frustum of similar bases (a pyramid when one is 0).
double similarFrustumVolume(double lower, double upper, double height) {
  // With upper at 0 this falls to height / 3 * lower, so a pointed band needs no case of its own.
  return height / 3.0 * (lower + upper + std::sqrt(lower * upper));
}

// Checks that the faces join up and turn one way, not which way that is; the caller's comparison
// with a positive volume settles that. The ASSERT needs a function returning void, and its failure
// leaves this helper but not the calling test.
void expectClosedAndOutward(const OdDbSubDMesh& mesh) {
  std::map<std::pair<OdInt32, OdInt32>, int> runs;
  for (const auto& face : facesOf(mesh))
    for (size_t i = 0; i < face.size(); ++i) ++runs[{face[i], face[(i + 1) % face.size()]}];
  for (const auto& [edge, count] : runs) {
    // A count of 2 would mean that two faces run the edge in the same direction, so either one is
    // turned over or more than two faces meet there.
    EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
    EXPECT_EQ(runs.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
  }
  bool watertight = false;
  ASSERT_EQ(mesh.isWatertight(watertight), eOk);
  EXPECT_TRUE(watertight);
}

struct MeshShape {
  const char* name;
  // A function rather than a list of arguments, because the setters take different parameters; the
  // test can then treat all rows alike.
  std::function<OdResult(OdDbSubDMesh&)> make;
  OdInt32 vertices, faces;
  double volume;
  OdGeExtents3d extents;
};

// GoogleTest prints a parameter through this operator in its messages; without it the raw bytes of
// the struct would be shown.
std::ostream& operator<<(std::ostream& out, const MeshShape& c) { return out << c.name; }

// Sphere: each band between two rings is a frustum of regular polygons.
double sphereVolume(double r, int a, int h) {
  // Bands run from the pole at k = 0 to the pole at k = h, where the radius is 0 and the frustum
  // becomes a pyramid. For r = 2, a = 3, h = 2 each band has a base of 1.5 * 4 * sin(120 degrees)
  // = 5.196 and a height of 2, so the sum is 2 * 3.464 = 6.928.
  double volume = 0.0;
  for (int k = 0; k < h; ++k) {
    const double lower = r * std::sin(kPi * k / h), upper = r * std::sin(kPi * (k + 1) / h);
    const double height = r * (std::cos(kPi * k / h) - std::cos(kPi * (k + 1) / h));
    volume += similarFrustumVolume(regularPolygonArea(a, lower), regularPolygonArea(a, upper), height);
  }
  return volume;
}

// Torus: the section polygon swept by straight steps round the axis.
double torusVolume(double major, double minor, int section, int path) {
  // Each step adds major * sin(2 pi / path) times the section's area: its chord is 2 * major *
  // sin(pi / path), and the section square to that chord is narrower by cos(pi / path). For major
  // 10, minor 5 and 4 by 4 divisions this is 4 * 1 * 10 * 50 = 2000.
  return path * std::sin(kTwoPi / path) * major * regularPolygonArea(section, minor);
}

OdGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

// Counts are those of the cage, also in the rows built at level 1 or 2. A sphere of 12 x 6 has 5
// rings of 12 and two poles. The torus ratio times the radius gives the tube's radius: 0.2 * 10 =
// 2. With three corners, at 0, 120 and 240 degrees, SphereFewest reaches x = 2 on one side but
// just 2 * cos(120 degrees) = -1 on the other.
const MeshShape kMeshShapes[] = {
    {"Sphere12x6", [](OdDbSubDMesh& m) { return m.setSphere(5, 12, 6, 0); }, 12 * 5 + 2, 72, sphereVolume(5, 12, 6),
     box(-5, -5, -5, 5, 5, 5)},
    {"SphereFewest", [](OdDbSubDMesh& m) { return m.setSphere(2, 3, 2, 1); }, 5, 6, sphereVolume(2, 3, 2),
     box(-1, -std::sqrt(3.0), -2, 2, std::sqrt(3.0), 2)},
    {"Torus8x6", [](OdDbSubDMesh& m) { return m.setTorus(10, 8, 6, 0.2, 0.0, 0); }, 48, 48, torusVolume(10, 2, 8, 6),
     box(-12, -12 * std::sin(kPi / 3), -2, 12, 12 * std::sin(kPi / 3), 2)},
    {"Torus4x4", [](OdDbSubDMesh& m) { return m.setTorus(10, 4, 4, 0.5, 0.0, 2); }, 16, 16,
     torusVolume(10, 5, 4, 4), box(-15, -15, -5, 15, 15, 5)},
    {"SquarePyramid", [](OdDbSubDMesh& m) { return m.setPyramid(5 * std::sqrt(2.0), 12, 1, 1, 1, 4, 0.0, 0); },
     4 + 2, 4 + 4, 400, box(-5 * std::sqrt(2.0), -5 * std::sqrt(2.0), -6, 5 * std::sqrt(2.0), 5 * std::sqrt(2.0), 6)},
    // 5 sides, 2 steps an edge: 10 round; 3 bands (2 rings and the apex),
    // 2 rings in the base (1 inner and the centre).
    {"PentagonPyramidGrid", [](OdDbSubDMesh& m) { return m.setPyramid(4, 9, 2, 3, 2, 5, 0.0, 0); },
     10 * (3 + 2 - 1) + 2, 10 * (3 + 2), regularPolygonArea(5, 4) * 9 / 3,
     box(4 * std::cos(0.8 * kPi), -4 * std::sin(0.4 * kPi), -4.5, 4, 4 * std::sin(0.4 * kPi), 4.5)},
    {"HexagonFrustum", [](OdDbSubDMesh& m) { return m.setPyramid(6, 10, 3, 2, 3, 6, 0.5, 0); },
     18 * (2 + 2 * 3 - 1) + 2, 18 * (2 + 2 * 3),
     similarFrustumVolume(regularPolygonArea(6, 6), regularPolygonArea(6, 3), 10),
     box(-6, -6 * std::sin(kPi / 3), -5, 6, 6 * std::sin(kPi / 3), 5)},
};

class MeshShapes : public ::testing::TestWithParam<MeshShape> {};

TEST_P(MeshShapes, CloseOnTheirPolyhedronsVolume) {
  const MeshShape& c = GetParam();
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(c.make(*mesh), eOk);
  OdInt32 vertices = 0, faces = 0;
  ASSERT_EQ(mesh->numOfVertices(vertices), eOk);
  ASSERT_EQ(mesh->numOfFaces(faces), eOk);
  EXPECT_EQ(vertices, c.vertices);
  EXPECT_EQ(faces, c.faces);
  expectClosedAndOutward(*mesh);
  // The tolerance is relative to the volume, so small and large shapes are held to the same
  // precision. A mesh turned inside out would give the negative of it.
  EXPECT_NEAR(enclosedVolume(*mesh), c.volume, 1e-9 * c.volume);
  // Extents at level 0: the cage itself.
  OdGePoint3dArray points;
  // The box is taken from the cage vertices and not from the mesh's own extents, which shrink when
  // a mesh is smoothed.
  mesh->getVertices(points);
  OdGeExtents3d cage;
  cage.addPoints(points);
  expectNear(cage, c.extents, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshShapes, ::testing::ValuesIn(kMeshShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshSphere, EveryVertexLiesOnTheSphereAndTheVolumeApproachesIt) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setSphere(5, 12, 6, 0), eOk);
  OdGePoint3dArray points;
  mesh->getVertices(points);
  for (const OdGePoint3d& point : points) EXPECT_NEAR(point.asVector().length(), 5, 1e-12) << point;
  const double sphere = 4.0 / 3.0 * kPi * 125;
  EXPECT_LT(enclosedVolume(*mesh), sphere);
  // The inscribed polyhedron of 12 x 6 holds 0.891 of the sphere.
  EXPECT_GT(enclosedVolume(*mesh), 0.89 * sphere);
}

TEST(MeshPyramid, TheFirstCornerLiesOnXAndTheApexOnTheAxis) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setPyramid(3, 8, 1, 1, 1, 3, 0.0, 0), eOk);
  OdGePoint3dArray points;
  mesh->getVertices(points);
  // Three base corners, the apex and the base's centre. This has to be an ASSERT, as the lines
  // below index into the array.
  ASSERT_EQ(points.length(), 5u);
  // The order is tested as well as the places: base corners come first, counterclockwise from +X,
  // then the apex. The height of 8 is centred on the origin, hence z from -4 to 4.
  expectNear(points[0], OdGePoint3d(3, 0, -4));
  expectNear(points[1], OdGePoint3d(3 * std::cos(kTwoPi / 3), 3 * std::sin(kTwoPi / 3), -4));
  expectNear(points[3], OdGePoint3d(0, 0, 4));
}

struct RefusedShape {
  const char* name;
  std::function<OdResult(OdDbSubDMesh&)> make;
};

std::ostream& operator<<(std::ostream& out, const RefusedShape& c) { return out << c.name; }

// At namespace scope, so that the lambdas in the table below can read these without a capture.
const double kMeshNaN = std::numeric_limits<double>::quiet_NaN();
const double kMeshInfinity = std::numeric_limits<double>::infinity();

// Each row breaks one argument and keeps the others valid, so a refusal can be put down to that
// argument. Rows such as 513, 1025, 257, 33 and 65 pin the upper limits on divisions and sides; 2
// and 1 lie just under the fewest a sphere takes, 3 around and 2 in height.
const RefusedShape kRefusedShapes[] = {
    {"SphereZeroRadius", [](OdDbSubDMesh& m) { return m.setSphere(0, 12, 6, 0); }},
    {"SphereNaNRadius", [](OdDbSubDMesh& m) { return m.setSphere(kMeshNaN, 12, 6, 0); }},
    {"SphereAxis2", [](OdDbSubDMesh& m) { return m.setSphere(1, 2, 6, 0); }},
    {"SphereAxis513", [](OdDbSubDMesh& m) { return m.setSphere(1, 513, 6, 0); }},
    {"SphereHeight1", [](OdDbSubDMesh& m) { return m.setSphere(1, 12, 1, 0); }},
    {"SphereHeight1025", [](OdDbSubDMesh& m) { return m.setSphere(1, 12, 1025, 0); }},
    {"SphereNegativeLevel", [](OdDbSubDMesh& m) { return m.setSphere(1, 12, 6, -1); }},
    {"TorusNegativeRadius", [](OdDbSubDMesh& m) { return m.setTorus(-10, 8, 6, 0.2, 0, 0); }},
    {"TorusZeroRatio", [](OdDbSubDMesh& m) { return m.setTorus(10, 8, 6, 0, 0, 0); }},
    {"TorusInfiniteRatio", [](OdDbSubDMesh& m) { return m.setTorus(10, 8, 6, kMeshInfinity, 0, 0); }},
    {"TorusSection2", [](OdDbSubDMesh& m) { return m.setTorus(10, 2, 6, 0.2, 0, 0); }},
    {"TorusPath513", [](OdDbSubDMesh& m) { return m.setTorus(10, 8, 513, 0.2, 0, 0); }},
    {"TorusNaNTurn", [](OdDbSubDMesh& m) { return m.setTorus(10, 8, 6, 0.2, kMeshNaN, 0); }},
    {"PyramidZeroRadius", [](OdDbSubDMesh& m) { return m.setPyramid(0, 5, 1, 1, 1, 4, 0, 0); }},
    {"PyramidZeroHeight", [](OdDbSubDMesh& m) { return m.setPyramid(5, 0, 1, 1, 1, 4, 0, 0); }},
    {"PyramidNegativeHeight", [](OdDbSubDMesh& m) { return m.setPyramid(5, -5, 1, 1, 1, 4, 0, 0); }},
    {"PyramidTwoSides", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 1, 1, 1, 2, 0, 0); }},
    {"Pyramid33Sides", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 1, 1, 1, 33, 0, 0); }},
    {"PyramidLength0", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 0, 1, 1, 4, 0, 0); }},
    {"PyramidHeight257", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 1, 257, 1, 4, 0, 0); }},
    {"PyramidBase0", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 1, 1, 0, 4, 0, 0); }},
    {"PyramidNegativeTop", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 1, 1, 1, 4, -0.5, 0); }},
    {"PyramidNaNTop", [](OdDbSubDMesh& m) { return m.setPyramid(5, 5, 1, 1, 1, 4, kMeshNaN, 0); }},
    {"WedgeLength65", [](OdDbSubDMesh& m) { return m.setWedge(1, 1, 1, 65, 1, 1, 1, 1, 0); }},
    {"WedgeBase65", [](OdDbSubDMesh& m) { return m.setWedge(1, 1, 1, 1, 1, 1, 1, 65, 0); }},
};

class MeshShapeRefused : public ::testing::TestWithParam<RefusedShape> {};

TEST_P(MeshShapeRefused, LeavesTheMeshAsItWas) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(1, 1, 1, 1, 1, 1, 0), eOk);
  EXPECT_EQ(GetParam().make(*mesh), eInvalidInput);
  OdInt32 vertices = 0;
  mesh->numOfVertices(vertices);
  EXPECT_EQ(vertices, 8);
  // Half sizes of 0.5 are exact in binary, so the untouched box can be compared with no tolerance.
  expectNear(extentsOf(*mesh), OdGeExtents3d(OdGePoint3d(-0.5, -0.5, -0.5), OdGePoint3d(0.5, 0.5, 0.5)), 0.0);
}

INSTANTIATE_TEST_SUITE_P(BadArguments, MeshShapeRefused, ::testing::ValuesIn(kRefusedShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
