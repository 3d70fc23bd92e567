// A solid made as a box: its measures, and what bad sizes do.
#include "ModelerTestSupport.h"

#include <drawing/Db.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/GeAngle.h>
#include <drawing/GePlane.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// The area is written out by hand for each case, while the volume is computed in the test from the
// three sizes.
struct BoxCase {
  double x, y, z;
  double area;
};

class SolidBoxMeasures : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SolidBoxMeasures, VolumeAreaExtentsAndFacesAreExact) {
  const BoxCase box = GetParam();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(box.x, box.y, box.z), eOk);
  EXPECT_FALSE(solid->isNull());
  const double volume = box.x * box.y * box.z;
  // Tolerances scale with the expected value, since the cases range from a volume of 1 to one of
  // 5000 and more.
  EXPECT_NEAR(volumeOf(*solid), volume, volume * 1e-12);
  EXPECT_NEAR(areaOf(*solid), box.area, box.area * 1e-12);
  const OdGePoint3d half(box.x / 2, box.y / 2, box.z / 2);
  // The box is centred on the origin, so its extents run from minus half of each size to plus
  // half.
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d() - half.asVector(), half), 1e-12);
  EXPECT_EQ(solid->numFaces(), 6);
}

// Areas are 2(xy + yz + zx): 10, 20, 30 gives 2(200 + 600 + 300) = 2200. The last two cases are
// very thin boxes, with sides up to 1e9 times longer than others, where a fixed tolerance in the
// kernel could swallow a face.
INSTANTIATE_TEST_SUITE_P(Boxes, SolidBoxMeasures,
                         ::testing::Values(BoxCase{10, 20, 30, 2200}, BoxCase{1, 1, 1, 6},
                                           BoxCase{0.001, 1000, 2, 2 * (1 + 0.002 + 2000)},
                                           BoxCase{1e6, 1e-3, 5, 2 * (1e3 + 5e-3 + 5e6)}));

// A box whose moments overflow a double: measuring it ends (it once went
// on halving intervals whose integrals were no numbers).
TEST(SolidBox, AHugeBoxIsMeasuredWithoutEnd) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  // The volume of 1e297 still fits a double, whose limit is about 1.8e308. Second moments grow
  // with the fifth power of the size, near 1e495, and do not fit.
  ASSERT_EQ(solid->createBox(1e99, 1e99, 1e99), eOk);
  EXPECT_NEAR(areaOf(*solid), 6e198, 6e198 * 1e-12);
  double volume = 0;
  OdGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  // Either outcome is accepted, failure or success, as long as the call returns. If it reports
  // success, the volume must be right.
  if (solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) == eOk) {
    EXPECT_NEAR(volume, 1e297, 1e297 * 1e-12);
  }
}

TEST(SolidBox, MassPropertiesAreAboutTheWorldAxes) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3))), eOk);

  double volume = 0.0;
  OdGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  ASSERT_EQ(solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
  // The mass equals the volume 10 x 20 x 30, so the density is taken as 1.
  const double m = 6000;
  EXPECT_NEAR(volume, m, 1e-8);
  expectNear(centroid, OdGePoint3d(1, 2, 3));
  // Central moments m(b² + c²)/12, carried to the origin by m·d².
  const double expectedMoments[3] = {650000 + m * 13, 500000 + m * 10, 250000 + m * 5};
  // A box aligned with the axes has no products about its own centroid, so only the mass times the
  // centroid's coordinates remains: xy is 1 x 2, yz is 2 x 3, zx is 3 x 1.
  const double expectedProducts[3] = {m * 2, m * 6, m * 3};  // xy, yz, zx
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(moments[i], expectedMoments[i], 1e-4) << i;
    EXPECT_NEAR(products[i], expectedProducts[i], 1e-4) << i;
    // A radius of gyration is the square root of moment over mass, here for the moments about the
    // world axes.
    EXPECT_NEAR(radii[i], std::sqrt(expectedMoments[i] / m), 1e-9) << i;
  }
  // The principal moments are about the centroid, so the move does not enter. Comparing their sum
  // leaves their order free.
  double principalSum = principal[0] + principal[1] + principal[2];
  EXPECT_NEAR(principalSum, 650000 + 500000 + 250000, 1e-4);
  // The axes need only be unit vectors at right angles to each other; their order and signs are
  // not fixed by this test.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(axes[i].length(), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(axes[i].dotProduct(axes[(i + 1) % 3])), 0.0, 1e-9);
  }
  // Half sizes 5, 10, 15 about the centre (1, 2, 3).
  expectNear(extents, OdGeExtents3d(OdGePoint3d(-4, -8, -12), OdGePoint3d(6, 12, 18)));
}

TEST(SolidBox, RecordsItsPrimitive) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kNone);
  ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
  const OdDb3dSolidPrimitive primitive = solid->primitive();
  EXPECT_EQ(primitive.kind, OdDb3dSolidPrimitive::kBox);
  // Dimensions are kept in the order x, y, z as passed to createBox.
  EXPECT_TRUE(primitive.dimensions == (OdArray<double>{10, 20, 30}));
  // A default matrix is the identity: a box made without a placement records that it stands at the
  // origin.
  EXPECT_EQ(primitive.placement, OdGeMatrix3d());
}

TEST(SolidBox, HistoryFlagsAreKept) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_FALSE(solid->recordHistory());
  EXPECT_FALSE(solid->showHistory());
  solid->setRecordHistory(true);
  EXPECT_TRUE(solid->recordHistory());
  EXPECT_FALSE(solid->showHistory());
  // The two flags are independent: showing stays on while recording is switched off.
  solid->setShowHistory(true);
  solid->setRecordHistory(false);
  EXPECT_FALSE(solid->recordHistory());
  EXPECT_TRUE(solid->showHistory());
}

TEST(SolidBox, ANullSolidHasNoMeasures) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_TRUE(solid->isNull());
  EXPECT_EQ(solid->numFaces(), 0);
  // The measure has to be refused by its status; the value left in the variable is not checked.
  double area = -1;
  EXPECT_NE(solid->getArea(area), eOk);
  OdGeExtents3d extents;
  EXPECT_EQ(solid->getGeomExtents(extents), eInvalidExtents);
  // Moving an empty solid succeeds and does nothing, so callers can transform without testing for
  // null first.
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eOk);
  EXPECT_TRUE(solid->isNull());
}

// A box made where its placement puts it: the same as the box moved there.
struct PlacedBox {
  const char* name;
  OdGeMatrix3d placement;
  // Length factor of the placement. Area grows with its square and volume with its cube: at 2.5
  // the box of 2200 and 6000 becomes 13750 and 93750.
  double scale;
};

std::ostream& operator<<(std::ostream& out, const PlacedBox& c) { return out << c.name; }

class SolidBoxPlaced : public ::testing::TestWithParam<PlacedBox> {};

TEST_P(SolidBoxPlaced, IsTheBoxMovedByItsPlacement) {
  const PlacedBox& c = GetParam();
  OdDb3dSolidPtr placed = OdDb3dSolid::createObject();
  ASSERT_EQ(placed->createBox(10, 20, 30, c.placement), eOk);
  OdDb3dSolidPtr moved = OdDb3dSolid::createObject();
  ASSERT_EQ(moved->createBox(10, 20, 30), eOk);
  ASSERT_EQ(moved->transformBy(c.placement), eOk);

  const double volume = 6000 * c.scale * c.scale * c.scale;
  EXPECT_NEAR(volumeOf(*placed), volume, 1e-9 * volume);
  EXPECT_NEAR(areaOf(*placed), 2200 * c.scale * c.scale, 1e-9 * 2200 * c.scale * c.scale);
  // The allowed error follows the longest side, 30 times the scale, because coordinates grow with
  // the box.
  expectNear(extentsOf(*placed), extentsOf(*moved), 1e-9 * c.scale * 30);
  expectNear(volumeAndCentroidOf(*placed).centroid, volumeAndCentroidOf(*moved).centroid, 1e-9 * c.scale * 30);
  EXPECT_EQ(placed->numFaces(), 6);
  // The recorded placement must agree as well, whether it was given at creation or gathered later
  // by transformBy.
  EXPECT_TRUE(placed->primitive() == moved->primitive());
}

// The right factor acts first, so the box is turned about the origin and then moved. The skew axis
// keeps its faces from lining up with the world axes.
const OdGeMatrix3d kTurned =
    OdGeMatrix3d::translation(OdGeVector3d(7, -3, 2)) * OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3));

// A mirroring reverses orientation, yet the volume must stay positive, which is why it appears
// alone and combined with a turn. Scaling about (1, 1, 1) also shifts the box: its centre goes
// from the origin to (-1.5, -1.5, -1.5).
INSTANTIATE_TEST_SUITE_P(
    Placements, SolidBoxPlaced,
    ::testing::Values(PlacedBox{"Moved", OdGeMatrix3d::translation(OdGeVector3d(700, 300, 15)), 1},
                      PlacedBox{"Turned", kTurned, 1},
                      PlacedBox{"Mirrored", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, -1, 2))), 1},
                      PlacedBox{"TurnedAndMirrored",
                                kTurned * OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kZAxis)), 1},
                      PlacedBox{"ScaledEvenly", OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 1)), 2.5}),
    [](const ::testing::TestParamInfo<PlacedBox>& info) { return info.param.name; });

TEST(SolidBox, APlacementThatStretchesIsRefused) {
  OdGeMatrix3d stretch;
  // The identity with x doubled: the box would be stretched along one axis only.
  stretch(0, 0) = 2.0;
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createBox(10, 20, 30, stretch), eCannotScaleNonUniformly);
  EXPECT_TRUE(solid->isNull());
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kNone);
}

// A preview solid takes its bodies unchecked; they are checked once, when
// the preview ends, and never stand unchecked in a drawing.
TEST(SolidPreview, IsCheckedWhenThePreviewEnds) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_FALSE(solid->isPreview());
  // Preview is switched on before the box is made, so both the creation and the move below happen
  // in preview.
  ASSERT_EQ(solid->setPreview(true), eOk);
  ASSERT_EQ(solid->createBox(10, 20, 30, OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3))), eOk);
  EXPECT_TRUE(solid->isPreview());
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eOk);
  ASSERT_EQ(solid->setPreview(false), eOk);
  EXPECT_FALSE(solid->isPreview());
  EXPECT_NEAR(volumeOf(*solid), 6000, 1e-9);
  // The placement and the later move add up to (2, 2, 3), giving x from 2 - 5 to 2 + 5.
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(-3, -8, -12), OdGePoint3d(7, 12, 18)));
}

TEST(SolidPreview, MovedManyTimesItIsCheckedOnceWhenPosted) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
  ASSERT_EQ(solid->setPreview(true), eOk);
  // Eight quarter turns are two full ones, and the box is symmetric about the YZ plane used next.
  // The extents at the end must therefore be those of the box as made, with only rounding from the
  // many moves.
  for (int i = 0; i < 8; ++i)
    ASSERT_EQ(solid->transformBy(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis)), eOk);
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis))), eOk);
  // Preview skips the check of the body, not the check of the matrix: an uneven scale is refused
  // at once, and the preview goes on.
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eCannotScaleNonUniformly);
  EXPECT_TRUE(solid->isPreview());
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // Posting ends the preview without a call to setPreview(false).
  model->appendOdDbEntity(solid);
  EXPECT_FALSE(solid->isPreview());
  EXPECT_NEAR(volumeOf(*solid), 6000, 1e-9) << "the mirrored preview is turned outward as it is posted";
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(-5, -10, -15), OdGePoint3d(5, 10, 15)));
  // A solid stays open after it is appended to a drawing, until it is closed.
  solid->close();
}

TEST(SolidPreview, ASolidInADrawingIsNeverOne) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);

  OdDb3dSolidPtr posted = OdDb3dSolid::createObject();
  ASSERT_EQ(posted->setPreview(true), eOk);
  ASSERT_EQ(posted->createBox(10, 20, 30), eOk);
  model->appendOdDbEntity(posted);
  EXPECT_FALSE(posted->isPreview()) << "checked as it entered the drawing";
  EXPECT_NEAR(volumeOf(*posted), 6000, 1e-9);
  // Once the solid belongs to a drawing, the request is refused and the flag stays off.
  EXPECT_EQ(posted->setPreview(true), eNotApplicable);
  EXPECT_FALSE(posted->isPreview());
  posted->close();
}

// A preview frustum is made only when something looks at it: whatever
// asks first (a measure, a move, a copy, the posting) sees the last one
// asked for, and input the kernel would refuse is refused at once.
TEST(SolidPreview, AFrustumIsMadeWhenLookedAt) {
  const double kPi = 3.14159265358979323846;
  // The cone is about 261.8 and the frustum about 326.7, far enough apart to tell which of the two
  // requests was built.
  const double cone = kPi * 25 * 10 / 3;                        // r 5, h 10
  const double frustum = kPi * 8 / 3 * (25 + 10 + 4);           // r 5 and 2, h 8
  struct Case {
    const char* what;
    // Each look is the first thing to need the body. It returns the volume it then sees, which
    // must be that of the last accepted request.
    std::function<double(OdDb3dSolid&)> look;
    double volume;
  } cases[] = {
      {"measured", [](OdDb3dSolid& s) { return volumeOf(s); }, frustum},
      {"moved", [](OdDb3dSolid& s) {
         EXPECT_EQ(s.transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))), eOk);
         // The base radius is 5 and the centre moves to x = 100, so 95 shows that the move was
         // applied to the body made late.
         EXPECT_NEAR(extentsOf(s).minPoint().x, 95, 1e-9);
         return volumeOf(s);
       }, frustum},
      {"copied", [](OdDb3dSolid& s) {
         // The copy must carry the frustum although the source has not been measured or moved
         // before.
         OdDb3dSolidPtr copy = OdDb3dSolid::cast(s.clone());
         return volumeOf(*copy);
       }, frustum},
      {"posted", [](OdDb3dSolid& s) {
         EXPECT_EQ(s.setPreview(false), eOk);
         return volumeOf(s);
       }, frustum},
  };
  for (const Case& c : cases) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->setPreview(true), eOk);
    // This cone is replaced by the next request before anything looks at it, so its volume must
    // not appear.
    ASSERT_EQ(solid->createFrustum(10, 5, 5, 0), eOk) << c.what;
    ASSERT_EQ(solid->createFrustum(8, 5, 5, 2), eOk) << c.what;
    // A refused request must leave the accepted one waiting: the volume measured below is still
    // that of the frustum with height 8.
    EXPECT_EQ(solid->createFrustum(-1, 5, 5, 0), eInvalidInput) << c.what;
    EXPECT_EQ(solid->createFrustum(8, 5, 5, 2, OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))),
              eCannotScaleNonUniformly) << c.what;
    // The primitive is known as soon as the request is accepted; this check comes before the look.
    EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kFrustum) << c.what;
    EXPECT_NEAR(c.look(*solid), c.volume, 1e-6 * c.volume) << c.what;
  }
  OdDb3dSolidPtr plain = OdDb3dSolid::createObject();
  ASSERT_EQ(plain->createFrustum(10, 5, 5, 0), eOk);
  EXPECT_NEAR(volumeOf(*plain), cone, 1e-6 * cone) << "a solid that is no preview is made at once";
}

// Both tests below run for each of the bad sizes: one starts from an empty solid, the other from a
// good box.
class SolidBoxRefused : public ::testing::TestWithParam<std::array<double, 3>> {};

TEST_P(SolidBoxRefused, ANullSolidStaysNull) {
  const auto size = GetParam();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createBox(size[0], size[1], size[2]), eInvalidInput);
  EXPECT_TRUE(solid->isNull());
  EXPECT_EQ(solid->primitive().kind, OdDb3dSolidPrimitive::kNone);
}

TEST_P(SolidBoxRefused, ABoxStaysAsItWas) {
  const auto size = GetParam();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(10, 20, 30), eOk);
  // The bad size has to be found before the old body is dropped; otherwise the box would be lost.
  // Volume, extents and recorded dimensions together show that nothing was half replaced.
  EXPECT_EQ(solid->createBox(size[0], size[1], size[2]), eInvalidInput);
  EXPECT_NEAR(volumeOf(*solid), 6000, 1e-8);
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(-5, -10, -15), OdGePoint3d(5, 10, 15)));
  EXPECT_TRUE(solid->primitive().dimensions == (OdArray<double>{10, 20, 30}));
}

// NaN compares false with every number, so a test like size <= 0 would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Zero is tried in each of the three places, so a check that skips one dimension fails. Positive
// infinity passes a test for sizes above zero and needs a check of its own.
INSTANTIATE_TEST_SUITE_P(BadSizes, SolidBoxRefused,
                         ::testing::Values(std::array<double, 3>{0, 1, 1}, std::array<double, 3>{1, 0, 1},
                                           std::array<double, 3>{1, 1, 0}, std::array<double, 3>{-1, 1, 1},
                                           std::array<double, 3>{1, 1, -2}, std::array<double, 3>{kNaN, 1, 1},
                                           std::array<double, 3>{1, kInfinity, 1},
                                           std::array<double, 3>{1, 1, -kInfinity}));

}  // namespace
