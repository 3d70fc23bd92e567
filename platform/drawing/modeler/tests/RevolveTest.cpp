// Profiles revolved about an axis into solids and surfaces, and surfaces
// given a thickness, against closed forms.
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbHelix.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRevolvedSurface.h>
#include <drawing/ModelerMessages.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rectangle x 2..4, y 0..6 about the Y axis sweeps an annulus.
OdDbPolylinePtr ringProfile() {
  // Each call builds a new polyline, so cases do not share a profile. By Pappus a full turn gives
  // the area 12 times the centroid's path 2π·3, which is 72π.
  return polylineOf({{2, 0}, {4, 0}, {4, 6}, {2, 6}}, true);
}

// Angles are in radians. The volume is the expected positive amount even where the angle is
// negative.
struct RevolveVolumeCase {
  const char* name;
  OdDbEntityPtr profile;
  double angle;
  double start;
  double volume;
};

// The table covers how the angle is read and which profiles can close a solid. An angle of 10
// exceeds 2π and counts as one full turn, and a negative angle turns the other way with the same
// volume. The last two cases both give a cylinder of π·3²·5 = 45π: the open profile lacks the side
// along the axis, but having both ends on the axis is enough.
TEST(RevolvedSolid, VolumesFollowPappus) {
  const double ring = kPi * (16 - 4) * 6;  // 72π
  const RevolveVolumeCase cases[] = {
      {"full turn", ringProfile(), kTwoPi, 0, ring},
      {"half turn", ringProfile(), kPi, 0, ring / 2},
      {"quarter turn backwards", ringProfile(), -kHalfPi, 0, ring / 4},
      {"more than a turn is a turn", ringProfile(), 10, 0, ring},
      {"quarter turn from a start angle", ringProfile(), kHalfPi, kHalfPi, ring / 4},
      {"region", regionOf({ringProfile()}), kTwoPi, 0, ring},
      {"closed profile touching the axis", polylineOf({{0, 0}, {3, 0}, {3, 5}, {0, 5}}, true), kTwoPi, 0, 45 * kPi},
      {"open profile ending on the axis", polylineOf({{0, 0}, {3, 0}, {3, 5}, {0, 5}}, false), kTwoPi, 0, 45 * kPi},
  };
  for (const RevolveVolumeCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    OdDbRevolveOptions options;
    ASSERT_EQ(solid->createRevolvedSolid(test.profile.get(), OdGePoint3d(), OdGeVector3d::kYAxis, test.angle,
                                         test.start, options),
              eOk);
    // The tolerance is a share of the volume, so the same precision is asked of the quarter and of
    // the full ring.
    EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-7 * test.volume);
  }
}

TEST(RevolvedSolid, CentroidAndExtentsOfPartialTurns) {
  OdDbRevolveOptions options;
  OdDb3dSolidPtr full = OdDb3dSolid::createObject();
  ASSERT_EQ(full->createRevolvedSolid(ringProfile().get(), OdGePoint3d(), OdGeVector3d::kYAxis, kTwoPi, 0, options),
            eOk);
  // A full turn is symmetric about the axis, so the centroid sits on it at half the height,
  // although the profile lies wholly at x 2 to 4.
  expectNear(volumeAndCentroidOf(*full).centroid, OdGePoint3d(0, 3, 0), 1e-7);
  expectNear(extentsOf(*full), OdGeExtents3d(OdGePoint3d(-4, 0, -4), OdGePoint3d(4, 6, 4)), 1e-7);

  // Half a turn: the centroid lies (∫r² dr dy · 2) / V = 224 / 36π off the axis.
  OdDb3dSolidPtr half = OdDb3dSolid::createObject();
  ASSERT_EQ(half->createRevolvedSolid(ringProfile().get(), OdGePoint3d(), OdGeVector3d::kYAxis, kPi, 0, options), eOk);
  const OdGePoint3d centroid = volumeAndCentroidOf(*half).centroid;
  EXPECT_NEAR(centroid.y, 3, 1e-7);
  // The integral is (4³ - 2³) / 3 · 6 = 112, and the 2 comes from integrating the sine over half a
  // turn. The distance is about 1.98. Using hypot leaves open towards which side of the axis the
  // solid lies.
  EXPECT_NEAR(std::hypot(centroid.x, centroid.z), 224 / (36 * kPi), 1e-7);

  // About +Y, X turns towards -Z: a quarter from a start of a quarter
  // fills the quadrant x <= 0, z <= 0.
  OdDb3dSolidPtr quarter = OdDb3dSolid::createObject();
  // Angle and start are both a quarter turn. Swapping them would go unnoticed here, but ignoring
  // the start would fill the quadrant with x from 0 to 4 instead.
  ASSERT_EQ(quarter->createRevolvedSolid(ringProfile().get(), OdGePoint3d(), OdGeVector3d::kYAxis, kHalfPi, kHalfPi,
                                         options),
            eOk);
  expectNear(extentsOf(*quarter), OdGeExtents3d(OdGePoint3d(-4, 0, -4), OdGePoint3d(0, 6, 0)), 1e-7);
}

struct RefusedRevolveCase {
  const char* name;
  OdDbEntityPtr profile;
  OdGeVector3d axis;
  OdResult result;
};

// Each case breaks one condition. The circle about x 1 with radius 2 reaches x -1, the slanted
// line meets the axis at (0, 1.5), and the line on the axis has no radius to sweep. The loop stays
// at x 2 or more, so its crossing at (6, 5) is its only fault. The last line would sweep an open
// wall that bounds no volume, which has its own result code.
TEST(RevolvedSolid, RefusedProfilesLeaveTheSolidAsItWas) {
  const RefusedRevolveCase cases[] = {
      {"circle crossing the axis", circleOf(OdGePoint3d(1, 3, 0), 2), OdGeVector3d::kYAxis, eInvalidInput},
      {"line crossing the axis", lineOf({-1, 1, 0}, {1, 2, 0}), OdGeVector3d::kYAxis, eInvalidInput},
      {"line on the axis", lineOf({0, 1, 0}, {0, 2, 0}), OdGeVector3d::kYAxis, eDegenerateGeometry},
      {"zero axis", ringProfile(), OdGeVector3d(), eDegenerateGeometry},
      {"loop crossing itself", polylineOf({{2, 0}, {10, 10}, {10, 0}, {2, 10}}, true), OdGeVector3d::kYAxis,
       eInvalidInput},
      {"open profile off the axis", lineOf({2, 0, 0}, {2, 5, 0}), OdGeVector3d::kYAxis, eNotApplicable},
  };
  for (const RefusedRevolveCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    // The solid holds a unit box before the call. A refusal that emptied it or left a half-built
    // body would show in the volume of 1 checked below.
    ASSERT_EQ(solid->createBox(1, 1, 1), eOk);
    OdDbRevolveOptions options;
    EXPECT_EQ(solid->createRevolvedSolid(test.profile.get(), OdGePoint3d(), test.axis, kTwoPi, 0, options),
              test.result);
    EXPECT_NEAR(volumeOf(*solid), 1, 1e-9);
  }
}

// An axis so far from the profile that the profile's size is lost in the
// rounding of what it sweeps: refused, where a solid of no volume was made.
// A million times its size away, it sweeps by Pappus as anywhere.
TEST(RevolvedSolid, AnAxisTooFarFromTheProfileIsRefused) {
  // Neighbouring doubles near 1e20 are 16384 apart, so a circle of radius 1 vanishes in the
  // rounding at that distance. At 1e300 even the square of the distance overflows.
  for (const double far : {1e20, 1e99, 1e300}) {
    SCOPED_TRACE(far);
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    OdDbRevolveOptions options;
    EXPECT_EQ(solid->createRevolvedSolid(circleOf(OdGePoint3d(), 1).get(), OdGePoint3d(0, -far, 0),
                                         OdGeVector3d::kXAxis, kPi / 2, 0, options),
              eInvalidInput);
    // The solid was never filled, so it must still be null and not hold an empty body.
    EXPECT_TRUE(solid->isNull());
  }
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbRevolveOptions options;
  ASSERT_EQ(solid->createRevolvedSolid(circleOf(OdGePoint3d(), 1).get(), OdGePoint3d(0, -1e6, 0), OdGeVector3d::kXAxis,
                                       kPi / 2, 0, options),
            eOk);
  // Dividing by the expected volume, the path π/2 · 1e6 times the circle's area π, turns the check
  // into a relative one. An absolute 1e-9 would be out of reach for a volume near 4.9 million.
  EXPECT_NEAR(volumeOf(*solid) / (kPi / 2 * 1e6 * kPi), 1, 1e-9);
}

// The check describes a profile and does not decide whether it can form a solid: the line away
// from the axis gets eOk here, while createRevolvedSolid refuses that same line with
// eNotApplicable.
TEST(RevolveOptions, CheckTellsClosedEndsOnAxisAndPlanar) {
  struct Case {
    const char* name;
    OdDbEntityPtr profile;
    bool closed, endsOnAxis, planar;
  };
  const Case cases[] = {
      {"closed rectangle", ringProfile(), true, false, true},
      {"open profile ending on the axis", polylineOf({{0, 0}, {3, 0}, {3, 5}, {0, 5}}, false), false, true, true},
      {"line away from the axis", lineOf({2, 0, 0}, {2, 5, 0}), false, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbRevolveOptions options;
    // The flags start false, so those expected true prove that the call wrote them.
    bool closed = false, endsOnAxis = false, planar = false;
    ASSERT_EQ(options.checkRevolveCurve(test.profile.get(), OdGePoint3d(), OdGeVector3d::kYAxis, closed, endsOnAxis,
                                        planar),
              eOk);
    EXPECT_EQ(closed, test.closed);
    EXPECT_EQ(endsOnAxis, test.endsOnAxis);
    EXPECT_EQ(planar, test.planar);
  }
}

// The message callback captures nothing, so it reaches its list through this function. The list
// lives as long as the program, and its user has to clear it between checks.
std::vector<std::wstring>& toldByTheCheck() {
  static std::vector<std::wstring> told;
  return told;
}

// A refused profile is told why only when the caller asks for it, and only
// through the output the host gave.
TEST(RevolveOptions, CheckTellsWhyItRefusesAProfileWhenAsked) {
  struct Case {
    const char* name;
    OdDbEntityPtr profile;
    const wchar_t* why;
  };
  const Case cases[] = {
      {"circle across the axis", circleOf(OdGePoint3d(), 1), L"\nThe profile crosses the axis of revolution."},
      {"loop crossing itself", polylineOf({{2, 0}, {10, 10}, {10, 0}, {2, 10}}, true), L"\nThe profile crosses itself."},
      {"line on the axis", lineOf({0, 0, 0}, {0, 5, 0}), L"\nThe profile lies on the axis of revolution."},
  };
  // The output is set for the modeler as a whole, not for one options object. It has to be taken
  // back before the test ends, or later tests would go on writing to this list.
  zarnSetModelerMessageOutput([](const wchar_t* message) { toldByTheCheck().push_back(message); });
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Both runs must refuse the profile. Only the message depends on the flag, so asking for it
    // cannot change the outcome.
    for (const bool display : {false, true}) {
      toldByTheCheck().clear();
      OdDbRevolveOptions options;
      bool closed = false, endsOnAxis = false, planar = false;
      EXPECT_NE(options.checkRevolveCurve(test.profile.get(), OdGePoint3d(), OdGeVector3d::kYAxis, closed, endsOnAxis,
                                          planar, display),
                eOk);
      // Comparing the whole list also catches a message told twice, not just a missing or wrong
      // one.
      EXPECT_EQ(toldByTheCheck(), display ? std::vector<std::wstring>{test.why} : std::vector<std::wstring>{});
    }
  }
  // With the output removed, the same refusal is asked for once more with display on. The check
  // has to cope with having nowhere to send its message.
  zarnSetModelerMessageOutput(nullptr);
  toldByTheCheck().clear();
  OdDbRevolveOptions options;
  bool closed = false, endsOnAxis = false, planar = false;
  EXPECT_NE(options.checkRevolveCurve(cases[0].profile.get(), OdGePoint3d(), OdGeVector3d::kYAxis, closed, endsOnAxis,
                                      planar, true),
            eOk);
  EXPECT_TRUE(toldByTheCheck().empty()) << "no output, nothing told";
}

// The area is |angle| · r · h, with the angle limited to one turn. A quarter gives π/2 · 2 · 6 =
// 6π, and the angle 20 gives the 24π of a full turn. The start angle moves the surface round
// without changing its area.
TEST(RevolvedSurface, AreaOfARevolvedLineIsAngleTimesRadiusTimesHeight) {
  struct Case {
    double angle, start, area;
  };
  // The line x 10, y 0..6 about the axis through (8, 0) along Y: r = 2, h = 6.
  for (const Case& test : {Case{kHalfPi, 0, 6 * kPi}, Case{kTwoPi, 0, 24 * kPi}, Case{-kPi, 1, 12 * kPi},
                           Case{20, 0, 24 * kPi}}) {
    SCOPED_TRACE(test.angle);
    OdDbRevolvedSurfacePtr surface = OdDbRevolvedSurface::createObject();
    OdDbRevolveOptions options;
    ASSERT_EQ(surface->createRevolvedSurface(lineOf({10, 0, 0}, {10, 6, 0}).get(), OdGePoint3d(8, 0, 0),
                                             OdGeVector3d::kYAxis, test.angle, test.start, options),
              eOk);
    double area = 0.0;
    ASSERT_EQ(surface->getArea(area), eOk);
    EXPECT_NEAR(area, test.area, 1e-7 * test.area);
    EXPECT_EQ(surface->getAxisPnt(), OdGePoint3d(8, 0, 0));
    // The start angle is read back as it was given and is compared without a tolerance.
    EXPECT_EQ(surface->getStartAngle(), test.start);
  }
}

TEST(RevolvedSurface, KeepsItsAxisThroughTransformsAndFiling) {
  OdDbRevolvedSurfacePtr surface = OdDbRevolvedSurface::createObject();
  OdDbRevolveOptions options;
  ASSERT_EQ(surface->createRevolvedSurface(lineOf({10, 0, 0}, {10, 6, 0}).get(), OdGePoint3d(8, 0, 0),
                                           OdGeVector3d::kYAxis, kHalfPi, 0.25, options),
            eOk);
  // The move carries the axis point from (8, 0, 0) to (9, 2, 3), while the direction has to stay
  // along Y. The filing below therefore writes the moved axis, so a reader that restored the
  // original one would be caught.
  ASSERT_EQ(surface->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3))), eOk);
  EXPECT_EQ(surface->getAxisPnt(), OdGePoint3d(9, 2, 3));

  OdDbDxfMemoryFilerPtr filer = dxfFieldsOf(*surface);
  OdDbRevolvedSurfacePtr read = OdDbRevolvedSurface::createObject();
  ASSERT_EQ(read->dxfInFields(filer.get()), eOk);
  EXPECT_EQ(read->getAxisPnt(), OdGePoint3d(9, 2, 3));
  EXPECT_EQ(read->getAxisVec(), OdGeVector3d::kYAxis);
  // The angles are compared exactly: π/2 has to come through the filed fields to the last digit.
  EXPECT_EQ(read->getRevolveAngle(), kHalfPi);
  EXPECT_EQ(read->getStartAngle(), 0.25);
  double area = 0.0;
  ASSERT_EQ(read->getArea(area), eOk);
  EXPECT_NEAR(area, 6 * kPi, 1e-7);
}

// Equal base and top radii keep the helix on a cylinder. The checks are EXPECT because the ASSERT
// macros return without a value and cannot be used in a function that returns one.
OdDbHelixPtr springOf(double radius, double height, double turns) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  EXPECT_EQ(helix->setBaseRadius(radius), eOk);
  EXPECT_EQ(helix->setTopRadius(radius), eOk);
  EXPECT_EQ(helix->setTurns(turns), eOk);
  EXPECT_EQ(helix->setHeight(height), eOk);
  return helix;
}

// A spline on the line x 10 from (10, 0) through (10, 3) to (10, 6), of
// degree 1: a straight join when the second piece has the pace of the
// first, a corner when the middle point turns it.
OdDbSplinePtr twoPieceSpline(const OdGePoint3d& middle) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  OdGePoint3dArray points;
  points.append(OdGePoint3d(10, 0, 0));
  points.append(middle);
  points.append(OdGePoint3d(10, 6, 0));
  OdGeDoubleArray knots;
  // Three control points of degree 1 need 3 + 1 + 1 = 5 knots. The doubled end knots pin the curve
  // to its end points, and the middle point is reached at parameter 1. With the middle at (10, 3)
  // both pieces cover 3 units per knot step, so the join is smooth.
  for (double knot : {0.0, 0.0, 1.0, 2.0, 2.0})
    knots.append(knot);
  EXPECT_EQ(spline->setNurbsData(1, false, false, false, points, knots, OdGeDoubleArray(), 0.0, 0.0), eOk);
  return spline;
}

// A curve gives the surface one face for each stretch between its corners
// (two cones of slant √10 and radii 2 and 3 for the corner).
// A helix is a chain of pieces that meet smoothly: as many faces as pieces
// once left a long spring's revolution hundreds of faces that each held the
// whole curve, more memory than the machine had. Turned about its own axis,
// a helix sweeps its cylinder's area whatever its turns.
TEST(RevolvedSurface, OneFacePerSmoothStretchOfTheCurve) {
  struct Case {
    const char* name;
    OdDbEntityPtr profile;
    OdGePoint3d axisPoint;
    OdGeVector3d axis;
    double area;
    int faces;
  };
  const Case cases[] = {
      {"spring of 200 turns about its axis", springOf(5, 50, 200), OdGePoint3d(), OdGeVector3d::kZAxis,
       kTwoPi * 5 * 50, 1},
      {"spline joined straight", twoPieceSpline(OdGePoint3d(10, 3, 0)), OdGePoint3d(8, 0, 0), OdGeVector3d::kYAxis,
       24 * kPi, 1},
      {"spline with a corner", twoPieceSpline(OdGePoint3d(11, 3, 0)), OdGePoint3d(8, 0, 0), OdGeVector3d::kYAxis,
       10 * kPi * std::sqrt(10.0), 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbRevolvedSurfacePtr surface = OdDbRevolvedSurface::createObject();
    OdDbRevolveOptions options;
    ASSERT_EQ(surface->createRevolvedSurface(test.profile.get(), test.axisPoint, test.axis, kTwoPi, 0, options), eOk);
    // The area alone would not show a surface cut into needless pieces, as the pieces would add up
    // to the same total. The face count is what tells them apart.
    EXPECT_EQ(surface->numFaces(), test.faces);
    double area = 0.0;
    ASSERT_EQ(surface->getArea(area), eOk);
    EXPECT_NEAR(area, test.area, 1e-6 * test.area);
  }
}

TEST(RevolvedSurface, CrossingProfileRefused) {
  OdDbRevolvedSurfacePtr surface = OdDbRevolvedSurface::createObject();
  OdDbRevolveOptions options;
  EXPECT_EQ(surface->createRevolvedSurface(circleOf(OdGePoint3d(1, 3, 0), 2).get(), OdGePoint3d(),
                                           OdGeVector3d::kYAxis, kTwoPi, 0, options),
            eInvalidInput);
  // The surface was new and must stay null, so a refused profile leaves nothing half made behind.
  EXPECT_TRUE(surface->isNull());
}

// The rectangle lies in the plane z 0 with its normal along +Z. The signs in the thickening cases
// rely on that.
OdDbPlaneSurfacePtr planeOf(double width, double depth) {
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  EXPECT_EQ(plane->createFromRegion(regionOf({polylineOf({{0, 0}, {width, 0}, {width, depth}, {0, depth}}, true)}).get()),
            eOk);
  return plane;
}

// With both sides asked for, the thickness is the total and is split evenly: 2 becomes 1 above and
// 1 below. The volume is thus 10 · 5 · 2 = 100 in each case, and only the extents tell the sides
// apart.
TEST(SurfaceThicken, PlaneGivesAreaTimesThicknessOnTheSideAsked) {
  struct Case {
    const char* name;
    double thickness;
    bool bothSides;
    double zMin, zMax;
  };
  const Case cases[] = {
      {"along the normal", 2, false, 0, 2},
      {"against the normal", -2, false, -2, 0},
      {"both sides", 2, true, -1, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbPlaneSurfacePtr plane = planeOf(10, 5);
    OdDb3dSolid* made = nullptr;
    ASSERT_EQ(plane->thicken(test.thickness, test.bothSides, made), eOk);
    ASSERT_NE(made, nullptr);
    // The solid comes back as a raw pointer that the caller has to delete, so it is handed to a
    // unique_ptr before any further check.
    std::unique_ptr<OdDb3dSolid> solid(made);
    EXPECT_NEAR(volumeOf(*solid), 100, 1e-7);
    expectNear(extentsOf(*solid), OdGeExtents3d(OdGePoint3d(0, 0, test.zMin), OdGePoint3d(10, 5, test.zMax)), 1e-7);
  }
}

TEST(SurfaceThicken, QuarterCylinderGivesAShellSector) {
  // An arc of radius 5 through a quarter turn extruded 4, thickened 1 either
  // way: π(r₂² − r₁²)h·θ/2π, outward (36 − 25) or inward (25 − 16).
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(5);
  arc->setEndAngle(kHalfPi);
  OdDbExtrudedSurfacePtr wall = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions sweep;
  ASSERT_EQ(wall->createExtrudedSurface(arc.get(), OdGeVector3d(0, 0, 4), sweep), eOk);
  std::vector<double> volumes;
  for (double thickness : {1.0, -1.0}) {
    OdDb3dSolid* made = nullptr;
    ASSERT_EQ(wall->thicken(thickness, false, made), eOk);
    std::unique_ptr<OdDb3dSolid> solid(made);
    volumes.push_back(volumeOf(*solid));
  }
  // Sorting keeps the test independent of which sign points outwards. The smaller volume is the
  // inward shell, π·9·4 / 4 = 9π, and the larger the outward one, 11π.
  std::sort(volumes.begin(), volumes.end());
  EXPECT_NEAR(volumes[0], kPi * 9 * 4 / 4, 1e-6);
  EXPECT_NEAR(volumes[1], kPi * 11 * 4 / 4, 1e-6);
}

// A quarter cylinder of radius 1 thickened by 3 inwards would pass
// through its axis: refused, no solid; outwards it is a shell sector.
TEST(SurfaceThicken, OffsetThroughItselfIsAModelingFailure) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(1);
  arc->setEndAngle(kHalfPi);
  OdDbExtrudedSurfacePtr wall = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions sweep;
  ASSERT_EQ(wall->createExtrudedSurface(arc.get(), OdGeVector3d(0, 0, 4), sweep), eOk);
  std::vector<OdResult> results;
  // One sign goes outwards from radius 1 to 4 and gives π(16 - 1)·4 / 4 = 15π. The other would
  // need the radius 1 - 3 = -2, which no cylinder has.
  for (double thickness : {3.0, -3.0}) {
    OdDb3dSolid* made = nullptr;
    results.push_back(wall->thicken(thickness, false, made));
    std::unique_ptr<OdDb3dSolid> solid(made);
    // The pointer and the result have to agree: a solid comes back exactly when the call reports
    // eOk.
    EXPECT_EQ(made != nullptr, results.back() == eOk);
    if (made) { EXPECT_NEAR(volumeOf(*solid), kPi * 15 * 4 / 4, 1e-6); }
  }
  // Sorted so that it does not matter which sign fails. The expected list has eOk first because it
  // is the lower enum value.
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<OdResult>{eOk, eGeneralModelingFailure}));
}

TEST(SurfaceThicken, RefusesNothingToThickenAndLeavesNoSolid) {
  OdDbPlaneSurfacePtr plane = planeOf(10, 5);
  // The pointer starts as a dummy value that is not null and is never dereferenced. Finding it
  // null afterwards proves that the refused call reset it and did not merely leave it alone.
  OdDb3dSolid* made = reinterpret_cast<OdDb3dSolid*>(1);
  EXPECT_EQ(plane->thicken(0.0, false, made), eInvalidInput);
  EXPECT_EQ(made, nullptr);
  // NaN compares unequal to everything, zero included, so a plain test for zero thickness would
  // let it through.
  EXPECT_EQ(plane->thicken(std::nan(""), true, made), eInvalidInput);
  // A newly created surface has no geometry, so even a valid thickness has to be refused.
  EXPECT_EQ(OdDbPlaneSurface::createObject()->thicken(1.0, false, made), eInvalidInput);
  EXPECT_EQ(made, nullptr);
}

}  // namespace
