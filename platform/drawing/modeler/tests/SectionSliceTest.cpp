// Cross-sections of solids and surfaces by planes, and cuts by planes and
// surfaces, against closed forms.
#include "ModelerTestSupport.h"
#include "ProfileTestSupport.h"

#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>
#include <drawing/GePlane.h>
#include <testing/TaperGeometry.h>

#include <cmath>
#include <memory>

namespace {

// A maker that fails is recorded with EXPECT, which does not stop the test, so the solid is
// returned in whatever state the maker left it.
OdDb3dSolidPtr solidOf(OdResult (*make)(OdDb3dSolid&)) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(make(*solid), eOk);
  return solid;
}

// One row of the table below. The expected area and perimeter also scale their own tolerances, so
// a row needs an area above zero to be checkable.
struct SectionCase {
  const char* name;
  OdResult (*make)(OdDb3dSolid&);
  OdGePlane plane;
  double area;
  // A value of zero or less skips the perimeter check, which leaves room for a shape whose
  // perimeter has no closed form.
  double perimeter;
  int loops;  // outer loop and holes: edges bounding the faces
};

OdResult box10x20x30(OdDb3dSolid& s) { return s.createBox(10, 20, 30); }
OdResult cylinder3x10(OdDb3dSolid& s) { return s.createFrustum(10, 3, 3, 3); }
OdResult cylinder2x10(OdDb3dSolid& s) { return s.createFrustum(10, 2, 2, 2); }
OdResult sphere5(OdDb3dSolid& s) { return s.createSphere(5); }
OdResult torus10x2(OdDb3dSolid& s) { return s.createTorus(10, 2); }
// The cylinder is twice as high as the box, so its end faces do not coincide with the box's faces
// during the subtraction. The first status that is not eOk is returned and the steps after it are
// skipped.
OdResult boxWithHole(OdDb3dSolid& s) {
  OdResult status = s.createBox(10, 10, 10);
  OdDb3dSolidPtr hole = OdDb3dSolid::createObject();
  if (status == eOk)
    status = hole->createFrustum(20, 2, 2, 2);
  return status == eOk ? s.booleanOper(OdDb::kBoolSubtract, hole.get()) : status;
}

TEST(SolidSection, RegionsOfClosedFormAreaAndPerimeter) {
  const double r45 = std::sqrt(2.0);
  // The expected values come from elementary geometry. The box gives 10 * 20 = 200 and 2 * (10 +
  // 20) = 60. The cylinder cut along its axis gives a rectangle of 6 by 10. The sphere of radius 5
  // cut at z = 3 gives a circle of radius sqrt(25 - 9) = 4, so 16 pi and 8 pi. The torus gives two
  // circles of radius 2, so 2 * 4 pi and 2 * 4 pi. The tilted planes must leave through the
  // cylinder's side and not its ends, or the section would not be a full ellipse.
  const SectionCase cases[] = {
      {"box across its height", box10x20x30, OdGePlane(OdGePoint3d(0, 0, 3), OdGeVector3d::kZAxis), 200, 60, 1},
      {"cylinder along its axis", cylinder3x10, OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis), 60, 32, 1},
      {"cylinder across its axis", cylinder3x10, OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis), 9 * kPi,
       6 * kPi, 1},
      // Tilted 45 degrees: ellipses of half axes 3 and 3 sqrt 2, and 2 and
      // 2 sqrt 2 (15.2807912).
      {"cylinder at 45 degrees", cylinder3x10, OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 1)), 9 * kPi * r45,
       ellipsePerimeter(3 * r45, 3), 1},
      {"cylinder of radius 2 at 45 degrees", cylinder2x10, OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 1)),
       4 * kPi * r45, ellipsePerimeter(2 * r45, 2), 1},
      {"sphere off its centre", sphere5, OdGePlane(OdGePoint3d(0, 0, 3), OdGeVector3d::kZAxis), 16 * kPi, 8 * kPi, 1},
      {"torus through its axis", torus10x2, OdGePlane(OdGePoint3d(), OdGeVector3d::kYAxis), 8 * kPi, 8 * kPi, 2},
      {"box with a hole", boxWithHole, OdGePlane(OdGePoint3d(), OdGeVector3d::kZAxis), 100 - 4 * kPi, 40 + 4 * kPi,
       2},
  };
  for (const SectionCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdDb3dSolidPtr solid = solidOf(test.make);
    // The colour is set before the section is taken, because the region is expected to carry it
    // over from the solid.
    solid->setColorIndex(3);
    OdDbRegion* made = nullptr;
    ASSERT_EQ(solid->getSection(test.plane, made), eOk);
    // The region is owned from here on, ahead of the assertions, since a failed ASSERT returns
    // from the test and would otherwise leak it.
    std::unique_ptr<OdDbRegion> region(made);
    ASSERT_NE(made, nullptr);
    double area = 0.0, perimeter = 0.0;
    ASSERT_EQ(region->getArea(area), eOk);
    ASSERT_EQ(region->getPerimeter(perimeter), eOk);
    EXPECT_NEAR(area, test.area, 1e-6 * test.area);
    if (test.perimeter > 0) {
      EXPECT_NEAR(perimeter, test.perimeter, 1e-9 * test.perimeter);
    }
    OdGeVector3d normal;
    ASSERT_EQ(region->getNormal(normal), eOk);
    // Codirectional is stricter than parallel: a region with its normal reversed would have the
    // right area and still fail here.
    EXPECT_TRUE(normal.isCodirectionalTo(test.plane.normal())) << "the region faces as the plane does";
    EXPECT_EQ(region->colorIndex(), 3);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(region->explode(pieces), eOk);
    // This is a lower bound, because one loop may explode into several curves. The box with a hole
    // needs at least 2, while its square outline alone has four sides.
    EXPECT_GE(static_cast<int>(pieces.size()), test.loops);
    // The comparison is with a second solid from the same maker, so the check needs no closed form
    // for the volume.
    EXPECT_NEAR(volumeOf(*solid), volumeOf(*solidOf(test.make)), 1e-9) << "the solid stays";
  }
}

TEST(SolidSection, APlaneThatMissesGivesNoIntersections) {
  OdDb3dSolidPtr solid = solidOf(sphere5);
  // The pointer starts as a non-null dummy, so the null check below proves that getSection cleared
  // it. It must not be dereferenced or deleted.
  OdDbRegion* region = reinterpret_cast<OdDbRegion*>(1);
  // The plane lies at z = 6, one unit beyond the sphere's radius of 5.
  EXPECT_EQ(solid->getSection(OdGePlane(OdGePoint3d(0, 0, 6), OdGeVector3d::kZAxis), region), eNoIntersections);
  EXPECT_EQ(region, nullptr);
  // A solid that was created but never given a shape is a different failure from a plane that
  // misses.
  EXPECT_EQ(OdDb3dSolid::createObject()->getSection(OdGePlane(), region), eInvalidInput);
}

// The square is centred on the Z axis at height z, so a side of 10 spans -5 to 5 in x and y. The
// slice tests derive their areas from that span.
OdDbPlaneSurfacePtr squareSurface(double side, double z = 0) {
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  const double h = side / 2;
  EXPECT_EQ(surface->createFromRegion(regionOf({polylineOf({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, true, z)}).get()),
            eOk);
  return surface;
}

// The circle is extruded from z = 0 up to the height as a surface, so there are no end discs and a
// plane across the axis meets one circle.
OdDbExtrudedSurfacePtr tube(double radius, double height) {
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  EXPECT_EQ(surface->createExtrudedSurface(circleOf(OdGePoint3d(), radius).get(), OdGeVector3d(0, 0, height), options),
            eOk);
  return surface;
}

// The length is the distance along the curve at its end parameter. The entity has to be a curve,
// as EXPECT_NE records a failed cast without stopping.
double curveLength(const OdDbEntity& entity) {
  const OdDbCurve* curve = OdDbCurve::cast(&entity).get();
  EXPECT_NE(curve, nullptr);
  double end = 0.0, length = 0.0;
  EXPECT_EQ(curve->getEndParam(end), eOk);
  EXPECT_EQ(curve->getDistAtParam(end, length), eOk);
  return length;
}

TEST(SurfaceSection, CurvesWhereThePlaneMeetsTheSurface) {
  struct Case {
    const char* name;
    OdDbSurfacePtr surface;
    OdGePlane plane;
    double length;
  } cases[] = {
      {"square across", squareSurface(10), OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis), 10},
      {"tube across its axis", tube(3, 10), OdGePlane(OdGePoint3d(0, 0, 4), OdGeVector3d::kZAxis), 6 * kPi},
  };
  for (auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdArray<OdDbEntityPtr> curves;
    ASSERT_EQ(test.surface->createSectionObjects(test.plane, curves), eOk);
    // The lengths are added up because the section may arrive as several curves, and the number of
    // pieces is not part of the check. The circle on the tube of radius 3 totals 6 pi.
    double total = 0.0;
    for (const OdDbEntityPtr& curve : curves)
      total += curveLength(*curve);
    EXPECT_NEAR(total, test.length, 1e-6 * test.length);
    ASSERT_FALSE(curves.isEmpty());
  }
  OdArray<OdDbEntityPtr> none;
  // This plane is parallel to the square and one unit above it, so the two never meet.
  EXPECT_EQ(squareSurface(10)->createSectionObjects(OdGePlane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis), none),
            eNoIntersections);
  EXPECT_TRUE(none.isEmpty());
}

TEST(SurfaceSlice, APlaneCutsASurfaceIntoTwoNewOnes) {
  OdDbPlaneSurfacePtr square = squareSurface(10);
  square->setColorIndex(4);
  OdDbSurfacePtr front, back;
  // The square spans -5 to 5, so the cut at x = 2 leaves 3 * 10 = 30 in front and 7 * 10 = 70
  // behind.
  ASSERT_EQ(square->sliceByPlane(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d::kXAxis), front, back), eOk);
  ASSERT_FALSE(front.isNull());
  ASSERT_FALSE(back.isNull());
  double a = 0, b = 0, whole = 0;
  front->getArea(a);
  back->getArea(b);
  square->getArea(whole);
  EXPECT_NEAR(a, 30, 1e-9) << "the side the normal points to";
  EXPECT_NEAR(b, 70, 1e-9);
  EXPECT_NEAR(whole, 100, 1e-9) << "the surface itself stays";
  EXPECT_EQ(front->colorIndex(), 4);
  // The plane at x = 6 is past the square's edge at 5. Both pointers still hold the halves from
  // the first cut, so finding them null shows that a failed slice clears its outputs.
  EXPECT_EQ(square->sliceByPlane(OdGePlane(OdGePoint3d(6, 0, 0), OdGeVector3d::kXAxis), front, back),
            eNoIntersections);
  EXPECT_TRUE(front.isNull() && back.isNull());
}

TEST(SurfaceSlice, ASurfaceCutsASurfaceAndASolid) {
  // A wall at x = 2 facing +X, standing across the square and the box.
  OdDbPlaneSurfacePtr wall = OdDbPlaneSurface::createObject();
  ASSERT_EQ(wall->createFromRegion(regionOf({polylineOf({{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, true)}).get()),
            eOk);
  ASSERT_EQ(wall->transformBy(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kYAxis)), eOk);
  // The move has to follow the rotation. Moved first, the wall would only slide within its own
  // plane and the turn would then leave it standing at x = 0.
  ASSERT_EQ(wall->transformBy(OdGeMatrix3d::translation(OdGeVector3d(2, 0, 0))), eOk);
  OdGePlane wallPlane;
  OdDb::Planarity planarity;
  ASSERT_EQ(wall->getPlane(wallPlane, planarity), eOk);
  // Which half counts as the front depends on the wall's normal, so its sign is read back from the
  // surface and the expected values are swapped to match.
  const double toward = wallPlane.normal().x;  // +1 or -1
  ASSERT_NEAR(std::fabs(toward), 1, 1e-12);

  OdDbSurfacePtr front, back;
  ASSERT_EQ(squareSurface(10)->sliceBySurface(wall.get(), front, back), eOk);
  double a = 0, b = 0;
  front->getArea(a);
  back->getArea(b);
  EXPECT_NEAR(a, toward > 0 ? 30 : 70, 1e-9);
  EXPECT_NEAR(b, toward > 0 ? 70 : 30, 1e-9);

  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  OdDb3dSolidPtr other;
  // The box itself becomes the half on the side the wall's normal points to, and the other half
  // goes into the new solid. Of 1000, the part beyond x = 2 is 3 * 10 * 10 = 300.
  ASSERT_EQ(box->getSlice(wall.get(), true, other), eOk);
  ASSERT_FALSE(other.isNull());
  EXPECT_NEAR(volumeOf(*box), toward > 0 ? 300 : 700, 1e-6);
  EXPECT_NEAR(volumeOf(*other), toward > 0 ? 700 : 300, 1e-6);

  // A wall beyond the box leaves it whole.
  OdDb3dSolidPtr whole = OdDb3dSolid::createObject();
  ASSERT_EQ(whole->createBox(2, 2, 2), eOk);
  // This box reaches x = 1 and the wall stands at 2. The output still holds the half from the
  // slice above, so the null check shows it was reset.
  EXPECT_EQ(whole->getSlice(wall.get(), true, other), eNoIntersections);
  EXPECT_TRUE(other.isNull());
  EXPECT_NEAR(volumeOf(*whole), 8, 1e-9);
}

TEST(SubDMeshVolume, ClosedMeshesEncloseTheirVolumeOpenOnesNone) {
  OdDbSubDMeshPtr box = OdDbSubDMesh::createObject();
  // The volume is 4 * 5 * 6 = 120, whatever the number of divisions along the sides.
  ASSERT_EQ(box->setBox(4, 5, 6, 2, 3, 2, 0), eOk);
  double volume = -1;
  ASSERT_EQ(box->computeVolume(volume), eOk);
  EXPECT_NEAR(volume, 120, 1e-9);
  OdDbSubDMeshPtr open = OdDbSubDMesh::createObject();
  ASSERT_EQ(open->setSubDMesh(OdGePoint3dArray{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)},
                              OdInt32Array{3, 0, 1, 2}, 0),
            eOk);
  // An open mesh is no error: the call succeeds with zero. The variable still holds 120 from the
  // box, so the zero must have been written by this call.
  ASSERT_EQ(open->computeVolume(volume), eOk);
  EXPECT_EQ(volume, 0.0);
}

}  // namespace
