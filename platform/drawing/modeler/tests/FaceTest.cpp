// A 3D face: its corners, edge visibility, transform, plane and filing.
#include "ModelerTestSupport.h"

#include <drawing/DbFace.h>

namespace {

// Gives each test its own flat rectangle, 4 by 3 at z = 1, so a test may move corners or hide
// edges without touching the next.
class Face : public ::testing::Test {
 protected:
  void SetUp() override {
    face = OdDbFace::createObject();
    const OdGePoint3d corners[4] = {{0, 0, 1}, {4, 0, 1}, {4, 3, 1}, {0, 3, 1}};
    for (OdUInt16 i = 0; i < 4; ++i)
      ASSERT_EQ(face->setVertexAt(i, corners[i]), eOk);
  }
  // Reads with EXPECT because googletest's ASSERT macros can't be used in a function that returns
  // a value; a failed read is still recorded against the calling test.
  OdGePoint3d corner(OdUInt16 index) const {
    OdGePoint3d point;
    EXPECT_EQ(face->getVertexAt(index, point), eOk);
    return point;
  }

  OdDbFacePtr face;
};

TEST_F(Face, CornersAreKeptInOrder) {
  EXPECT_EQ(corner(0), OdGePoint3d(0, 0, 1));
  EXPECT_EQ(corner(2), OdGePoint3d(4, 3, 1));
  OdGePoint3d point(7, 7, 7);
  EXPECT_EQ(face->getVertexAt(4, point), eInvalidIndex);
  EXPECT_EQ(face->setVertexAt(4, point), eInvalidIndex);
  // The tolerance is zero: the extents must be exactly the corners' least and greatest
  // coordinates.
  expectNear(extentsOf(*face), OdGeExtents3d(OdGePoint3d(0, 0, 1), OdGePoint3d(4, 3, 1)), 0.0);
}

TEST_F(Face, EdgesAreVisibleUntilHidden) {
  ASSERT_EQ(face->makeEdgeInvisibleAt(2), eOk);
  for (OdUInt16 edge = 0; edge < 4; ++edge) {
    bool visible = false;
    ASSERT_EQ(face->isEdgeVisibleAt(edge, visible), eOk);
    EXPECT_EQ(visible, edge != 2) << edge;
  }
  ASSERT_EQ(face->makeEdgeVisibleAt(2), eOk);
  bool visible = false;
  face->isEdgeVisibleAt(2, visible);
  EXPECT_TRUE(visible);
  EXPECT_EQ(face->makeEdgeInvisibleAt(4), eInvalidIndex);
}

// The axis passes through (1, 1, 1), which is no corner, so every corner has to move.
TEST_F(Face, TransformMovesEveryCorner) {
  const OdGeMatrix3d xform = OdGeMatrix3d::rotation(0.5, OdGeVector3d(1, 2, 3), OdGePoint3d(1, 1, 1));
  ASSERT_EQ(face->transformBy(xform), eOk);
  expectNear(corner(0), xform * OdGePoint3d(0, 0, 1));
  expectNear(corner(3), xform * OdGePoint3d(0, 3, 1));
}

TEST_F(Face, PlaneOfAFlatFaceAndNoneOfABentOne) {
  OdGePlane plane;
  // Starts as the opposite of the expected answer, so the check below passes only if getPlane
  // writes it.
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  ASSERT_EQ(face->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  // Parallel accepts a normal pointing up or down.
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kZAxis));
  // The other three corners fix the plane z = 1, and this one now stands 1 above it.
  face->setVertexAt(3, OdGePoint3d(0, 3, 2));
  EXPECT_EQ(face->getPlane(plane, planarity), eNonPlanarEntity);
  // Still kPlanar from the first call, so the refusal must have set it too.
  EXPECT_EQ(planarity, OdDb::kNonPlanar);
  // A triangle repeats its third corner.
  face->setVertexAt(3, OdGePoint3d(4, 3, 1));
  ASSERT_EQ(face->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
}

TEST_F(Face, FilingKeepsCornersAndHiddenEdges) {
  // Two edges hidden and two shown: a copy that lost the flags, or hid everything, would differ.
  face->makeEdgeInvisibleAt(0);
  face->makeEdgeInvisibleAt(3);
  OdDbFacePtr read = OdDbFace::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*face)), eOk);
  OdDbFacePtr copy = OdDbFace::cast(face->clone());
  for (const OdDbFace* each : {read.get(), copy.get()}) {
    for (OdUInt16 i = 0; i < 4; ++i) {
      OdGePoint3d point;
      each->getVertexAt(i, point);
      EXPECT_EQ(point, corner(i));
      bool visible = true, expected = true;
      each->isEdgeVisibleAt(i, visible);
      face->isEdgeVisibleAt(i, expected);
      EXPECT_EQ(visible, expected);
    }
  }
}

}  // namespace
