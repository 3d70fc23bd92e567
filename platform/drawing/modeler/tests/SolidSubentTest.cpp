// The faces of a solid picked by marker, copied and extruded.
#include "ProfileTestSupport.h"

#include <drawing/DbNurbSurface.h>

namespace {

TEST(SolidSubents, FaceMarkersNameFaces) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  int count = 0;
  OdDbFullSubentPath* paths = nullptr;
  // A face marker is four times the face index plus one, so 4 * 3 + 1 = 13 must come back as face
  // 3. Passing the kind of subentity as well lets the call refuse a marker that does not fit it.
  ASSERT_EQ(box->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, 4 * 3 + 1, OdGePoint3d(), OdGeMatrix3d(), count, paths),
            eOk);
  ASSERT_EQ(count, 1);
  // The path is copied out before the array goes, because the caller owns what the call allocated
  // and frees it with delete[].
  const OdDbFullSubentPath path = paths[0];
  delete[] paths;
  EXPECT_EQ(path.subentId().type(), OdDb::kFaceSubentType);
  EXPECT_EQ(path.subentId().index(), 3);

  // Three ways to miss: zero, 4 * 7 + 1 = 29, which has the right form but names a seventh face on
  // a box of six, and 3, which is not one more than a multiple of four.
  for (const OdGsMarker marker : {OdGsMarker(0), OdGsMarker(4 * 7 + 1), OdGsMarker(3)}) {
    EXPECT_EQ(box->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, marker, OdGePoint3d(), OdGeMatrix3d(), count,
                                            paths),
              eInvalidInput);
    // The count still holds 1 from the successful call when the loop starts, so this shows that a
    // refusal resets it.
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(box->getSubentPathsAtGsMarker(OdDb::kVertexSubentType, 1, OdGePoint3d(), OdGeMatrix3d(), count, paths),
            eInvalidInput);
}

TEST(SolidSubents, AFlatFaceCopiesAsARegionAndExtrudes) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  const OdDbSubentId face(OdDb::kFaceSubentType, 1);
  // The cast gives null for a copy of another class, so the null check below is what proves that a
  // flat face becomes a region.
  OdDbRegionPtr region = OdDbRegion::cast(box->subentPtr(OdDbFullSubentPath(OdDbObjectId(), face)).get());
  ASSERT_FALSE(region.isNull());
  EXPECT_NEAR(areaOf(*region), 100, 1e-9);
  EXPECT_TRUE(box->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, 7)).isNull());

  // The direction is read from the copied face, so the test need not know which side of the box
  // face 1 is. The 500 below is the 100 of the face times 5, which holds for a normal of unit
  // length.
  OdGeVector3d normal;
  ASSERT_EQ(region->getNormal(normal), eOk);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbSweepOptions options;
  ASSERT_EQ(solid->createExtrudedSolid(box.get(), face, normal * 5, options), eOk);
  EXPECT_NEAR(volumeOf(*solid), 500, 1e-9);
  EXPECT_EQ(solid->createExtrudedSolid(box.get(), OdDbSubentId(OdDb::kFaceSubentType, 9), normal, options),
            eInvalidInput);
}

TEST(SolidSubents, ACurvedFaceCopiesAsASurface) {
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  OdDbSweepOptions options;
  ASSERT_EQ(cylinder->createExtrudedSolid(circleOf(OdGePoint3d(), 1).get(), OdGeVector3d(0, 0, 3), options), eOk);
  int curved = 0;
  // The loop value is used directly as a face index, from 1 up to and including the face count,
  // and not in the 4 * n + 1 form of the first test.
  for (OdGsMarker marker = 1; marker <= cylinder->numFaces(); ++marker) {
    const OdDbEntityPtr face = cylinder->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, marker));
    if (OdDbSurfacePtr surface = OdDbSurface::cast(face.get())) {
      ++curved;
      double area = 0.0;
      ASSERT_EQ(surface->getArea(area), eOk);
      // The wall of a cylinder of radius 1 and height 3 unrolls to 2 * pi * 1 * 3 = 6 * pi.
      EXPECT_NEAR(area, 6 * kPi, 1e-6);
    }
  }
  // The flat ends fail the cast and are passed over. Without this count the test would also pass
  // if no face had copied as a surface.
  EXPECT_EQ(curved, 1);
}

}  // namespace

// A closed curved face whose edges all lie in one plane (the seam of a
// sphere, of a spindle torus) is no flat face: it copies as a surface, and
// neither extrudes nor sweeps as a region.
TEST(SolidSubents, AFaceWithAllItsEdgesInAPlaneIsCurvedAllTheSame) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject(), spindle = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(3), eOk);
  // The tube radius 40 is larger than the ring radius 5, so the tube crosses the axis and the
  // torus is a spindle.
  ASSERT_EQ(spindle->createTorus(5, 40), eOk);
  OdDbCirclePtr path = circleOf(OdGePoint3d(20, 0, 0), 5);
  for (OdDb3dSolid* solid : {sphere.get(), spindle.get()}) {
    SCOPED_TRACE(solid == sphere.get() ? "sphere" : "spindle torus");
    const OdDbSubentId face(OdDb::kFaceSubentType, 1);
    const OdDbEntityPtr copy = solid->subentPtr(OdDbFullSubentPath(OdDbObjectId(), face));
    ASSERT_FALSE(copy.isNull());
    EXPECT_TRUE(copy->isKindOf(OdDbSurface::desc())) << copy->isA()->name().c_str();
    EXPECT_FALSE(copy->isKindOf(OdDbRegion::desc()));
    OdDbSweepOptions options;
    // A fresh solid for each shape lets the last check show that both refused calls left it empty.
    // The checks accept any error code, so the exact one is not fixed here.
    OdDb3dSolidPtr made = OdDb3dSolid::createObject();
    EXPECT_NE(made->createExtrudedSolid(solid, face, OdGeVector3d(0, 0, 5), options), eOk);
    EXPECT_NE(made->createSweptSolid(solid, face, path.get(), options), eOk);
    EXPECT_TRUE(made->isNull());
  }
}
