// The wire-frame the display draws for solids, regions and surfaces: their
// real edges and the isolines of their curved faces, sampled within the
// deviation asked.
#include "ProfileTestSupport.h"

#include <drawing/DbExtrudedSurface.h>
#include <drawing/GePlane.h>

#include <algorithm>
#include <cmath>

namespace {

using Polylines = OdArray<OdGePoint3dArray>;

// A cylinder of radius 2 about the Z axis from z = 0 to 5 (its seam runs
// up from the circle's start, on +X).
OdDb3dSolidPtr cylinder() {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbSweepOptions options;
  EXPECT_EQ(solid->createExtrudedSolid(circleOf(OdGePoint3d(), 2).get(), OdGeVector3d(0, 0, 5), options), eOk);
  return solid;
}

// How far the polyline's points and the midpoints of its chords stray
// from the circle of the radius about the Z axis.
double strayFromCircle(const OdGePoint3dArray& points, double radius) {
  double worst = 0.0;
  for (unsigned i = 0; i < points.size(); ++i) {
    worst = std::max(worst, std::fabs(std::hypot(points[i].x, points[i].y) - radius));
    if (i + 1 < points.size()) {
      const OdGePoint3d middle = points[i] + (points[i + 1] - points[i]) / 2;
      worst = std::max(worst, std::fabs(std::hypot(middle.x, middle.y) - radius));
    }
  }
  return worst;
}

bool isVertical(const OdGePoint3dArray& points) {
  return points.size() >= 2 && std::fabs(points.first().x - points.last().x) < 1e-9 &&
         std::fabs(points.first().y - points.last().y) < 1e-9 && std::fabs(points.first().z - points.last().z) > 1;
}

TEST(Wireframe, ACylinderShowsItsCirclesAndIsolinesNotItsBox) {
  OdDb3dSolidPtr solid = cylinder();
  Polylines lines;
  ASSERT_EQ(solid->getWireframe(4, 0.01, lines), eOk);
  std::vector<double> isolineAngles;
  int circles = 0;
  for (const OdGePoint3dArray& line : lines) {
    if (isVertical(line)) {
      // Along the side, on the cylinder.
      EXPECT_NEAR(std::hypot(line.first().x, line.first().y), 2, 1e-9);
      isolineAngles.push_back(std::atan2(line.first().y, line.first().x));
      continue;
    }
    ++circles;
    EXPECT_LE(strayFromCircle(line, 2), 0.01);
    EXPECT_TRUE(line.first().isEqualTo(line.last())) << "a whole circle";
  }
  EXPECT_EQ(circles, 2);
  // Four isolines a quarter turn apart from the seam; the seam itself is
  // no edge of its own.
  ASSERT_EQ(isolineAngles.size(), 4u);
  std::sort(isolineAngles.begin(), isolineAngles.end());
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(isolineAngles[i], -kPi / 2 + kPi / 2 * static_cast<double>(i), 1e-9);

  ASSERT_EQ(solid->getWireframe(0, 0.01, lines), eOk);
  EXPECT_EQ(lines.size(), 2u) << "no isolines asked";
}

// A face bounded by its parameter lines (the cylinder's side, between its
// circles and seam) holds its isolines whole; one cut across them (the
// side under a tilted cap) ends them at the cut, within a step of the
// classification (a 64th of the isoline's span).
TEST(Wireframe, IsolinesRunToTheFacesBoundary) {
  OdDb3dSolidPtr solid = cylinder();
  Polylines lines;
  ASSERT_EQ(solid->getWireframe(4, 0.01, lines), eOk);
  int isolines = 0;
  for (const OdGePoint3dArray& line : lines) {
    if (!isVertical(line))
      continue;
    ++isolines;
    EXPECT_NEAR(std::min(line.first().z, line.last().z), 0, 1e-12);
    EXPECT_NEAR(std::max(line.first().z, line.last().z), 5, 1e-12);
  }
  EXPECT_EQ(isolines, 4);

  // Cut by the plane z = 3.5 - x/2, what lies below kept: the side then
  // ends on an ellipse.
  const OdGeVector3d normal = OdGeVector3d(0.5, 0, 1).normal();
  OdDb3dSolidPtr rest;
  ASSERT_EQ(solid->getSlice(OdGePlane(OdGePoint3d(0, 0, 3.5), -normal), false, rest), eOk);
  ASSERT_EQ(solid->getWireframe(4, 0.01, lines), eOk);
  isolines = 0;
  for (const OdGePoint3dArray& line : lines) {
    if (!isVertical(line))
      continue;
    ++isolines;
    const double top = std::max(line.first().z, line.last().z);
    const double cut = 3.5 - line.first().x / 2;
    EXPECT_LE(top, cut + 1e-9);
    EXPECT_GT(top, cut - 5.0 / 64 - 1e-9);
  }
  EXPECT_EQ(isolines, 4);
}

// The lines are kept with the solid's body, and a change of the solid
// makes another body: its lines are those of the shape it holds now.
TEST(Wireframe, ASolidChangedDrawsItsNewShape) {
  OdDb3dSolidPtr solid = cylinder();
  Polylines before, again, moved;
  ASSERT_EQ(solid->getWireframe(4, 0.01, before), eOk);
  ASSERT_EQ(solid->getWireframe(4, 0.01, again), eOk);
  ASSERT_EQ(again.size(), before.size());
  for (unsigned i = 0; i < before.size(); ++i)
    EXPECT_EQ(again[i].size(), before[i].size());
  ASSERT_EQ(solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))), eOk);
  ASSERT_EQ(solid->getWireframe(4, 0.01, moved), eOk);
  ASSERT_EQ(moved.size(), before.size());
  for (unsigned i = 0; i < moved.size(); ++i) {
    ASSERT_EQ(moved[i].size(), before[i].size());
    for (unsigned j = 0; j < moved[i].size(); ++j)
      expectNear(moved[i][j], before[i][j] + OdGeVector3d(100, 0, 0), 1e-9);
  }
  // Asked with other isolines, the lines are made again.
  ASSERT_EQ(solid->getWireframe(2, 0.01, again), eOk);
  EXPECT_EQ(again.size(), 2u + 2u);
}

TEST(Wireframe, AFinerDeviationTakesMorePoints) {
  OdDb3dSolidPtr solid = cylinder();
  Polylines coarse, fine;
  ASSERT_EQ(solid->getWireframe(0, 0.01, coarse), eOk);
  ASSERT_EQ(solid->getWireframe(0, 1e-4, fine), eOk);
  EXPECT_GT(fine.first().size(), coarse.first().size());
  EXPECT_LE(strayFromCircle(fine.first(), 2), 1e-4);
}

TEST(Wireframe, FlatBodiesShowTheirEdgesOnly) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 20, 30), eOk);
  Polylines lines;
  ASSERT_EQ(box->getWireframe(4, 0.01, lines), eOk);
  ASSERT_EQ(lines.size(), 12u);
  double length = 0.0;
  for (const OdGePoint3dArray& line : lines)
    length += line.first().distanceTo(line.last());
  EXPECT_NEAR(length, 4 * (10 + 20 + 30), 1e-9);

  OdDbRegionPtr region = regionOf({circleOf(OdGePoint3d(), 3)});
  ASSERT_EQ(region->getWireframe(4, 0.01, lines), eOk);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LE(strayFromCircle(lines.first(), 3), 0.01);
}

// A surface has isoline densities of its own, across both directions.
TEST(Wireframe, ASurfaceDrawsItsOwnDensities) {
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  ASSERT_EQ(surface->createExtrudedSurface(circleOf(OdGePoint3d(), 2).get(), OdGeVector3d(0, 0, 5), options), eOk);
  surface->setUIsolineDensity(3);
  surface->setVIsolineDensity(2);
  Polylines lines;
  ASSERT_EQ(surface->getWireframe(10, 0.01, lines), eOk);
  int vertical = 0;
  std::vector<double> heights;
  for (const OdGePoint3dArray& line : lines) {
    if (isVertical(line))
      ++vertical;
    else
      heights.push_back(line.first().z);
  }
  EXPECT_EQ(vertical, 3);
  // The two edges, and two circles spread evenly between them.
  std::sort(heights.begin(), heights.end());
  ASSERT_EQ(heights.size(), 4u);
  const double expected[] = {0, 5.0 / 3, 10.0 / 3, 5};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(heights[i], expected[i], 1e-9);
}

TEST(Wireframe, OnlyBodiesAndSheetsHaveOne) {
  Polylines lines;
  EXPECT_EQ(OdDb3dSolid::createObject()->getWireframe(4, 0.01, lines), eInvalidInput) << "a null solid";
  EXPECT_EQ(cylinder()->getWireframe(4, 0, lines), eInvalidInput) << "no deviation";
  EXPECT_EQ(lineOf({0, 0, 0}, {1, 0, 0})->getWireframe(4, 0.01, lines), eNotApplicable);
}

}  // namespace
