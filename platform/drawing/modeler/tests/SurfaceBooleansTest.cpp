// Surfaces combined with surfaces, solids and regions: shared areas,
// what is left outside, crossing curves, and nothing for surfaces apart.
#include "ProfileTestSupport.h"

#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>

#include <memory>

namespace {

// Combines plane surfaces with other surfaces, solids and regions, and compares the areas or
// curves that come back with overlaps worked out by hand. The helpers place rectangles and boxes
// by their corners, so an expected area can be read straight from the coordinates. Union and
// subtraction return one new surface through a raw pointer that the test takes over; intersection
// and interference fill an array of entities. An empty outcome is a success with nothing in it,
// whereas an operand that cannot be used gives eInvalidInput.
double surfaceArea(const OdDbSurface& surface) {
  double area = 0.0;
  EXPECT_EQ(surface.getArea(area), eOk);
  return area;
}

// A plane surface of the rectangle between two corners, at height z.
OdDbPlaneSurfacePtr plane(double x0, double y0, double x1, double y1, double z = 0) {
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  // The rectangle is drawn as a closed polyline at height z, since a region needs a closed
  // boundary.
  EXPECT_EQ(surface->createFromRegion(regionOf({polylineOf({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, z)}).get()),
            eOk);
  return surface;
}

OdDb3dSolidPtr sheetBoxBetween(const OdGePoint3d& low, const OdGePoint3d& high) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  const OdGeVector3d size = high - low;
  EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
  // createBox centres the box on the origin, so it is moved to the midpoint of the two corners:
  // for (0, 0, 0) and (4, 10, 10) by (2, 5, 5).
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::translation((low.asVector() + high.asVector()) / 2)), eOk);
  return solid;
}

TEST(SurfaceBooleans, UnionJoinsTheFacesOfBothIntoANewSurface) {
  OdDbPlaneSurfacePtr a = plane(0, 0, 10, 10);
  a->setColorIndex(5);
  OdDbPlaneSurfacePtr b = plane(5, 0, 20, 10);
  OdDbSurface* joined = nullptr;
  ASSERT_EQ(a->booleanUnion(b.get(), joined), eOk);
  // The result is handed over as a raw pointer, and this owner releases it even when a later
  // ASSERT leaves the test early.
  std::unique_ptr<OdDbSurface> owned(joined);
  ASSERT_NE(joined, nullptr);
  // 100 + 150 less the shared strip of 5 by 10, which must count once.
  EXPECT_NEAR(surfaceArea(*joined), 200, 1e-9);
  EXPECT_EQ(joined->numFaces(), 1) << "one plane, one face";
  EXPECT_EQ(joined->colorIndex(), 5);
  EXPECT_NEAR(surfaceArea(*a), 100, 1e-9) << "the operands stay";
  EXPECT_NEAR(surfaceArea(*b), 150, 1e-9);
  // The failing call sets joined back to null. The surface made earlier is not lost, because owned
  // still holds it.
  EXPECT_EQ(a->booleanUnion(nullptr, joined), eInvalidInput);
  EXPECT_EQ(joined, nullptr);
}

TEST(SurfaceBooleans, SubtractingASurfaceLeavesWhatItDoesNotShare) {
  OdDbPlaneSurfacePtr a = plane(0, 0, 10, 10);
  OdDbSurface* left = nullptr;
  // The temporary operand lives until the end of this statement, long enough for the call to use
  // it.
  ASSERT_EQ(a->booleanSubtract(plane(5, 5, 20, 20).get(), left), eOk);
  std::unique_ptr<OdDbSurface> owned(left);
  ASSERT_NE(left, nullptr);
  // The two share the square from (5, 5) to (10, 10), so 100 - 25 remain.
  EXPECT_NEAR(surfaceArea(*left), 75, 1e-9);
  EXPECT_NEAR(surfaceArea(*a), 100, 1e-9);
}

TEST(SurfaceBooleans, SubtractingASolidLeavesWhatIsOutsideIt) {
  OdDbPlaneSurfacePtr a = plane(0, 0, 10, 10, 5);
  OdDbSurface* left = nullptr;
  ASSERT_EQ(a->booleanSubtract(sheetBoxBetween({0, 0, 0}, {4, 10, 10}).get(), left), eOk);
  std::unique_ptr<OdDbSurface> owned(left);
  ASSERT_NE(left, nullptr);
  // At z = 5 the box covers the strip from x = 0 to 4, leaving 6 by 10.
  EXPECT_NEAR(surfaceArea(*left), 60, 1e-9);
}

// When nothing remains the call still succeeds and returns no surface, but here the operand itself
// is emptied. That differs from a partial subtraction, which leaves its operand as it was.
TEST(SurfaceBooleans, ASolidAroundTheWholeSurfaceLeavesItNull) {
  OdDbPlaneSurfacePtr a = plane(0, 0, 10, 10, 5);
  OdDbSurface* left = nullptr;
  ASSERT_EQ(a->booleanSubtract(sheetBoxBetween({-1, -1, 0}, {11, 11, 10}).get(), left), eOk);
  EXPECT_EQ(left, nullptr);
  EXPECT_TRUE(a->isNull());
}

TEST(SurfaceBooleans, IntersectingGivesTheSharedAreaOrTheCrossingCurves) {
  OdArray<OdDbEntityPtr> pieces;
  ASSERT_EQ(plane(0, 0, 10, 10)->booleanIntersect(plane(5, 5, 20, 20).get(), pieces), eOk);
  ASSERT_EQ(pieces.length(), 1u);
  OdDbSurfacePtr shared = OdDbSurface::cast(pieces[0].get());
  ASSERT_FALSE(shared.isNull());
  EXPECT_NEAR(surfaceArea(*shared), 25, 1e-9);

  // A vertical plane through the middle: they cross along a line.
  OdDbExtrudedSurfacePtr wall = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  // The wall stands at x = 5 and runs from y = -5 to 15, beyond the plane on both sides, so the
  // crossing has to be cut at the plane's borders to come out 10 long.
  ASSERT_EQ(wall->createExtrudedSurface(lineOf({5, -5, -5}, {5, 15, -5}).get(), OdGeVector3d(0, 0, 10), options),
            eOk);
  // Emptied before the next call, so that the count below speaks for that call alone.
  pieces.clear();
  ASSERT_EQ(plane(0, 0, 10, 10)->booleanIntersect(wall.get(), pieces), eOk);
  ASSERT_EQ(pieces.length(), 1u);
  OdDbLinePtr line = OdDbLine::cast(pieces[0].get());
  ASSERT_FALSE(line.isNull()) << "a straight crossing is a line";
  EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), 10, 1e-9);
  EXPECT_NEAR(line->startPoint().x, 5, 1e-9);

  pieces.clear();
  ASSERT_EQ(plane(0, 0, 10, 10)->booleanIntersect(plane(20, 20, 30, 30).get(), pieces), eOk);
  EXPECT_TRUE(pieces.isEmpty()) << "surfaces apart give nothing";
  pieces.clear();
  ASSERT_EQ(plane(0, 0, 10, 10)->booleanIntersect(plane(0, 0, 10, 10, 3).get(), pieces), eOk);
  EXPECT_TRUE(pieces.isEmpty()) << "parallel planes give nothing";
}

TEST(SurfaceBooleans, IntersectingASolidGivesThePartInside) {
  OdArray<OdDbEntityPtr> pieces;
  ASSERT_EQ(plane(0, 0, 10, 10, 5)->booleanIntersect(sheetBoxBetween({0, 0, 0}, {4, 10, 10}).get(), pieces), eOk);
  ASSERT_EQ(pieces.length(), 1u);
  // The part of the plane within the box is 4 by 10.
  EXPECT_NEAR(surfaceArea(*OdDbSurface::cast(pieces[0].get())), 40, 1e-9);
  pieces.clear();
  // At z = 50 the plane is far above the top of the box at z = 10.
  ASSERT_EQ(plane(0, 0, 10, 10, 50)->booleanIntersect(sheetBoxBetween({0, 0, 0}, {4, 10, 10}).get(), pieces), eOk);
  EXPECT_TRUE(pieces.isEmpty());
}

TEST(SurfaceBooleans, InterferenceObjectsWithASolidARegionAndASurface) {
  OdDbPlaneSurfacePtr a = plane(0, 0, 10, 10);
  OdDb3dSolidPtr solid = sheetBoxBetween({-5, -5, -5}, {5, 5, 5});
  OdDbRegionPtr region = regionOf({polylineOf({{2, 2}, {20, 2}, {20, 4}, {2, 4}}, true)});
  OdDbPlaneSurfacePtr other = plane(8, 8, 20, 20);
  struct Case {
    const char* name;
    // Borrowed from the smart pointers above, which must outlive the table.
    OdDbEntity* with;
    double area;
  };
  // The overlaps with the 10 by 10 plane are 5 by 5 for the solid, 8 by 2 for the region (x from 2
  // to 10, y from 2 to 4) and 2 by 2 for the other surface.
  const Case cases[] = {{"solid", solid.get(), 25}, {"region", region.get(), 16}, {"surface", other.get(), 4}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OdArray<OdDbEntityPtr> pieces;
    ASSERT_EQ(a->createInterferenceObjects(pieces, test.with, 0), eOk);
    ASSERT_EQ(pieces.length(), 1u);
    EXPECT_NEAR(surfaceArea(*OdDbSurface::cast(pieces[0].get())), test.area, 1e-9);
  }
  OdArray<OdDbEntityPtr> pieces;
  // A line bounds no area and is refused, like a null operand.
  EXPECT_EQ(a->createInterferenceObjects(pieces, lineOf({0, 0, 0}, {1, 1, 0}).get(), 0), eInvalidInput);
  EXPECT_EQ(a->createInterferenceObjects(pieces, nullptr, 0), eInvalidInput);
}

}  // namespace
