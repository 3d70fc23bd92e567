// The 2D polyline with its own vertices: outside the database and in it,
// its parameters and queries, transforms that move the vertices (and are
// undone with them), explosion, reversal and copies.
#include "CurveTestSupport.h"

#include <cmath>

namespace {

// The bulge belongs to the segment that starts at this vertex. It is the tangent of a quarter of
// the arc's angle, 0 for a straight segment.
struct VertexRow {
  double x;
  double y;
  double bulge;
};

// The slot (0,0) -> (4,0) -> half circle -> (4,4) -> (0,4), open, at
// elevation 1; the vertices held by the polyline until it is added.
OdDb2dPolylinePtr slot(bool closed = false) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setElevation(1);
  polyline->setClosed(closed);
  // A bulge of 1 is tan(180° / 4), a half circle. From (4,0) to (4,4) it has centre (4,2) and
  // radius 2 and swells out to x = 6.
  const VertexRow rows[] = {{0, 0, 0}, {4, 0, 1}, {4, 4, 0}, {0, 4, 0}};
  for (const VertexRow& row : rows) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(row.x, row.y, 1));
    vertex->setBulge(row.bulge);
    polyline->appendVertex(vertex);
  }
  return polyline;
}

// Asks the polyline for each position, which gives world coordinates even after the polyline's
// plane has been turned. Works for held vertices and for those in the database.
std::vector<OdGePoint3d> positionsOf(const OdDb2dPolyline* polyline) {
  std::vector<OdGePoint3d> positions;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity().get());
    positions.push_back(polyline->vertexPosition(*vertex));
  }
  return positions;
}

class Db2dPolylineTest : public CurveDatabaseTest {};

TEST_F(Db2dPolylineTest, QueriesFollowTheVertices) {
  const OdDb2dPolylinePtr polyline = slot();
  double start = -1, end = -1;
  ASSERT_EQ(polyline->getStartParam(start), eOk);
  ASSERT_EQ(polyline->getEndParam(end), eOk);
  EXPECT_EQ(start, 0.0);
  // Each segment spans one unit of parameter: four vertices make three segments when open, and
  // four when closed.
  EXPECT_EQ(end, 3.0);
  struct Case {
    double param;
    OdGePoint3d point;
    OdGeVector3d first;
    double dist;
  };
  // The arc has length 2π. At 1.5 half of it is done, so the distance is 4 + π, and the derivative
  // is the full 2π pointing up. At 2.25 a quarter of the top side is done: x = 3 and the distance
  // is 4 + 2π + 1. At the end, 3.0, the derivative is that of the last segment.
  const Case cases[] = {
      {0.5, {2, 0, 1}, {4, 0, 0}, 2.0},
      {1.5, {6, 2, 1}, {0, 2 * kPi, 0}, 4 + kPi},
      {2.25, {3, 4, 1}, {-4, 0, 0}, 5 + 2 * kPi},
      {3.0, {0, 4, 1}, {-4, 0, 0}, 8 + 2 * kPi},
  };
  for (const Case& c : cases) {
    OdGePoint3d point;
    OdGeVector3d first;
    double dist = 0.0, param = 0.0;
    ASSERT_EQ(polyline->getPointAtParam(c.param, point), eOk);
    EXPECT_WITHIN(c.point, point, kExact) << c.param;
    ASSERT_EQ(polyline->getFirstDeriv(c.param, first), eOk);
    EXPECT_WITHIN(c.first, first, kExact) << c.param;
    ASSERT_EQ(polyline->getDistAtParam(c.param, dist), eOk);
    EXPECT_NEAR(dist, c.dist, 1e-12) << c.param;
    // The inverse queries must lead back from the distance and from the point to the same
    // parameter, within a looser tolerance.
    ASSERT_EQ(polyline->getParamAtDist(c.dist, param), eOk);
    EXPECT_NEAR(param, c.param, 1e-10) << c.param;
    ASSERT_EQ(polyline->getParamAtPoint(c.point, param), eOk);
    EXPECT_NEAR(param, c.param, 1e-10) << c.param;
  }
  OdGePoint3d nearest;
  // The point lies 6 above the polyline's plane and straight out from the middle of the arc, so
  // the nearest point is the arc's outermost one.
  ASSERT_EQ(polyline->getClosestPointTo(OdGePoint3d(9, 2, 7), nearest), eOk);
  EXPECT_WITHIN(OdGePoint3d(6, 2, 1), nearest, 1e-12);
  double area = 0.0;
  ASSERT_EQ(polyline->getArea(area), eOk);
  // An open polyline is measured as if closed: the 4 by 4 square gives 16 and the half disc of
  // radius 2 gives 2π.
  EXPECT_NEAR(area, 16 + 2 * kPi, 1e-12);
  OdGeExtents3d extents;
  ASSERT_EQ(polyline->getGeomExtents(extents), eOk);
  EXPECT_WITHIN(OdGePoint3d(0, 0, 1), extents.minPoint(), 1e-12);
  // x reaches 6 through the arc, though no vertex lies beyond 4.
  EXPECT_WITHIN(OdGePoint3d(6, 4, 1), extents.maxPoint(), 1e-12);
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  ASSERT_EQ(polyline->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  EXPECT_NEAR(plane.distanceTo(OdGePoint3d(5, 5, 1)), 0.0, kExact);

  const OdDb2dPolylinePtr closed = slot(true);
  ASSERT_EQ(closed->getEndParam(end), eOk);
  EXPECT_EQ(end, 4.0);
  OdDb2dPolylinePtr empty = OdDb2dPolyline::createObject();
  // With no vertices there is no parameter range, and the query fails instead of returning 0.
  EXPECT_EQ(empty->getEndParam(end), eDegenerateGeometry);
}

TEST_F(Db2dPolylineTest, VerticesJoinTheDatabaseWithThePolyline) {
  OdDb2dPolylinePtr polyline = slot();
  {
    // Outside the database the iterator gives the held vertices themselves.
    OdDbObjectIteratorPtr held = polyline->vertexIterator();
    ASSERT_FALSE(held->done());
    EXPECT_TRUE(held->objectId().isNull());
    EXPECT_TRUE(held->entity().get());
  }

  const OdDbObjectId id = append(polyline);
  polyline.release();
  OdDb2dPolylinePtr opened = id.safeOpenObject();
  int count = 0;
  for (OdDbObjectIteratorPtr it = opened->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertex* vertex = nullptr;
    ASSERT_EQ(opened->openVertex(vertex, it->objectId(), OdDb::kForRead), eOk);
    EXPECT_EQ(vertex->ownerId(), id);
    // Vertices opened by raw pointer must be closed by hand, or TearDown finds them still open.
    vertex->close();
    ++count;
  }
  EXPECT_EQ(count, 4);
  // Adding the polyline also gives it a sequence end object, owned by the polyline like the
  // vertices.
  OdDbSequenceEnd* end = nullptr;
  ASSERT_EQ(opened->openSequenceEnd(end, OdDb::kForRead), eOk);
  EXPECT_EQ(end->ownerId(), id);
  end->close();
  EXPECT_EQ(positionsOf(opened)[3], OdGePoint3d(0, 4, 1));
  opened.release();

  // A vertex appended in the database joins it open for write.
  OdDb2dPolylinePtr writing = id.safeOpenObject(OdDb::kForWrite);
  OdDb2dVertexPtr extra = OdDb2dVertex::createObject();
  extra->setPosition(OdGePoint3d(-1, 2, 0));
  const OdDbObjectId extraId = writing->appendVertex(extra);
  EXPECT_TRUE(extra->isWriteEnabled());
  extra.release();
  double param = 0.0;
  EXPECT_EQ(writing->getEndParam(param), eOk);
  // The fifth vertex adds a fourth segment, so the end parameter rises from 3 to 4.
  EXPECT_EQ(param, 4.0);
  writing.release();

  // Erasing the polyline erases its vertices; unerasing brings them back.
  {
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
    object->erase();
  }
  EXPECT_TRUE(extraId.isErased());
  {
    // The last argument lets an erased object be opened, which is needed to unerase it.
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite, true);
    object->erase(false);
  }
  EXPECT_FALSE(extraId.isErased());
}

TEST_F(Db2dPolylineTest, TransformsMoveTheVerticesAndAreUndone) {
  const OdDbObjectId id = append(slot());
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kXAxis);
  // The turn is made inside a transaction so that aborting it can show the polyline and its
  // separate vertex objects both going back.
  db->startTransaction();
  {
    OdDb2dPolylinePtr polyline = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(polyline->transformBy(turn), eOk);
    // A quarter turn about X takes the Z axis to -Y. The vertex (4,4,1) goes to (4,-1,4).
    EXPECT_WITHIN(OdGeVector3d(0, -1, 0), polyline->normal(), kExact);
    const std::vector<OdGePoint3d> positions = positionsOf(polyline);
    EXPECT_WITHIN(turn * OdGePoint3d(4, 4, 1), positions[2], kExact);
    OdGePoint3d middle;
    polyline->getPointAtParam(1.5, middle);
    EXPECT_WITHIN(turn * OdGePoint3d(6, 2, 1), middle, kExact);
    // Now in the XZ plane: stretching z bends the arc out of a circle.
    EXPECT_EQ(polyline->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 2))), eCannotScaleNonUniformly);
  }
  // The block above has let go of the polyline by now, so it is no longer open for write when the
  // changes are undone.
  EXPECT_EQ(db->abortTransaction(), eOk);
  OdDb2dPolylinePtr polyline = id.safeOpenObject();
  EXPECT_EQ(polyline->normal(), OdGeVector3d::kZAxis);
  // Compared exactly: the old values are restored, not computed by turning back.
  EXPECT_EQ(positionsOf(polyline)[2], OdGePoint3d(4, 4, 1));
}

TEST_F(Db2dPolylineTest, ExplodesIntoLinesAndArcs) {
  const OdDb2dPolylinePtr polyline = slot(true);
  polyline->setColorIndex(5);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(polyline->explode(pieces), eOk);
  // The closed slot has three straight sides and one half circle, in the order of the segments, so
  // the arc is piece 1.
  ASSERT_EQ(pieces.length(), 4u);
  double total = 0.0;
  for (const OdRxObjectPtr& piece : pieces) {
    OdDbCurvePtr curve = OdDbCurve::cast(piece.get());
    ASSERT_TRUE(curve.get());
    EXPECT_EQ(curve->colorIndex(), 5);
    double end = 0.0, length = 0.0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    total += length;
  }
  // Three sides of 4 and an arc of 2π. The sum would miss if the closing side were left out.
  EXPECT_NEAR(total, 12 + 2 * kPi, 1e-12);
  OdDbArcPtr arc = OdDbArc::cast(pieces[1].get());
  ASSERT_TRUE(arc.get());
  EXPECT_WITHIN(OdGePoint3d(4, 2, 1), arc->center(), kExact);
  EXPECT_NEAR(arc->radius(), 2.0, kExact);
  // The arc runs counterclockwise from (4,0), at 270° from its centre, through 0° to (4,4) at 90°,
  // so the start angle is the larger one.
  EXPECT_NEAR(arc->startAngle(), 3 * kHalfPi, kExact);
  EXPECT_NEAR(arc->endAngle(), kHalfPi, kExact);
}

TEST_F(Db2dPolylineTest, ReversingNegatesTheBulges) {
  const OdDb2dPolylinePtr polyline = slot();
  ASSERT_EQ(polyline->reverseCurve(), eOk);
  OdGePoint3d start, middle;
  polyline->getStartPoint(start);
  EXPECT_WITHIN(OdGePoint3d(0, 4, 1), start, kExact);
  polyline->getPointAtParam(1.5, middle);
  // Segment 1 now runs down from (4,4) to (4,0). With its bulge still 1 the middle would be (2,2);
  // the bulge of -1 keeps the arc on the outside.
  EXPECT_WITHIN(OdGePoint3d(6, 2, 1), middle, kExact);
}

TEST_F(Db2dPolylineTest, ACopyHasVerticesOfItsOwn) {
  const OdDbObjectId id = append(slot());
  OdDb2dPolylinePtr original = id.safeOpenObject();
  OdDb2dPolylinePtr copy = OdDb2dPolyline::cast(original->clone().get());
  original.release();
  ASSERT_TRUE(copy.get());
  EXPECT_EQ(positionsOf(copy), positionsOf(OdDb2dPolylinePtr(id.safeOpenObject())));
  copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  // The copy moved by 10 while the original's first vertex stayed, so the two do not share
  // vertices.
  EXPECT_EQ(positionsOf(OdDb2dPolylinePtr(id.safeOpenObject()))[0], OdGePoint3d(0, 0, 1));
  // Added, the copy's vertices become objects of its own.
  const OdDbObjectId copyId = append(copy);
  copy.release();
  OdDb2dPolylinePtr added = copyId.safeOpenObject();
  for (OdDbObjectIteratorPtr it = added->vertexIterator(); !it->done(); it->step())
    EXPECT_EQ(it->objectId().safeOpenObject()->ownerId(), copyId);
  EXPECT_EQ(positionsOf(added)[0], OdGePoint3d(10, 0, 1));
}

TEST_F(Db2dPolylineTest, ASplineFitPolylineIsTheSplineOfItsFrame) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  for (const OdGePoint3d& point : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 0)}) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(point);
    // Marks the points as the spline's control frame; the polyline type set below selects the
    // curve made from them.
    vertex->setVertexType(OdDb::k2dSplineCtlVertex);
    polyline->appendVertex(vertex);
  }
  polyline->setPolyType(OdDb::k2dCubicSplinePoly);
  double end = 0.0;
  ASSERT_EQ(polyline->getEndParam(end), eOk);
  EXPECT_EQ(end, 1.0);  // four control points make one cubic span
  OdGePoint3d middle;
  polyline->getPointAtParam(0.5, middle);
  EXPECT_WITHIN(OdGePoint3d(2, 1.5, 0), middle, kExact);  // (P0 + 3 P1 + 3 P2 + P3) / 8
  OdDbSpline* made = nullptr;
  ASSERT_EQ(polyline->getSpline(made), eOk);
  // The caller owns the spline that getSpline() makes, so the pointer attaches it without adding a
  // reference.
  OdDbSplinePtr spline(made, kOdRxObjAttach);
  EXPECT_EQ(spline->degree(), 3);
  OdRxObjectPtrArray lines;
  ASSERT_EQ(polyline->explode(lines), eOk);
  // The pieces follow the fitted curve in short straight lines; the frame itself would give three.
  EXPECT_EQ(lines.length(), 8u);
}

}  // namespace
