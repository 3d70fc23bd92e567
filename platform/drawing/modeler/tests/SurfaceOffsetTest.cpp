// Surfaces offset from surfaces and regions, against closed forms.
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbSurface.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Offsets and thickens plane surfaces, regions and quarter cylinders, and compares the results
// with closed forms for area and volume. Which side a positive distance goes to on a curved wall
// is not taken for granted: the tests sort the results, try both signs or probe once to find out.
// Offsets arrive as raw entity pointers that the caller owns, and a refused offset must leave the
// pointer null. This helper casts without checking, so it may be given nothing but surfaces; its
// start value of -1 cannot pass for a real area.
double offsetAreaOf(const OdDbEntity& entity) {
  double area = -1;
  static_cast<const OdDbSurface&>(entity).getArea(area);
  return area;
}

// The arc spans a quarter turn and is swept 4 along Z, so the wall's area is (π/2)·radius·4.
OdDbExtrudedSurfacePtr quarterWall(double radius) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(radius);
  arc->setEndAngle(kHalfPi);
  OdDbExtrudedSurfacePtr wall = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions sweep;
  EXPECT_EQ(wall->createExtrudedSurface(arc.get(), OdGeVector3d(0, 0, 4), sweep), eOk);
  return wall;
}

TEST(SurfaceOffset, PlanesAndRegionsMoveAlongTheirNormal) {
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  ASSERT_EQ(plane->createFromRegion(regionOf({polylineOf({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true)}).get()), eOk);
  OdDbRegionPtr region = regionOf({squareOf(2)});
  const struct {
    const char* name;
    OdDbEntity* source;
    double distance;
    double area;
    // Both ends of the extents must lie at this height, which shows that the result is still flat
    // and has moved by the full distance.
    double z;
  } cases[] = {
      {"plane up", plane.get(), 2, 50, 2},
      {"plane down", plane.get(), -2, 50, -2},
      {"region up", region.get(), 1, 4, 1},
      {"region down", region.get(), -1, 4, -1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbEntity* made = nullptr;
    ASSERT_EQ(OdDbSurface::createOffsetSurface(test.source, test.distance, made), eOk);
    std::unique_ptr<OdDbEntity> surface(made);
    ASSERT_TRUE(surface->isKindOf(OdDbSurface::desc()));
    // Moving a flat face along its normal keeps its area: 10 by 5 stays 50 in either direction.
    EXPECT_NEAR(offsetAreaOf(*surface), test.area, 1e-7);
    OdGeExtents3d extents;
    ASSERT_EQ(surface->getGeomExtents(extents), eOk);
    EXPECT_NEAR(extents.minPoint().z, test.z, 1e-7);
    EXPECT_NEAR(extents.maxPoint().z, test.z, 1e-7);
  }
}

TEST(SurfaceOffset, ACylinderChangesItsRadius) {
  // A quarter of a cylinder of radius 5 and height 4: (π/2)·r·4.
  OdDbExtrudedSurfacePtr wall = quarterWall(5);
  std::vector<double> areas;
  for (double distance : {1.0, -1.0}) {
    OdDbEntity* made = nullptr;
    ASSERT_EQ(OdDbSurface::createOffsetSurface(wall.get(), distance, made), eOk);
    std::unique_ptr<OdDbEntity> surface(made);
    areas.push_back(offsetAreaOf(*surface));
  }
  // Sorting makes the check independent of which sign goes inwards: the smaller area belongs to
  // radius 4 (8π), the larger to radius 6 (12π).
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], kHalfPi * 4 * 4, 1e-6);
  EXPECT_NEAR(areas[1], kHalfPi * 6 * 4, 1e-6);
}

TEST(SurfaceOffset, RefusesWhatItCannotOffsetAndMakesNothing) {
  OdDbExtrudedSurfacePtr wall = quarterWall(1);
  OdDbEntity* made = nullptr;
  // Inwards by the radius the face shrinks to its axis.
  double inwards = 0;
  // The wall's radius is 1, so one of the two signs brings the face exactly onto its axis. The
  // loop tries both and remembers the one that is refused.
  for (double distance : {1.0, -1.0}) {
    OdDbEntity* probe = nullptr;
    const OdResult result = OdDbSurface::createOffsetSurface(wall.get(), distance, probe);
    // Owns the offset of the side that succeeds; for the refused side it holds null.
    std::unique_ptr<OdDbEntity> surface(probe);
    if (result != eOk) {
      EXPECT_EQ(result, eGeneralModelingFailure);
      EXPECT_EQ(probe, nullptr);
      inwards = distance;
    }
  }
  EXPECT_NE(inwards, 0.0) << "one side collapses";
  EXPECT_EQ(OdDbSurface::createOffsetSurface(lineOf({0, 0, 0}, {1, 0, 0}).get(), 1, made), eInvalidInput);
  // A distance of zero is refused as invalid input instead of giving a copy.
  EXPECT_EQ(OdDbSurface::createOffsetSurface(wall.get(), 0, made), eInvalidInput);
  EXPECT_EQ(OdDbSurface::createOffsetSurface(nullptr, 1, made), eInvalidInput);
  EXPECT_EQ(made, nullptr);
  OdDbObjectId id;
  // This overload reports the new surface by object id. The wall was never added to a database, so
  // there is nowhere to put the result and the id stays null.
  EXPECT_EQ(OdDbSurface::createOffsetSurface(wall.get(), 1, false, id), eNoDatabase);
  EXPECT_TRUE(id.isNull());
}

// A quarter cylinder of radius 3 and height 4 offset and thickened toward
// its axis and away from it: up to the axis the results are the closed
// forms (area (π/2)·r·4, volume (π/4)(r₂² − r₁²)·4); at the axis or past it
// (where the offset would come out on the far side, turned inside out)
// nothing is made.
TEST(SurfaceOffset, TowardTheAxisUpToItAndNoFurther) {
  OdDbExtrudedSurfacePtr wall = quarterWall(3);
  // Which sign goes toward the axis.
  OdDbEntity* probe = nullptr;
  ASSERT_EQ(OdDbSurface::createOffsetSurface(wall.get(), 1, probe), eOk);
  // An offset by 1 that comes out smaller than the wall's own (π/2)·3·4 went toward the axis.
  // Multiplying by this sign lets the table give distances toward the axis as positive. The
  // temporary owner frees the probe once its area has been read.
  const double inward = offsetAreaOf(*std::unique_ptr<OdDbEntity>(probe)) < kHalfPi * 3 * 4 ? 1 : -1;
  // For one-sided rows the wall at radius 3 moves to 3 - distance: 2.5 gives radius 0.5, -3.5
  // gives 6.5. With bothSides the distance is the whole thickness, half to each side: 5 spans
  // radii 0.5 to 5.5, while 7 would need 3.5 inwards and pass the axis.
  struct Case {
    double distance;  // toward the axis when positive
    bool thicken, bothSides;
    double expected;  // area or volume; negative: refused
  } cases[] = {
      {2.5, false, false, kHalfPi * 0.5 * 4},
      {3, false, false, -1},
      {3.5, false, false, -1},
      {6, false, false, -1},
      {-3.5, false, false, kHalfPi * 6.5 * 4},
      {2.5, true, false, kPi / 4 * (9 - 0.25) * 4},
      {3.5, true, false, -1},
      {-3.5, true, false, kPi / 4 * (6.5 * 6.5 - 9) * 4},
      {5, true, true, kPi / 4 * (5.5 * 5.5 - 0.25) * 4},
      {7, true, true, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.distance << (test.thicken ? " thickened" : " offset")
                                    << (test.bothSides ? " both sides" : ""));
    // The branches differ in the type they make and in what they measure: a solid's volume or a
    // surface's area.
    if (test.thicken) {
      OdDb3dSolid* made = nullptr;
      const OdResult result = wall->thicken(inward * test.distance, test.bothSides, made);
      std::unique_ptr<OdDb3dSolid> solid(made);
      ASSERT_EQ(result, test.expected < 0 ? eGeneralModelingFailure : eOk);
      // A result must exist exactly when the call succeeds, so a refusal that still hands
      // something back fails here.
      ASSERT_EQ(made != nullptr, result == eOk);
      if (made) { EXPECT_NEAR(volumeOf(*solid), test.expected, 1e-6); }
    } else {
      OdDbEntity* made = nullptr;
      const OdResult result = OdDbSurface::createOffsetSurface(wall.get(), inward * test.distance, made);
      std::unique_ptr<OdDbEntity> surface(made);
      ASSERT_EQ(result, test.expected < 0 ? eGeneralModelingFailure : eOk);
      ASSERT_EQ(made != nullptr, result == eOk);
      if (made) { EXPECT_NEAR(offsetAreaOf(*surface), test.expected, 1e-6); }
    }
  }
}

// The markers point to the side a positive offset goes to.
TEST(SurfaceOffset, MarkersSitOnEachFaceWithItsOffsetSide) {
  OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
  ASSERT_EQ(plane->createFromRegion(regionOf({polylineOf({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true)}).get()), eOk);
  OdDbExtrudedSurfacePtr wall = quarterWall(5);
  // The casts give both elements the same pointer type, which the braced list needs for its type
  // to be deduced.
  for (OdDbSurface* surface : {static_cast<OdDbSurface*>(plane.get()), static_cast<OdDbSurface*>(wall.get())}) {
    OdGePoint3dArray points;
    OdGeVector3dArray normals;
    ASSERT_EQ(oddbSurfOffsetMarkers(surface, points, normals), eOk);
    // The plane and the wall have one face apiece, so one marker and one normal are expected.
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(normals.size(), 1u);
    EXPECT_NEAR(normals[0].length(), 1, 1e-9);
    OdDbEntity* made = nullptr;
    ASSERT_EQ(OdDbSurface::createOffsetSurface(surface, 1, made), eOk);
    std::unique_ptr<OdDbEntity> offset(made);
    // The marker moved one along its normal lies on the offset surface.
    OdGeExtents3d extents;
    offset->getGeomExtents(extents);
    const OdGePoint3d moved = points[0] + normals[0];
    // The plane's offset is flat at z = 1, so a normal pointing to the wrong side would put the
    // moved marker at z = -1, outside the extents.
    EXPECT_TRUE(extents.contains(moved, OdGeTol(1e-6))) << moved.x << " " << moved.y << " " << moved.z;
  }
  OdGePoint3dArray none;
  OdGeVector3dArray noNormals;
  EXPECT_EQ(oddbSurfOffsetMarkers(nullptr, none, noNormals), eInvalidInput);
}

}  // namespace
