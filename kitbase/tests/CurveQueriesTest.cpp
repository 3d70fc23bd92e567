/*
 * Checks curve helpers against answers worked out by hand: tangents, circles tangent to two
 * curves, nearest candidates, lengths, end points, names and block explosion. Most tests build
 * curves on the stack and compare with a tolerance; those that need stored entities put them into
 * the fixture's drawing and pass block ids. The helpers report through ads-style codes, error
 * statuses or a bool and fill reference arguments, so a test asserts the status before it reads
 * the results. Pieces that come back as raw pointers belong to the test, which deletes them.
 */
#include <kitbase/utils/CurveQueries.h>

#include "DbHelpersTestSupport.h"

#include <testing/TestLanguage.h>

#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GeRay3d.h>

#include <cmath>
#include <memory>

namespace {

using CurveQueries = DbHelpersTest;

// Angles are radians from +x towards +y about the origin: (2, kHalfPi) gives (0, 2, 0) up to the
// rounding of cos, so compare the results with a tolerance.
OdGePoint3d onCircle(double radius, double angle) {
  return OdGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0);
}

TEST_F(CurveQueries, FirstDerivativesFollowTheCurveAtThePoint) {
  OdDbLine line(OdGePoint3d(1, 1, 0), OdGePoint3d(4, 5, 0));
  OdDbArc arc(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0, 0.0, kPi);
  OdDbSpline spline;
  // Three fit points in a row keep the spline on the x axis, so (7, 0, 0), which is no fit point,
  // lies on it and the tangent there is +x whatever the parameter speed.
  ASSERT_EQ(eOk, spline.setFitData(OdGePoint3dArray{OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(10, 0, 0)},
                                   3, 0.0, OdGeVector3d(), OdGeVector3d()));
  OdDbPolyline polyline;  // a line, then a half circle bulging to -y
  polyline.addVertexAt(0, OdGePoint2d(0, 0));
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. Positive runs
  // counter-clockwise: from (4, 0) to (8, 0) about (6, 0) with radius 2, through (6, -2), where
  // the travel is along +x.
  polyline.addVertexAt(1, OdGePoint2d(4, 0), 1.0);
  polyline.addVertexAt(2, OdGePoint2d(8, 0));
  const struct {
    const char* name;
    const OdDbCurve* curve;
    OdGePoint3d point;
    OdGeVector3d direction;
  } cases[] = {
      {"line", &line, OdGePoint3d(2.5, 3, 0), OdGeVector3d(3, 4, 0)},
      {"arc at 90 degrees", &arc, onCircle(2, kHalfPi), OdGeVector3d(-1, 0, 0)},
      {"straight spline", &spline, OdGePoint3d(7, 0, 0), OdGeVector3d(1, 0, 0)},
      {"polyline line segment", &polyline, OdGePoint3d(1, 0, 0), OdGeVector3d(1, 0, 0)},
      {"polyline arc segment bottom", &polyline, OdGePoint3d(6, -2, 0), OdGeVector3d(1, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeVector3d derivative;
    ASSERT_EQ(eOk, jwutads::KvEdGetFirstDeriv(c.curve, c.point, derivative));
    // Only the direction is compared, since a derivative's length depends on the parametrisation.
    // A reversed tangent still fails, which isParallelTo would let through.
    EXPECT_TRUE(derivative.isCodirectionalTo(c.direction, OdGeTol(1e-6))) << derivative.x << "," << derivative.y;
  }
  OdGeVector3d untouched;
  EXPECT_EQ(eInvalidInput, jwutads::KvEdGetFirstDeriv(nullptr, OdGePoint3d(), untouched));
}

TEST_F(CurveQueries, TangentCirclesOfTwoLinesAndOfALineAndACircle) {
  OdDbLine xAxis(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbLine yAxis(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0));
  OdGePoint3d centre, touch1, touch2;
  OdGeVector3d direction1, direction2;
  // Extended without end, the two axes would admit four circles of radius 1, centred at (+-1,
  // +-1). The expected one lies in the quadrant of both picks.
  ASSERT_EQ(RTNORM, jwutads::kvDbCurveTTR(&xAxis, OdGePoint3d(3, 0, 0), &yAxis, OdGePoint3d(0, 3, 0), 1.0, centre,
                                          touch1, direction1, touch2, direction2));
  EXPECT_TRUE(centre.isEqualTo(OdGePoint3d(1, 1, 0), OdGeTol(1e-6)));
  EXPECT_TRUE(touch1.isEqualTo(OdGePoint3d(1, 0, 0), OdGeTol(1e-6)));
  EXPECT_TRUE(touch2.isEqualTo(OdGePoint3d(0, 1, 0), OdGeTol(1e-6)));
  // Parallel is enough here: the test leaves open which way along the curve each direction points.
  EXPECT_TRUE(direction1.isParallelTo(OdGeVector3d::kXAxis, OdGeTol(1e-6)));
  EXPECT_TRUE(direction2.isParallelTo(OdGeVector3d::kYAxis, OdGeTol(1e-6)));

  // A circle of radius 1.5 about (0, 3) and the x axis: a circle of radius
  // 1 outside both has its centre 1 above the axis and 2.5 from (0, 3).
  OdDbCircle circle(OdGePoint3d(0, 3, 0), OdGeVector3d::kZAxis, 1.5);
  // The mirrored centre (-1.5, 1) is as far from both curves, and the picks at positive x rule it
  // out. The second pick is about 1.41 from (0, 3), slightly off the circle of radius 1.5, and
  // must still be accepted.
  ASSERT_EQ(RTNORM, jwutads::kvDbCurveTTR(&xAxis, OdGePoint3d(1.5, 0, 0), &circle, OdGePoint3d(1, 2, 0), 1.0, centre,
                                          touch1, direction1, touch2, direction2));
  EXPECT_TRUE(centre.isEqualTo(OdGePoint3d(1.5, 1, 0), OdGeTol(1e-6)));
  EXPECT_TRUE(touch1.isEqualTo(OdGePoint3d(1.5, 0, 0), OdGeTol(1e-6)));
  // The centres are 2.5 apart, and 1.5 + 1.0 uses up that distance, so the two checks together
  // allow a single point: (0.9, 1.8, 0).
  EXPECT_NEAR(1.5, touch2.distanceTo(OdGePoint3d(0, 3, 0)), 1e-6);
  EXPECT_NEAR(1.0, touch2.distanceTo(centre), 1e-6);

  // Two parallel lines 2 apart hold no circle of radius 5.
  OdDbLine above(OdGePoint3d(0, 2, 0), OdGePoint3d(10, 2, 0));
  // RTREJ means that valid input has no solution, as distinct from RTERROR below for a null curve.
  EXPECT_EQ(RTREJ, jwutads::kvDbCurveTTR(&xAxis, OdGePoint3d(3, 0, 0), &above, OdGePoint3d(3, 2, 0), 5.0, centre,
                                         touch1, direction1, touch2, direction2));
  EXPECT_EQ(RTERROR, jwutads::kvDbCurveTTR(nullptr, OdGePoint3d(), &above, OdGePoint3d(), 1.0, centre, touch1,
                                           direction1, touch2, direction2));
}

TEST_F(CurveQueries, RayToRayCircleSitsInTheAngle) {
  OdGePoint3d centre, touch1, touch2;
  // The direction vectors have lengths 2 and 3 on purpose of the check: a helper that forgot to
  // normalise them would move the centre and the touch points.
  const OdGeRay3d alongX(OdGePoint3d(1, 1, 0), OdGeVector3d(2, 0, 0));
  const OdGeRay3d alongY(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 3, 0));
  // Swapping the rays reverses the turn from the first to the second, which must not push the
  // centre out of the angle between them.
  for (const auto& rays : {std::make_pair(alongX, alongY), std::make_pair(alongY, alongX)}) {
    ASSERT_EQ(RTNORM, jwutads::ray2RayTTR(rays.first, rays.second, 1.0, centre, touch1, touch2));
    EXPECT_TRUE(centre.isEqualTo(OdGePoint3d(2, 2, 0), OdGeTol(1e-9)));
    // For a right angle the centre is r / sin 45 = sqrt(2) from the corner and each touch point r
    // / tan 45 = 1. Distances to the corner hold for either order of the rays.
    EXPECT_NEAR(std::sqrt(2.0), centre.distanceTo(OdGePoint3d(1, 1, 0)), 1e-9);
    EXPECT_NEAR(1.0, touch1.distanceTo(OdGePoint3d(1, 1, 0)), 1e-9);
    EXPECT_NEAR(1.0, touch2.distanceTo(OdGePoint3d(1, 1, 0)), 1e-9);
  }
  // This ray starts on alongX but not at its origin. The helper demands a common start point, and
  // also rays that are not on one line, so both calls are errors.
  const OdGeRay3d elsewhere(OdGePoint3d(5, 1, 0), OdGeVector3d(0, 1, 0));
  const OdGeRay3d parallel(OdGePoint3d(1, 1, 0), OdGeVector3d(-1, 0, 0));
  EXPECT_EQ(RTERROR, jwutads::ray2RayTTR(alongX, elsewhere, 1.0, centre, touch1, touch2));
  EXPECT_EQ(RTERROR, jwutads::ray2RayTTR(alongX, parallel, 1.0, centre, touch1, touch2));
}

TEST_F(CurveQueries, ClosestCandidateGoesRoundTheShorterSideOfAClosedCurve) {
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  // From 0.1 the point at 6.0 is only about 0.38 away across the seam, while 1.0 is 0.9 away.
  // Comparing plain parameters would give 5.9 for the former and choose wrongly. The repeated
  // candidate must do no harm.
  const OdArray<OdGePoint3d> candidates{onCircle(1, 1.0), onCircle(1, 6.0), onCircle(1, 1.0)};
  OdGePoint3d nearest;
  ASSERT_EQ(RTNORM, jwutads::findColsestPnt(&circle, candidates, onCircle(1, 0.1), nearest));
  EXPECT_TRUE(nearest.isEqualTo(onCircle(1, 6.0)));
  // A tie keeps the first.
  const OdArray<OdGePoint3d> tied{onCircle(1, 1.0), onCircle(1, -1.0)};
  ASSERT_EQ(RTNORM, jwutads::findColsestPnt(&circle, tied, onCircle(1, 0.0), nearest));
  EXPECT_TRUE(nearest.isEqualTo(onCircle(1, 1.0), OdGeTol(1e-9)));
  // An empty candidate list is an error like a null curve, not a success that leaves the point as
  // it was.
  EXPECT_EQ(RTERROR, jwutads::findColsestPnt(&circle, OdArray<OdGePoint3d>(), onCircle(1, 0.0), nearest));
  EXPECT_EQ(RTERROR, jwutads::findColsestPnt(nullptr, candidates, onCircle(1, 0.0), nearest));
}

TEST_F(CurveQueries, LengthsAndEndPoints) {
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  OdDbArc arc(OdGePoint3d(), OdGeVector3d::kZAxis, 2.0, 0.0, kHalfPi);
  OdDbCircle circle(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, 1.0);
  // Expected lengths: 3-4-5 for the line, a quarter of 4 pi for the arc, and a full turn at radius
  // 1 for the circle, whose half-way point is opposite its start at (2, 0, 0).
  const struct {
    const OdDbCurve* curve;
    double length;
    OdGePoint3d start, end;
  } cases[] = {
      {&line, 5.0, OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)},
      {&arc, kPi, OdGePoint3d(2, 0, 0), OdGePoint3d(0, 2, 0)},
      // A closed curve ends, for this purpose, half way round.
      {&circle, kTwoPi, OdGePoint3d(2, 0, 0), OdGePoint3d(0, 0, 0)},
  };
  for (const auto& c : cases) {
    double length = 0.0;
    ASSERT_EQ(eOk, jwutads::getCurveLength(c.curve, length));
    EXPECT_NEAR(c.length, length, 1e-9);
    OdGePoint3d start, end;
    EXPECT_TRUE(jwutads::getCurvePoints(c.curve, start, end));
    EXPECT_TRUE(start.isEqualTo(c.start, OdGeTol(1e-9)));
    EXPECT_TRUE(end.isEqualTo(c.end, OdGeTol(1e-9)));
  }
  OdDbRay ray;
  ray.setBasePoint(OdGePoint3d(1, 2, 3));
  ray.setUnitDir(OdGeVector3d(0, 0, 1));
  OdGePoint3d start, end;
  EXPECT_TRUE(jwutads::getCurvePoints(&ray, start, end));
  // A ray has no end, so the helper reports the point 10 units along the unit direction: z goes
  // from 3 to 13.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(1, 2, 13)));
  double length = 0.0;
  EXPECT_EQ(eInvalidInput, jwutads::getCurveLength(nullptr, length));
  EXPECT_FALSE(jwutads::getCurvePoints(nullptr, start, end));
}

TEST_F(CurveQueries, CurveNamesByKind) {
  OdDbLine line;
  OdDbRay ray;
  OdDbXline xline;
  OdDbPolyline polyline;
  OdDb2dPolyline polyline2d;
  OdDb3dPolyline polyline3d;
  OdDbArc arc(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0, 0.0, 1.0);
  OdDbCircle circle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  OdDbEllipse ellipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5);
  // Same class as the full ellipse above; only the angle range 0 to 1 makes it an arc, so the name
  // cannot come from the class alone.
  OdDbEllipse ellipticalArc(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.0, 1.0);
  OdDbSpline spline;
  const struct {
    const OdDbCurve* curve;
    const wchar_t* chinese;
    const wchar_t* english;
  } cases[] = {
      {&line, L"直线", L"Line"},
      {&ray, L"射线", L"Ray"},
      {&xline, L"构造线", L"Construction line"},
      {&polyline, L"多段线", L"Polyline"},
      {&polyline2d, L"二维多段线", L"2D polyline"},
      {&polyline3d, L"三维多段线", L"3D polyline"},
      {&arc, L"圆弧", L"Arc"},
      {&circle, L"圆", L"Circle"},
      {&ellipse, L"椭圆", L"Ellipse"},
      {&ellipticalArc, L"椭圆弧", L"Elliptical arc"},
      {&spline, L"样条曲线", L"Spline"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(c.chinese, jwutads::getAcdbCurveName(c.curve).GetString());
  // The object lives to the end of the test and so covers the second loop. The same curves then
  // give English names, so a name must be looked up at each call, not kept from the first.
  const ScopedLanguage english("en");
  for (const auto& c : cases)
    EXPECT_STREQ(c.english, jwutads::getAcdbCurveName(c.curve).GetString());
}

TEST_F(CurveQueries, TheFirstLineOrArcOfABlockGivesItsEndAndDirection) {
  OdGePoint3d end;
  OdGeVector3d derivative;
  // A null id stands for the current space, as the later call shows. With no line or arc to be
  // found there, the result is eInvalidInput.
  EXPECT_EQ(eInvalidInput, jwutads::kvGetLastPointFromLastDBCurve(end, derivative, OdDbObjectId()));
  {
    // The inner scope closes the block table record before the helper has to open it.
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    // The circle goes in first to show that the walk skips it and takes the arc. Once appended, an
    // entity belongs to the database, so it is closed and not deleted.
    auto* circle = new OdDbCircle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
    space->appendOdDbEntity(circle);
    circle->close();
    auto* arc = new OdDbArc(OdGePoint3d(), OdGeVector3d::kZAxis, 2.0, 0.0, kHalfPi);
    space->appendOdDbEntity(arc);
    arc->close();
  }
  addLine(5.0);
  ASSERT_EQ(eOk, jwutads::kvGetLastPointFromLastDBCurve(end, derivative, OdDbObjectId()));
  // The quarter arc ends at (0, 2), where counter-clockwise travel heads along -x. The line added
  // after the arc must not replace it.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(0, 2, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(derivative.isCodirectionalTo(OdGeVector3d(-1, 0, 0), OdGeTol(1e-9)));
  const OdDbObjectId line = addLine();
  // The id must name a block table record; a line's id is refused.
  EXPECT_EQ(eNotThatKindOfClass, jwutads::kvGetLastPointFromLastDBCurve(end, derivative, line));
}

// An erased curve is no longer in the drawing: the walk passes it.
TEST_F(CurveQueries, AnErasedCurveIsPassedOver) {
  const OdDbObjectId block = addBlock(L"CURVES");
  erase(addLine(1.0, block));
  addLine(5.0, block);
  OdGePoint3d end;
  OdGeVector3d derivative;
  ASSERT_EQ(eOk, jwutads::kvGetLastPointFromLastDBCurve(end, derivative, block));
  // The remaining line, added with 5.0, ends at x = 6. Any other x would come from the erased one.
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(6, 1, 0), OdGeTol(1e-9)));
}

TEST_F(CurveQueries, NestedBlockReferencesExplodeToTheirPlainEntities) {
  const OdDbObjectId inner = addBlock(L"INNER");
  addLine(1.0, inner);
  const OdDbObjectId outer = addBlock(L"OUTER");
  addLine(2.0, outer);
  {
    OdDbBlockTableRecordPtr block = outer.safeOpenObject(OdDb::kForWrite);
    auto* nested = new OdDbBlockReference;
    nested->setBlockTableRecord(inner);
    // The shift must reach the inner line: its start moves from x = 1 to x = 11.
    nested->setPosition(OdGePoint3d(10, 0, 0));
    block->appendOdDbEntity(nested);
    nested->close();
  }
  OdDbBlockReference reference;
  reference.setBlockTableRecord(outer);
  OdArray<void*> pieces;
  jwutads::explodeBlockReferenceToSubEntsArray(&reference, pieces);
  ASSERT_EQ(2u, pieces.length());
  double xs = 0.0;
  for (void* piece : pieces) {
    auto* line = static_cast<OdDbEntity*>(piece);
    ASSERT_TRUE(line->isKindOf(OdDbLine::desc()));
    // A null id shows that the piece is not in a database, so this loop owns it and has to delete
    // it.
    EXPECT_TRUE(line->objectId().isNull());
    xs += static_cast<OdDbLine*>(line)->startPoint().x;
    delete line;
  }
  // Adding up the start points makes the check independent of the order of the pieces.
  EXPECT_DOUBLE_EQ(2.0 + 11.0, xs);

  OdDbLine plain;
  OdArray<void*> none;
  // Neither an entity that is not a block reference nor a null pointer adds anything to the array.
  jwutads::explodeBlockReferenceToSubEntsArray(&plain, none);
  jwutads::explodeBlockReferenceToSubEntsArray(nullptr, none);
  EXPECT_TRUE(none.isEmpty());
}

// A damaged drawing's block that holds a reference to itself: the
// explosion ends, as drawing such a block does, with plain entities only.
TEST_F(CurveQueries, ABlockHoldingItselfExplodesToAnEnd) {
  const OdDbObjectId self = addBlock(L"SELF");
  addLine(1.0, self);
  {
    OdDbBlockTableRecordPtr block = self.safeOpenObject(OdDb::kForWrite);
    auto* nested = new OdDbBlockReference;
    // The nested reference points back at the record that holds it, so expansion without a limit
    // would never finish.
    nested->setBlockTableRecord(self);
    block->appendOdDbEntity(nested);
    nested->close();
  }
  OdDbBlockReference reference;
  reference.setBlockTableRecord(self);
  OdArray<void*> pieces;
  jwutads::explodeBlockReferenceToSubEntsArray(&reference, pieces);
  EXPECT_FALSE(pieces.isEmpty());
  // Each level contributes the block's one line, so the count equals the depth followed. This is
  // an upper bound only; stopping earlier passes as long as something came out.
  EXPECT_LE(pieces.length(), 17u) << "one line per level followed";
  for (void* piece : pieces) {
    auto* entity = static_cast<OdDbEntity*>(piece);
    EXPECT_TRUE(entity->isKindOf(OdDbLine::desc()));
    delete entity;
  }
}

}  // namespace
