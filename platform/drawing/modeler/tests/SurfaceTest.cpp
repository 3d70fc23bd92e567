// Planar, extruded and NURBS surfaces: conversions, pieces and files.
#include "ProfileTestSupport.h"

#include <drawing/DbEllipse.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPlaneSurface.h>

namespace {

// Exercises plane, extruded and NURBS surfaces: making them from profiles and regions, converting
// them to regions or NURBS, exploding them, and filing them through DXF fields. Area is the common
// measure, since it must survive a conversion or a round trip whatever form the faces take. Flat
// walls come from an open polyline of two segments and curved ones from a circle or half an
// ellipse, so that both kinds of face pass through the same calls.
double areaOf(const OdDbSurface& surface) {
  double area = 0.0;
  EXPECT_EQ(surface.getArea(area), eOk);
  return area;
}

// Callers may pass a profile made on the spot; it needs to last until this function returns. A
// failed extrusion is reported here, and the surface is returned all the same.
OdDbExtrudedSurfacePtr extruded(const OdDbEntityPtr& profile, const OdGeVector3d& direction) {
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  EXPECT_EQ(surface->createExtrudedSurface(profile.get(), direction, options), eOk);
  return surface;
}

TEST(PlaneSurface, TakesARegionsFace) {
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  EXPECT_EQ(surface->createFromRegion(nullptr), eInvalidInput);
  // A newly created region has no face to take and is refused like null. The same surface then
  // accepts a proper region, so failed attempts do not spoil it.
  EXPECT_EQ(surface->createFromRegion(OdDbRegion::createObject().get()), eInvalidInput);
  ASSERT_EQ(surface->createFromRegion(regionOf({circleOf(OdGePoint3d(), 2)}).get()), eOk);
  EXPECT_NEAR(areaOf(*surface), 4 * kPi, 1e-9);
  EXPECT_TRUE(surface->isPlanar());

  OdArray<OdDbEntityPtr> regions;
  ASSERT_EQ(surface->convertToRegion(regions), eOk);
  ASSERT_EQ(regions.length(), 1u);
  EXPECT_NEAR(areaOf(*OdDbRegion::cast(regions[0].get())), 4 * kPi, 1e-9);
}

// Areas are integrated to one part in a billion, on curved faces too.
TEST(Surface, TheAreaOfAHalfEllipsesSideIsExact) {
  // 3 high, half the perimeter of an ellipse of semi-axes 4 and 2.
  const double side = 29.065344661642897;
  // A half that starts at 0 and one that starts at π/2 are cut along different axes. By symmetry
  // both have half the full perimeter, so one expected area serves the two.
  for (const double start : {0.0, kPi / 2}) {
    SCOPED_TRACE(start);
    OdDbEllipsePtr half = OdDbEllipse::createObject();
    // The minor axis is given as a ratio: 0.5 of the major semi-axis 4 makes 2.
    ASSERT_EQ(half->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5, start, start + kPi), eOk);
    OdDbExtrudedSurfacePtr surface = extruded(half, OdGeVector3d(0, 0, 3));
    // The tolerance is relative, about 3e-8 for an area of 29.
    EXPECT_NEAR(areaOf(*surface), side, 1e-9 * side);
    OdDbNurbSurfaceArray nurbs;
    ASSERT_EQ(surface->convertToNurbSurface(nurbs), eOk);
    ASSERT_EQ(nurbs.length(), 1u);
    EXPECT_NEAR(areaOf(*nurbs[0]), side, 1e-9 * side);
  }
}

TEST(Surface, OnlyFlatFacesBecomeRegions) {
  OdDbExtrudedSurfacePtr walls = extruded(polylineOf({{0, 0}, {3, 0}, {3, 4}}, false), OdGeVector3d(0, 0, 2));
  OdArray<OdDbEntityPtr> regions;
  ASSERT_EQ(walls->convertToRegion(regions), eOk);
  // One region for each segment of the polyline.
  EXPECT_EQ(regions.length(), 2u);

  OdDbExtrudedSurfacePtr tube = extruded(circleOf(OdGePoint3d(), 1), OdGeVector3d(0, 0, 2));
  regions.clear();
  // With no flat face at all the conversion fails and adds nothing to the array.
  EXPECT_EQ(tube->convertToRegion(regions), eNonPlanarEntity);
  EXPECT_TRUE(regions.isEmpty());
  EXPECT_FALSE(tube->isPlanar());
}

TEST(Surface, ConvertsToNurbSurfacesOfTheSameArea) {
  OdDbExtrudedSurfacePtr tube = extruded(circleOf(OdGePoint3d(), 1), OdGeVector3d(0, 0, 2));
  OdDbNurbSurfaceArray nurbs;
  ASSERT_EQ(tube->convertToNurbSurface(nurbs), eOk);
  ASSERT_EQ(nurbs.length(), 1u);
  // The side of a cylinder of radius 1 and height 2 measures 2π·1·2 = 4π.
  EXPECT_NEAR(areaOf(*nurbs[0]), 4 * kPi, 1e-5);
  int degree = 0;
  ASSERT_EQ(nurbs[0]->getDegreeInU(degree), eOk);
  EXPECT_GE(degree, 1);
  OdDbNurbSurfaceArray none;
  // A surface without faces has nothing to convert and is refused.
  EXPECT_EQ(OdDbSurface::createObject()->convertToNurbSurface(none), eInvalidInput);
}

// Exploding goes down one level at a time: the extruded surface gives its two walls as plane
// surfaces, and a wall gives its four border curves.
TEST(Surface, ExplodesIntoFacesThenIntoCurves) {
  OdDbExtrudedSurfacePtr walls = extruded(polylineOf({{0, 0}, {3, 0}, {3, 4}}, false), OdGeVector3d(0, 0, 2));
  OdRxObjectPtrArray faces;
  ASSERT_EQ(walls->explode(faces), eOk);
  ASSERT_EQ(faces.length(), 2u);
  OdDbPlaneSurfacePtr wall = OdDbPlaneSurface::cast(faces[0].get());
  ASSERT_FALSE(wall.isNull());
  OdRxObjectPtrArray edges;
  ASSERT_EQ(wall->explode(edges), eOk);
  EXPECT_EQ(edges.length(), 4u);
  EXPECT_FALSE(OdDbLine::cast(edges[0].get()).isNull());
}

TEST(SurfaceFiling, DxfKeepsFacesAndSweep) {
  // The sweep leans in Y, so a reader that kept just the height would be caught by the sweep
  // vector. The area is 5·√5, about 11.18.
  OdDbExtrudedSurfacePtr surface = extruded(lineOf({0, 0, 0}, {5, 0, 0}), OdGeVector3d(0, 1, 2));
  surface->setUIsolineDensity(9);
  OdDbExtrudedSurfacePtr read = OdDbExtrudedSurface::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*surface)), eOk);
  EXPECT_NEAR(areaOf(*read), areaOf(*surface), 1e-12);
  EXPECT_TRUE(read->getSweepVec().isEqualTo(OdGeVector3d(0, 1, 2)));
  // 9 was set on the source before writing, so it has to come from the fields and not from a new
  // surface's default.
  EXPECT_EQ(read->uIsolineDensity(), 9);

  // A clone must keep the same faces and sweep as the trip through DXF.
  OdDbExtrudedSurfacePtr copy = OdDbExtrudedSurface::cast(surface->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_NEAR(areaOf(*copy), areaOf(*surface), 1e-12);
  EXPECT_TRUE(copy->getSweepVec().isEqualTo(OdGeVector3d(0, 1, 2)));

  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  ASSERT_EQ(plane->createFromRegion(regionOf({squareOf(3)}).get()), eOk);
  OdDbPlaneSurfacePtr planeRead = OdDbPlaneSurface::createObject();
  ASSERT_EQ(planeRead->dxfInFields(dxfFieldsOf(*plane)), eOk);
  EXPECT_NEAR(areaOf(*planeRead), 9, 1e-12);
}

TEST(SurfaceFiling, AReaderOfAnotherClassRefusesTheFields) {
  OdDbRegionPtr region = OdDbRegion::createObject();
  // A region reads the faces but not a surface's own part.
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  // The mismatch is reported as a bad sequence of fields instead of leaving a surface that was
  // read in part and passes for whole.
  EXPECT_EQ(plane->dxfInFields(dxfFieldsOf(*region)), eBadDxfSequence);
}

}  // namespace
