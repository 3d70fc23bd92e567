// A solid moved, turned, scaled and mirrored keeps an exact, outward body.
#include "ModelerTestSupport.h"

#include <drawing/GeAngle.h>
#include <drawing/GePlane.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace {

// One row of either suite below. The scale is the positive factor on lengths, so the row that
// scales by -2 has 2 here; the refused rows put 0, as their test does not read it.
struct TransformCase {
  const char* name;
  OdGeMatrix3d xform;
  double scale;  // of lengths
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// where it would otherwise dump the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TransformCase& c) {
  return out << c.name;
}

// The box's corners transformed: their box is the solid's exact extents.
OdGeExtents3d cornersExtents(const OdGeMatrix3d& xform, double x, double y, double z) {
  OdGeExtents3d extents;
  // The three low bits of the counter pick the sign along x, y and z: corner 5, binary 101, is
  // (+x/2, -y/2, +z/2). This relies on createBox centring the box on the origin.
  for (int corner = 0; corner < 8; ++corner) {
    const OdGePoint3d point((corner & 1 ? 0.5 : -0.5) * x, (corner & 2 ? 0.5 : -0.5) * y,
                            (corner & 4 ? 0.5 : -0.5) * z);
    extents.addPoint(xform * point);
  }
  return extents;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so any other
// character turns into an underscore: "scale by -2" becomes "scale_by__2". Two cases must still
// differ after this, since duplicate names are rejected.
std::string caseName(const ::testing::TestParamInfo<TransformCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

class SolidTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(SolidTransform, GivesTheTransformedBox) {
  const TransformCase& c = GetParam();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
  ASSERT_EQ(solid->transformBy(c.xform), eOk);
  // Volume grows with the cube of the scale and area with its square. At 2.5 the box of 6000
  // becomes 6000 * 15.625 = 93750 and its area of 2200 becomes 2200 * 6.25 = 13750. The tolerances
  // are scaled likewise, so the shrunken box is held to the same relative precision.
  const double s3 = c.scale * c.scale * c.scale;
  // Positive: a mirrored solid still faces outward.
  EXPECT_NEAR(volumeOf(*solid), 6000 * s3, 6000 * s3 * 1e-9);
  EXPECT_NEAR(areaOf(*solid), 2200 * c.scale * c.scale, 2200 * c.scale * c.scale * 1e-9);
  expectNear(extentsOf(*solid), cornersExtents(c.xform, 10, 20, 30), 1e-7 * c.scale);
  EXPECT_EQ(solid->numFaces(), 6);
  // The record keeps the sizes given to createBox and puts the whole change, scale included, in
  // the placement. Scaling the dimensions too would count it twice.
  EXPECT_EQ(solid->primitive().placement, c.xform);
  EXPECT_TRUE(solid->primitive().dimensions == (OdArray<double>{10, 20, 30}));
}

// The right-hand matrix acts first, so this mirrors in the slanted plane and then moves. The order
// matters, as the mirror turns part of the move around.
OdGeMatrix3d mirrorAndMove() {
  return OdGeMatrix3d::translation(OdGeVector3d(100, -50, 7)) *
         OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0)));
}

// Mirrors, the mirror through a point and the negative scale all have a negative determinant and
// would turn the body inside out if its faces were not reversed. The positive volume in the test
// catches that.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SolidTransform,
    ::testing::Values(
        TransformCase{"translation", OdGeMatrix3d::translation(OdGeVector3d(5, -6, 7)), 1},
        TransformCase{"quarter turn", OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis), 1},
        TransformCase{"oblique turn", OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(4, 5, 6)), 1},
        TransformCase{"scale", OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 1)), 2.5},
        TransformCase{"shrink", OdGeMatrix3d::scaling(0.01), 0.01},
        TransformCase{"mirror in XY", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 20), OdGeVector3d::kZAxis)), 1},
        TransformCase{"mirror through a point", OdGeMatrix3d::mirroring(OdGePoint3d(3, 3, 3)), 1},
        TransformCase{"mirror in a slanted plane and move", mirrorAndMove(), 1},
        TransformCase{"scale by -2", OdGeMatrix3d::scaling(-2.0), 2}),
    caseName);

// A turn or move places the same body elsewhere; a scale or a mirror after
// it copies the body from where the turn put it.
TEST(SolidTransformSequence, EachTransformStartsWhereTheLastLeftTheSolid) {
  const OdGeMatrix3d turn = OdGeMatrix3d::translation(OdGeVector3d(30, -4, 2)) *
                            OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3), OdGePoint3d(4, 5, 6));
  // The second step covers both kinds: the rotation is rigid, while the two scales and the mirror
  // change the body itself.
  for (const OdGeMatrix3d& next : {OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 1)), mirrorAndMove(),
                                   OdGeMatrix3d::rotation(-1.1, OdGeVector3d::kYAxis),
                                   OdGeMatrix3d::scaling(-2.0)}) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
    ASSERT_EQ(solid->transformBy(turn), eOk);
    ASSERT_EQ(solid->transformBy(next), eOk);
    // Turning once more checks that a body rebuilt by the second step still takes a rigid move
    // correctly.
    ASSERT_EQ(solid->transformBy(turn), eOk);
    // Read from right to left: the first turn, then the middle step, then the turn again.
    const OdGeMatrix3d all = turn * next * turn;
    const double scale = all.scale();
    expectNear(extentsOf(*solid), cornersExtents(all, 10, 20, 30), 1e-7 * scale);
    EXPECT_NEAR(volumeOf(*solid), 6000 * scale * scale * scale, 6000 * scale * scale * scale * 1e-9);
    // The solid is written out and read into another, which shows that the stored body includes
    // where the transforms put it.
    OdDb3dSolidPtr copy = OdDb3dSolid::createObject();
    ASSERT_EQ(copy->dxfInFields(dxfFieldsOf(*solid)), eOk);
    expectNear(extentsOf(*copy), extentsOf(*solid), 1e-9 * scale);
  }
}

TEST(SolidTransformRecord, PlacementIsEveryTransformInOrder) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(1, 2, 3), eOk);
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kXAxis);
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10));
  ASSERT_EQ(solid->transformBy(turn), eOk);
  ASSERT_EQ(solid->transformBy(move), eOk);
  // A later transform multiplies on the left. The centre therefore goes to (0, 0, 10); the reverse
  // product would swing the move round the x axis and give about (0, -4.79, 8.78).
  EXPECT_EQ(solid->primitive().placement, move * turn);
  // The record places the box: its centre is where the origin went.
  expectNear(volumeAndCentroidOf(*solid).centroid, solid->primitive().placement * OdGePoint3d::kOrigin);
}

// Creating a box in a solid already in use replaces the record as well, so the earlier move must
// not carry over to the new box.
TEST(SolidTransformRecord, ANewBoxStartsANewRecord) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(1, 2, 3), eOk);
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1))), eOk);
  ASSERT_EQ(solid->createBox(4, 5, 6), eOk);
  EXPECT_EQ(solid->primitive().placement, OdGeMatrix3d());
  EXPECT_TRUE(solid->primitive().dimensions == (OdArray<double>{4, 5, 6}));
}

// The matrix starts as the identity, so a single entry makes the fault: (0, 1) adds a share of y
// to x, (3, 2) makes the divisor depend on z, and (0, 3) is the move along x.
OdGeMatrix3d withEntry(int row, int column, double value) {
  OdGeMatrix3d xform;
  xform(row, column) = value;
  return xform;
}

class SolidTransformRefused : public ::testing::TestWithParam<TransformCase> {};

// All of these matrices get the same error, and the check must come before any change, as volume,
// extents and placement are compared with those of the untouched box.
TEST_P(SolidTransformRefused, LeavesTheSolidAsItWas) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
  EXPECT_EQ(solid->transformBy(GetParam().xform), eCannotScaleNonUniformly);
  EXPECT_NEAR(volumeOf(*solid), 6000, 1e-8);
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(-5, -10, -15), OdGePoint3d(5, 10, 15)));
  EXPECT_EQ(solid->primitive().placement, OdGeMatrix3d());
}

// Scaling by zero is even in all directions and still refused, because it flattens the solid to a
// point. The not-a-number row guards against a test written as "differs by more than", which is
// false for such a value and would let it through.
INSTANTIATE_TEST_SUITE_P(
    Matrices, SolidTransformRefused,
    ::testing::Values(TransformCase{"uneven", OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)), 0},
                      TransformCase{"shear", withEntry(0, 1, 0.5), 0},
                      TransformCase{"flat", OdGeMatrix3d::scaling(0.0), 0},
                      TransformCase{"perspective", withEntry(3, 2, 0.1), 0},
                      TransformCase{"not a number", withEntry(0, 3, std::numeric_limits<double>::quiet_NaN()), 0}),
    caseName);

}  // namespace
