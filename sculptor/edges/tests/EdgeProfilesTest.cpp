// The preview surfaces of chamfer and fillet profiles, the faces and
// normals they rest on, and the vertex centroid, on solids in a drawing.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/edges/EdgeProfiles.h>
#include <sculptor/edges/EdgeRoutines.h>

#include <drawing/DbSweptSurface.h>

namespace {

using namespace booleantest;

// Each test starts with a fresh box from the origin to (10,10,10). The expected centroid, the
// smallest extent and the place of edgeLine all rest on these corners, so changing the box means
// changing those numbers too.
class EdgeProfiles : public BooleanCommand {
 protected:
  void SetUp() override {
    BooleanCommand::SetUp();
    box = addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  }

  // The extents of the surface the profile made, which is then erased.
  static OdGeExtents3d surfaceExtents(OdDbEntity* surface) {
    OdGeExtents3d extents;
    EXPECT_NE(surface, nullptr);
    // EXPECT_NE records a failure but does not leave the function, so null needs its own way out;
    // the caller then gets extents that were never filled.
    if (!surface) return extents;
    EXPECT_TRUE(surface->isKindOf(OdDbSweptSurface::desc()));
    surface->getGeomExtents(extents);
    // The extents are read before the erase, and the erase comes while the surface is still open.
    // After close the caller's pointer must not be used again.
    surface->erase(true);
    surface->close();
    return extents;
  }

  OdDbObjectId box;
};

// The top edge of the box along y = 0.
OdDbLinePtr edgeLine() {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 10));
  line->setEndPoint(OdGePoint3d(10, 0, 10));
  return line;
}

void expectExtents(const OdGeExtents3d& actual, const OdGePoint3d& low, const OdGePoint3d& high) {
  EXPECT_NEAR(actual.minPoint().x, low.x, 1e-6);
  EXPECT_NEAR(actual.minPoint().y, low.y, 1e-6);
  EXPECT_NEAR(actual.minPoint().z, low.z, 1e-6);
  EXPECT_NEAR(actual.maxPoint().x, high.x, 1e-6);
  EXPECT_NEAR(actual.maxPoint().y, high.y, 1e-6);
  EXPECT_NEAR(actual.maxPoint().z, high.z, 1e-6);
}

TEST_F(EdgeProfiles, ChamferSurfaceRunsBetweenTheTwoDistances) {
  double d1 = 1, d2 = 2;
  CJwChamferEdgeProfile profile(&d1, &d2);
  ASSERT_EQ(profile.init(box), RTNORM);
  EXPECT_EQ(profile.centroid(), OdGePoint3d(5, 5, 5));
  EXPECT_EQ(profile.smallestExtent(), 10);
  // The faces that meet at the edge are the top and the y = 0 side. Both pairs of normals,
  // pointing out of the box and into it, have to give the same surface. The first distance, 1,
  // runs along the top from y = 0 to y = 1, and the second, 2, runs down the side from z = 10 to z
  // = 8.
  for (const double sign : {1.0, -1.0}) {
    OdArray<OdGeVector3d> normals = {OdGeVector3d(0, 0, sign), OdGeVector3d(0, -sign, 0)};
    OdDbEntity* surface = nullptr;
    ASSERT_EQ(profile.lineEdgeProfile(edgeLine().get(), normals, surface), RTNORM);
    expectExtents(surfaceExtents(surface), OdGePoint3d(0, 0, 8), OdGePoint3d(10, 1, 10));
  }
  // With one normal the call fails and leaves the surface pointer null, so there is nothing to
  // erase.
  OdDbEntity* none = nullptr;
  EXPECT_EQ(profile.lineEdgeProfile(edgeLine().get(), OdArray<OdGeVector3d>{OdGeVector3d::kZAxis}, none), RTERROR)
      << "two normals are needed";
  EXPECT_EQ(none, nullptr);
}

TEST_F(EdgeProfiles, FilletSurfaceIsTheQuarterCircleAlongTheEdge) {
  double r = 1;
  CJwFilletEdgeProfile profile(&r);
  ASSERT_EQ(profile.init(box), RTNORM);
  // The first normal points out of the box and the second into it, so the profile has to cope with
  // a pair of mixed sense.
  OdArray<OdGeVector3d> normals = {OdGeVector3d::kZAxis, OdGeVector3d(0, 1, 0)};
  OdDbEntity* surface = nullptr;
  ASSERT_EQ(profile.lineEdgeProfile(edgeLine().get(), normals, surface), RTNORM);
  // A quarter circle of radius 1 swept the length of the edge. Where it
  // sits is the sweep's: the stand-in brings an open profile's start to
  // the path, which runs through the arc's middle.
  const OdGeExtents3d extents = surfaceExtents(surface);
  const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
  EXPECT_NEAR(size.x, 10, 1e-6);
  EXPECT_NEAR(size.y, 1, 1e-6);
  EXPECT_NEAR(size.z, 1, 1e-6);
}

TEST_F(EdgeProfiles, SpheresAndToriCannotBePicked) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(5), eOk);
  const OdDbObjectId sphereId = post(sphere);
  // Lets go of the test's own pointer before init reaches the solid through its id.
  sphere.release();
  OdDb3dSolidPtr torus = OdDb3dSolid::createObject();
  ASSERT_EQ(torus->createTorus(10, 2), eOk);
  const OdDbObjectId torusId = post(torus);
  torus.release();
  double d = 1;
  CJwChamferEdgeProfile chamfer(&d, &d);
  CJwFilletEdgeProfile fillet(&d);
  for (const OdDbObjectId& id : {sphereId, torusId}) {
    EXPECT_EQ(chamfer.init(id), RTNONE);
    EXPECT_EQ(fillet.init(id), RTNONE);
  }
  // An entity that is no solid gets the same RTNONE as a solid of an unsuitable shape, so the
  // status does not tell the two apart.
  EXPECT_EQ(fillet.init(addLine(OdGePoint3d(), OdGePoint3d(1, 0, 0))), RTNONE);
}

TEST_F(EdgeProfiles, CircularEdgesOfConesAndCylindersOnly) {
  struct Case {
    double top;        // the top radius of the frustum; -1 an extruded circle
    bool surface;
  };
  // A top radius equal to the base radius of 5 gives a cylinder and 2 gives a truncated cone. The
  // frustum is created centred on the origin, so raising it by 5, half its height, puts its base
  // on z = 0, where the rim below is drawn. At x = 40 it stands clear of the fixture's box.
  for (const Case& c : {Case{5, true}, Case{2, true}, Case{-1, false}}) {
    OdDbObjectId id;
    if (c.top >= 0) {
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      ASSERT_EQ(solid->createFrustum(10, 5, 5, c.top, OdGeMatrix3d::translation(OdGeVector3d(40, 0, 5))), eOk);
      id = post(solid);
    } else {
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      ASSERT_EQ(solid->createFrustum(10, 5, 5, 5, OdGeMatrix3d::translation(OdGeVector3d(40, 0, 5))), eOk);
      solid->setBody(solid->body());   // no primitive any more
      id = post(solid);
    }
    double d = 1;
    CJwChamferEdgeProfile chamfer(&d, &d);
    CJwFilletEdgeProfile fillet(&d);
    ASSERT_EQ(chamfer.init(id), RTNORM);
    ASSERT_EQ(fillet.init(id), RTNORM);
    OdDbCirclePtr rim = OdDbCircle::createObject();
    rim->setCenter(OdGePoint3d(40, 0, 0));
    rim->setRadius(5);
    OdDbEntity* surface = nullptr;
    // The call returns RTNORM even when it makes no surface, so the pointer and not the status
    // says whether there is a preview.
    EXPECT_EQ(chamfer.curvedEdgeProfile(rim.get(), surface), RTNORM);
    EXPECT_EQ(surface != nullptr, c.surface) << c.top;
    if (surface) surfaceExtents(surface);
    // surfaceExtents has closed the chamfer surface. Without this reset the old pointer would pass
    // for a fillet surface if the next call made none.
    surface = nullptr;
    EXPECT_EQ(fillet.curvedEdgeProfile(rim.get(), surface), RTNORM);
    EXPECT_EQ(surface != nullptr, c.surface) << c.top;
    if (surface) surfaceExtents(surface);
  }
}

// Three edges meet at each corner of the box, yet the collector holds 8 points. Each coordinate is
// 0 at four of them and 10 at the other four, so the mean is 40 / 8 = 5. If a corner were counted
// more often than another, the mean would be pulled towards it.
TEST_F(EdgeProfiles, VertexCentroidCountsNearPointsOnce) {
  CJwVertexCollector collector;
  ASSERT_EQ(collector.centroid(box), RTNORM);
  EXPECT_EQ(collector.points().size(), 8u);
  EXPECT_EQ(collector.centroidPoint(), OdGePoint3d(5, 5, 5));
  TolerantPointSet points;
  points.insert(OdGePoint3d(0, 0, 0));
  points.insert(OdGePoint3d(1e-11, 0, 0));
  EXPECT_EQ(points.size(), 1u);
  CJwVertexCollector none;
  EXPECT_EQ(none.centroid(addLine(OdGePoint3d(), OdGePoint3d(1, 0, 0))), RTERROR);
}

TEST_F(EdgeProfiles, FaceNormalsAndEdgesOfABox) {
  OdDb3dSolidPtr solid = box.safeOpenObject();
  // Face markers start at 1, so the loop includes numFaces itself.
  for (OdGsMarker face = 1; face <= solid->numFaces(); ++face) {
    OdGeVector3d normal;
    ASSERT_EQ(edges::faceNormal(OdDbFullSubentPath(box, OdDbSubentId(OdDb::kFaceSubentType, face)), box, normal),
              RTNORM);
    EXPECT_NEAR(normal.length(), 1, 1e-12);
    OdDbFullSubentPathArray bounding;
    EXPECT_EQ(edges::faceEdges(box, OdDbFullSubentPath(box, OdDbSubentId(OdDb::kFaceSubentType, face)), bounding),
              RTNORM);
    EXPECT_EQ(bounding.length(), 4u);
  }
  OdDbFullSubentPathArray none;
  // Marker 9 lies beyond the six faces of a box. The two functions report this differently:
  // faceEdges gives RTNONE and faceNormal gives RTERROR, so callers cannot share one check for a
  // missing face.
  EXPECT_EQ(edges::faceEdges(box, OdDbFullSubentPath(box, OdDbSubentId(OdDb::kFaceSubentType, 9)), none), RTNONE);
  OdGeVector3d normal;
  EXPECT_EQ(edges::faceNormal(OdDbFullSubentPath(box, OdDbSubentId(OdDb::kFaceSubentType, 9)), box, normal),
            RTERROR);
}

}  // namespace
