/*
 * Checks how kvdbEntMake turns lists of DXF group codes and values into model space entities and
 * layer records of the current drawing. Each test builds its lists with odutBuildList, passes them
 * in, then reopens the results through the database and compares their properties. Model space is
 * read in the order of creation, so an index into the ids matches the order of the calls, and the
 * tests count on it being empty at the start. The lists stay with the caller, which releases them
 * after the call.
 */
#include <host/EntityMake.h>

#include <drawing/Db.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbTrace.h>

#include "HostTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

double entityMakeBulgeAt(const OdDbPolylinePtr& polyline, unsigned index) {
  // A value no test expects, so a failed getBulgeAt shows up as a wrong bulge.
  double bulge = -99;
  polyline->getBulgeAt(index, bulge);
  return bulge;
}

using EntityMake = HostTest;

OdDbDatabase* entityMakeDatabase() { return kvDocManagerPtr()->curDocument()->database(); }

// Releases the whole chain of buffers, not just its head, when a test ends or an ASSERT leaves it
// early.
struct EntityMakeListDeleter {
  void operator()(resbuf* list) const { odutRelRb(list); }
};
using EntityMakeList = std::unique_ptr<resbuf, EntityMakeListDeleter>;

// The entities of model space, in order.
OdDbObjectIdArray entityMakeModelEntities() {
  OdDbBlockTableRecordPtr space = entityMakeDatabase()->getModelSpaceId().safeOpenObject();
  return space->entityIds();
}

TEST_F(EntityMake, MakesEachKindFromItsGroups) {
  const double a[3] = {1, 2, 0}, b[3] = {4, 6, 0}, c[3] = {4, 0, 0}, d[3] = {1, 0, 3};
  const double down[3] = {0, 0, -1};
  OdDbDatabase* db = entityMakeDatabase();
  // Set before anything is made: the line has no group 62 and must take this colour, while the arc
  // gives its own 62 and must keep 3.
  OdCmColor red;
  red.setColorIndex(1);
  db->setCECOLOR(red);
  // The group code decides how each argument is read: 10 takes an array of doubles and 40 a
  // double, so a radius has to be written 1.0, not 1. The final 0 ends the list.
  EntityMakeList line(odutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 210, down, 0));
  // The lower-case name shows that the entity type is matched without regard to case.
  EntityMakeList circle(odutBuildList(RTDXF0, L"circle", 10, a, 40, 2.5, 210, down, 0));
  EntityMakeList arc(odutBuildList(RTDXF0, L"ARC", 10, a, 40, 1.0, 50, 0.5, 51, 2.0, 62, 3, 0));
  EntityMakeList trace(odutBuildList(RTDXF0, L"TRACE", 10, a, 11, b, 12, c, 13, d, 210, down, 0));
  EntityMakeList face(odutBuildList(RTDXF0, L"3DFACE", 10, a, 11, b, 12, c, 13, d, 70, 5, 0));
  ASSERT_EQ(kvdbEntMake(line.get()), RTNORM);
  ASSERT_EQ(kvdbEntMake(circle.get()), RTNORM);
  ASSERT_EQ(kvdbEntMake(arc.get()), RTNORM);
  ASSERT_EQ(kvdbEntMake(trace.get()), RTNORM);
  ASSERT_EQ(kvdbEntMake(face.get()), RTNORM);
  const OdDbObjectIdArray ids = entityMakeModelEntities();
  ASSERT_EQ(ids.length(), 5u);

  OdDbLinePtr madeLine = ids[0].safeOpenObject();
  // A line's points are world coordinates, so the downward normal leaves them as given, unlike the
  // circle and the trace.
  EXPECT_EQ(madeLine->endPoint(), OdGePoint3d(4, 6, 0));
  EXPECT_EQ(madeLine->normal(), OdGeVector3d(0, 0, -1));
  EXPECT_EQ(madeLine->colorIndex(), 1) << "the current colour";
  // The centre is given in the ECS of the normal: x turns over with z.
  OdDbCirclePtr madeCircle = ids[1].safeOpenObject();
  EXPECT_TRUE(madeCircle->center().isEqualTo(OdGePoint3d(-1, 2, 0)));
  EXPECT_DOUBLE_EQ(madeCircle->radius(), 2.5);
  OdDbArcPtr madeArc = ids[2].safeOpenObject();
  EXPECT_DOUBLE_EQ(madeArc->endAngle(), 2.0);
  EXPECT_EQ(madeArc->colorIndex(), 3) << "colour 62 given";
  OdDbTracePtr madeTrace = ids[3].safeOpenObject();
  OdGePoint3d corner;
  madeTrace->getPointAt(3, corner);
  // The fourth corner was given as (1,0,3) in the ECS of the downward normal; x and z change sign
  // in world coordinates and y stays.
  EXPECT_TRUE(corner.isEqualTo(OdGePoint3d(-1, 0, -3)));
  OdDbFacePtr madeFace = ids[4].safeOpenObject();
  for (OdUInt16 i = 0; i < 4; ++i) {
    bool visible = true;
    madeFace->isEdgeVisibleAt(i, visible);
    EXPECT_EQ(visible, i % 2 == 1) << "70 = 5 hides edges 0 and 2, edge " << i;
  }
}

// Groups 40, 41 and 42 apply to the vertex whose group 10 came last, so their position in the list
// matters. Group 90 gives the number of vertices and 70 = 1 closes the polyline.
TEST_F(EntityMake, MakesAPolylineWithItsVertexValues) {
  const double p0[3] = {0, 0, 2}, p1[3] = {10, 0, 2}, p2[3] = {10, 10, 2};
  EntityMakeList list(odutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 70, 1, 10, p0, 40, 0.0, 41, 0.0, 42, 1.0, 10, p1, 40, 0.5,
                          41, 1.5, 42, 0.0, 10, p2, 0));
  ASSERT_EQ(kvdbEntMake(list.get()), RTNORM);
  OdDbPolylinePtr polyline = entityMakeModelEntities()[0].safeOpenObject();
  EXPECT_EQ(polyline->numVerts(), 3u);
  EXPECT_TRUE(polyline->isClosed());
  // The list has no group 38, so the elevation comes from the z of 2 in the vertices.
  EXPECT_DOUBLE_EQ(polyline->elevation(), 2.0);
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle.
  EXPECT_DOUBLE_EQ(entityMakeBulgeAt(polyline, 0), 1.0);
  double start = 0, end = 0;
  polyline->getWidthsAt(1, start, end);
  EXPECT_DOUBLE_EQ(start, 0.5);
  EXPECT_DOUBLE_EQ(end, 1.5);
}

TEST_F(EntityMake, MakesALayerOnce) {
  EntityMakeList layer(odutBuildList(RTDXF0, L"LAYER", 2, L"Walls", 62, 7, 6, L"CONTINUOUS", 0));
  ASSERT_EQ(kvdbEntMake(layer.get()), RTNORM);
  // The same list is passed again, so the first call must have left it intact.
  EXPECT_EQ(kvdbEntMake(layer.get()), RTERROR) << "the name is taken now";
  OdDbLayerTablePtr layers = entityMakeDatabase()->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr walls = layers->getAt(L"Walls").safeOpenObject();
  EXPECT_EQ(walls->color().colorIndex(), 7);
  EXPECT_EQ(walls->linetypeObjectId(), entityMakeDatabase()->getLinetypeContinuousId());
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  // The layer is found although its name is written in lower case, and the entity reports the
  // spelling stored in the table.
  EntityMakeList onLayer(odutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 8, L"walls", 0));
  ASSERT_EQ(kvdbEntMake(onLayer.get()), RTNORM);
  // Index 0 is the line, because a layer record does not go into model space.
  OdDbEntityPtr line = entityMakeModelEntities()[0].safeOpenObject();
  EXPECT_EQ(line->layer(), L"Walls");
}

// Each row is refused for the reason in its label: the SOLID has three corners where four are
// needed, and the count mismatch announces 3 vertices but gives 2.
TEST_F(EntityMake, RefusesBadDescriptionsAndMakesNothing) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0}, zero[3] = {0, 0, 0};
  const double nan[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
  const struct {
    const char* what;
    resbuf* list;
  } cases[] = {
      {"unknown type", odutBuildList(RTDXF0, L"HELIX", 10, a, 0)},
      {"missing end", odutBuildList(RTDXF0, L"LINE", 10, a, 0)},
      {"not finite", odutBuildList(RTDXF0, L"LINE", 10, nan, 11, b, 0)},
      {"zero normal", odutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 210, zero, 0)},
      {"zero radius", odutBuildList(RTDXF0, L"CIRCLE", 10, a, 40, 0.0, 0)},
      {"arc without angles", odutBuildList(RTDXF0, L"ARC", 10, a, 40, 1.0, 0)},
      {"three corners", odutBuildList(RTDXF0, L"SOLID", 10, a, 11, b, 12, a, 0)},
      {"count mismatch", odutBuildList(RTDXF0, L"LWPOLYLINE", 90, 3, 10, a, 10, b, 0)},
      {"no vertex", odutBuildList(RTDXF0, L"LWPOLYLINE", 90, 0, 0)},
      {"negative width", odutBuildList(RTDXF0, L"LWPOLYLINE", 90, 1, 10, a, 40, -1.0, 0)},
      {"negative constant width", odutBuildList(RTDXF0, L"LWPOLYLINE", 90, 1, 10, a, 43, -0.5, 0)},
      {"unknown layer", odutBuildList(RTDXF0, L"POINT", 10, a, 8, L"Nowhere", 0)},
      {"invalid layer name", odutBuildList(RTDXF0, L"LAYER", 2, L"a<b", 0)},
      {"unknown linetype", odutBuildList(RTDXF0, L"LAYER", 2, L"Doors", 6, L"WAVY", 0)},
      {"no type", odutBuildList(10, a, 0)},
  };
  for (const auto& c : cases) {
    // A failed EXPECT does not leave the loop, so the remaining lists are still tried and
    // released.
    EXPECT_EQ(kvdbEntMake(c.list), RTERROR) << c.what;
    odutRelRb(c.list);
  }
  EXPECT_EQ(kvdbEntMake(nullptr), RTERROR);
  // Checked after all the rows, so an entity added before its description was refused would be
  // noticed here.
  EXPECT_EQ(entityMakeModelEntities().length(), 0u);
  OdDbLayerTablePtr layers = entityMakeDatabase()->getLayerTableId().safeOpenObject();
  // The name Doors was valid and only its linetype unknown, so this shows that no half-made layer
  // stays in the table.
  EXPECT_FALSE(layers->has(L"Doors"));
}

}  // namespace
