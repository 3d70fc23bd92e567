// Sub-D meshes: closed or open, and their faceted solids and surfaces.
#include "ModelerTestSupport.h"

#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>

#include <cmath>
#include <memory>

namespace {

// Each side is cut into divisions by divisions quads, so 1 gives 6 faces and 2 gives 24. The last
// argument is the smoothing level, zero here. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
OdDbSubDMeshPtr boxMesh(int divisions) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  EXPECT_EQ(mesh->setBox(10, 20, 30, divisions, divisions, divisions, 0), eOk);
  return mesh;
}

// The box mesh less its last face: a box open at one side, and the area
// of the side taken away.
OdDbSubDMeshPtr openBoxMesh(double* missingArea = nullptr) {
  OdDbSubDMeshPtr closed = boxMesh(1);
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  closed->getVertices(vertices);
  closed->getFaceArray(faces);
  // The face array is a run of records, a corner count followed by that many vertex indices. A
  // quad takes five entries, so for six quads the array has 30 and the last record starts at 25.
  const unsigned last = faces.length() - 5;
  if (missingArea) {
    const OdGePoint3d& a = vertices[faces[last + 1]];
    const OdGePoint3d& c = vertices[faces[last + 3]];
    // Half the length of the cross product of a quad's diagonals is its area, so a side of 20 by
    // 30 gives 600. This must be read before the face is cut off below.
    const OdGeVector3d d1 = c - a, d2 = vertices[faces[last + 4]] - vertices[faces[last + 2]];
    *missingArea = d1.crossProduct(d2).length() / 2;
  }
  // The vertices can stay as they are, since each corner of a box also belongs to two other sides.
  faces.resize(last);
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  EXPECT_EQ(mesh->setSubDMesh(vertices, faces, 0), eOk);
  return mesh;
}

TEST(SubDMeshConversion, ABoxMeshIsWatertightAndAnOpenOneIsNot) {
  bool watertight = false;
  ASSERT_EQ(boxMesh(2)->isWatertight(watertight), eOk);
  EXPECT_TRUE(watertight);
  ASSERT_EQ(openBoxMesh()->isWatertight(watertight), eOk);
  EXPECT_FALSE(watertight);
  // Two triangles facing the same way along their shared edge.
  OdGePoint3dArray points;
  points.append(OdGePoint3d(0, 0, 0));
  points.append(OdGePoint3d(1, 0, 0));
  points.append(OdGePoint3d(0, 1, 0));
  points.append(OdGePoint3d(1, 1, 0));
  OdInt32Array faces;
  // The triangles are (0, 1, 2) and (1, 2, 3), and both run along the shared edge from 1 to 2. In
  // a consistently facing mesh one of them would run from 2 to 1.
  for (OdInt32 value : {3, 0, 1, 2, 3, 1, 2, 3})
    faces.append(value);
  OdDbSubDMeshPtr twisted = OdDbSubDMesh::createObject();
  ASSERT_EQ(twisted->setSubDMesh(points, faces, 0), eOk);
  ASSERT_EQ(twisted->isWatertight(watertight), eOk);
  EXPECT_FALSE(watertight);
  // A mesh with no faces is an error and not simply a mesh that is not watertight.
  EXPECT_EQ(OdDbSubDMesh::createObject()->isWatertight(watertight), eInvalidInput);
}

TEST(SubDMeshConversion, AFacetedBoxMeshBecomesASolidOfTheBoxsVolume) {
  OdDbSubDMeshPtr mesh = boxMesh(2);
  mesh->setColorIndex(4);
  for (bool optimize : {false, true}) {
    SCOPED_TRACE(optimize ? "optimized" : "as faceted");
    OdDb3dSolid* solid = nullptr;
    ASSERT_EQ(mesh->convertToSolid(false, optimize, solid), eOk);
    // The conversion hands over a new object through a raw pointer. It is taken into ownership
    // before the next assertion, so an early return does not leak it.
    std::unique_ptr<OdDb3dSolid> owned(solid);
    ASSERT_NE(solid, nullptr);
    EXPECT_NEAR(volumeOf(*solid), 6000, 1e-9);
    // Two divisions give 2 * 2 quads on each of six sides, 24 in all; merging those that share a
    // plane leaves the 6 sides.
    EXPECT_EQ(solid->numFaces(), optimize ? 6 : 24) << "coplanar neighbours merged only when optimized";
    EXPECT_EQ(solid->colorIndex(), 4);
    expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(-5, -10, -15), OdGePoint3d(5, 10, 15)));
  }
}

TEST(SubDMeshConversion, AnOpenMeshMakesASurfaceButNoSolid) {
  double missing = 0;
  OdDbSubDMeshPtr mesh = openBoxMesh(&missing);
  OdDb3dSolid* solid = nullptr;
  // The failed conversion must also leave the output pointer null, so that a caller has nothing to
  // free.
  EXPECT_EQ(mesh->convertToSolid(false, true, solid), eGeneralModelingFailure);
  EXPECT_EQ(solid, nullptr);
  OdDbSurface* surface = nullptr;
  ASSERT_EQ(mesh->convertToSurface(false, true, surface), eOk);
  std::unique_ptr<OdDbSurface> owned(surface);
  double area = 0;
  ASSERT_EQ(surface->getArea(area), eOk);
  // The sides measure 200, 300 and 600, so whichever one was removed exceeds 100. This makes sure
  // that the area was really worked out before it is subtracted from the full 2200.
  ASSERT_GT(missing, 100);
  EXPECT_NEAR(area, 2 * (10 * 20 + 20 * 30 + 30 * 10) - missing, 1e-9);
  EXPECT_EQ(surface->numFaces(), 5);
}

TEST(SubDMeshConversion, ANonPlanarQuadIsSplitIntoTwoTriangles) {
  OdGePoint3dArray points;
  // The third corner is lifted to z = 1 while the other three lie in z = 0, so no single plane
  // holds the quad.
  for (const OdGePoint3d& point : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(0, 1, 0)})
    points.append(point);
  OdInt32Array faces;
  for (OdInt32 value : {4, 0, 1, 2, 3})
    faces.append(value);
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setSubDMesh(points, faces, 0), eOk);
  OdDbSurface* surface = nullptr;
  ASSERT_EQ(mesh->convertToSurface(false, false, surface), eOk);
  std::unique_ptr<OdDbSurface> owned(surface);
  EXPECT_EQ(surface->numFaces(), 2);
  double area = 0;
  ASSERT_EQ(surface->getArea(area), eOk);
  // Triangles (0,1,2) and (0,2,3), each |(1,0,0) x (1,1,1)| / 2 = sqrt(2) / 2.
  EXPECT_NEAR(area, std::sqrt(2.0), 1e-9);
}

// The smooth form: the faces subdivided to the mesh's level (at least 1).
TEST(SubDMeshConversion, ASmoothCubeIsASolidInsideItsCageOfItsSubdividedVolume) {
  // The cage is a cube of side 2, volume 8, with smoothing level 3. Smoothing draws the corners
  // inward, so the solid must come out smaller than the cage.
  OdDbSubDMeshPtr cube = OdDbSubDMesh::createObject();
  ASSERT_EQ(cube->setBox(2, 2, 2, 1, 1, 1, 3), eOk);
  OdDb3dSolid* solid = nullptr;
  ASSERT_EQ(cube->convertToSolid(true, false, solid), eOk);
  std::unique_ptr<OdDb3dSolid> owned(solid);
  const double volume = volumeOf(*solid);
  EXPECT_LT(volume, 8.0);
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  // The subdivided points and faces are loaded into a second mesh at level 0 and converted without
  // smoothing. This gives a reference volume that does not go through the smooth conversion.
  cube->getSubDividedVertices(vertices);
  cube->getSubDividedFaceArray(faces);
  OdDbSubDMeshPtr level3 = OdDbSubDMesh::createObject();
  ASSERT_EQ(level3->setSubDMesh(vertices, faces, 0), eOk);
  // The sewn faces split non-flat quads into triangles: within a few per
  // cent of the subdivided mesh itself.
  double subdivided = 0.0;
  {
    OdDb3dSolid* faceted = nullptr;
    ASSERT_EQ(level3->convertToSolid(false, false, faceted), eOk);
    std::unique_ptr<OdDb3dSolid> ownedFaceted(faceted);
    subdivided = volumeOf(*faceted);
  }
  EXPECT_NEAR(volume, subdivided, 0.03 * subdivided);
  expectNear(extentsOf(*solid), extentsOf(*cube), 1e-5);

  // A level-0 mesh converts smooth at level 1, an open one into a surface.
  OdDb3dSolid* once = nullptr;
  ASSERT_EQ(boxMesh(1)->convertToSolid(true, true, once), eOk);
  std::unique_ptr<OdDb3dSolid> ownedOnce(once);
  EXPECT_LT(volumeOf(*once), 6000.0);
  OdDbSurface* surface = nullptr;
  ASSERT_EQ(openBoxMesh()->convertToSurface(true, true, surface), eOk);
  std::unique_ptr<OdDbSurface> ownedSurface(surface);
  // An empty mesh is refused for the smooth form too, with the same error that isWatertight gives.
  EXPECT_EQ(OdDbSubDMesh::createObject()->convertToSolid(true, true, solid), eInvalidInput);
}

}  // namespace
