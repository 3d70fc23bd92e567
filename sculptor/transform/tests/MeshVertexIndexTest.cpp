// The vertex index of REVSURF's and RULESURF's subdivision meshes: points
// within the tolerance share the earliest vertex, also across the cells
// of its grid, and points farther apart stay apart.
#include <sculptor/transform/MeshVertexIndex.h>

#include <gtest/gtest.h>

namespace {

TEST(MeshVertexIndex, PointsWithinTheToleranceShareTheEarliestVertex) {
  MeshVertexIndex index(1e-8);
  // Either side of a cell boundary, and at coordinates far from the origin.
  const OdGePoint3d a(0.0, 0.0, 0.0), nearA(-0.6e-8, 0.5e-8, -0.3e-8);
  const OdGePoint3d b(1e-8 * 7 - 0.2e-8, 5.0, 5.0), nearB(1e-8 * 7 + 0.3e-8, 5.0, 5.0);
  const OdGePoint3d far(1.0e5, -1.0e5, 3.0e4), nearFar(1.0e5, -1.0e5, 3.0e4 + 0.9e-8);
  EXPECT_EQ(index.indexOf(a), 0);
  EXPECT_EQ(index.indexOf(b), 1);
  EXPECT_EQ(index.indexOf(far), 2);
  EXPECT_EQ(index.indexOf(nearA), 0);
  EXPECT_EQ(index.indexOf(nearB), 1);
  EXPECT_EQ(index.indexOf(nearFar), 2);
  EXPECT_EQ(index.vertices().size(), 3u);
}

// Coordinates beyond the grid's numbers share its outermost cells.
TEST(MeshVertexIndex, HugeCoordinatesStillMatchExactly) {
  MeshVertexIndex index(1e-8);
  EXPECT_EQ(index.indexOf(OdGePoint3d(1e14, -1e14, 0)), 0);
  EXPECT_EQ(index.indexOf(OdGePoint3d(1e14, -1e14, 1)), 1);
  EXPECT_EQ(index.indexOf(OdGePoint3d(2e14, -1e14, 0)), 2);
  EXPECT_EQ(index.indexOf(OdGePoint3d(1e14, -1e14, 0)), 0);
  EXPECT_EQ(index.indexOf(OdGePoint3d(2e14, -1e14, 0)), 2);
}

TEST(MeshVertexIndex, PointsBeyondTheToleranceStayApart) {
  MeshVertexIndex index(1e-8);
  EXPECT_EQ(index.indexOf(OdGePoint3d(0, 0, 0)), 0);
  EXPECT_EQ(index.indexOf(OdGePoint3d(1.5e-8, 0, 0)), 1);
  // Within the tolerance of both: the earlier vertex is taken.
  EXPECT_EQ(index.indexOf(OdGePoint3d(0.75e-8, 0, 0)), 0);
  EXPECT_EQ(index.indexOf(OdGePoint3d(0, 1.1e-8, 0)), 2);
  ASSERT_EQ(index.vertices().size(), 3u);
  EXPECT_TRUE(index.vertices()[1].isEqualTo(OdGePoint3d(1.5e-8, 0, 0), OdGeTol(0.0)));
}

}  // namespace
