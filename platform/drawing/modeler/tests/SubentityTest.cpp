// Faces and edges of solids, regions and surfaces: numbering, copies and picks.
#include "CurveSamples.h"
#include "ProfileTestSupport.h"

#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPlaneSurface.h>

#include <cmath>

namespace {

// Checks how solids, regions and surfaces number their faces and edges, how a pick along a line of
// sight chooses one of them, and what entity a face or edge copies out as. Most tests follow one
// path: pick() yields a subentity id and a depth, copyOf() turns the id into an entity, and the
// entity's class, area or length is compared with a shape worked out by hand. The solids and
// regions here are never added to a database, so ids are resolved against the entity itself. The
// default aperture of 0.5 decides several cases: a point 0.3 off an edge still takes the edge, one
// 0.6 off misses.
constexpr double kAperture = 0.5;

// The box is centred on the origin, so a side of 10 puts its faces at -5 and 5. The check is an
// EXPECT because a googletest ASSERT returns without a value and cannot stand in a function that
// returns one.
OdDb3dSolidPtr boxOf(double side) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  EXPECT_EQ(box->createBox(side, side, side), eOk);
  return box;
}

// Carries the status together with both output values, so a test can make a pick in one
// expression. The tests read subentity and depth after checking that result is eOk; for a refused
// pick they look at result alone.
struct Pick {
  OdResult result = eOk;
  OdDbSubentId subentity;
  double depth = 0.0;
};

// The view direction points from the scene toward the viewer, and depth is measured along it from
// the given point to the hit. With the point at z = 0 and a view along +Z, a face at z = 5 has
// depth 5; from a point at z = 20 the same face has depth -15.
Pick pick(const OdDbEntity& entity, const OdGePoint3d& point, const OdGeVector3d& viewDirection,
          double aperture = kAperture) {
  Pick picked;
  picked.result = entity.pickSubentity(point, viewDirection, aperture, picked.subentity, picked.depth);
  return picked;
}

// The path carries a null object id because the entity lives outside a database; the subentity id
// alone selects the piece. An id that names nothing gives a null pointer, which callers test for.
OdDbEntityPtr copyOf(const OdDbEntity& entity, const OdDbSubentId& subentity) {
  return entity.subentPtr(OdDbFullSubentPath(OdDbObjectId(), subentity));
}

using curve_samples::lengthOf;

// Asks for the edges by graphics marker, where edge n answers to marker 4n + 2: edge 1 to marker
// 6, edge 12 to marker 50.
TEST(SolidSubentities, EdgesAreNumberedOnceEachAndCopyAsLines) {
  OdDb3dSolidPtr box = boxOf(10);
  double total = 0.0;
  for (OdGsMarker index = 1; index <= 12; ++index) {
    int count = 0;
    OdDbFullSubentPath* paths = nullptr;
    ASSERT_EQ(box->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 4 * index + 2, OdGePoint3d(), OdGeMatrix3d(),
                                            count, paths),
              eOk);
    ASSERT_EQ(count, 1);
    const OdDbSubentId id = paths[0].subentId();
    // The array of paths belongs to the caller, so it is released as soon as the id has been
    // copied out of it.
    delete[] paths;
    EXPECT_EQ(id, OdDbSubentId(OdDb::kEdgeSubentType, index));
    const OdDbEntityPtr edge = copyOf(*box, id);
    ASSERT_TRUE(edge->isKindOf(OdDbLine::desc()));
    total += lengthOf(edge);
  }
  // Twelve edges of 10 make 120. A cube's edges are equally long, so this sum could not reveal an
  // edge returned twice; the id check inside the loop does that.
  EXPECT_NEAR(total, 120, 1e-9);

  int count = 0;
  OdDbFullSubentPath* paths = nullptr;
  // Marker 54 is one step past the last edge. The call must fail and leave the pointer null, so
  // there is no array to release.
  EXPECT_EQ(box->getSubentPathsAtGsMarker(OdDb::kEdgeSubentType, 4 * 13 + 2, OdGePoint3d(), OdGeMatrix3d(), count, paths),
            eInvalidInput);
  EXPECT_EQ(paths, nullptr);
  EXPECT_TRUE(copyOf(*box, OdDbSubentId(OdDb::kEdgeSubentType, 13)).isNull());
  // A vertex has no entity to copy out as, even though the box does have vertices.
  EXPECT_TRUE(copyOf(*box, OdDbSubentId(OdDb::kVertexSubentType, 1)).isNull());
}

// A box of 10 about the origin: its top face lies at z = 5, its front face at y = -5.
TEST(SolidSubentities, PicksFacesAndEdgesOfABox) {
  OdDb3dSolidPtr box = boxOf(10);
  // A colour other than the default, so that the copies below can be seen to inherit it from the
  // box.
  box->setColorIndex(3);
  const OdGeVector3d fromAbove = OdGeVector3d::kZAxis;
  const OdGeVector3d fromFront(0, -1, 0);
  const struct {
    const char* name;
    OdGePoint3d point;
    OdGeVector3d view;
    OdDb::SubentType type;
    OdGePoint3d centre;  // of the face's area or the edge's length
    double depth;
    // Rows that leave this out get kAperture; the point pick passes 0.0 to switch the tolerance
    // off.
    double aperture = kAperture;
  } cases[] = {
      {"inside the top face", {1, 2, 0}, fromAbove, OdDb::kFaceSubentType, {0, 0, 5}, 5},
      {"above the box", {1, 2, 20}, fromAbove, OdDb::kFaceSubentType, {0, 0, 5}, -15},
      {"on the top face near its edge", {1, 4.8, 0}, fromAbove, OdDb::kEdgeSubentType, {0, 5, 5}, 5},
      {"just off the top edge", {1, 5.3, 0}, fromAbove, OdDb::kEdgeSubentType, {0, 5, 5}, 5},
      // A point pick (no aperture) on an edge takes the face seen there,
      // not the edge, nor the side face seen edge-on.
      {"exactly on the top edge without aperture", {1, 5, 0}, fromAbove, OdDb::kFaceSubentType, {0, 0, 5}, 5, 0.0},
      {"the front face", {1, 0, 1}, fromFront, OdDb::kFaceSubentType, {0, -5, 0}, 5},
      {"from below", {1, 2, 0}, -fromAbove, OdDb::kFaceSubentType, {0, 0, -5}, 5},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Pick picked = pick(*box, test.point, test.view, test.aperture);
    ASSERT_EQ(picked.result, eOk);
    // Near an edge the edge wins over the face around it: y = 4.8 lies on the top face, but 0.2
    // from the edge at y = 5 and so within the aperture.
    ASSERT_EQ(picked.subentity.type(), test.type);
    EXPECT_NEAR(picked.depth, test.depth, 1e-6);
    const OdDbEntityPtr copy = copyOf(*box, picked.subentity);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy->colorIndex(), 3);
    if (test.type == OdDb::kFaceSubentType) {
      OdDbRegionPtr region = OdDbRegion::cast(copy.get());
      ASSERT_FALSE(region.isNull());
      EXPECT_NEAR(areaOf(*region), 100, 1e-9);
      OdGePoint3d centroid;
      ASSERT_EQ(region->getAreaCentroid(centroid), eOk);
      expectNear(centroid, test.centre, 1e-9);
    } else {
      OdDbLinePtr line = OdDbLine::cast(copy.get());
      ASSERT_FALSE(line.isNull());
      EXPECT_NEAR(lengthOf(line), 10, 1e-9);
      // The midpoint does not depend on which end the line starts from, so the test leaves the
      // direction of the edge open.
      expectNear(line->startPoint() + (line->endPoint() - line->startPoint()) / 2, test.centre, 1e-9);
    }
  }
}

// A pick that hits nothing returns the same code as one with a zero view direction, a negative
// aperture or an empty solid, so a caller cannot tell these apart by the result.
TEST(SolidSubentities, PicksThatFindNothingOrCannotBeMade) {
  OdDb3dSolidPtr box = boxOf(10);
  EXPECT_EQ(pick(*box, {20, 20, 0}, OdGeVector3d::kZAxis).result, eInvalidInput);
  // The side of the box is at x = 5, so this point is 0.6 away and just beyond the 0.5 aperture.
  EXPECT_EQ(pick(*box, {5.6, 0, 0}, OdGeVector3d::kZAxis).result, eInvalidInput);
  EXPECT_EQ(pick(*box, {0, 0, 0}, OdGeVector3d()).result, eInvalidInput);
  EXPECT_EQ(pick(*box, {0, 0, 0}, OdGeVector3d::kZAxis, -1).result, eInvalidInput);
  EXPECT_EQ(pick(*OdDb3dSolid::createObject(), {0, 0, 0}, OdGeVector3d::kZAxis).result, eInvalidInput);
}

TEST(SolidSubentities, AnEdgeBehindTheFrontFaceIsNotPicked) {
  // Widening upwards: from above, the top face hides the bottom edges.
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  OdDbSweepOptions options;
  // The tangent of the draft is 0.4, so over a height of 5 the walls lean out by 2. The top edges
  // then lie well outside the aperture and cannot be what the pick finds.
  options.setDraftAngle(-std::atan(0.4));
  ASSERT_EQ(solid->createExtrudedSolid(squareOf(10).get(), OdGeVector3d(0, 0, 5), options), eOk);
  const Pick overBottomEdge = pick(*solid, {5, 0.1, 0}, OdGeVector3d::kZAxis);
  ASSERT_EQ(overBottomEdge.result, eOk);
  EXPECT_EQ(overBottomEdge.subentity.type(), OdDb::kFaceSubentType);
  EXPECT_NEAR(overBottomEdge.depth, 5, 1e-6);
  // Seen from below, the same edge is in front.
  const Pick fromBelow = pick(*solid, {5, 0.1, 0}, -OdGeVector3d::kZAxis);
  ASSERT_EQ(fromBelow.result, eOk);
  EXPECT_EQ(fromBelow.subentity.type(), OdDb::kEdgeSubentType);
  EXPECT_NEAR(fromBelow.depth, 0, 1e-6);
}

TEST(RegionSubentities, TheFaceCopiesAsARegionAndTheEdgesAsCurves) {
  OdDbRegionPtr region = regionOf({circleOf(OdGePoint3d(1, 1, 0), 2)});
  const Pick inside = pick(*region, {1, 1, 3}, OdGeVector3d::kZAxis);
  ASSERT_EQ(inside.result, eOk);
  EXPECT_EQ(inside.subentity, OdDbSubentId(OdDb::kFaceSubentType, 1));
  // The point is 3 above the region, on the viewer's side, hence the negative depth.
  EXPECT_NEAR(inside.depth, -3, 1e-9);
  OdDbRegionPtr face = OdDbRegion::cast(copyOf(*region, inside.subentity).get());
  ASSERT_FALSE(face.isNull());
  EXPECT_NEAR(areaOf(*face), 4 * kPi, 1e-9);

  // The rim crosses y = 1 at x = 3, so the point is 0.2 outside the circle and still within the
  // aperture.
  const Pick rim = pick(*region, {3.2, 1, 0}, -OdGeVector3d::kZAxis);
  ASSERT_EQ(rim.result, eOk);
  EXPECT_EQ(rim.subentity.type(), OdDb::kEdgeSubentType);
  const OdDbEntityPtr circle = copyOf(*region, rim.subentity);
  ASSERT_TRUE(!circle.isNull() && circle->isKindOf(OdDbCircle::desc()));
  EXPECT_NEAR(OdDbCircle::cast(circle.get())->radius(), 2, 1e-9);

  // Edge on: the line runs in the region's plane, clear of its rim.
  EXPECT_EQ(pick(*region, {10, 1, 0}, OdGeVector3d::kXAxis).result, eOk);
  // One unit above the plane and parallel to it, the line never comes within the aperture.
  EXPECT_EQ(pick(*region, {1, 1, 1}, OdGeVector3d::kXAxis).result, eInvalidInput);
}

TEST(SurfaceSubentities, FacesCopyAsSurfacesOfTheirKind) {
  OdDbSweepOptions options;
  OdDbExtrudedSurfacePtr walls = OdDbExtrudedSurface::createObject();
  ASSERT_EQ(walls->createExtrudedSurface(polylineOf({{0, 0}, {3, 0}, {3, 4}}, false).get(), OdGeVector3d(0, 0, 2),
                                         options),
            eOk);
  int flat = 0;
  // Face markers start at 1 and run up to and including numFaces().
  for (OdGsMarker marker = 1; marker <= walls->numFaces(); ++marker) {
    const OdDbEntityPtr face = copyOf(*walls, OdDbSubentId(OdDb::kFaceSubentType, marker));
    flat += face->isKindOf(OdDbPlaneSurface::desc()) ? 1 : 0;
  }
  EXPECT_EQ(flat, 2);
  // The wall along X seen from the front, near its top edge.
  const Pick edge = pick(*walls, {1, 0, 1.9}, OdGeVector3d(0, -1, 0));
  ASSERT_EQ(edge.result, eOk);
  ASSERT_EQ(edge.subentity.type(), OdDb::kEdgeSubentType);
  EXPECT_NEAR(lengthOf(copyOf(*walls, edge.subentity)), 3, 1e-9);

  OdDbExtrudedSurfacePtr tube = OdDbExtrudedSurface::createObject();
  ASSERT_EQ(tube->createExtrudedSurface(circleOf(OdGePoint3d(), 1).get(), OdGeVector3d(0, 0, 3), options), eOk);
  ASSERT_EQ(tube->numFaces(), 1);
  // Seen from every side at mid-height, the tube shows its face (its seam is no edge to pick).
  for (const OdGeVector3d& view : {OdGeVector3d::kXAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                                   -OdGeVector3d::kYAxis}) {
    // The point sits on the axis, 1.5 from either rim and so clear of their aperture. The side
    // toward the viewer is one radius away, which gives the depth of 1.
    const Pick side = pick(*tube, OdGePoint3d(0, 0, 1.5), view);
    ASSERT_EQ(side.result, eOk);
    EXPECT_EQ(side.subentity, OdDbSubentId(OdDb::kFaceSubentType, 1));
    EXPECT_NEAR(side.depth, 1, 1e-6);
  }
  const OdDbEntityPtr face = copyOf(*tube, OdDbSubentId(OdDb::kFaceSubentType, 1));
  // A curved face copies as a NURBS surface, not as another extruded surface.
  ASSERT_TRUE(!face.isNull() && face->isKindOf(OdDbNurbSurface::desc()));
}

}  // namespace
