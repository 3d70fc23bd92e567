// Profiles swept along paths, and the checks that accept profiles and paths.
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbHelix.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbSweptSurface.h>
#include <drawing/DbText.h>
#include <drawing/ModelerMessages.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(SweptSolid, AlignmentsPlaceTheTube) {
  // A unit circle in XY about the origin swept along a line of 10 away from it.
  const struct {
    const char* name;
    OdDbSweepOptions::AlignOption align;
    OdGePoint3d pathEnd;
    OdGePoint3d minPoint;
  } cases[] = {
      {"path moved to the profile", OdDbSweepOptions::kTranslatePathToSweepEntity, {10, 5, 10}, {-1, -1, 0}},
      {"profile moved to the path", OdDbSweepOptions::kTranslateSweepEntityToPath, {10, 5, 10}, {9, 4, 0}},
      {"profile turned square to the path", OdDbSweepOptions::kAlignSweepEntityToPath, {20, 5, 0}, {10, 4, -1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options;
    options.setAlign(test.align);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    OdDbLinePtr path = lineOf({10, 5, 0}, test.pathEnd);
    ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eOk);
    EXPECT_NEAR(volumeOf(*solid), 10 * kPi, 1e-6);
    expectNear(extentsOf(*solid).minPoint(), test.minPoint, 1e-6);
  }
}

TEST(SweptSolid, AProfileTurnedSquareToThePathIsCentredOnIt) {
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createSweptSolid(squareOf(10).get(), lineOf({3, 4, 5}, {3, 14, 5}).get(), options), eOk);
  const VolumeAndCentroid measured = volumeAndCentroidOf(*solid);
  EXPECT_NEAR(measured.volume, 1000, 1e-6);
  expectNear(measured.centroid, OdGePoint3d(3, 9, 5), 1e-6);
}

TEST(SweptSolid, FollowsABentPath) {
  OdDbPolylinePtr path = polylineOf({{0, 0}, {0, 20}, {20, 20}}, false);
  path->setBulgeAt(1, 0.0);
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), path.get(), options), eOk);
  // Mitred at the corner: the volume of two 20-long tubes meeting square.
  EXPECT_NEAR(volumeOf(*solid), 40 * kPi, 1e-3);
}

TEST(SweptSolid, Refusals) {
  OdDbSweepOptions options;
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbLinePtr path = lineOf({0, 0, 0}, {0, 0, 10});
  EXPECT_EQ(solid->createSweptSolid(lineOf({0, 0, 0}, {1, 0, 0}).get(), path.get(), options), eNotApplicable);
  EXPECT_EQ(solid->createSweptSolid(squareOf(1).get(), nullptr, options), eInvalidInput);
  EXPECT_EQ(solid->createSweptSolid(squareOf(1).get(), regionOf({squareOf(2)}).get(), options), eInvalidInput);
  EXPECT_TRUE(solid->isNull());
}

// A section turned about the path keeps its shape with its centre on the
// path, so the solid keeps the volume of the untwisted one (Pappus along an
// arc) and, along a line, its moment about the line: a square's second
// moments do not change as it turns. The report shows four decimals of a
// moment in the thousands, so the fitted faces must hold to far below the
// modeler's coarse default (which showed 40.0006 for 40).
TEST(SweptSolid, TwistKeepsTheSectionAndItsArea) {
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setCenter(OdGePoint3d());
  quarter->setRadius(10);
  quarter->setStartAngle(0);
  quarter->setEndAngle(kHalfPi);
  const struct {
    const char* name;
    OdDbCurvePtr path;
    double twist;
    double scale;
    double volume;
    double momentAboutX;  // 0: not checked
  } cases[] = {
      // A 2 by 2 square along x: m * (2^2 + 2^2) / 12 about the x axis.
      {"a quarter turn along a line", lineOf({20, 0, 0}, {30, 0, 0}), kHalfPi, 1, 40, 40 * 8 / 12.0},
      {"three turns along a line", lineOf({20, 0, 0}, {30, 0, 0}), 3 * kTwoPi, 1, 40, 40 * 8 / 12.0},
      {"a quarter turn along an arc", quarter, kHalfPi, 1, 4 * 5 * kPi, 0},
      // Shrinking to half: the side s = 2 (1 - x / 20), the volume the
      // integral of s^2 and the moment that of s^4 / 6.
      {"a quarter turn shrinking along a line", lineOf({20, 0, 0}, {30, 0, 0}), kHalfPi, 0.5, 70 / 3.0, 31 / 3.0},
      // Growing to three times along the arc: 4 * L * (1 + 3 + 9) / 3.
      {"a quarter turn growing along an arc", quarter, kHalfPi, 3, 4 * 5 * kPi * 13 / 3.0, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options;
    options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
    options.setTwistAngle(test.twist);
    options.setScaleFactor(test.scale);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(squareOf(2).get(), test.path.get(), options), eOk);
    double volume = 0.0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    ASSERT_EQ(solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
    EXPECT_NEAR(volume, test.volume, 1e-7 * test.volume);
    if (test.momentAboutX != 0.0) {
      EXPECT_NEAR(moments[0], test.momentAboutX, 1e-7 * test.momentAboutX);
    }
  }

  // Half way along a quarter turn the square stands at 45 degrees.
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  options.setTwistAngle(kHalfPi);
  OdDb3dSolidPtr straight = OdDb3dSolid::createObject();
  ASSERT_EQ(straight->createSweptSolid(squareOf(2).get(), lineOf({20, 0, 0}, {30, 0, 0}).get(), options), eOk);
  expectNear(extentsOf(*straight).maxPoint(), OdGePoint3d(30, std::sqrt(2.0), std::sqrt(2.0)), 1e-6);

  // The open profile's side face: a line turned a quarter about a line.
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  ASSERT_EQ(surface->createSweptSurface(lineOf({0, 0, 0}, {0, 2, 0}).get(), lineOf({20, 0, 0}, {30, 0, 0}).get(),
                                        options),
            eOk);
  double area = 0.0;
  ASSERT_EQ(surface->getArea(area), eOk);
  EXPECT_GT(area, 20.0 - 1e-6) << "no smaller than the untwisted strip";
}

// Tubes keep the section's area along the path (Pappus): a quarter torus
// along an arc and a spring along a helix.
TEST(SweptSolid, TubesAlongAnArcAndAHelix) {
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setCenter(OdGePoint3d(20, 0, 0));
  quarter->setRadius(10);
  quarter->setStartAngle(0);
  quarter->setEndAngle(kHalfPi);
  OdDb3dSolidPtr torus = OdDb3dSolid::createObject();
  ASSERT_EQ(torus->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), quarter.get(), options), eOk);
  EXPECT_NEAR(volumeOf(*torus), kPi * (kPi / 2 * 10), 1e-6);

  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setBaseRadius(5), eOk);
  ASSERT_EQ(helix->setTopRadius(5), eOk);
  ASSERT_EQ(helix->setTurns(3), eOk);
  ASSERT_EQ(helix->setHeight(6), eOk);
  OdDb3dSolidPtr spring = OdDb3dSolid::createObject();
  ASSERT_EQ(spring->createSweptSolid(circleOf(OdGePoint3d(), 0.5).get(), helix.get(), options), eOk);
  const double length = 3 * std::sqrt(std::pow(kTwoPi * 5, 2) + 4);
  EXPECT_NEAR(volumeOf(*spring), kPi * 0.25 * length, 1e-3 * kPi * 0.25 * length);
}

// A section reaching across the path to the centre of a bend would fold
// the swept body through itself: refused, where a self-crossing solid of
// the Pappus volume was made. The quarter arc of radius 10 about (20,0,0)
// starts at (30,0,0) heading +Y and bends towards -X; a section far off on
// the outer side is swept as usual.
TEST(SweptSolid, ASectionReachingPastABendsCentreIsRefused) {
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setCenter(OdGePoint3d(20, 0, 0));
  quarter->setRadius(10);
  quarter->setStartAngle(0);
  quarter->setEndAngle(kHalfPi);
  const struct {
    const char* name;
    OdDbSweepOptions::AlignOption align;
    double radius;  // of the circle about the origin, facing +Y
    double baseX;   // the base point (x, 0, 0) goes onto the path's start
    double centreDistance;  // of the section's centre from the bend's centre; 0: refused
  } cases[] = {
      {"turned square, wider than the bend", OdDbSweepOptions::kAlignSweepEntityToPath, 10.5, 0, 0},
      {"turned square, as wide as the bend", OdDbSweepOptions::kAlignSweepEntityToPath, 10, 0, 0},
      {"turned square, narrower than the bend", OdDbSweepOptions::kAlignSweepEntityToPath, 9.5, 0, 10},
      {"moved across the bend's centre", OdDbSweepOptions::kTranslateSweepEntityToPath, 1, 10, 0},
      // Wholly beyond the centre of a path that is one arc: turned about its
      // axis as in a revolution.
      {"moved wholly beyond the bend's centre", OdDbSweepOptions::kTranslateSweepEntityToPath, 1, 12, 2},
      {"moved, far off on the bend's outer side", OdDbSweepOptions::kTranslateSweepEntityToPath, 1, -12, 22},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options;
    options.setAlign(test.align);
    options.setBasePoint(OdGePoint3d(test.baseX, 0, 0));
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    const OdResult made =
        solid->createSweptSolid(circleOf(OdGePoint3d(), test.radius, OdGeVector3d::kYAxis).get(), quarter.get(), options);
    if (test.centreDistance == 0) {
      EXPECT_EQ(made, eInvalidInput);
      EXPECT_TRUE(solid->isNull());
      continue;
    }
    ASSERT_EQ(made, eOk);
    const double volume = kPi * test.radius * test.radius * (kHalfPi * test.centreDistance);
    EXPECT_NEAR(volumeOf(*solid), volume, 1e-6 * volume);
  }
  // Beyond the centre of a bend that follows a straight run, the section
  // swings back through what the run swept: refused.
  OdDbPolylinePtr runAndBend = polylineOf({{30, -10}, {30, 0}, {10, 0}}, false);
  runAndBend->setBulgeAt(1, 1.0);
  OdDbSweepOptions moved12;
  moved12.setAlign(OdDbSweepOptions::kTranslateSweepEntityToPath);
  moved12.setBasePoint(OdGePoint3d(12, 0, 0));
  OdDb3dSolidPtr swung = OdDb3dSolid::createObject();
  EXPECT_EQ(swung->createSweptSolid(circleOf(OdGePoint3d(), 1, OdGeVector3d::kYAxis).get(), runAndBend.get(), moved12),
            eInvalidInput);
  // The surface of an open section folds alike.
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  OdDbSweepOptions moved;
  moved.setAlign(OdDbSweepOptions::kTranslateSweepEntityToPath);
  moved.setBasePoint(OdGePoint3d(0, 0, 0));
  EXPECT_EQ(surface->createSweptSurface(lineOf({-11, 0, 0}, {11, 0, 0}).get(), quarter.get(), moved), eInvalidInput);
  EXPECT_EQ(surface->createSweptSurface(lineOf({-9, 0, 0}, {9, 0, 0}).get(), quarter.get(), moved), eOk);
}

// Banked, the section leans with the path: along a non-planar 3D polyline
// and a helix it still keeps its area.
TEST(SweptSolid, BankingAlongNonPlanarPaths) {
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  options.setBank(true);
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setBaseRadius(5), eOk);
  ASSERT_EQ(helix->setTopRadius(5), eOk);
  ASSERT_EQ(helix->setTurns(1), eOk);
  ASSERT_EQ(helix->setHeight(2), eOk);
  OdDb3dSolidPtr spring = OdDb3dSolid::createObject();
  ASSERT_EQ(spring->createSweptSolid(squareOf(1).get(), helix.get(), options), eOk);
  const double length = std::sqrt(std::pow(kTwoPi * 5, 2) + 4);
  EXPECT_NEAR(volumeOf(*spring), length, 1e-3 * length);

  // Two square turns out of the plane: the straight pieces mitred.
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0), OdGePoint3d(20, 20, 0),
                                    OdGePoint3d(20, 20, 20)})
    polyline->appendVertex(new OdDb3dPolylineVertex(corner));
  OdDb3dSolidPtr bent = OdDb3dSolid::createObject();
  ASSERT_EQ(bent->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), polyline.get(), options), eOk);
  EXPECT_NEAR(volumeOf(*bent), kPi * 60, 1e-3 * kPi * 60);
}

// A base point is the point of the profile that runs along the path.
TEST(SweptSolid, TheBasePointRunsAlongThePath) {
  for (const bool aligned : {true, false}) {
    SCOPED_TRACE(aligned ? "turned square to the path" : "moved to the path");
    OdDbSweepOptions options;
    options.setAlign(aligned ? OdDbSweepOptions::kAlignSweepEntityToPath
                             : OdDbSweepOptions::kTranslateSweepEntityToPath);
    options.setBasePoint(OdGePoint3d(0, 0, 0));  // the square's corner
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(squareOf(2).get(), lineOf({20, 5, 5}, {20, 5, 15}).get(), options), eOk);
    EXPECT_NEAR(volumeOf(*solid), 40, 1e-6);
    const OdGeExtents3d extents = extentsOf(*solid);
    // The corner on the path: the solid lies on one side of it in x and y.
    EXPECT_TRUE(std::fabs(extents.minPoint().x - 20) < 1e-6 || std::fabs(extents.maxPoint().x - 20) < 1e-6);
    EXPECT_TRUE(std::fabs(extents.minPoint().y - 5) < 1e-6 || std::fabs(extents.maxPoint().y - 5) < 1e-6);
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 2, 1e-6);
  }
}

// A base point so far from the profile that, brought onto the path, the
// profile's size is lost in the rounding of where it lies: refused, where
// the sweep gave a solid of the wrong volume (or an inside-out one), or
// never ended. Far, but with the size kept, it is swept as anywhere.
TEST(SweptSolid, ABasePointTooFarFromTheProfileIsRefused) {
  for (const bool aligned : {true, false}) {
    SCOPED_TRACE(aligned ? "turned square to the path" : "moved to the path");
    for (const double far : {1e20, 1e99, 1e300}) {
      SCOPED_TRACE(far);
      OdDbSweepOptions options;
      options.setAlign(aligned ? OdDbSweepOptions::kAlignSweepEntityToPath
                               : OdDbSweepOptions::kTranslateSweepEntityToPath);
      options.setBasePoint(OdGePoint3d(far, 0, 0));
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      EXPECT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), lineOf({0, 0, 0}, {0, 0, 10}).get(), options),
                eInvalidInput);
      EXPECT_TRUE(solid->isNull());
    }
    OdDbSweepOptions options;
    options.setAlign(aligned ? OdDbSweepOptions::kAlignSweepEntityToPath
                             : OdDbSweepOptions::kTranslateSweepEntityToPath);
    options.setBasePoint(OdGePoint3d(1e6, 0, 0));
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 1).get(), lineOf({0, 0, 0}, {0, 0, 10}).get(), options),
              eOk);
    EXPECT_NEAR(volumeOf(*solid), 10 * kPi, 1e-6);
  }
}

// The area of a helicoid whose radius runs evenly from r0 to r1 along
// length while it turns by twist: the integral over the length of
// R * (sqrt(1 + a^2) + asinh(a) / a) / 2 with a = R * twist / length.
double shrinkingHelicoidArea(double r0, double r1, double length, double twist) {
  const int steps = 2000;
  const auto strip = [&](double x) {
    const double radius = r0 + (r1 - r0) * x / length;
    const double a = radius * twist / length;
    return radius * (std::sqrt(1 + a * a) + std::asinh(a) / a) / 2;
  };
  double sum = strip(0) + strip(length);
  for (int i = 1; i < steps; ++i)
    sum += strip(length * i / steps) * (i % 2 ? 4 : 2);
  return sum * length / steps / 3;
}

// A twist of more than 20 turns, or of no finite size, is refused at once:
// the winding round the path would take the fit minutes.
TEST(SweptSolid, TwistBeyondTwentyTurnsIsRefused) {
  for (const double twist : {20.5 * kTwoPi, -100 * kTwoPi, 1e300, std::nan("")}) {
    SCOPED_TRACE(twist);
    OdDbSweepOptions options;
    options.setTwistAngle(twist);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    EXPECT_EQ(solid->createSweptSolid(squareOf(2).get(), lineOf({20, 0, 0}, {30, 0, 0}).get(), options), eInvalidInput);
    EXPECT_TRUE(solid->isNull());
  }
}

// An open profile scales about the point on the path: a line of 5 halved
// along 10 sweeps a trapezoid; twisted as well, a helicoid narrowing the
// same way.
TEST(SweptSurface, AnOpenProfileScalesAlongThePath) {
  const struct {
    const char* name;
    double twist;
    double area;
  } cases[] = {
      {"scaled", 0, (5 + 2.5) / 2 * 10},
      {"scaled and twisted", kHalfPi, shrinkingHelicoidArea(5, 2.5, 10, kHalfPi)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
    OdDbSweepOptions options;
    options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
    options.setScaleFactor(0.5);
    options.setTwistAngle(test.twist);
    ASSERT_EQ(surface->createSweptSurface(lineOf({0, 0, 0}, {0, 5, 0}).get(), lineOf({20, 0, 0}, {30, 0, 0}).get(),
                                          options),
              eOk);
    double area = 0.0;
    ASSERT_EQ(surface->getArea(area), eOk);
    EXPECT_NEAR(area, test.area, 1e-4 * test.area);
  }
}

TEST(SweepChecks, TheProfilesTransformIsTheirCommonPlane) {
  OdDbSweepOptions options;
  OdDbCirclePtr left = circleOf(OdGePoint3d(0, 0, 3), 1);
  OdDbCirclePtr right = circleOf(OdGePoint3d(4, 2, 3), 1);
  OdArray<OdDbEntity*> both;
  both.append(left.get());
  both.append(right.get());
  ASSERT_EQ(options.setSweepEntityTransform(both), eOk);
  // Their middle is the plane's origin, the plane's normal its z axis.
  const OdGeMatrix3d xform = options.sweepEntityTransform();
  EXPECT_TRUE(OdGePoint3d(OdGePoint3d::kOrigin).transformBy(xform).isEqualTo(OdGePoint3d(2, 1, 3), OdGeTol(1e-9)));
  EXPECT_TRUE(OdGeVector3d(OdGeVector3d::kZAxis).transformBy(xform).isParallelTo(OdGeVector3d::kZAxis));

  OdDbCirclePtr higher = circleOf(OdGePoint3d(0, 0, 5), 1);
  OdArray<OdDbEntity*> apart;
  apart.append(left.get());
  apart.append(higher.get());
  EXPECT_EQ(options.setSweepEntityTransform(apart), eNotApplicable);
  EXPECT_EQ(options.setSweepEntityTransform(OdArray<OdDbEntity*>()), eInvalidInput);
  EXPECT_TRUE(OdGePoint3d(OdGePoint3d::kOrigin).transformBy(options.sweepEntityTransform()).isEqualTo(OdGePoint3d(2, 1, 3)))
      << "kept on failure";
}

// A scaled sweep shows which end the profile starts from: the big end.
TEST(SweptSolid, AlignStartChoosesTheEndThePathIsFollowedFrom) {
  for (const bool fromStart : {true, false}) {
    SCOPED_TRACE(fromStart ? "from the start" : "from the end");
    OdDbSweepOptions options;
    options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
    options.setScaleFactor(0.5);
    options.setAlignStart(fromStart);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(circleOf(OdGePoint3d(), 2).get(), lineOf({20, 0, 0}, {30, 0, 0}).get(), options),
              eOk);
    const VolumeAndCentroid measured = volumeAndCentroidOf(*solid);
    EXPECT_NEAR(measured.volume, 70 * kPi / 3, 1e-4);
    // The frustum's centroid lies 10 * 11/28 from its big end.
    EXPECT_NEAR(measured.centroid.x, fromStart ? 20 + 110.0 / 28 : 30 - 110.0 / 28, 1e-4);
  }
}

// A line has no plane of its own: turned square to the path it stays
// square to it, so the strip it sweeps has its full width.
TEST(SweptSurface, ALineTurnedSquareToThePathKeepsItsWidth) {
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  ASSERT_EQ(surface->createSweptSurface(lineOf({0, 0, 0}, {0, 5, 0}).get(), lineOf({20, 0, 0}, {30, 0, 0}).get(),
                                        options),
            eOk);
  double area = 0.0;
  ASSERT_EQ(surface->getArea(area), eOk);
  EXPECT_NEAR(area, 50, 1e-9);
}

TEST(SweptSurface, AnOpenProfileGivesSideFaces) {
  OdDbSweptSurfacePtr surface = OdDbSweptSurface::createObject();
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kTranslatePathToSweepEntity);
  ASSERT_EQ(surface->createSweptSurface(lineOf({0, 0, 0}, {4, 0, 0}).get(), lineOf({7, 7, 0}, {7, 7, 3}).get(),
                                        options),
            eOk);
  double area = 0.0;
  ASSERT_EQ(surface->getArea(area), eOk);
  EXPECT_NEAR(area, 12, 1e-9);
}

TEST(SweepChecks, ProfilesAnswerTheirShape) {
  OdDbTextPtr text = OdDbText::createObject();
  const struct {
    const char* name;
    OdDbEntityPtr entity;
    OdResult result;
    OdDb::Planarity planarity;
    bool closed;
    double length;
    OdGeVector3d normal;
  } cases[] = {
      {"line", lineOf({0, 0, 0}, {3, 4, 0}), eOk, OdDb::kLinear, false, 5, OdGeVector3d(0.6, 0.8, 0)},
      {"circle", circleOf(OdGePoint3d(), 1, -OdGeVector3d::kZAxis), eOk, OdDb::kPlanar, true, 2 * kPi,
       -OdGeVector3d::kZAxis},
      {"open polyline", polylineOf({{0, 0}, {3, 0}, {3, 4}}, false), eOk, OdDb::kPlanar, false, 7,
       OdGeVector3d::kZAxis},
      {"region", regionOf({squareOf(2)}), eOk, OdDb::kPlanar, true, 8, OdGeVector3d::kZAxis},
      {"twisted spline", splineThrough({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}), eOk, OdDb::kNonPlanar, false,
       3, OdGeVector3d()},
      {"crossing loop", polylineOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true), eInvalidInput, OdDb::kNonPlanar, false,
       0, OdGeVector3d()},
      {"text", text, eNotApplicable, OdDb::kNonPlanar, false, 0, OdGeVector3d()},
      // Past the range the kernel's arithmetic holds: the check crashed.
      {"circle far out", circleOf(OdGePoint3d(1e300, 0, 0), 1), eInvalidInput, OdDb::kNonPlanar, false, 0,
       OdGeVector3d()},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    OdGePoint3d point;
    OdGeVector3d normal;
    bool closed = false;
    double length = 0.0;
    ASSERT_EQ(options.checkSweepCurve(test.entity.get(), planarity, point, normal, closed, length, true), test.result);
    if (test.result != eOk)
      continue;
    EXPECT_EQ(planarity, test.planarity);
    EXPECT_EQ(closed, test.closed);
    EXPECT_NEAR(length, test.length, 1e-9);
    EXPECT_TRUE(normal.isEqualTo(test.normal, OdGeTol(1e-9))) << normal.x << " " << normal.y << " " << normal.z;
  }
}

TEST(SweepChecks, ACrossingProfilePassesWhenIntersectionsAreNotChecked) {
  OdDbSweepOptions options;
  options.setCheckIntersections(false);
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  EXPECT_EQ(options.checkSweepCurve(polylineOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true).get(), planarity, point,
                                    normal, closed, length),
            eOk);
  EXPECT_TRUE(closed);
}

TEST(SweepChecks, PathsMustBeCurvesThatDoNotCrossThemselves) {
  OdDbSweepOptions options;
  EXPECT_EQ(options.checkPathCurve(lineOf({0, 0, 0}, {0, 0, 1}).get()), eOk);
  EXPECT_EQ(options.checkPathCurve(circleOf(OdGePoint3d(), 1).get()), eOk);
  EXPECT_EQ(options.checkPathCurve(splineThrough({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}).get()), eInvalidInput);
  EXPECT_EQ(options.checkPathCurve(lineOf({1, 1, 1}, {1, 1, 1}).get()), eDegenerateGeometry);
  EXPECT_EQ(options.checkPathCurve(regionOf({squareOf(1)}).get()), eNotApplicable);
  EXPECT_EQ(options.checkPathCurve(nullptr), eInvalidInput);
}

std::vector<std::wstring>& toldByTheSweepChecks() {
  static std::vector<std::wstring> told;
  return told;
}

// Asked to, the profile's and the path's checks tell why they refuse, once,
// through the host's output; not asked, they say nothing.
TEST(SweepChecks, TellWhyTheyRefuseWhenAsked) {
  OdDbTextPtr text = OdDbText::createObject();
  struct Case {
    const char* name;
    OdDbEntityPtr entity;
    bool path;
    const wchar_t* why;
  };
  const Case cases[] = {
      {"crossing loop", polylineOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true), false, L"\nThe profile crosses itself."},
      {"loop along a line", polylineOf({{5, 0}, {5, 5}}, true), false,
       L"\nThe closed curve lies on a line and encloses nothing."},
      {"text", text, false, L"\nThe object is not a curve, region or surface."},
      {"line of no length", lineOf({1, 1, 1}, {1, 1, 1}), false, L"\nThe curve has no length."},
      {"path crossing itself", splineThrough({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}), true,
       L"\nThe path crosses itself."},
      {"region as path", regionOf({squareOf(1)}), true, L"\nThe path is not a curve."},
      {"path of no length", lineOf({1, 1, 1}, {1, 1, 1}), true, L"\nThe curve has no length."},
  };
  zarnSetModelerMessageOutput([](const wchar_t* message) { toldByTheSweepChecks().push_back(message); });
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (const bool display : {false, true}) {
      toldByTheSweepChecks().clear();
      OdDbSweepOptions options;
      OdDb::Planarity planarity = OdDb::kNonPlanar;
      OdGePoint3d point;
      OdGeVector3d normal;
      bool closed = false;
      double length = 0.0;
      const OdResult result =
          test.path ? options.checkPathCurve(test.entity.get(), display)
                    : options.checkSweepCurve(test.entity.get(), planarity, point, normal, closed, length, display);
      EXPECT_NE(result, eOk);
      EXPECT_EQ(toldByTheSweepChecks(), display ? std::vector<std::wstring>{test.why} : std::vector<std::wstring>{});
    }
  }
  zarnSetModelerMessageOutput(nullptr);
}

}  // namespace
