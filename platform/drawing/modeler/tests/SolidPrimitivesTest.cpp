// The primitives other than the box, against their closed forms: volume,
// centroid and extents; the sizes they refuse; the slice of a solid.
#include "ModelerTestSupport.h"

#include <drawing/GePlane.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <drawing/GeAngle.h>

namespace {

// NaN compares false with every number, so a size check written only as "refuse if not above zero"
// and one written as "refuse if zero or below" differ on it: the second lets it through. The
// refused cases feed it in to hold the checks to the first form.
constexpr double kPrimitiveNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A solid made one way, and what its closed forms say of it.
struct PrimitiveCase {
  // Printed for a failing case and used as the last part of the test's name, so it must be unique
  // within the table and hold only letters, digits and underscores.
  const char* name;
  // Run on several solids in one test, so it must build the same shape every time and touch
  // nothing but the solid it is given.
  std::function<OdResult(OdDb3dSolid&)> make;
  double volume;
  // Centroid and extents are those of the shape as made without a placement, centred on the origin
  // by its height.
  OdGePoint3d centroid;
  OdGePoint3d min, max;
};

// Found by googletest through the argument's type; without it a failing parameter would be printed
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const PrimitiveCase& c) { return out << c.name; }

// (h/3)(A + A' + sqrt(A A')) and the centroid's height above the base,
// h (A + 2 sqrt(A A') + 3 A') / (4 (A + sqrt(A A') + A')).
double frustumVolume(double h, double a, double top) { return h / 3 * (a + top + std::sqrt(a * top)); }
// The formula gives a height above the base, and the base lies at -h/2, hence the shift. Only the
// ratio of the areas counts, so callers may leave out a common factor such as pi: for h 12 and
// areas 9 and 1, m is 3 and the result -6 + 12 * 18 / 52, about -1.846. With a top of 0 it comes
// to -h/4.
double frustumCentroidZ(double h, double a, double top) {
  const double m = std::sqrt(a * top);
  return -h / 2 + h * (a + 2 * m + 3 * top) / (4 * (a + m + top));
}

// The spindle of a torus of radius -R (R > 0) and tube r > R.
double spindleVolume(double R, double r) {
  // Half the spindle's height, where the tube's circle meets the axis: for R 3 and r 4 it is
  // sqrt(7), the same as the z extents of the SpindleTorus case. It needs r > R, or the root is
  // zero or NaN.
  const double h = std::sqrt(r * r - R * R);
  // The integral of pi (sqrt(r^2 - z^2) - R)^2 for z from -h to h. The terms in R^2 h cancel,
  // since sqrt(r^2 - h^2) is R.
  return kPi * (2 * h * r * r - 2 * h * h * h / 3 - 2 * R * r * r * std::asin(h / r));
}

// n triangles that meet at the centre with an angle of 2 pi / n each. r reaches the corners, not
// the edges' middles: for 4 sides and r sqrt(2) the area is 4, a square of side 2.
double polygonArea(int n, double r) { return n / 2.0 * r * r * std::sin(2 * kPi / n); }

// Elliptical frustums give only the top's X radius; its Y radius keeps the base's proportion. For
// 12, 4, 2, 2 the top is 2 by 1, the areas 8 pi and 2 pi, and the volume 12 / 3 * (8 + 2 + 4) pi =
// 56 pi. For a self-intersecting torus, 2 pi^2 R r^2 takes the spindle off as if it were a hole,
// so the spindle's volume is added back. The 32-sided bases have edge middles on both axes, hence
// extents of 10 cos(pi / 32) rather than 10.
const PrimitiveCase kPrimitives[] = {
    {"CircularCone", [](OdDb3dSolid& s) { return s.createFrustum(12, 3, 3, 0); },
     36 * kPi, {0, 0, -3}, {-3, -3, -6}, {3, 3, 6}},
    {"CircularFrustum", [](OdDb3dSolid& s) { return s.createFrustum(12, 3, 3, 1); },
     52 * kPi, {0, 0, frustumCentroidZ(12, 9, 1)}, {-3, -3, -6}, {3, 3, 6}},
    {"WidensUpwards", [](OdDb3dSolid& s) { return s.createFrustum(6, 1, 1, 3); },
     26 * kPi, {0, 0, frustumCentroidZ(6, 1, 9)}, {-3, -3, -3}, {3, 3, 3}},
    {"Cylinder", [](OdDb3dSolid& s) { return s.createFrustum(10, 3, 3, 3); },
     90 * kPi, {0, 0, 0}, {-3, -3, -5}, {3, 3, 5}},
    {"EllipticalCylinder", [](OdDb3dSolid& s) { return s.createFrustum(10, 5, 3, 5); },
     150 * kPi, {0, 0, 0}, {-5, -3, -5}, {5, 3, 5}},
    {"EllipticalCone", [](OdDb3dSolid& s) { return s.createFrustum(12, 4, 2, 0); },
     32 * kPi, {0, 0, -3}, {-4, -2, -6}, {4, 2, 6}},
    {"EllipticalFrustum", [](OdDb3dSolid& s) { return s.createFrustum(12, 4, 2, 2); },
     56 * kPi, {0, 0, frustumCentroidZ(12, 8, 2)}, {-4, -2, -6}, {4, 2, 6}},
    {"EllipseLongerAlongY", [](OdDb3dSolid& s) { return s.createFrustum(6, 2, 4, 1); },
     28 * kPi, {0, 0, frustumCentroidZ(6, 8, 2)}, {-2, -4, -3}, {2, 4, 3}},
    {"Wedge", [](OdDb3dSolid& s) { return s.createWedge(10, 20, 30); },
     3000, {-5.0 / 3, 0, -5}, {-5, -10, -15}, {5, 10, 15}},
    {"Sphere", [](OdDb3dSolid& s) { return s.createSphere(5); },
     500 * kPi / 3, {0, 0, 0}, {-5, -5, -5}, {5, 5, 5}},
    {"RingTorus", [](OdDb3dSolid& s) { return s.createTorus(10, 2); },
     80 * kPi * kPi, {0, 0, 0}, {-12, -12, -2}, {12, 12, 2}},
    {"SelfIntersectingTorus", [](OdDb3dSolid& s) { return s.createTorus(2, 3); },
     2 * kPi * kPi * 2 * 9 + spindleVolume(2, 3), {0, 0, 0}, {-5, -5, -3}, {5, 5, 3}},
    {"HornTorus", [](OdDb3dSolid& s) { return s.createTorus(3, 3); },
     2 * kPi * kPi * 27, {0, 0, 0}, {-6, -6, -3}, {6, 6, 3}},
    {"SpindleTorus", [](OdDb3dSolid& s) { return s.createTorus(-3, 4); },
     spindleVolume(3, 4), {0, 0, 0}, {-1, -1, -std::sqrt(7.0)}, {1, 1, std::sqrt(7.0)}},
    // Corners at 60, 180 and 300 degrees: an edge's middle on +X.
    {"TriangularPyramid", [](OdDb3dSolid& s) { return s.createPyramid(12, 3, 2); },
     4 * polygonArea(3, 2), {0, 0, -3}, {-2, -std::sqrt(3.0), -6}, {1, std::sqrt(3.0), 6}},
    {"SquarePyramid", [](OdDb3dSolid& s) { return s.createPyramid(12, 4, std::sqrt(2.0)); },
     16, {0, 0, -3}, {-1, -1, -6}, {1, 1, 6}},
    {"SquareFrustum", [](OdDb3dSolid& s) { return s.createPyramid(6, 4, std::sqrt(8.0), std::sqrt(2.0)); },
     frustumVolume(6, 16, 4), {0, 0, frustumCentroidZ(6, 16, 4)}, {-2, -2, -3}, {2, 2, 3}},
    {"Pyramid32Sides", [](OdDb3dSolid& s) { return s.createPyramid(3, 32, 10); },
     polygonArea(32, 10), {0, 0, -0.75},
     {-10 * std::cos(kPi / 32), -10 * std::cos(kPi / 32), -1.5}, {10 * std::cos(kPi / 32), 10 * std::cos(kPi / 32), 1.5}},
    {"Frustum32Sides", [](OdDb3dSolid& s) { return s.createPyramid(3, 32, 10, 5); },
     frustumVolume(3, polygonArea(32, 10), polygonArea(32, 5)),
     {0, 0, frustumCentroidZ(3, polygonArea(32, 10), polygonArea(32, 5))},
     {-10 * std::cos(kPi / 32), -10 * std::cos(kPi / 32), -1.5}, {10 * std::cos(kPi / 32), 10 * std::cos(kPi / 32), 1.5}},
};

// Each TEST_P of this suite runs once for every row of kPrimitives, so a new row is put through
// all of them and must have a kind that the switch below knows.
class SolidPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(SolidPrimitive, HasTheVolumeCentroidAndExtentsOfItsClosedForm) {
  const PrimitiveCase& c = GetParam();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(c.make(*solid), eOk);
  const VolumeAndCentroid measured = volumeAndCentroidOf(*solid);
  // Relative, as the volumes run from about 9 for the SpindleTorus to 3000 for the Wedge; the
  // centroid and extents are held to an absolute 1e-6, since a centroid is often at zero.
  EXPECT_NEAR(measured.volume, c.volume, 1e-6 * c.volume);
  expectNear(measured.centroid, c.centroid, 1e-6);
  expectNear(extentsOf(*solid), OdGeExtents3d(c.min, c.max), 1e-6);
}

TEST_P(SolidPrimitive, IsMadeInPlaceAsIfTransformed) {
  const PrimitiveCase& c = GetParam();
  // A turn, an even scale and a mirror: what a similarity may hold.
  const OdGeMatrix3d placement = OdGeMatrix3d::translation(OdGeVector3d(7, -3, 2)) *
                                 OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal()) *
                                 OdGeMatrix3d::scaling(1.5) *
                                 OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d(0, 1, 0)));
  OdDb3dSolidPtr moved = OdDb3dSolid::createObject();
  ASSERT_EQ(c.make(*moved), eOk);
  // The rightmost factor acts first: the shape is mirrored across the plane y = 0, scaled by 1.5,
  // turned, and last moved by (7, -3, 2).
  ASSERT_EQ(moved->transformBy(placement), eOk);

  // The same call with the placement: make it at the origin first to learn
  // its record, then in place.
  OdDb3dSolidPtr probe = OdDb3dSolid::createObject();
  ASSERT_EQ(c.make(*probe), eOk);
  const OdDb3dSolidPrimitive record = probe->primitive();
  OdDb3dSolidPtr placed = OdDb3dSolid::createObject();
  const OdArray<double>& d = record.dimensions;
  // Starts as a failure, so a kind without a case below stops at the assertion instead of
  // comparing an empty solid.
  OdResult made = eNotImplementedYet;
  switch (record.kind) {
    case OdDb3dSolidPrimitive::kFrustum: made = placed->createFrustum(d[0], d[1], d[2], d[3], placement); break;
    case OdDb3dSolidPrimitive::kWedge: made = placed->createWedge(d[0], d[1], d[2], placement); break;
    case OdDb3dSolidPrimitive::kSphere: made = placed->createSphere(d[0], placement); break;
    case OdDb3dSolidPrimitive::kTorus: made = placed->createTorus(d[0], d[1], placement); break;
    case OdDb3dSolidPrimitive::kPyramid:
      // The record holds all sizes as doubles, so the number of sides is cast back. d[3] is read
      // also for pyramids made without a top radius: the record must hold that size even when the
      // caller left it to its default.
      made = placed->createPyramid(d[0], static_cast<int>(d[1]), d[2], d[3], placement);
      break;
    default: break;
  }
  ASSERT_EQ(made, eOk);
  const VolumeAndCentroid a = volumeAndCentroidOf(*placed), b = volumeAndCentroidOf(*moved);
  // Lengths grow by 1.5, so volumes by 3.375: the wedge's 3000 becomes 10125. The mirror must not
  // turn the volume negative.
  EXPECT_NEAR(a.volume, c.volume * 1.5 * 1.5 * 1.5, 1e-6 * a.volume);
  // The two ways of building are held closer to each other than either is to the closed form.
  EXPECT_NEAR(a.volume, b.volume, 1e-9 * a.volume);
  expectNear(a.centroid, b.centroid, 1e-6);
  expectNear(extentsOf(*placed), extentsOf(*moved), 1e-6);
  // Equality takes in the placement, so a solid made in place must record the same matrix that
  // transformBy leaves behind.
  EXPECT_TRUE(placed->primitive() == moved->primitive()) << "the record follows the transform";
}

TEST_P(SolidPrimitive, KeepsItsRecordThroughTransformsAndFiling) {
  const PrimitiveCase& c = GetParam();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(c.make(*solid), eOk);
  const OdDb3dSolidPrimitive made = solid->primitive();
  EXPECT_NE(made.kind, OdDb3dSolidPrimitive::kNone);
  const OdGeMatrix3d first = OdGeMatrix3d::rotation(0.3, OdGeVector3d::kXAxis);
  const OdGeMatrix3d second = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  ASSERT_EQ(solid->transformBy(first), eOk);
  ASSERT_EQ(solid->transformBy(second), eOk);
  OdDb3dSolidPrimitive expected = made;
  // The later transform stands on the left. The other way round, the turn would also turn the
  // offset (1, 2, 3). The product replaces the placement outright, which holds because the solid
  // was made without one.
  expected.placement = second * first;
  EXPECT_TRUE(solid->primitive() == expected);

  OdDb3dSolidPtr read = OdDb3dSolid::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*solid)), eOk);
  EXPECT_TRUE(read->primitive() == expected);
  EXPECT_NEAR(volumeOf(*read), c.volume, 1e-6 * c.volume);
  OdDbDwgMemoryFilerPtr dwg = OdDbDwgMemoryFiler::createObject();
  solid->dwgOutFields(dwg);
  // The filer stands at the end of what was just written; the reading below must begin at its
  // start.
  dwg->rewind();
  OdDb3dSolidPtr copied = OdDb3dSolid::createObject();
  ASSERT_EQ(copied->dwgInFields(dwg), eOk);
  EXPECT_TRUE(copied->primitive() == expected);
}

// The row's name replaces the running number in the test's name, so that one shape can be picked
// by a filter and stays the same when rows are added before it.
INSTANTIATE_TEST_SUITE_P(ClosedForms, SolidPrimitive, ::testing::ValuesIn(kPrimitives),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

// One solid is made over and over: each successful call must replace the record of the shape
// before it, kind and sizes alike.
TEST(SolidPrimitiveRecord, HoldsTheSizesAsPassed) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createFrustum(12, 4, 2, 1), eOk);
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kFrustum);
  EXPECT_TRUE(solid->primitive().dimensions == (OdArray<double>{12, 4, 2, 1}));
  ASSERT_EQ(solid->createPyramid(6, 5, 3, 1), eOk);
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kPyramid);
  EXPECT_TRUE(solid->primitive().dimensions == (OdArray<double>{6, 5, 3, 1}));
  // The radius keeps its sign in the record. A torus of radius 3 and tube 4 is another shape, so a
  // lost sign would rebuild the wrong one.
  ASSERT_EQ(solid->createTorus(-3, 4), eOk);
  EXPECT_TRUE(solid->primitive().dimensions == (OdArray<double>{-3, 4}));
  ASSERT_EQ(solid->createWedge(1, 2, 3), eOk);
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kWedge);
  ASSERT_EQ(solid->createSphere(2), eOk);
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kSphere);
}

TEST(SolidPrimitiveShape, TheWedgeIsTallAtItsMinusXEnd) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createWedge(10, 20, 30), eOk);
  // Sliced square to X near each end: the part left at -X holds nearly
  // the whole height, the part at +X almost none.
  OdDb3dSolidPtr negative;
  // The normal points to -X and getSlice keeps that side, which leaves a slab 0.1 wide from x = -5
  // to -4.9. Its top still reaches 15, at the tall end.
  ASSERT_EQ(solid->getSlice(OdGePlane(OdGePoint3d(-4.9, 0, 0), OdGeVector3d(-1, 0, 0)), false, negative), eOk);
  const OdGeExtents3d tall = extentsOf(*solid);
  EXPECT_NEAR(tall.maxPoint().z, 15, 1e-9);
  // The slice has replaced the wedge by its slab, so the whole wedge is made again before the
  // other end is cut.
  ASSERT_EQ(solid->createWedge(10, 20, 30), eOk);
  ASSERT_EQ(solid->getSlice(OdGePlane(OdGePoint3d(4.9, 0, 0), OdGeVector3d(1, 0, 0)), false, negative), eOk);
  // The height falls evenly from 30 to 0 over the width of 10. At x = 4.9, 0.1 before the thin
  // edge, 30 * 0.1 / 10 = 0.3 is left, so the top lies at -14.7.
  EXPECT_NEAR(extentsOf(*solid).maxPoint().z, -15 + 30 * 0.1 / 10, 1e-9);
}

TEST(SolidPrimitiveShape, PyramidCornersLieAtOddMultiplesOfHalfTheAngle) {
  for (const int sides : {3, 4, 7, 32}) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createPyramid(2, sides, 5), eOk);
    // The base's extents along X: from the corner nearest -X to the edge's
    // middle on +X.
    const OdGeExtents3d extents = extentsOf(*solid);
    double minX = 0.0;
    // With an odd number of sides one corner falls on -X itself: for 3 the corners at 60, 180 and
    // 300 degrees give 2.5, -5 and 2.5, so the minimum is -5. With an even number two corners lie
    // on either side of -X, and for 4 the minimum is about -3.54.
    for (int k = 0; k < sides; ++k) minX = std::fmin(minX, 5 * std::cos((2 * k + 1) * kPi / sides));
    EXPECT_NEAR(extents.maxPoint().x, 5 * std::cos(kPi / sides), 1e-9) << sides;
    EXPECT_NEAR(extents.minPoint().x, minX, 1e-9) << sides;
    // The sides and the base; there is no top face, as the pyramid made here ends in a point.
    EXPECT_EQ(solid->numFaces(), sides + 1) << sides;
  }
}

// A creating call that refuses its sizes: a result code, and no shape.
struct RefusedCase {
  const char* name;
  // Called on an empty solid and on one that holds a box, so it must not depend on what the solid
  // held.
  std::function<OdResult(OdDb3dSolid&)> make;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

// Several rows stand just past a limit whose other side kPrimitives shows to be accepted: 2 and 33
// sides against 3 and 32, and a torus radius of -3 with tubes 2 and 3 against 4, since a negative
// radius needs a tube larger than its size.
const RefusedCase kRefused[] = {
    {"FrustumZeroHeight", [](OdDb3dSolid& s) { return s.createFrustum(0, 1, 1, 1); }},
    {"FrustumNegativeRadius", [](OdDb3dSolid& s) { return s.createFrustum(1, -1, 1, 0); }},
    {"FrustumZeroYRadius", [](OdDb3dSolid& s) { return s.createFrustum(1, 1, 0, 0); }},
    {"FrustumNegativeTop", [](OdDb3dSolid& s) { return s.createFrustum(1, 1, 1, -0.5); }},
    {"FrustumNaNTop", [](OdDb3dSolid& s) { return s.createFrustum(1, 1, 1, kPrimitiveNaN); }},
    {"FrustumInfiniteHeight", [](OdDb3dSolid& s) { return s.createFrustum(kInf, 1, 1, 1); }},
    // Squares of such sizes overflow, where the kernel may crash.
    {"EllipticalFrustumHuge", [](OdDb3dSolid& s) { return s.createFrustum(1e-6, 1e200, 5e199, 3e199); }},
    {"SphereHuge", [](OdDb3dSolid& s) { return s.createSphere(1e101); }},
    {"WedgeZeroWidth", [](OdDb3dSolid& s) { return s.createWedge(1, 0, 1); }},
    {"WedgeNegativeHeight", [](OdDb3dSolid& s) { return s.createWedge(1, 1, -1); }},
    {"SphereZero", [](OdDb3dSolid& s) { return s.createSphere(0); }},
    {"SphereNaN", [](OdDb3dSolid& s) { return s.createSphere(kPrimitiveNaN); }},
    {"TorusZeroTube", [](OdDb3dSolid& s) { return s.createTorus(5, 0); }},
    {"TorusNegativeTube", [](OdDb3dSolid& s) { return s.createTorus(5, -1); }},
    {"TorusNegativeRadiusSmallTube", [](OdDb3dSolid& s) { return s.createTorus(-3, 2); }},
    {"TorusNegativeRadiusEqualTube", [](OdDb3dSolid& s) { return s.createTorus(-3, 3); }},
    {"TorusZeroRadius", [](OdDb3dSolid& s) { return s.createTorus(0, 3); }},
    {"TorusInfiniteRadius", [](OdDb3dSolid& s) { return s.createTorus(kInf, 3); }},
    {"PyramidTwoSides", [](OdDb3dSolid& s) { return s.createPyramid(1, 2, 1); }},
    {"Pyramid33Sides", [](OdDb3dSolid& s) { return s.createPyramid(1, 33, 1); }},
    {"PyramidZeroRadius", [](OdDb3dSolid& s) { return s.createPyramid(1, 4, 0); }},
    {"PyramidNegativeTop", [](OdDb3dSolid& s) { return s.createPyramid(1, 4, 1, -1); }},
    {"PyramidNaNHeight", [](OdDb3dSolid& s) { return s.createPyramid(kPrimitiveNaN, 4, 1); }},
};

class SolidPrimitiveRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SolidPrimitiveRefused, GivesInvalidInputAndLeavesTheSolid) {
  OdDb3dSolidPtr fresh = OdDb3dSolid::createObject();
  EXPECT_EQ(GetParam().make(*fresh), eInvalidInput);
  EXPECT_TRUE(fresh->isNull());
  EXPECT_EQ(fresh->primitive().kind, OdDb3dSolidPrimitive::kNone);

  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  // A solid that already has a shape must come through a refused call with its body and its record
  // intact, so the sizes have to be judged before the old shape is given up.
  ASSERT_EQ(box->createBox(1, 2, 3), eOk);
  EXPECT_EQ(GetParam().make(*box), eInvalidInput);
  EXPECT_NEAR(volumeOf(*box), 6, 1e-12);
  EXPECT_EQ(box->primitive().kind, OdDb3dSolidPrimitive::kBox);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SolidPrimitiveRefused, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Placed past 1e100 from the origin, where the kernel's arithmetic (and
// the drawing's reader) no longer holds: refused like a size that far, not
// made to be lost when the drawing is read again.
TEST(SolidPrimitivePlacement, OneTooFarOutIsRefused) {
  // One offset along each axis, one of them negative: a check of only one coordinate, or one that
  // forgets the sign, would let some of them through.
  for (const OdGeVector3d& offset : {OdGeVector3d(1e300, 0, 0), OdGeVector3d(0, -1e101, 0), OdGeVector3d(0, 0, 1e200)}) {
    // Only one coordinate is not zero, so the sum names the offset in a failure.
    SCOPED_TRACE(offset.x + offset.y + offset.z);
    const OdGeMatrix3d far = OdGeMatrix3d::translation(offset);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    EXPECT_EQ(solid->createBox(1, 2, 3, far), eInvalidInput);
    // A cone, a cylinder and an elliptical frustum: the limit must hold for each form that
    // createFrustum makes.
    EXPECT_EQ(solid->createFrustum(5, 3, 3, 0, far), eInvalidInput);
    EXPECT_EQ(solid->createFrustum(5, 3, 3, 3, far), eInvalidInput);
    EXPECT_EQ(solid->createFrustum(5, 3, 2, 1, far), eInvalidInput);
    EXPECT_EQ(solid->createWedge(1, 2, 3, far), eInvalidInput);
    EXPECT_EQ(solid->createSphere(3, far), eInvalidInput);
    EXPECT_EQ(solid->createTorus(5, 1, far), eInvalidInput);
    EXPECT_EQ(solid->createPyramid(5, 4, 3, 0, far), eInvalidInput);
    EXPECT_TRUE(solid->isNull());
  }
  // Up to there a primitive is made where it is placed.
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(3, OdGeMatrix3d::translation(OdGeVector3d(1e99, 0, 0))), eOk);
  // Near 1e99 neighbouring doubles lie about 1e83 apart, so the radius of 3 is lost in rounding
  // and the tolerance allows only a few such steps.
  EXPECT_NEAR(extentsOf(*sphere).minPoint().x, 1e99, 1e84);
}

TEST(SolidPrimitivePlacement, ANonUniformScaleIsRefused) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdGeMatrix3d stretch;
  // Stretches X alone, which would make the sphere an ellipsoid that its single radius cannot
  // describe. An even scale is accepted, as IsMadeInPlaceAsIfTransformed shows, and the refusal
  // has its own result code, apart from that for bad sizes.
  stretch(0, 0) = 2;
  EXPECT_EQ(solid->createSphere(1, stretch), eCannotScaleNonUniformly);
  EXPECT_EQ(solid->createTorus(3, 1, stretch), eCannotScaleNonUniformly);
  EXPECT_TRUE(solid->isNull());
}

// getSlice: each side of the plane, and a plane that misses.
class SolidSlice : public ::testing::Test {
 protected:
  void SetUp() override {
    sphere = OdDb3dSolid::createObject();
    ASSERT_EQ(sphere->createSphere(5), eOk);
  }
  OdDb3dSolidPtr sphere;
  // 4/3 pi r^3 for the radius 5 used in SetUp; the two must change together.
  const double whole = 500 * kPi / 3;
};

TEST_F(SolidSlice, KeepsTheSideTheNormalPointsToAndHandsBackTheOther) {
  OdDb3dSolidPtr below;
  // The sphere is itself cut down to the kept half, and true asks for the other half in below.
  ASSERT_EQ(sphere->getSlice(OdGePlane(OdGePoint3d(), OdGeVector3d::kZAxis), true, below), eOk);
  ASSERT_FALSE(below.isNull());
  const VolumeAndCentroid upper = volumeAndCentroidOf(*sphere), lower = volumeAndCentroidOf(*below);
  EXPECT_NEAR(upper.volume, whole / 2, 1e-6 * whole);
  EXPECT_NEAR(lower.volume, whole / 2, 1e-6 * whole);
  // The centroid of a half ball lies 3r/8 from its flat face.
  expectNear(upper.centroid, OdGePoint3d(0, 0, 15.0 / 8), 1e-6);
  expectNear(lower.centroid, OdGePoint3d(0, 0, -15.0 / 8), 1e-6);
  // Either half would be rebuilt as a full ball if it kept the sphere's record, so both must have
  // none.
  EXPECT_EQ(sphere->primitive().kind, OdDb3dSolidPrimitive::kNone) << "no longer a sphere";
  EXPECT_EQ(below->primitive().kind, OdDb3dSolidPrimitive::kNone);
  EXPECT_EQ(below->objectId(), OdDbObjectId()) << "a new solid outside the drawing";
}

TEST_F(SolidSlice, AnOffsetTiltedPlaneCutsACap) {
  const OdGeVector3d normal = OdGeVector3d(1, 1, 1).normal();
  OdDb3dSolidPtr rest;
  // The normal has length 1, so the plane lies 3 from the centre and leaves a cap of height 5 - 3
  // = 2 on the kept side.
  ASSERT_EQ(sphere->getSlice(OdGePlane(OdGePoint3d() + normal * 3, normal), true, rest), eOk);
  ASSERT_FALSE(rest.isNull());
  // A cap of height 2 of a ball of radius 5: pi h^2 (3r - h) / 3.
  const double cap = kPi * 4 * 13 / 3;
  // The cap is 52 pi / 3, about 54.5 of the ball's 523.6. The rest is checked as the difference,
  // so nothing may be lost or counted twice.
  EXPECT_NEAR(volumeOf(*sphere), cap, 1e-6 * cap);
  EXPECT_NEAR(volumeOf(*rest), whole - cap, 1e-6 * whole);
}

TEST_F(SolidSlice, WithoutTheOtherHalfNothingComesBack) {
  // Starts out as a real object to show that the call clears the pointer when the other half is
  // not asked for, rather than leaving it alone.
  OdDb3dSolidPtr below = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->getSlice(OdGePlane(OdGePoint3d(), OdGeVector3d::kZAxis), false, below), eOk);
  EXPECT_TRUE(below.isNull());
  EXPECT_NEAR(volumeOf(*sphere), whole / 2, 1e-6 * whole);
}

TEST_F(SolidSlice, APlaneAboveLeavesNothingHereAndEverythingBelow) {
  OdDb3dSolidPtr below;
  // The ball ends at z = 5, below the plane. A miss still counts as success: the solid becomes
  // null and the whole ball goes to the other side.
  ASSERT_EQ(sphere->getSlice(OdGePlane(OdGePoint3d(0, 0, 6), OdGeVector3d::kZAxis), true, below), eOk);
  EXPECT_TRUE(sphere->isNull());
  ASSERT_FALSE(below.isNull());
  EXPECT_NEAR(volumeOf(*below), whole, 1e-6 * whole);
}

TEST_F(SolidSlice, APlaneBelowKeepsEverythingAndHandsBackNothing) {
  OdDb3dSolidPtr below;
  ASSERT_EQ(sphere->getSlice(OdGePlane(OdGePoint3d(0, 0, -6), OdGeVector3d::kZAxis), true, below), eOk);
  // An empty other side comes back as a null pointer, not as a solid without a shape, so callers
  // must test the pointer before using it.
  EXPECT_TRUE(below.isNull());
  EXPECT_NEAR(volumeOf(*sphere), whole, 1e-6 * whole);
}

TEST_F(SolidSlice, ANullSolidIsRefused) {
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  OdDb3dSolidPtr below;
  // Unlike a plane that misses, which gives eOk, a solid without a shape is an error, and no other
  // half is handed back even though it was asked for.
  EXPECT_EQ(empty->getSlice(OdGePlane(), true, below), eInvalidInput);
  EXPECT_TRUE(below.isNull());
}

}  // namespace
