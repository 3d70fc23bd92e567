// Profiles that taper or scale as they are swept along a path, also while
// they twist.
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbSweptSurface.h>

#include <cmath>

namespace {

double taperedFrustumVolume(double height, double r1, double r2) {
  return kPi * height / 3.0 * (r1 * r1 + r1 * r2 + r2 * r2);
}

OdDbSweepOptions tapered(double draftAngle, OdDbSweepOptions::AlignOption align) {
  OdDbSweepOptions options;
  options.setDraftAngle(draftAngle);
  options.setAlign(align);
  return options;
}

// Whether one of the solid's faces is a flat one of the area, centred on the point.
bool hasFlatFace(const OdDb3dSolid& solid, double area, const OdGePoint3d& centre, double tol) {
  for (OdGsMarker marker = 1; marker <= solid.numFaces(); ++marker) {
    OdDbRegionPtr face = OdDbRegion::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, marker)).get());
    OdGePoint3d centroid;
    double faceArea = 0.0;
    if (!face.isNull() && face->getArea(faceArea) == eOk && face->getAreaCentroid(centroid) == eOk &&
        std::fabs(faceArea - area) <= tol * area && centroid.distanceTo(centre) <= tol)
      return true;
  }
  return false;
}

TEST(TaperedSweep, ACircleAlongALineMakesAFrustum) {
  const struct {
    const char* name;
    double draftAngle;
    double endRadius;
  } cases[] = {
      {"positive draft narrows", std::atan(0.2), 3},
      {"negative draft widens", -std::atan(0.2), 7},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = tapered(test.draftAngle, OdDbSweepOptions::kTranslatePathToSweepEntity);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 5).get(), lineOf({20, 0, 0}, {20, 0, 10}).get(),
                                      options),
              eOk);
    EXPECT_NEAR(volumeOf(*solid), taperedFrustumVolume(10, 5, test.endRadius), 1e-6 * volumeOf(*solid));
    const OdGeExtents3d extents = extentsOf(*solid);
    EXPECT_NEAR(extents.maxPoint().z, 10, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x, std::max(5.0, test.endRadius), 1e-6);
  }
}

TEST(TaperedSweep, ASquareAlongALineMatchesTheTaperedExtrusion) {
  const double draftAngle = 10 * kPi / 180;
  OdDbSweepOptions options = tapered(draftAngle, OdDbSweepOptions::kTranslatePathToSweepEntity);
  OdDb3dSolidPtr swept = OdDb3dSolid::createObject();
  ASSERT_EQ(swept->createSweptSolid(squareOf(10).get(), lineOf({0, 0, 0}, {0, 0, 12}).get(), options), eOk);
  OdDb3dSolidPtr extruded = OdDb3dSolid::createObject();
  OdDbSweepOptions extrusion;
  extrusion.setDraftAngle(draftAngle);
  ASSERT_EQ(extruded->createExtrudedSolid(squareOf(10).get(), OdGeVector3d(0, 0, 12), extrusion), eOk);
  EXPECT_NEAR(volumeOf(*swept), volumeOf(*extruded), 1e-6 * volumeOf(*extruded));
  expectNear(extentsOf(*swept), extentsOf(*extruded), 1e-6);
}

TEST(TaperedSweep, ASquareFollowsBentPathsToItsScaledEnd) {
  // A square of 10 (reference size 5) narrowing by 0.1 per unit of height:
  // after a path of 40 its side is 10 * (1 - 40 * 0.1 / 5) = 2.
  OdDbPolylinePtr bent = polylineOf({{0, 0}, {0, 20}, {20, 20}}, false);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(80 / kPi, 0, 0));
  arc->setRadius(80 / kPi);
  arc->setStartAngle(kPi / 2);
  arc->setEndAngle(kPi);
  const struct {
    const char* name;
    OdDbEntityPtr path;
  } cases[] = {
      {"L-shaped", bent},
      {"quarter arc of length 40", arc},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = tapered(std::atan(0.1), OdDbSweepOptions::kAlignSweepEntityToPath);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(squareOf(10).get(), test.path.get(), options), eOk);
    OdGePoint3d end;
    ASSERT_EQ(OdDbCurve::cast(test.path.get())->getEndPoint(end), eOk);
    EXPECT_TRUE(hasFlatFace(*solid, 4, end, 1e-6)) << "no end face of 2 by 2 at " << end;
    // The area integrated along the path (a mitre gains as much as it loses).
    const double expected = 100 * 40 / 3.0 * (1 + 0.2 + 0.04);
    EXPECT_NEAR(volumeOf(*solid), expected, 0.01 * expected);
  }
}

TEST(TaperedSweep, ATaperThatClosesTheProfileFailsAndKeepsTheSolid) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createBox(1, 2, 3), eOk);
  OdDbSweepOptions options = tapered(kPi / 4, OdDbSweepOptions::kTranslatePathToSweepEntity);
  EXPECT_EQ(solid->createSweptSolid(squareOf(10).get(), lineOf({0, 0, 0}, {0, 0, 5}).get(), options),
            eGeneralModelingFailure);
  EXPECT_EQ(solid->createSweptSolid(squareOf(10).get(), lineOf({0, 0, 0}, {0, 0, 8}).get(), options),
            eGeneralModelingFailure);
  options.setDraftAngle(kPi / 2);
  EXPECT_EQ(solid->createSweptSolid(squareOf(10).get(), lineOf({0, 0, 0}, {0, 0, 1}).get(), options), eInvalidInput);
  EXPECT_NEAR(volumeOf(*solid), 6, 1e-9);
}

TEST(ScaledSweep, TheScaleFactorRunsFromOneToItAlongThePath) {
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kTranslatePathToSweepEntity);
  options.setScaleFactor(2);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbLinePtr path = lineOf({0, 0, 0}, {0, 0, 10});
  ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eOk);
  EXPECT_NEAR(volumeOf(*solid), taperedFrustumVolume(10, 1, 2), 1e-6 * volumeOf(*solid));

  // With a taper as well, the sizes multiply: 1 -> 2 * (1 - 10 * 0.05) = 1.
  options.setDraftAngle(std::atan(0.05));
  ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eOk);
  EXPECT_NEAR(extentsOf(*solid).maxPoint().x, 1.125, 1e-3);  // the widest, halfway: 1.5 * 0.75
  options.setScaleFactor(0);
  EXPECT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eInvalidInput);
  // A circle turned about its centre is the same circle: a twist on top
  // leaves the tapered solid as it was.
  options.setScaleFactor(1);
  options.setDraftAngle(std::atan(0.05));
  ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eOk);
  const double untwisted = volumeOf(*solid);
  options.setTwistAngle(0.5);
  ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eOk);
  EXPECT_NEAR(volumeOf(*solid), untwisted, 1e-4 * untwisted);
}

// The rectangle x -4..4, y -1..1 with the square hole x 2.5..3.5, y -0.5..0.5:
// area 15, its centre at (-0.2, 0).
OdDbRegionPtr rectangleWithAHole() {
  OdDbRegionPtr region = regionOf({polylineOf({{-4, -1}, {4, -1}, {4, 1}, {-4, 1}}, true)});
  OdDbRegionPtr hole = regionOf({polylineOf({{2.5, -0.5}, {3.5, -0.5}, {3.5, 0.5}, {2.5, 0.5}}, true)});
  EXPECT_EQ(region->booleanOper(OdDb::kBoolSubtract, hole.get()), eOk);
  return region;
}

OdDbRegionPtr annulusOf(double outer, double inner) {
  OdDbRegionPtr region = regionOf({circleOf(OdGePoint3d(), outer)});
  EXPECT_EQ(region->booleanOper(OdDb::kBoolSubtract, regionOf({circleOf(OdGePoint3d(), inner)}).get()), eOk);
  return region;
}

// The extents of the solid's flat face centred on the point.
bool flatFaceExtents(const OdDb3dSolid& solid, const OdGePoint3d& centre, OdGeExtents3d& extents) {
  for (OdGsMarker marker = 1; marker <= solid.numFaces(); ++marker) {
    OdDbRegionPtr face = OdDbRegion::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, marker)).get());
    OdGePoint3d centroid;
    if (!face.isNull() && face->getAreaCentroid(centroid) == eOk && centroid.distanceTo(centre) <= 1e-6)
      return face->getGeomExtents(extents) == eOk;
  }
  return false;
}

// A twist turns the section without changing its size, so along a line of
// length L a section of area A scaled from 1 to s gives A * L * (1 + s + s^2) / 3
// whether it twists or not. The holes turn with the outline: one left
// behind would stick out of the turned outline and add to the volume.
TEST(TwistedSweep, TurnsWhileItScalesAndItsHolesTurnWithIt) {
  const double quarter = kPi / 2;
  const double taper = 100 * 40 / 3.0 * (1 + 0.2 + 0.04);
  const struct {
    const char* name;
    OdDbEntityPtr profile;
    double length;
    double scale;
    double draftAngle;
    double twist;
    double volume;
    // The end face's x and y range when the case knows it (else empty).
    OdGeExtents3d end;
  } cases[] = {
      {"circle scaled up", circleOf(OdGePoint3d(), 1), 10, 2, 0, quarter, 10 * kPi * 7 / 3, {}},
      {"square scaled down", squareOf(2), 10, 0.5, 0, quarter, 40 * 1.75 / 3, {}},
      {"square tapered", squareOf(10), 40, 1, std::atan(0.1), -quarter, taper, {}},
      {"annulus", annulusOf(2, 1), 10, 1, 0, kPi, 30 * kPi, {}},
      {"annulus scaled", annulusOf(2, 1), 10, 0.5, 0, kPi, 30 * kPi * 1.75 / 3, {}},
      // Turned a quarter right-handed about +z: x -> -y, y -> x about the centre.
      {"rectangle with a hole", rectangleWithAHole(), 10, 1, 0, quarter, 150,
       OdGeExtents3d(OdGePoint3d(-1.2, -3.8, 10), OdGePoint3d(0.8, 4.2, 10))},
      {"rectangle with a hole scaled", rectangleWithAHole(), 10, 0.5, 0, quarter, 150 * 1.75 / 3,
       OdGeExtents3d(OdGePoint3d(-0.7, -1.9, 10), OdGePoint3d(0.3, 2.1, 10))},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = tapered(test.draftAngle, OdDbSweepOptions::kTranslatePathToSweepEntity);
    options.setScaleFactor(test.scale);
    options.setTwistAngle(test.twist);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(test.profile.get(), lineOf({20, 0, 0}, {20, 0, test.length}).get(), options),
              eOk);
    EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-4 * test.volume);
    if (test.end.isValidExtents()) {
      OdGeExtents3d end;
      ASSERT_TRUE(flatFaceExtents(*solid, OdGePoint3d(-0.2, 0, test.length), end)) << "no end face";
      expectNear(end, test.end, 1e-4);
    }
  }
}

// Along a bent path each stretch turns by its share of the twist and the
// mitres still meet: the volume is the area integrated along the path, and
// the ellipse ends a quarter turn from where it ends untwisted.
TEST(TwistedSweep, ScalesAndTwistsAlongABentPath) {
  const OdDbPolylinePtr path = polylineOf({{0, 0}, {0, 20}, {20, 20}}, false);
  const OdGePoint3d end(20, 20, 0);
  OdDbSweepOptions options = tapered(0, OdDbSweepOptions::kAlignSweepEntityToPath);
  options.setScaleFactor(0.2);
  OdDb3dSolidPtr untwisted = OdDb3dSolid::createObject();
  ASSERT_EQ(untwisted->createSweptSolid(ellipseOf(OdGePoint3d(), 5, 2.5).get(), path.get(), options), eOk);
  options.setTwistAngle(kHalfPi);
  OdDb3dSolidPtr twisted = OdDb3dSolid::createObject();
  ASSERT_EQ(twisted->createSweptSolid(ellipseOf(OdGePoint3d(), 5, 2.5).get(), path.get(), options), eOk);

  const double expected = 12.5 * kPi * 40 / 3.0 * (1 + 0.2 + 0.04);
  EXPECT_NEAR(volumeOf(*twisted), expected, 0.01 * expected);
  OdGeExtents3d straightEnd, turnedEnd;
  ASSERT_TRUE(flatFaceExtents(*untwisted, end, straightEnd));
  ASSERT_TRUE(flatFaceExtents(*twisted, end, turnedEnd));
  // The end lies square to x: y and z trade places.
  const OdGeVector3d straightSize = straightEnd.maxPoint() - straightEnd.minPoint();
  const OdGeVector3d turnedSize = turnedEnd.maxPoint() - turnedEnd.minPoint();
  EXPECT_NEAR(std::max(straightSize.y, straightSize.z), 2, 1e-4);
  EXPECT_NEAR(turnedSize.y, straightSize.z, 1e-4);
  EXPECT_NEAR(turnedSize.z, straightSize.y, 1e-4);
}

TEST(TaperedSweep, ASurfaceTakesTheSideFaces) {
  OdDbSweepOptions options = tapered(std::atan(0.2), OdDbSweepOptions::kTranslatePathToSweepEntity);
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  ASSERT_EQ(surface->createSweptSurface(circleOf(OdGePoint3d(), 5).get(), lineOf({0, 0, 0}, {0, 0, 10}).get(),
                                        options),
            eOk);
  double area = 0.0;
  ASSERT_EQ(surface->getArea(area), eOk);
  EXPECT_NEAR(area, kPi * (5 + 3) * std::sqrt(100 + 4), 1e-4);
  EXPECT_NEAR(surface->getSweepOptions().draftAngle(), std::atan(0.2), 1e-12);

  // A circle twisting as it narrows sweeps the same cone.
  options.setTwistAngle(kPi / 2);
  OdDbSweptSurfacePtr twisted = OdDbSweptSurface::createObject();
  ASSERT_EQ(twisted->createSweptSurface(circleOf(OdGePoint3d(), 5).get(), lineOf({0, 0, 0}, {0, 0, 10}).get(),
                                        options),
            eOk);
  ASSERT_EQ(twisted->getArea(area), eOk);
  EXPECT_NEAR(area, kPi * (5 + 3) * std::sqrt(100 + 4), 1e-3);
  options.setTwistAngle(0);

  OdDbSweptSurfacePtr open = OdDbSweptSurface::createObject();
  EXPECT_EQ(open->createSweptSurface(lineOf({0, 0, 0}, {1, 0, 0}).get(), lineOf({0, 0, 0}, {0, 0, 10}).get(),
                                     options),
            eNotApplicable);
  EXPECT_TRUE(open->isNull());
}

}  // namespace
