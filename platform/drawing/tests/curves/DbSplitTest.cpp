// Curves cut at parameters: each piece runs between its two parameters and
// follows the curve there; a closed curve's piece across its seam comes first.
#include "CurveTestSupport.h"

namespace {

// Builds degree 1 and cubic splines, cuts them with getSplitCurves and checks the pieces by their
// end points, their parameter ranges and points sampled along them. The helpers report failures
// with EXPECT rather than ASSERT, because a googletest ASSERT can't return from a function that
// yields a value. Degree 1 splines over whole-number knots keep the expected pieces easy to read:
// parameter 1.5 is halfway between corners 1 and 2. The last test covers the refusals and cuts
// that divide nothing.
OdDbSplinePtr splineOf(int degree, const OdGePoint3dArray& points, const OdGeDoubleArray& knots) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  EXPECT_EQ(spline->setNurbsData(degree, false, false, false, points, knots, OdGeDoubleArray()), eOk);
  return spline;
}

OdGePoint3d pointAt(const OdDbCurve* curve, double param) {
  OdGePoint3d point;
  EXPECT_EQ(curve->getPointAtParam(param, point), eOk);
  return point;
}

struct Ends {
  OdGePoint3d start, end;
};

std::vector<Ends> endsOf(const OdRxObjectPtrArray& pieces) {
  std::vector<Ends> ends;
  for (const OdRxObjectPtr& piece : pieces) {
    OdDbSplinePtr spline = OdDbSpline::cast(piece);
    EXPECT_FALSE(spline.isNull());
    // A piece that is not a spline is recorded as a failure and skipped, so the list comes out
    // shorter and the callers' size checks fail as well.
    if (spline.isNull()) continue;
    Ends e;
    spline->getStartPoint(e.start);
    spline->getEndPoint(e.end);
    ends.push_back(e);
  }
  return ends;
}

TEST(DbSplitTest, OpenAndClosedPolygonsCutAtTheirCorners) {
  const OdDbSplinePtr open = splineOf(1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 1, 2, 3, 3});
  const OdDbSplinePtr square =
      splineOf(1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, {0, 0, 1, 2, 3, 4, 4});
  ASSERT_TRUE(square->isClosed());
  // On the closed square the first piece runs from the last cut, over the seam, to the first cut.
  // Cuts {1, 3} give 3 to 4 and on from 0 to 1, so it starts at (0, 1, 0) and ends at (1, 0, 0);
  // the piece from 1 to 3 follows. A single cut leaves one piece that starts and ends at the cut.
  struct Case {
    const char* name;
    const OdDbSpline* spline;
    OdGeDoubleArray params;
    std::vector<Ends> pieces;
  } cases[] = {
      {"open, given out of order", open.get(), {2, 1}, {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}}},
      {"open, ends and repeats left out", open.get(), {0, 1.5, 1.5, 3, 7}, {{{0, 0, 0}, {1.5, 0, 0}}, {{1.5, 0, 0}, {3, 0, 0}}}},
      {"closed, seam piece first", square.get(), {1, 3}, {{{0, 1, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}}}},
      {"closed, one cut", square.get(), {2}, {{{1, 1, 0}, {1, 1, 0}}}},
      {"closed, cut at the start", square.get(), {1, 0}, {{{1, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}}},
      {"closed, cut at the end", square.get(), {3, 4}, {{{0, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(c.spline->getSplitCurves(c.params, pieces), eOk);
    const std::vector<Ends> ends = endsOf(pieces);
    // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(ends.size(), c.pieces.size());
    for (size_t i = 0; i < ends.size(); ++i) {
      EXPECT_WITHIN(c.pieces[i].start, ends[i].start, 1e-9);
      EXPECT_WITHIN(c.pieces[i].end, ends[i].end, 1e-9);
    }
  }
}

TEST(DbSplitTest, PiecesOfACubicFollowTheCurve) {
  const OdDbSplinePtr cubic = splineOf(3, {{0, 0, 0}, {1, 3, 0}, {3, 4, 1}, {5, 1, 0}, {7, 0, 2}, {9, 3, 0}},
                                       {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(cubic->getSplitCurves(OdGeDoubleArray{0.4, 2.5}, pieces), eOk);
  ASSERT_EQ(pieces.size(), 3u);
  // The middle piece, 0.4 to 2.5, spans the inner knots 1 and 2, while the outer two lie within
  // one knot span.
  const double bounds[] = {0.0, 0.4, 2.5, 3.0};
  for (unsigned i = 0; i < 3; ++i) {
    OdDbSplinePtr piece = OdDbSpline::cast(pieces[i]);
    double start = 0.0, end = 0.0;
    piece->getStartParam(start);
    piece->getEndParam(end);
    EXPECT_NEAR(start, bounds[i], 1e-12);
    EXPECT_NEAR(end, bounds[i + 1], 1e-12);
    for (int k = 0; k <= 8; ++k) {
      // The same t is used on the piece and on the whole curve, so a piece must keep the
      // parameters of its source and not restart at 0.
      const double t = bounds[i] + (bounds[i + 1] - bounds[i]) * k / 8.0;
      EXPECT_WITHIN(pointAt(cubic.get(), t), pointAt(piece.get(), t), 1e-9) << "piece " << i << " at " << t;
    }
  }
}

TEST(DbSplitTest, NoParameterOrNoSplineIsRefusedAndCutsAtTheEndsGiveTheWhole) {
  const OdDbSplinePtr open = splineOf(1, {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 1});
  OdRxObjectPtrArray pieces;
  EXPECT_EQ(open->getSplitCurves(OdGeDoubleArray(), pieces), eInvalidInput);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  EXPECT_EQ(line->getSplitCurves(OdGeDoubleArray{0.5}, pieces), eNotApplicable);
  // Neither refused call may leave anything in the output array.
  EXPECT_TRUE(pieces.isEmpty());
  ASSERT_EQ(open->getSplitCurves(OdGeDoubleArray{0.0, 1.0, -2.0}, pieces), eOk);
  const std::vector<Ends> whole = endsOf(pieces);
  ASSERT_EQ(whole.size(), 1u) << "cuts at the ends only: the curve whole";
  EXPECT_WITHIN(OdGePoint3d(0, 0, 0), whole[0].start, kExact);
  EXPECT_WITHIN(OdGePoint3d(1, 0, 0), whole[0].end, kExact);
}

}  // namespace
