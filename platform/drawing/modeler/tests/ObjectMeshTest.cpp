// Solids, surfaces and regions faceted into vertex and face lists: shared
// corners merged, faces turned outwards.
#include "ModelerTestSupport.h"

#include <drawing/DbLine.h>
#include <drawing/GeAngle.h>
#include <drawing/DbObjectMesh.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>

#include <cmath>
#include <map>

namespace {

// The volume the faces enclose (divergence), and whether every edge is
// run once each way.
struct FacetMeasure {
  double volume = 0.0;
  bool closedOutward = true;
};

// The face list is runs of a corner count followed by that many indices into the points, so the
// step is the count plus one: a triangle takes four entries. Polygons with more corners are
// measured too.
FacetMeasure measureFacets(const OdGePoint3dArray& points, const OdArray<OdInt32>& faces) {
  FacetMeasure m;
  std::map<std::pair<OdInt32, OdInt32>, int> runs;
  for (unsigned at = 0; at < faces.length(); at += static_cast<unsigned>(faces[at]) + 1) {
    const OdInt32 n = faces[at];
    for (OdInt32 i = 0; i < n; ++i) {
      const OdInt32 a = faces[at + 1 + i], b = faces[at + 1 + (i + 1) % n];
      ++runs[{a, b}];
      // A face is split into a fan from its first corner, each part adding the signed volume of
      // its tetrahedron with the origin. The first and last edges touch that corner and span
      // nothing, so a quad adds at i = 1 and i = 2 only.
      if (i > 0 && i + 1 < n)
        m.volume += points[faces[at + 1]].asVector().dotProduct(points[a].asVector().crossProduct(points[b].asVector())) / 6.0;
    }
  }
  // An edge run twice the same way, or without its opposite, means a gap or a flipped neighbour.
  // Faces all turned inwards would pass here too; the volume tells them apart, as it is then
  // negative.
  for (const auto& [edge, count] : runs)
    if (count != 1 || runs.count({edge.second, edge.first}) != 1) m.closedOutward = false;
  return m;
}

TEST(ObjectMesh, ABoxIsTwelveOutwardTrianglesOnItsEightCorners) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  OdGePoint3dArray points;
  OdArray<OdInt32> faces;
  MeshFaceterSettings zero;
  ASSERT_EQ(oddbGetObjectMesh(box.get(), &zero, points, faces), eOk);
  // Merging is what gives 8 points instead of 36 for 12 triangles. The edge check depends on it,
  // because it compares indices and not positions.
  EXPECT_EQ(points.size(), 8u);
  EXPECT_EQ(faces.size(), 12u * 4);
  const FacetMeasure m = measureFacets(points, faces);
  EXPECT_TRUE(m.closedOutward);
  EXPECT_NEAR(m.volume, 1000, 1e-9);
  // The lists make a closed mesh the library takes as it is.
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setSubDMesh(points, faces, 0), eOk);
  bool watertight = false;
  EXPECT_EQ(mesh->isWatertight(watertight), eOk);
  EXPECT_TRUE(watertight);
}

TEST(ObjectMesh, ASphereIsClosedAndWithinItsDeviation) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(5), eOk);
  OdGePoint3dArray points;
  OdArray<OdInt32> faces;
  ASSERT_EQ(oddbGetObjectMesh(sphere.get(), nullptr, points, faces), eOk);
  const FacetMeasure m = measureFacets(points, faces);
  EXPECT_TRUE(m.closedOutward);
  const double ball = 4.0 / 3.0 * kPi * 125;
  // The corners lie on the ball and the facets between them are flat, so the mesh must fall short
  // of it: below about 523.6 but above 507.9.
  EXPECT_LT(m.volume, ball);
  EXPECT_GT(m.volume, 0.97 * ball);
  for (const OdGePoint3d& p : points) EXPECT_NEAR(p.distanceTo(OdGePoint3d::kOrigin), 5, 1e-6);
}

TEST(ObjectMesh, ARegionIsItsFlatFace) {
  OdRxObjectPtrArray curves, regions;
  const OdGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  for (int i = 0; i < 4; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(corners[i]);
    line->setEndPoint(corners[(i + 1) % 4]);
    curves.append(line);
  }
  ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
  ASSERT_EQ(regions.size(), 1u);
  OdGePoint3dArray points;
  OdArray<OdInt32> faces;
  ASSERT_EQ(oddbGetObjectMesh(OdDbRegion::cast(regions[0]).get(), nullptr, points, faces), eOk);
  EXPECT_EQ(points.size(), 4u);
  // A flat face encloses no volume, so the areas of its triangles are summed instead, each half a
  // cross product. The step of 4 counts on triangles.
  double area = 0;
  for (unsigned at = 0; at < faces.size(); at += 4)
    area += (points[faces[at + 2]] - points[faces[at + 1]]).crossProduct(points[faces[at + 3]] - points[faces[at + 1]]).length() / 2;
  EXPECT_NEAR(area, 12, 1e-9);
}

TEST(ObjectMesh, OtherEntitiesAndEmptyBodiesAreRefused) {
  OdGePoint3dArray points;
  OdArray<OdInt32> faces;
  // The three refused calls share both lists, so the checks at the end show that none of them left
  // anything behind.
  EXPECT_EQ(oddbGetObjectMesh(nullptr, nullptr, points, faces), eInvalidInput);
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(oddbGetObjectMesh(line.get(), nullptr, points, faces), eNotApplicable);
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  EXPECT_EQ(oddbGetObjectMesh(empty.get(), nullptr, points, faces), eInvalidInput);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_TRUE(faces.isEmpty());
}

}  // namespace
