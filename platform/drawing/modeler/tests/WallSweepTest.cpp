// Walls: a rectangular section standing on the path's start swept along
// the path with the path kept where it is (the path already touches the
// section), mitred at the path's corners. Volumes and boxes in closed form.
#include "ProfileTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbVertex.h>

#include <cmath>

namespace {

// The section at the path's start p for a path leaving along `along` in
// the XY plane: width across the path (reaching `offset` to its right, the
// rest to its left), height up.
OdDbPolylinePtr wallSection(const OdGePoint3d& p, double width, double height, double offset,
                            const OdGeVector3d& along = OdGeVector3d::kXAxis) {
  OdDbPolylinePtr section = OdDbPolyline::createObject();
  const OdGeVector3d normal = along.normal();
  const OdGeVector3d left = OdGeVector3d::kZAxis.crossProduct(normal).normal();
  const OdGeVector3d up = OdGeVector3d::kZAxis * height;
  section->setNormal(normal);
  const OdGeMatrix3d toEcs = OdGeMatrix3d::worldToPlane(normal);
  const OdGePoint3d corner = p - left * offset;
  const OdGePoint3d corners[4] = {corner, corner + up, corner + up + left * width, corner + left * width};
  for (unsigned i = 0; i < 4; ++i) {
    const OdGePoint3d ecs = toEcs * corners[i];
    section->addVertexAt(i, OdGePoint2d(ecs.x, ecs.y));
    section->setElevation(ecs.z);
  }
  section->setClosed(true);
  return section;
}

OdDbSweepOptions wallOptions() {
  OdDbSweepOptions options;
  options.setAlign(OdDbSweepOptions::kTranslatePathToSweepEntity);
  options.setDraftAngle(0.0);
  return options;
}

struct WallCase {
  const char* name;
  OdDbEntityPtr path;
  double volume;
  OdGePoint3d min, max;
};

OdDbEntityPtr arcPath() {
  // A half circle of radius 5 round (0, 5) leaving the origin along +X.
  OdDbPolylinePtr path = polylineOf({{0, 0}, {0, 10}}, false);
  path->setBulgeAt(0, 1.0);
  return path;
}

TEST(WallSweep, SectionsSweptAlongPathsGiveWallsOfClosedFormVolume) {
  const double w = 0.5, h = 4.0;
  OdDbPolylinePtr lineThenArc = polylineOf({{0, 0}, {10, 0}, {10, 10}}, false);
  lineThenArc->setBulgeAt(1, 1.0);
  OdDbPolylinePtr twoLegs = polylineOf({{0, 0}, {10, 0}, {10, 6}}, false);
  OdDbPolylinePtr threeLegs = polylineOf({{0, 0}, {10, 0}, {10, 6}, {4, 6}}, false);
  const WallCase cases[] = {
      {"a line", lineOf({0, 0, 0}, {10, 0, 0}), w * h * 10, {0, -0.25, 0}, {10, 0.25, 4}},
      {"a line and a tangent arc", lineThenArc, w * h * (10 + 5 * kPi), {0, -0.25, 0}, {15.25, 10.25, 4}},
      {"a half circle", arcPath(), w * h * 5 * kPi, {0, -0.25, 0}, {5.25, 10.25, 4}},
      // Mitred corners: the inner and outer parts of each corner balance,
      // so the wall holds w * h times the centre line's length.
      {"an L", twoLegs, w * h * 16, {0, -0.25, 0}, {10.25, 6, 4}},
      {"a U", threeLegs, w * h * 22, {0, -0.25, 0}, {10.25, 6.25, 4}},
  };
  for (const WallCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = wallOptions();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(wallSection(OdGePoint3d(), w, h, w / 2).get(), test.path.get(), options), eOk);
    EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-6);
    expectNear(extentsOf(*solid), OdGeExtents3d(test.min, test.max), 1e-6);
  }
}

TEST(WallSweep, TheSectionBesideThePathPutsTheWallOnThatSide) {
  // The path is the wall's edge: the section lies wholly on one side of it.
  const struct {
    const char* name;
    double offset;
    double minY, maxY;
  } cases[] = {{"on -Y", 2.0, -2.0, 0.0}, {"on +Y", 0.0, 0.0, 2.0}, {"centred", 1.0, -1.0, 1.0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = wallOptions();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(wallSection(OdGePoint3d(0, 40, 0), 2, 3, test.offset).get(),
                                      lineOf({0, 40, 0}, {10, 40, 0}).get(), options),
              eOk);
    EXPECT_NEAR(volumeOf(*solid), 60, 1e-6);
    expectNear(extentsOf(*solid), OdGeExtents3d({0, 40 + test.minY, 0}, {10, 40 + test.maxY, 3}), 1e-6);
  }
}

// A slot at elevation 1: 0,0 to 4,0, a half circle to 4,4, then to 0,4.
OdDb2dPolylinePtr slotPolyline(bool closed) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setElevation(1);
  polyline->setClosed(closed);
  const double rows[][3] = {{0, 0, 0}, {4, 0, 1}, {4, 4, 0}, {0, 4, 0}};
  for (const auto& row : rows) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(row[0], row[1], 1));
    vertex->setBulge(row[2]);
    polyline->appendVertex(vertex);
  }
  return polyline;
}

TEST(WallSweep, CurvesOfEveryKindCarryAWall) {
  const double w = 0.2, h = 1.0;
  OdDbPolylinePtr square = polylineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(0, 5, 0));
  arc->setRadius(5);
  arc->setStartAngle(1.5 * kPi);
  arc->setEndAngle(0.5 * kPi);
  const struct {
    const char* name;
    OdDbEntityPtr path;
    double volume;  // 0: only a valid, positive solid
  } cases[] = {
      {"an arc", arc, w * h * 5 * kPi},
      {"a 2D polyline", slotPolyline(false), w * h * (8 + 2 * kPi)},
      {"a closed 2D polyline", slotPolyline(true), w * h * (12 + 2 * kPi)},
      {"a spline of straight pieces", splineThrough({{0, 0, 0}, {10, 0, 0}, {10, 6, 0}}), w * h * 16},
      {"a circle", circleOf({0, 5, 0}, 5), w * h * 10 * kPi},
      {"an ellipse", ellipseOf({0, 3, 0}, 3, 2, OdGeVector3d::kZAxis, 0, kTwoPi), 0},
      {"a closed square", square, w * h * 40},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = wallOptions();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    OdGePoint3d start;
    ASSERT_EQ(OdDbCurve::cast(test.path)->getStartPoint(start), eOk);
    OdGeVector3d along;
    double param = 0;
    ASSERT_EQ(OdDbCurve::cast(test.path)->getStartParam(param), eOk);
    ASSERT_EQ(OdDbCurve::cast(test.path)->getFirstDeriv(param, along), eOk);
    ASSERT_EQ(solid->createSweptSolid(wallSection(start, w, h, w / 2, along).get(), test.path.get(), options), eOk);
    if (test.volume > 0)
      EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-6);
    else
      EXPECT_GT(volumeOf(*solid), 0.0);
  }
}

TEST(WallSweep, ClockwiseArcsRunFromThePathsStart) {
  // A clockwise half circle over 5,0 leaves the origin upwards; the wall
  // follows the path from its start whatever way its pieces were made.
  OdDbPolylinePtr halfCircle = polylineOf({{0, 0}, {10, 0}}, false);
  halfCircle->setBulgeAt(0, -1.0);
  OdDbPolylinePtr thenDown = polylineOf({{0, 0}, {10, 0}, {10, -6}}, false);
  thenDown->setBulgeAt(0, -1.0);
  const WallCase cases[] = {
      {"a clockwise half circle", halfCircle, 0.5 * 4 * 5 * kPi, {-0.25, 0, 0}, {10.25, 5.25, 4}},
      {"then a line", thenDown, 0.5 * 4 * (5 * kPi + 6), {-0.25, -6, 0}, {10.25, 5.25, 4}},
  };
  for (const WallCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSweepOptions options = wallOptions();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createSweptSolid(wallSection(OdGePoint3d(), 0.5, 4, 0.25, OdGeVector3d::kYAxis).get(),
                                      test.path.get(), options),
              eOk);
    EXPECT_NEAR(volumeOf(*solid), test.volume, 1e-6);
    expectNear(extentsOf(*solid), OdGeExtents3d(test.min, test.max), 1e-6);
  }
}

TEST(WallSweep, APathAwayFromTheSectionIsStillMovedToIt) {
  // The path starts off the section: it moves onto the section's centre.
  OdDbSweepOptions options = wallOptions();
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  ASSERT_EQ(solid->createSweptSolid(wallSection(OdGePoint3d(), 2, 2, 1).get(),
                                    lineOf({5, 5, 0}, {15, 5, 0}).get(), options),
            eOk);
  expectNear(extentsOf(*solid), OdGeExtents3d({0, -1, 0}, {10, 1, 2}), 1e-6);
}

}  // namespace
