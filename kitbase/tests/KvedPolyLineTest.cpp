// The polyline wrappers: the composite curve with its vertex-to-segment
// map, segments lengthened past an axis, 2D polylines through their
// lightweight copy, and vertices read and edited by index.
#include "DbHelpersTestSupport.h"

#include <kitbase/geometry/KvedPolyLine.h>

#include <drawing/GeCircArc3d.h>

namespace {

// Builds polylines with known coordinates, hands them to the wrappers and checks the curve, the
// vertex map and the edited vertices that come back. Lightweight polylines stay in memory and join
// no drawing, while 2D and 3D ones are appended to model space by a fixture and opened again by
// id. Two numberings run side by side: vertices count along the polyline, segments count only the
// curves really built, and mapOf lists the vertex at which each segment starts. The 3D wrapper
// gets its polyline in the constructor, the others through Set, whose status has to be checked
// first.
OdDbPolylinePtr lightweight(std::initializer_list<OdGePoint2d> points, bool closed = false) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  unsigned i = 0;
  for (const OdGePoint2d& point : points) polyline->addVertexAt(i++, point);
  polyline->setClosed(closed);
  return polyline;
}

// Asks for one segment more than there are vertices. A closed polyline has at most as many
// segments as vertices, so the extra question also covers the index just past the end. Refused
// segments leave no entry, which means a segment wrongly accepted shows up as a longer list.
std::vector<int> mapOf(const KvedPolyLine& wrapper, unsigned vertices) {
  std::vector<int> map;
  for (unsigned segment = 0; segment < vertices + 1; ++segment) {
    unsigned vertex = 99;
    if (wrapper.GetPolylineVert(segment, vertex)) map.push_back(static_cast<int>(vertex));
  }
  return map;
}

TEST(LwPolylineWrapper, VerticesWithoutASegmentAreSkippedInTheMap) {
  // Line, coincident points, line, and the end of an open polyline.
  OdDbPolylinePtr polyline = lightweight({{0, 0}, {10, 0}, {10, 0}, {10, 5}});
  KvedLwPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  EXPECT_EQ(wrapper.AcGePolyline().numCurves(), 2);
  unsigned vertex = 99;
  // Vertices 1 and 2 are both at (10, 0), so nothing is built between them and the second curve
  // starts at vertex 2. Taking the segment index for the vertex index would give 1 here.
  ASSERT_TRUE(wrapper.GetPolylineVert(1, vertex));
  EXPECT_EQ(vertex, 2u);
  // Vertex 3 ends the open polyline and starts nothing, so index 2 has no segment. The variable
  // keeps the 2 of the previous call, hence callers must test the result and not the number.
  EXPECT_FALSE(wrapper.GetPolylineVert(2, vertex));
  EXPECT_EQ(vertex, 2u) << "left alone";
  EXPECT_EQ(mapOf(wrapper, 4), (std::vector<int>{0, 2}));
}

TEST(LwPolylineWrapper, AClosedPolylinesClosingSegmentComesLast) {
  OdDbPolylinePtr polyline = lightweight({{0, 0}, {10, 0}, {10, 10}}, true);
  // A bulge of 1 is a half circle. From (10, 0) to (10, 10) it has its centre at (10, 5) and
  // radius 5, and as a positive bulge turns counterclockwise it passes through (15, 5).
  polyline->setBulgeAt(1, 1.0);
  KvedLwPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  const OdGeCompositeCurve3d& curve = wrapper.AcGePolyline();
  ASSERT_EQ(curve.numCurves(), 3);
  EXPECT_EQ(curve.curveAt(1)->type(), OdGe::kCircArc3d);
  const OdGePoint3d middle(5, 5, 0);
  int segment = -1;
  // The point (5, 5) is halfway along the closing line from (10, 10) to (0, 0). It also lies on
  // the full circle of the arc, but on the half that is not drawn, so segment 1 would be a wrong
  // answer.
  wrapper.globalToLocalParam(wrapper.paramOf(OdGePoint3d(5, 5, 0)), segment);
  EXPECT_EQ(segment, 2) << "the closing segment";
  unsigned vertex = 0;
  ASSERT_TRUE(wrapper.GetPolylineVert(2, vertex));
  EXPECT_EQ(vertex, 2u);
  EXPECT_TRUE(wrapper.isClosed());
  EXPECT_TRUE(wrapper.isOn(middle));
}

TEST(LwPolylineWrapper, NoPolylineOrNoSegmentIsInvalidInput) {
  KvedLwPolyLine wrapper;
  EXPECT_EQ(wrapper.Set(nullptr), eInvalidInput);
  OdDbPolylinePtr point = lightweight({{1, 1}});
  // One vertex gives no segment at all, which is refused just as a null polyline is. The curve can
  // still be asked for afterwards and is empty.
  EXPECT_EQ(wrapper.Set(point), eInvalidInput);
  EXPECT_EQ(wrapper.AcGePolyline().numCurves(), 0);
}

TEST(LwPolylineWrapper, AnEndSegmentReachesPastAnAxisItsExtensionMeets) {
  OdDbPolylinePtr polyline = lightweight({{0, 0}, {10, 0}, {10, 4}, {20, 4}});
  // The axis is the vertical line x = -5. Extended backwards, the first segment meets it at (-5,
  // 0), outside the polyline itself.
  const OdGeLine3d axis(OdGePoint3d(-5, 0, 0), OdGeVector3d(0, 1, 0));
  KvedLwPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline, &axis), eOk);
  const OdGeCurve3d* first = wrapper.AcGePolyline().curveAt(0);
  OdGePoint3d start;
  ASSERT_TRUE(first->hasStartPoint(start));
  // The new start is 15 beyond the axis, as far as the segment's other end at x = 10 is in front
  // of it. The polyline's own first vertex was at x = 0.
  EXPECT_TRUE(start.isEqualTo(OdGePoint3d(-20, 0, 0))) << start.x;
  // The last segment runs along the axis's normal: it never meets it.
  const OdGeLine3d far(OdGePoint3d(0, 8, 0), OdGeVector3d(1, 0, 0));
  // This axis is y = 8 and runs along x, as do the first segment at y = 0 and the last at y = 4.
  // Neither extension can reach it, so both outer ends must stay at their vertices. The same
  // polyline serves again, which also shows that the first Set lengthened only the curve and not
  // the polyline.
  KvedLwPolyLine parallel;
  ASSERT_EQ(parallel.Set(polyline, &far), eOk);
  OdGePoint3d end;
  ASSERT_TRUE(parallel.AcGePolyline().curveAt(2)->hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(20, 4, 0)));
  ASSERT_TRUE(parallel.AcGePolyline().curveAt(0)->hasStartPoint(start));
  EXPECT_TRUE(start.isEqualTo(OdGePoint3d(0, 0, 0)));
}

// Keeps 2D and 3D polylines in model space, because their vertices are objects of their own and
// not numbers inside the polyline. Both helpers return an id, so a test chooses for itself whether
// to open for reading or for writing.
class VertexPolylines : public DbHelpersTest {
 protected:
  OdDbObjectId add2d(std::initializer_list<OdGePoint3d> points, OdDb::Poly2dType type = OdDb::k2dSimplePoly) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setPolyType(type);
    // The polyline joins the block before it gets vertices, so that the vertices appended next go
    // into the same database. The smart pointers close everything on return, which lets the test
    // open the polyline again.
    const OdDbObjectId id = space->appendOdDbEntity(polyline);
    for (const OdGePoint3d& point : points) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(point);
      polyline->appendVertex(vertex);
    }
    return id;
  }
  OdDbObjectId add3d(std::initializer_list<OdGePoint3d> points) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    const OdDbObjectId id = space->appendOdDbEntity(polyline);
    for (const OdGePoint3d& point : points) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(point);
      polyline->appendVertex(vertex);
    }
    return id;
  }
};

TEST_F(VertexPolylines, ASplineFitPolylineGivesNoCurve) {
  const OdDbObjectId id = add2d({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, OdDb::k2dCubicSplinePoly);
  OdDb2dPolylinePtr polyline = id.safeOpenObject();
  Kved2dPolyLine wrapper;
  // Set succeeds although there is no curve to build, so its eOk does not promise segments. Code
  // that needs them has to look at numCurves or at the status of segType and getLineSegAt.
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  OdDbPolyline::SegType type;
  EXPECT_EQ(wrapper.segType(0, type), eInvalidInput);
  OdGeLineSeg3d line;
  EXPECT_EQ(wrapper.getLineSegAt(0, line), eInvalidInput);
  EXPECT_EQ(wrapper.AcGePolyline().numCurves(), 0);
  EXPECT_EQ(wrapper.numVerts(), 3u) << "the vertices are still there";
}

TEST_F(VertexPolylines, ASimplePolylineIsReadThroughItsCopy) {
  const OdDbObjectId id = add2d({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
  OdDb2dPolylinePtr polyline = id.safeOpenObject();
  Kved2dPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  OdDbPolyline::SegType type;
  ASSERT_EQ(wrapper.segType(1, type), eOk);
  EXPECT_EQ(type, OdDbPolyline::kLine);
  OdGeLineSeg3d line;
  // Segment 1 runs from (5, 0) to (5, 5). With three vertices and an open end there are two
  // segments, and each starts at the vertex of its own number.
  ASSERT_EQ(wrapper.getLineSegAt(1, line), eOk);
  EXPECT_EQ(line.endPoint(), OdGePoint3d(5, 5, 0));
  EXPECT_EQ(mapOf(wrapper, 3), (std::vector<int>{0, 1}));
}

TEST_F(VertexPolylines, VerticesAreAddedWhereTheIndexSays) {
  const OdDbObjectId id = add2d({{0, 0, 0}, {10, 0, 0}});
  OdDb2dPolylinePtr polyline = id.safeOpenObject(OdDb::kForWrite);
  Kved2dPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  // An index names the place the new vertex takes, and those from there on move up by one. Index 0
  // puts -5 in front; index 2 then falls between 0 and 10, giving -5, 0, 5, 10.
  ASSERT_EQ(wrapper.addVertexAt(0, OdGePoint3d(-5, 0, 0), 0, 0, 0), eOk);
  ASSERT_EQ(wrapper.addVertexAt(2, OdGePoint3d(5, 0, 0), 0.5, 1, 2), eOk);
  ASSERT_EQ(wrapper.numVerts(), 4u);
  const double expected[] = {-5, 0, 5, 10};
  for (unsigned i = 0; i < 4; ++i) {
    OdGePoint3d point;
    ASSERT_EQ(wrapper.getPointAt(i, point), eOk);
    EXPECT_EQ(point, OdGePoint3d(expected[i], 0, 0)) << i;
  }
  double bulge = 0, start = 0, end = 0;
  ASSERT_EQ(wrapper.getBulgeAt(2, bulge), eOk);
  ASSERT_EQ(wrapper.getWidthsAt(2, start, end), eOk);
  EXPECT_EQ(bulge, 0.5);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 2);
  // With four vertices, index 9 is refused instead of being taken as an append, and nothing is
  // added.
  EXPECT_EQ(wrapper.addVertexAt(9, OdGePoint3d(), 0, 0, 0), eInvalidInput);
  EXPECT_EQ(wrapper.numVerts(), 4u);
}

TEST_F(VertexPolylines, ZeroWidthsAreLeftAndTheBulgeAlwaysWritten) {
  const OdDbObjectId id = add2d({{0, 0, 0}, {10, 0, 0}});
  OdDb2dPolylinePtr polyline = id.safeOpenObject(OdDb::kForWrite);
  Kved2dPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  ASSERT_EQ(wrapper.setWidthsAt(0, 3, 4), eOk);
  ASSERT_EQ(wrapper.setBulgeAt(0, 0.25), eOk);
  // The three zeros are bulge, start width and end width. Zero widths mean keep what is there, so
  // 3 and 4 survive, but the zero bulge replaces 0.25. Whoever only wants to move the vertex of an
  // arc must pass its bulge again.
  ASSERT_EQ(wrapper.setPointAt(0, OdGePoint3d(1, 2, 0), 0, 0, 0), eOk);
  // The starting values differ from the expected ones, so a getter that wrote nothing would be
  // noticed.
  double bulge = 1, start = 0, end = 0;
  wrapper.getBulgeAt(0, bulge);
  wrapper.getWidthsAt(0, start, end);
  EXPECT_EQ(bulge, 0.0);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 4);
  OdGePoint3d point;
  wrapper.getPointAt(0, point);
  EXPECT_EQ(point, OdGePoint3d(1, 2, 0));
}

TEST_F(VertexPolylines, AVertexRemovedIsNoLongerCounted) {
  const OdDbObjectId id = add2d({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  OdDb2dPolylinePtr polyline = id.safeOpenObject(OdDb::kForWrite);
  Kved2dPolyLine wrapper;
  ASSERT_EQ(wrapper.Set(polyline), eOk);
  ASSERT_EQ(wrapper.removeVertexAt(1), eOk);
  EXPECT_EQ(wrapper.numVerts(), 2u);
  OdGePoint3d point;
  // Indexes close up after a removal: the vertex at x = 10 moves from 2 to 1, and 2 is now past
  // the end. Indexes noted before a removal must not be used after it.
  ASSERT_EQ(wrapper.getPointAt(1, point), eOk);
  EXPECT_EQ(point, OdGePoint3d(10, 0, 0));
  EXPECT_EQ(wrapper.getPointAt(2, point), eInvalidInput);
  Kved2dPolyLine unset;
  EXPECT_EQ(unset.Set(nullptr), eInvalidInput);
}

TEST_F(VertexPolylines, ThreeDVerticesAreEditedByIndex) {
  const OdDbObjectId id = add3d({{0, 0, 0}, {0, 0, 10}});
  OdDb3dPolylinePtr polyline = id.safeOpenObject(OdDb::kForWrite);
  Kved3dPolyLine wrapper(polyline);
  ASSERT_EQ(wrapper.addVertexAt(1, OdGePoint3d(0, 0, 5)), eOk);
  unsigned count = 0;
  ASSERT_EQ(wrapper.getNumVerts(count), eOk);
  EXPECT_EQ(count, 3u);
  // The insertion at 1 pushed the old end point from index 1 to 2, so this moves (0, 0, 10) and
  // leaves the new vertex at (0, 0, 5) alone.
  ASSERT_EQ(wrapper.setPointAt(2, OdGePoint3d(1, 1, 10)), eOk);
  OdGePoint3d point;
  ASSERT_EQ(wrapper.getPointAt(1, point), eOk);
  EXPECT_EQ(point, OdGePoint3d(0, 0, 5));
  ASSERT_EQ(wrapper.getPointAt(2, point), eOk);
  EXPECT_EQ(point, OdGePoint3d(1, 1, 10));
  ASSERT_EQ(wrapper.removeVertexAt(0), eOk);
  ASSERT_EQ(wrapper.getNumVerts(count), eOk);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(wrapper.getPointAt(5, point), eInvalidInput);
  // A constructor has no status to return, so a null polyline is accepted here and reported by the
  // first member that needs it.
  Kved3dPolyLine none(nullptr);
  EXPECT_EQ(none.getNumVerts(count), eInvalidInput);
}

}  // namespace
