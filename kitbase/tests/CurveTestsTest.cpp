/*
 * Runs the jwutads curve predicates and the polyline opener on small shapes whose geometry can be
 * worked out by hand. Most shapes live on the stack, outside the drawing, and are passed by
 * address. Where a helper takes an id, or the closing of vertices matters, the test appends to the
 * current space and closes what it made before the call. The fixture then checks at tear-down that
 * no object was left open.
 */
#include <kitbase/utils/CurveTests.h>

#include "DbHelpersTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/GePoint2d.h>

#include <vector>

namespace {

using CurveTests = DbHelpersTest;

// Colinear takes both a shared direction and a shared line. The base runs along (1,1,0) from the
// origin, so (0,1)-(1,2) has the right direction but lies off the line. The zero-length line at
// (2,2) lies on the base and still fails, having no direction to compare.
TEST_F(CurveTests, LinesOnOneInfiniteLineAreColinear) {
  const OdDbLine base(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
  const struct {
    OdDbLine other;
    bool colinear;
  } cases[] = {
      {OdDbLine(OdGePoint3d(5, 5, 0), OdGePoint3d(7, 7, 0)), true},  // apart, same line
      {OdDbLine(OdGePoint3d(3, 3, 0), OdGePoint3d(2, 2, 0)), true},  // reversed
      {OdDbLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 2, 0)), false},  // parallel
      {OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)), false},  // crossing
      {OdDbLine(OdGePoint3d(2, 2, 0), OdGePoint3d(2, 2, 0)), false},  // no direction
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.colinear, jwutads::isColinearTo(&base, &c.other));
  EXPECT_FALSE(jwutads::isColinearTo(&base, nullptr));
}

TEST_F(CurveTests, CurvesInOnePlane) {
  const OdDbCircle flat(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, 1.0);
  const OdDbArc flatArc(OdGePoint3d(5, 5, 1), OdGeVector3d::kZAxis, 2.0, 0.0, 1.0);
  const OdDbCircle flipped(OdGePoint3d(3, 0, 1), -OdGeVector3d::kZAxis, 1.0);
  const OdDbCircle higher(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis, 1.0);
  const OdDbCircle upright(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, 1.0);
  const OdDbLine lineOnPlane(OdGePoint3d(0, 0, 1), OdGePoint3d(4, 2, 1));
  const OdDbLine lineThrough(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 3));
  // Keeps y = 1 while lineThrough is the z axis, so the two never meet, and their directions
  // (2,0,2) and (0,0,3) are not parallel: no plane holds both.
  const OdDbLine crossing(OdGePoint3d(0, 1, 0), OdGePoint3d(2, 1, 2));  // meets lineOnPlane? no: skew
  // Starts at the end point of lineOnPlane, and two lines that share a point span one plane.
  const OdDbLine meeting(OdGePoint3d(4, 2, 1), OdGePoint3d(4, 2, 7));
  const struct {
    const char* name;
    const OdDbCurve* a;
    const OdDbCurve* b;
    bool sameDirection;
    bool expected;
  } cases[] = {
      {"circle and arc in one plane", &flat, &flatArc, false, true},
      {"opposite normals", &flat, &flipped, false, true},
      {"opposite normals, same direction asked", &flat, &flipped, true, false},
      {"parallel planes", &flat, &higher, false, false},
      {"crossing planes", &flat, &upright, false, false},
      {"line on the plane", &lineOnPlane, &flat, false, true},
      {"plane and line on it", &flat, &lineOnPlane, false, true},
      {"line through the plane", &lineThrough, &flat, false, false},
      {"two meeting lines", &lineOnPlane, &meeting, false, true},
      {"two skew lines", &lineThrough, &crossing, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, jwutads::isCurveOnSamePanle(c.a, c.b, c.sameDirection));
    // isOnSamePlane has no direction argument, so it is compared only on the rows that do not ask
    // for one.
    if (!c.sameDirection) {
      EXPECT_EQ(c.expected, jwutads::isOnSamePlane(c.a, c.b));
    }
  }
  OdDbBlockReference notACurve;
  EXPECT_FALSE(jwutads::isOnSamePlane(&flat, &notACurve));
}

// The direction counts, not the height or the sign of the normal: the line at z = 3 and the circle
// facing down both pass. A block reference gives true although it is no curve, but a null pointer
// gives false.
TEST_F(CurveTests, ParallelToTheXYPlaneOfTheWorldUcs) {
  const OdDbLine flatLine(OdGePoint3d(0, 0, 3), OdGePoint3d(4, 2, 3));
  const OdDbLine upLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 1));
  const OdDbCircle flatCircle(OdGePoint3d(), -OdGeVector3d::kZAxis, 1.0);
  const OdDbArc uprightArc(OdGePoint3d(), OdGeVector3d::kXAxis, 1.0, 0.0, 1.0);
  const OdDbBlockReference other;
  EXPECT_TRUE(jwutads::isObjParallelXOY(&flatLine));
  EXPECT_FALSE(jwutads::isObjParallelXOY(&upLine));
  EXPECT_TRUE(jwutads::isObjParallelXOY(&flatCircle));
  EXPECT_FALSE(jwutads::isObjParallelXOY(&uprightArc));
  EXPECT_TRUE(jwutads::isObjParallelXOY(&other));
  EXPECT_FALSE(jwutads::isObjParallelXOY(nullptr));
}

TEST_F(CurveTests, InsideTestsTakeTheFullCurve) {
  const OdDbCircle circle(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, 2.0);
  const OdDbArc arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, 2.0, 0.0, 0.5);
  // Half axes 4 and 4 * 0.25 = 1. The point below, 1 under the centre, falls right on this edge,
  // so the edge counts as inside; beside is 3.5 along the long axis, within 4 but beyond the
  // circle's radius of 2.
  const OdDbEllipse ellipse(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.25, 0.0, 0.5);
  const OdGePoint3d below(1, 0, 0);         // inside all three (under the arc's gap)
  const OdGePoint3d farAway(1, 4, 0);       // outside all three
  const OdGePoint3d beside(4.5, 1, 0);      // inside the ellipse only
  EXPECT_NE(0, jwutads::isPntInsideCircle(&circle, below));
  EXPECT_NE(0, jwutads::isPntInsideArc(&arc, below));
  EXPECT_NE(0, jwutads::isPntInsideEllipse(&ellipse, below));
  EXPECT_EQ(0, jwutads::isPntInsideCircle(&circle, farAway));
  EXPECT_EQ(0, jwutads::isPntInsideArc(&arc, farAway));
  EXPECT_EQ(0, jwutads::isPntInsideEllipse(&ellipse, farAway));
  EXPECT_EQ(0, jwutads::isPntInsideCircle(&circle, beside));
  EXPECT_NE(0, jwutads::isPntInsideEllipse(&ellipse, beside));
  EXPECT_EQ(0, jwutads::isPntInsideCircle(nullptr, below));
}

TEST_F(CurveTests, WidthsOfA2dPolyline) {
  OdDb2dPolyline thin, wide;
  thin.appendVertex(new OdDb2dVertex(OdGePoint3d(0, 0, 0)));
  thin.appendVertex(new OdDb2dVertex(OdGePoint3d(1, 0, 0)));
  wide.appendVertex(new OdDb2dVertex(OdGePoint3d(0, 0, 0)));
  // Bulge 0, start width 0, end width 0.5: one non-zero width on one vertex is enough.
  wide.appendVertex(new OdDb2dVertex(OdGePoint3d(1, 0, 0), 0.0, 0.0, 0.5));
  EXPECT_FALSE(jwutads::isPolylineHasWidth(&thin));
  EXPECT_TRUE(jwutads::isPolylineHasWidth(&wide));
  EXPECT_FALSE(jwutads::isPolylineHasWidth(nullptr));
}

const OdGePoint3d kSquare[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0), OdGePoint3d(0, 2, 0)};

template <class Polyline>
std::vector<OdGePoint3d> positions(const Polyline& polyline) {
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = polyline.vertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr vertex = it->entity();
    // The iterator gives plain entities, so the class is asked before the cast. The other branch
    // casts unchecked and relies on the polyline holding nothing but 3d vertices.
    if (vertex->isKindOf(OdDb2dVertex::desc()))
      points.push_back(static_cast<const OdDb2dVertex&>(*vertex).position());
    else
      points.push_back(static_cast<const OdDb3dPolylineVertex&>(*vertex).position());
  }
  return points;
}

// A closed square has four vertices and an implied side from (0,2) back to (0,0). Opening it has
// to add a fifth vertex at the first corner, otherwise that side would vanish.
TEST_F(CurveTests, OpeningClosedPolylinesKeepsTheClosingSegment) {
  OdDb2dPolyline polyline2d;
  OdDb3dPolyline polyline3d;
  OdDbPolyline lightweight;
  for (unsigned i = 0; i < 4; ++i) {
    polyline2d.appendVertex(new OdDb2dVertex(kSquare[i], 0.5));
    polyline3d.appendVertex(new OdDb3dPolylineVertex(kSquare[i]));
    lightweight.addVertexAt(i, OdGePoint2d(kSquare[i].x, kSquare[i].y), 0.5);
  }
  polyline2d.makeClosed();
  polyline3d.makeClosed();
  lightweight.setClosed(true);
  // Lengths are taken before opening, to compare afterwards. A side of 2 with bulge 0.5 is an arc
  // of radius 1.25 and about 1.855 radians, so 2.318 long, and four make about 9.273. A closing
  // side that lost its bulge would be 2 long, far outside the 1e-9 tolerance.
  double length2d = 0.0, lengthLw = 0.0, end = 0.0;
  polyline2d.getEndParam(end);
  polyline2d.getDistAtParam(end, length2d);
  lightweight.getEndParam(end);
  lightweight.getDistAtParam(end, lengthLw);

  ASSERT_EQ(eOk, jwutads::makePolyLineOpen(&polyline2d));
  ASSERT_EQ(eOk, jwutads::makePolyLineOpen(&polyline3d));
  ASSERT_EQ(eOk, jwutads::makePolyLineOpen(&lightweight));
  EXPECT_FALSE(polyline2d.isClosed());
  EXPECT_FALSE(polyline3d.isClosed());
  EXPECT_FALSE(lightweight.isClosed());
  for (const auto& points : {positions(polyline2d), positions(polyline3d)}) {
    ASSERT_EQ(5u, points.size());
    EXPECT_TRUE(points.back().isEqualTo(kSquare[0]));
  }
  ASSERT_EQ(5u, lightweight.numVerts());
  // The closing bulge stays on the last segment; the new last vertex has none.
  double after = 0.0;
  polyline2d.getEndParam(end);
  polyline2d.getDistAtParam(end, after);
  EXPECT_NEAR(length2d, after, 1e-9);
  lightweight.getEndParam(end);
  lightweight.getDistAtParam(end, after);
  EXPECT_NEAR(lengthLw, after, 1e-9);

  // Open ones are left alone.
  EXPECT_EQ(eOk, jwutads::makePolyLineOpen(&lightweight));
  EXPECT_EQ(5u, lightweight.numVerts());
  EXPECT_EQ(eInvalidInput, jwutads::makePolyLineOpen(static_cast<OdDbPolyline*>(nullptr)));
}

TEST_F(CurveTests, OpeningAClosedPolylineInTheDrawingClosesItsVertices) {
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* polyline = new OdDb3dPolyline;
    // Vertices appended to a polyline that is already in the drawing become database objects too,
    // so each needs its own close. The helper must likewise close the fifth vertex it adds; the
    // fixture's count of open objects catches one left open.
    id = space->appendOdDbEntity(polyline);
    for (const OdGePoint3d& corner : kSquare) {
      auto* vertex = new OdDb3dPolylineVertex(corner);
      polyline->appendVertex(vertex);
      vertex->close();
    }
    polyline->makeClosed();
    polyline->close();
  }
  OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
  auto* polyline = static_cast<OdDb3dPolyline*>(object.get());
  ASSERT_EQ(eOk, jwutads::makePolyLineOpen(polyline));
  const std::vector<OdGePoint3d> points = positions(*polyline);
  ASSERT_EQ(5u, points.size());
  EXPECT_TRUE(points.back().isEqualTo(kSquare[0]));
}

// Factors are compared by size without their sign: (2,-2,2) is mirrored but uniform, while
// (1,1,-1.5) sets 1 against 1.5.
TEST_F(CurveTests, BlockReferenceScaleUniformity) {
  const OdDbObjectId block = addBlock(L"B");
  const struct {
    OdGeScale3d scale;
    bool nonUniform;
  } cases[] = {
      {OdGeScale3d(2, -2, 2), false},
      {OdGeScale3d(3, 3, 3), false},
      {OdGeScale3d(1, 2, 1), true},
      {OdGeScale3d(1, 1, -1.5), true},
  };
  for (const auto& c : cases) {
    OdDbObjectId id;
    {
      OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
      auto* reference = new OdDbBlockReference;
      reference->setBlockTableRecord(block);
      reference->setScaleFactors(c.scale);
      id = space->appendOdDbEntity(reference);
      reference->close();
    }
    // Starts as the opposite of the expected answer, so a call that never writes it fails the
    // check.
    bool nonUniform = !c.nonUniform;
    EXPECT_EQ(RTNORM, jwutads::isNoSameScaleBlockRef(id, nonUniform));
    EXPECT_EQ(c.nonUniform, nonUniform);
  }
  bool nonUniform = true;
  // An entity that is no block reference is not an error: the call succeeds and resets the flag to
  // false.
  EXPECT_EQ(RTNORM, jwutads::isNoSameScaleBlockRef(addLine(), nonUniform));
  EXPECT_FALSE(nonUniform);
  EXPECT_EQ(RTERROR, jwutads::isNoSameScaleBlockRef(OdDbObjectId(), nonUniform));
}

}  // namespace
