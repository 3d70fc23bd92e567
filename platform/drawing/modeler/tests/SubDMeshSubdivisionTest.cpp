// Catmull-Clark subdivision of meshes: the counts of each level, a cube's
// symmetry and its vertices within the cage, closed and outward after
// every level, the extents of a smoothed mesh, and the subdivision kept
// until the mesh changes.
#include "MeshTestSupport.h"
#include "ModelerTestSupport.h"

#include <drawing/DbSubDMesh.h>

#include <cmath>

namespace {

// Follows a mesh from its cage to its subdivided vertices and faces. The cube tests get both
// arrays from one helper and either feed them back as a new level 0 mesh, so that the ordinary
// mesh queries can check them, or compare single points with values worked out by hand. Other
// tests measure smoothed meshes through their extents. The test of the kept subdivision reads a
// global counter before and after, so its steps depend on their order.
struct Subdivided {
  OdGePoint3dArray vertices;
  OdInt32Array faces;
};

// The box spans -1 to 1 on each axis. EXPECT is used because ASSERT cannot stand in a function
// that returns a value; after a failure the arrays are returned as they are.
Subdivided subdividedCube(int level) {
  OdDbSubDMeshPtr cube = OdDbSubDMesh::createObject();
  EXPECT_EQ(cube->setBox(2, 2, 2, 1, 1, 1, level), eOk);
  Subdivided s;
  EXPECT_EQ(cube->getSubDividedVertices(s.vertices), eOk);
  EXPECT_EQ(cube->getSubDividedFaceArray(s.faces), eOk);
  return s;
}

TEST(SubDMeshSubdivision, EachLevelCutsEveryQuadIntoFour) {
  struct Case {
    int level;
    unsigned vertices, faces;
  };
  // A level adds a vertex for each edge and each face: 8 + 12 + 6 = 26, then 26 + 48 + 24 = 98,
  // then 98 + 192 + 96 = 386.
  for (const Case& c : {Case{0, 8, 6}, Case{1, 26, 24}, Case{2, 98, 96}, Case{3, 386, 384}}) {
    const Subdivided s = subdividedCube(c.level);
    EXPECT_EQ(s.vertices.length(), c.vertices) << c.level;
    OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
    ASSERT_EQ(mesh->setSubDMesh(s.vertices, s.faces, 0), eOk);
    OdInt32 faces = 0;
    mesh->numOfFaces(faces);
    EXPECT_EQ(static_cast<unsigned>(faces), c.faces) << c.level;
    for (const auto& face : facesOf(*mesh)) EXPECT_EQ(face.size(), 4u);
    bool watertight = false;
    ASSERT_EQ(mesh->isWatertight(watertight), eOk);
    EXPECT_TRUE(watertight) << c.level;
    EXPECT_GT(enclosedVolume(*mesh), 0.0) << "facing outward at level " << c.level;
    // The cage holds 2 * 2 * 2 = 8. Level 0 meets the bound, so the slack is for rounding.
    EXPECT_LE(enclosedVolume(*mesh), 8.0 + 1e-12) << c.level;
  }
}

TEST(SubDMeshSubdivision, ACubeStaysSymmetricAndWithinItsCage) {
  for (int level : {1, 2}) {
    const Subdivided s = subdividedCube(level);
    for (const OdGePoint3d& p : s.vertices) {
      for (double coordinate : {p.x, p.y, p.z}) EXPECT_LE(std::fabs(coordinate), 1.0 + 1e-12);
      // Its mirror images through each axis plane are vertices too.
      for (const OdGePoint3d& mirror : {OdGePoint3d(-p.x, p.y, p.z), OdGePoint3d(p.x, -p.y, p.z),
                                        OdGePoint3d(p.x, p.y, -p.z), OdGePoint3d(p.y, p.z, p.x)}) {
        // The fourth image is no reflection but the axes moved round, (x, y, z) to (y, z, x), so
        // the three axes must be treated alike.
        bool found = false;
        for (const OdGePoint3d& q : s.vertices) found = found || q.isEqualTo(mirror, OdGeTol(1e-12));
        EXPECT_TRUE(found) << p << " at level " << level;
      }
    }
  }
  // Level 1: a corner moves to 5/9, an edge's middle to 3/4, a face's
  // centre stays.
  const Subdivided once = subdividedCube(1);
  bool corner = false, edge = false, centre = false;
  for (const OdGePoint3d& p : once.vertices) {
    // A corner with three faces goes to (Q + 2R) / 3, where Q is the mean of the face centres,
    // 1/3, and R the mean of the edge middles, 2/3: (1/3 + 4/3) / 3 = 5/9.
    corner = corner || p.isEqualTo(OdGePoint3d(5.0 / 9, 5.0 / 9, 5.0 / 9), OdGeTol(1e-12));
    // The mean of the edge's two ends and the two face centres beside it: (1 + 1 + 1 + 0) / 4 =
    // 3/4.
    edge = edge || p.isEqualTo(OdGePoint3d(0, 0.75, 0.75), OdGeTol(1e-12));
    centre = centre || p.isEqualTo(OdGePoint3d(1, 0, 0), OdGeTol(1e-12));
  }
  EXPECT_TRUE(corner && edge && centre);
}

TEST(SubDMeshSubdivision, ASmoothedMeshIsMeasuredAtItsLevel) {
  OdDbSubDMeshPtr cube = OdDbSubDMesh::createObject();
  ASSERT_EQ(cube->setBox(2, 2, 2, 1, 1, 1, 0), eOk);
  expectNear(extentsOf(*cube), OdGeExtents3d(OdGePoint3d(-1, -1, -1), OdGePoint3d(1, 1, 1)), 0.0);
  // Level 1 would not do: the face centres still lie at 1 there. At level 2 they move in to about
  // 0.88.
  ASSERT_EQ(cube->setBox(2, 2, 2, 1, 1, 1, 2), eOk);
  const OdGeExtents3d smooth = extentsOf(*cube);
  EXPECT_LT(smooth.maxPoint().x, 1.0);
  EXPECT_GT(smooth.maxPoint().x, 0.5);
  expectNear(smooth.minPoint(), OdGePoint3d(-smooth.maxPoint().x, -smooth.maxPoint().x, -smooth.maxPoint().x), 1e-12);
  // The cage is kept as it was.
  OdGePoint3dArray cage;
  cube->getVertices(cage);
  EXPECT_EQ(cage.length(), 8u);
}

// Drawing, tracing and measuring a smoothed mesh ask for its subdivision
// again and again: it is made once, and made anew only after a change.
TEST(SubDMeshSubdivision, AMeshIsSubdividedOnceUntilItChanges) {
  OdDbSubDMeshPtr sphere = OdDbSubDMesh::createObject();
  ASSERT_EQ(sphere->setSphere(5, 8, 4, 2), eOk);
  // Read after setSphere, so the one subdivision counted below must come from the first request
  // and not from building the cage.
  const OdUInt64 before = oddbMeshSubdivisions();
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(sphere->getSubDividedVertices(vertices), eOk);
    ASSERT_EQ(sphere->getSubDividedFaceArray(faces), eOk);
    extentsOf(*sphere);
  }
  EXPECT_EQ(oddbMeshSubdivisions(), before + 1);
  const OdGeExtents3d atOrigin = extentsOf(*sphere);
  const unsigned level2 = vertices.length();

  ASSERT_EQ(sphere->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))), eOk);
  const OdGeExtents3d moved = extentsOf(*sphere);
  expectNear(moved.minPoint(), atOrigin.minPoint() + OdGeVector3d(100, 0, 0), 1e-9);
  OdGePoint3dArray movedVertices;
  sphere->getSubDividedVertices(movedVertices);
  ASSERT_EQ(movedVertices.length(), level2);
  expectNear(movedVertices[0], vertices[0] + OdGeVector3d(100, 0, 0), 1e-9);
  // The move costs one new subdivision, which the extents and the vertices share.
  EXPECT_EQ(oddbMeshSubdivisions(), before + 2);

  OdDbSubDMeshPtr copy = OdDbSubDMesh::cast(sphere->clone().get());
  ASSERT_FALSE(copy.isNull());
  expectNear(extentsOf(*copy), moved, 0.0);

  OdGePoint3dArray cage;
  OdInt32Array cageFaces;
  sphere->getVertices(cage);
  sphere->getFaceArray(cageFaces);
  // Same cage, new level: the kept subdivision must be dropped for a change of level too.
  ASSERT_EQ(sphere->setSubDMesh(cage, cageFaces, 3), eOk);
  sphere->getSubDividedVertices(vertices);
  EXPECT_GT(vertices.length(), level2) << "the new level's subdivision";
  ASSERT_EQ(sphere->setSubDMesh(cage, cageFaces, 0), eOk);
  sphere->getSubDividedVertices(vertices);
  EXPECT_EQ(vertices.length(), cage.length()) << "level 0 is the cage";
}

TEST(SubDMeshSubdivision, AnOpenMeshKeepsItsBorderOnItsBorderLine) {
  // A flat square of 2 x 2 quads: its border stays on the square's outline.
  OdGePoint3dArray vertices;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) vertices.append(OdGePoint3d(i, j, 0));
  OdInt32Array faces;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      for (OdInt32 item : {4, j * 3 + i, j * 3 + i + 1, (j + 1) * 3 + i + 1, (j + 1) * 3 + i}) faces.append(item);
  OdDbSubDMeshPtr sheet = OdDbSubDMesh::createObject();
  ASSERT_EQ(sheet->setSubDMesh(vertices, faces, 1), eOk);
  OdGePoint3dArray smooth;
  sheet->getSubDividedVertices(smooth);
  // The sheet's 9 vertices, 12 edges and 4 faces each give one vertex.
  EXPECT_EQ(smooth.length(), 25u);
  for (const OdGePoint3d& p : smooth) {
    EXPECT_EQ(p.z, 0.0);
    EXPECT_GE(p.x, -1e-12);
    EXPECT_LE(p.x, 2 + 1e-12);
  }
  // The border vertex (2, 1) lies halfway between its border neighbours (2, 0) and (2, 2), so
  // averaging along the border leaves x at 2.
  const OdGeExtents3d extents = extentsOf(*sheet);
  EXPECT_NEAR(extents.maxPoint().x, 2, 1e-12) << "the middle of the border edge stays";
}

}  // namespace
