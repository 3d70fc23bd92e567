// Closed flat profiles extruded into solids, straight and tapered; open
// ones into surfaces.
#include "ProfileTestSupport.h"
#include <testing/TaperGeometry.h>

#include <drawing/DbExtrudedSurface.h>

#include <cmath>

namespace {

double frustum(double a, double b, double h) {
  return frustumVolume(a, b, h);
}

// The half ellipse above the major axis (semi-axes 5 and 3) as a region.
OdDbRegionPtr halfEllipse() {
  return regionOf({ellipseOf(OdGePoint3d(), 5, 3, OdGeVector3d::kZAxis, 0, kPi), lineOf({-5, 0, 0}, {5, 0, 0})});
}

struct ExtrudeCase {
  const char* name;
  OdDbEntityPtr profile;
  OdGeVector3d direction;
  double taper;
  double volume;
};

TEST(ExtrudedSolid, VolumesOfStraightAndTaperedProfiles) {
  const double t = 0.1;
  const double top = 10 - 2 * 5 * std::tan(t);
  const double coneTop = 1 - 2 * std::tan(t);
  const ExtrudeCase cases[] = {
      {"square up", squareOf(10), {0, 0, 5}, 0, 500},
      {"square down", squareOf(10), {0, 0, -5}, 0, 500},
      {"square slanted", squareOf(10), {3, 4, 5}, 0, 500},
      {"region", regionOf({squareOf(10)}), {0, 0, 5}, 0, 500},
      {"circle", circleOf(OdGePoint3d(1, 1, 1), 1), {0, 0, 2}, 0, 2 * kPi},
      {"tapered square", squareOf(10), {0, 0, 5}, t, frustum(100, top * top, 5)},
      {"tapered square downwards", squareOf(10), {0, 0, -5}, t, frustum(100, top * top, 5)},
      {"widening square", squareOf(10), {0, 0, 5}, -t, frustum(100, (20 - top) * (20 - top), 5)},
      {"tapered circle", circleOf(OdGePoint3d(), 1), {0, 0, 2}, t, frustum(kPi, kPi * coneTop * coneTop, 2)},
      // Just short of where the taper closes it: a top radius of 0.066.
      {"circle tapered almost to a point", circleOf(OdGePoint3d(), 2), {0, 0, 3.35}, kPi / 6,
       frustum(4 * kPi, kPi * std::pow(2 - 3.35 * std::tan(kPi / 6), 2), 3.35)},
      // Mitred where the arc meets the line: the corners follow the
      // crossing of the moved arc and the moved line.
      {"tapered half ellipse", halfEllipse(), {0, 0, 4}, 10 * kPi / 180,
       halfEllipseTaperVolume(5, 3, std::tan(10 * kPi / 180), 4)},
  };
  for (const ExtrudeCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    OdDbSweepOptions options;
    options.setDraftAngle(test.taper);
    ASSERT_EQ(solid->createExtrudedSolid(test.profile.get(), test.direction, options), eOk);
    EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-6 * test.volume);
  }
}

TEST(ExtrudedSolid, ATaperedSquareKeepsSharpCorners) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbSweepOptions options;
  options.setDraftAngle(kPi / 4);
  ASSERT_EQ(solid->createExtrudedSolid(squareOf(10).get(), OdGeVector3d(0, 0, 2), options), eOk);
  // Six flat faces and a top square of 6 x 6.
  EXPECT_EQ(solid->numFaces(), 6);
  EXPECT_NEAR(volumeOf(*solid), frustum(100, 36, 2), 1e-6);
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 2)), 1e-7);
}

// Profiles are worked out once and kept for as long as their entity files
// the same fields: a changed curve is extruded as it is now.
TEST(ExtrudedSolid, AProfileChangedBetweenExtrusionsIsTakenAsItIsNow) {
  OdDbCirclePtr circle = circleOf(OdGePoint3d(), 5);
  OdDbSweepOptions options;
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createExtrudedSolid(circle.get(), OdGeVector3d(0, 0, 10), options), eOk);
  EXPECT_NEAR(volumeOf(*solid), 250 * kPi, 1e-9 * 250 * kPi);

  circle->setRadius(3);
  ASSERT_EQ(solid->createExtrudedSolid(circle.get(), OdGeVector3d(0, 0, 10), options), eOk);
  EXPECT_NEAR(volumeOf(*solid), 90 * kPi, 1e-9 * 90 * kPi);

  circle->setCenter(OdGePoint3d(100, 0, 0));
  ASSERT_EQ(solid->createExtrudedSolid(circle.get(), OdGeVector3d(0, 0, 10), options), eOk);
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(97, -3, 0), OdGePoint3d(103, 3, 10)));

  // What every entity has (visibility, layer ...) shapes no profile.
  circle->setVisibility(OdDb::kInvisible);
  ASSERT_EQ(solid->createExtrudedSolid(circle.get(), OdGeVector3d(0, 0, 10), options), eOk);
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(97, -3, 0), OdGePoint3d(103, 3, 10)));
}

TEST(ExtrudedSolid, APreviewIsCheckedOnceWhenItEnds) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->setPreview(true), eOk);
  OdDbSweepOptions options;
  for (const double height : {1.0, 4.0, 10.0})
    ASSERT_EQ(solid->createExtrudedSolid(circleOf(OdGePoint3d(), 5).get(), OdGeVector3d(0, 0, height), options), eOk);
  EXPECT_TRUE(solid->isPreview());
  ASSERT_EQ(solid->setPreview(false), eOk);
  EXPECT_NEAR(volumeOf(*solid), 250 * kPi, 1e-9 * 250 * kPi);
  EXPECT_NEAR(areaOf(*solid), 150 * kPi, 1e-9 * 150 * kPi);
}

struct TurnedProfileCase {
  const char* name;
  OdDbEntityPtr (*make)();
};

// A profile takes its entity's own plane when its curves are seen to lie
// in it, and its face is turned by the sign of its area: a loop running
// either way, tilted out of the XY plane or not, gives the solid the flat
// one gives, carried along.
class TurnedProfile : public ::testing::TestWithParam<TurnedProfileCase> {};

TEST_P(TurnedProfile, GivesTheFlatProfilesSolidCarriedAlong) {
  const OdGeMatrix3d carried = OdGeMatrix3d::translation(OdGeVector3d(7, -2, 3)) *
                               OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal());
  const OdGeVector3d height(0, 0, 3);
  OdDbSweepOptions options;
  OdDb3dSolidPtr flat = OdDb3dSolid::createObject();
  ASSERT_EQ(flat->createExtrudedSolid(GetParam().make().get(), height, options), eOk);
  OdDbEntityPtr turned = GetParam().make();
  ASSERT_EQ(turned->transformBy(carried), eOk);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createExtrudedSolid(turned.get(), OdGeVector3d(height).transformBy(carried), options), eOk);

  const VolumeAndCentroid expected = volumeAndCentroidOf(*flat);
  const VolumeAndCentroid actual = volumeAndCentroidOf(*solid);
  EXPECT_GT(expected.volume, 0.0);
  EXPECT_NEAR(actual.volume, expected.volume, 1e-9 * expected.volume);
  expectNear(actual.centroid, OdGePoint3d(expected.centroid).transformBy(carried), 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    ExtrudedSolid, TurnedProfile,
    ::testing::Values(
        TurnedProfileCase{"SquareCounterclockwise", [] { return OdDbEntityPtr(squareOf(10)); }},
        TurnedProfileCase{"SquareClockwise",
                          [] { return OdDbEntityPtr(polylineOf({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, 2)); }},
        TurnedProfileCase{"Circle", [] { return OdDbEntityPtr(circleOf(OdGePoint3d(1, 2, 0), 4)); }},
        TurnedProfileCase{"CircleWithItsNormalDown",
                          [] { return OdDbEntityPtr(circleOf(OdGePoint3d(1, 2, 0), 4, -OdGeVector3d::kZAxis)); }},
        TurnedProfileCase{"Ellipse", [] { return OdDbEntityPtr(ellipseOf(OdGePoint3d(-1, 0, 0), 5, 3)); }},
        TurnedProfileCase{"ClosedSpline", [] { return OdDbEntityPtr(closedSpline()); }},
        TurnedProfileCase{"HalfEllipseRegion", [] { return OdDbEntityPtr(halfEllipse()); }}),
    [](const ::testing::TestParamInfo<TurnedProfileCase>& info) { return std::string(info.param.name); });

TEST(ExtrudedSolid, RegionExtrudesAlongItsNormal) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbRegionPtr region = regionOf({circleOf(OdGePoint3d(), 1, OdGeVector3d::kXAxis)});
  ASSERT_EQ(solid->extrude(region.get(), -3), eOk);
  EXPECT_NEAR(volumeOf(*solid), 3 * kPi, 1e-9);
  expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(-3, -1, -1), OdGePoint3d(0, 1, 1)), 1e-9);
}

TEST(ExtrudedSolid, RefusalsLeaveTheSolidAsItWas) {
  const struct {
    const char* name;
    OdDbEntityPtr profile;
    OdGeVector3d direction;
    double taper;
    OdResult expected;
  } cases[] = {
      {"no profile", OdDbEntityPtr(), {0, 0, 1}, 0, eInvalidInput},
      {"zero height", squareOf(10), {0, 0, 0}, 0, eInvalidInput},
      {"direction in the plane", squareOf(10), {1, 0, 0}, 0, eDegenerateGeometry},
      {"open profile", lineOf({0, 0, 0}, {1, 0, 0}), {0, 0, 1}, 0, eNotApplicable},
      {"crossing loop", polylineOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true), {0, 0, 1}, 0, eInvalidInput},
      {"loop off its plane", splineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}, {0, 10, 0}, {0, 0, 0}}),
       {0, 0, 1}, 0, eNonPlanarEntity},
      {"taper closing the square", squareOf(10), {0, 0, 10}, 1.0, eGeneralModelingFailure},
      // The cone would pass its apex at 2 / tan 30 = 3.46 and open again.
      {"taper closing the circle", circleOf(OdGePoint3d(), 2), {0, 0, 5}, kPi / 6, eGeneralModelingFailure},
      // Moved in by more than its least radius of curvature (9 / 5), the
      // ellipse's ends would turn back on themselves.
      {"taper folding the ellipse", ellipseOf(OdGePoint3d(), 5, 3), {0, 0, 11}, 10 * kPi / 180,
       eGeneralModelingFailure},
      // The walls of a slot 1 wide meet once they lean out by 0.5 each.
      {"negative taper closing a slot",
       polylineOf({{0, 0}, {5, 0}, {5, 5}, {3, 5}, {3, 1}, {2, 1}, {2, 5}, {0, 5}}, true), {0, 0, 3}, -0.2,
       eGeneralModelingFailure},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createBox(1, 1, 1), eOk);
    OdDbSweepOptions options;
    options.setDraftAngle(test.taper);
    EXPECT_EQ(solid->createExtrudedSolid(test.profile.get(), test.direction, options), test.expected);
    EXPECT_NEAR(volumeOf(*solid), 1, 1e-12);
  }
}

TEST(ExtrudedSurface, OpenAndClosedProfilesGiveSideFaces) {
  const struct {
    const char* name;
    OdDbEntityPtr profile;
    double taper;
    double area;
  } cases[] = {
      {"line", lineOf({0, 0, 0}, {10, 0, 0}), 0, 50},
      {"open polyline", polylineOf({{0, 0}, {3, 0}, {3, 4}}, false), 0, 35},
      {"circle", circleOf(OdGePoint3d(), 1), 0, 2 * kPi * 5},
      {"tapered square", squareOf(10), 0.1, 4 * (20 - 10 * std::tan(0.1)) / 2 * 5 / std::cos(0.1)},
      // Each wall's rulings are 5 / cos(a) long; the moved ellipse is
      // 2 pi tan(a) z shorter at the height z.
      {"tapered ellipse", ellipseOf(OdGePoint3d(), 5, 3), 0.1,
       (ellipsePerimeter(5, 3) * 5 - kPi * std::tan(0.1) * 25) / std::cos(0.1)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
    OdDbSweepOptions options;
    options.setDraftAngle(test.taper);
    ASSERT_EQ(surface->createExtrudedSurface(test.profile.get(), OdGeVector3d(0, 0, 5), options), eOk);
    double area = 0.0;
    ASSERT_EQ(surface->getArea(area), eOk);
    EXPECT_NEAR(area, test.area, 1e-6 * test.area);
    EXPECT_NEAR(surface->getHeight(), 5, 1e-12);
  }
}

TEST(ExtrudedSurface, RefusesWhatCannotBeExtruded) {
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  EXPECT_EQ(surface->createExtrudedSurface(nullptr, OdGeVector3d(0, 0, 1), options), eInvalidInput);
  EXPECT_EQ(surface->createExtrudedSurface(lineOf({0, 0, 0}, {1, 0, 0}).get(), OdGeVector3d(), options),
            eInvalidInput);
  options.setDraftAngle(0.2);
  EXPECT_EQ(surface->createExtrudedSurface(lineOf({0, 0, 0}, {1, 0, 0}).get(), OdGeVector3d(0, 0, 1), options),
            eNotApplicable);
  EXPECT_TRUE(surface->isNull());
}

}  // namespace
