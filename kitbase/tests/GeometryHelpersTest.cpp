// The dense matrix, the bulge of an arc, the closed spline's start
// derivative, the line-in-plane test and the curve parameters of points.
#include <kitbase/geometry/GeometryHelpers.h>

#include "../geometry/Matrix.h"

#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/GePlane.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbText.h>
#include <drawing/DbVertex.h>
#include <drawing/GeAngle.h>
#include <drawing/GePoint2d.h>
#include <drawing/ResBuf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The first row fixes the column count, so `rows` needs at least one row and no later row may be
// longer.
CMatrix matrixOf(const std::vector<std::vector<double>>& rows) {
  CMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j) m.set(static_cast<int>(i), static_cast<int>(j), rows[i][j]);
  return m;
}

// The ASSERT returns from this helper alone, so after a wrong row count the calling test still
// runs on. The column count is not compared; a test that cares about the width asks columnCount()
// itself.
void expectElements(const CMatrix& m, const std::vector<std::vector<double>>& rows) {
  ASSERT_EQ(m.rowCount(), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j)
      EXPECT_NEAR(m.get(static_cast<int>(i), static_cast<int>(j)), rows[i][j], 1e-12) << i << "," << j;
}

TEST(DenseMatrix, FactoriseInterchangesAndInvertUndoesThem) {
  CMatrix m = matrixOf({{0, 1}, {2, 3}});
  m.factorise();
  // Step 0 finds 2 larger than 0 and swaps the rows; step 1 has just row 1 left to pick. That is
  // one real interchange, hence the sign -1.
  EXPECT_EQ(m.pivots(), (std::vector<int>{1, 1}));
  EXPECT_EQ(m.sign(), -1);
  ASSERT_TRUE(m.invert());
  // The determinant is 0*3 - 1*2 = -2, so the inverse is {{3, -1}, {-2, 0}} / -2. If the
  // interchange were not undone, the two columns would come out swapped.
  expectElements(m, {{-1.5, 0.5}, {1, 0}});

  CMatrix one = matrixOf({{4}});
  one.factorise();
  expectElements(one, {{4}});
  ASSERT_TRUE(one.invert());
  expectElements(one, {{0.25}});
}

TEST(DenseMatrix, InverseOfALargerSystemTimesTheSystemIsTheIdentity) {
  const CMatrix a = matrixOf({{2, -1, 0, 3, 1}, {1, 4, 2, 0, -2}, {0, 5, -3, 1, 1}, {6, 0, 1, 2, 0}, {1, 1, 1, 1, 7}});
  CMatrix inverse(a);
  inverse.factorise();
  ASSERT_TRUE(inverse.invert());
  const CMatrix product = a * inverse;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_NEAR(product.get(i, j), i == j ? 1.0 : 0.0, 1e-12);
}

TEST(DenseMatrix, ShapesCopiesAndScaling) {
  const CMatrix product = CMatrix(2, 3) * matrixOf({{1, 2}, {3, 4}});
  expectElements(product, {{0, 0}, {0, 0}});
  EXPECT_EQ(product.columnCount(), 2) << "shapes that do not chain give zeros";

  CMatrix factorised = matrixOf({{0, 1}, {2, 3}});
  factorised.factorise();
  // A copy takes the elements but not the record of interchanges, so factorise() and invert() have
  // to run on the same object.
  const CMatrix copy(factorised);
  EXPECT_EQ(copy.pivots(), (std::vector<int>{0, 0})) << "the pivots stay behind";
  EXPECT_EQ(copy.sign(), 1);
  CMatrix scaled = matrixOf({{1, -2}});
  scaled.multiply(3);
  expectElements(scaled, {{3, -6}});
  scaled.resize(1, 1);
  expectElements(scaled, {{0}});
}

TEST(DenseMatrix, ASingularSystemIsRefusedAndLeftAsItWas) {
  CMatrix m = matrixOf({{1, 2}, {2, 4}});
  m.factorise();
  // Taken after factorise(), which has already rewritten the elements: what invert() must leave
  // alone are the factors, not the system above. With 2 as the first pivot the other row leaves 2
  // - 0.5 * 4 = 0, and there is nothing to divide by.
  const CMatrix before(m);
  EXPECT_FALSE(m.invert());
  expectElements(m, {{before.get(0, 0), before.get(0, 1)}, {before.get(1, 0), before.get(1, 1)}});
}

TEST(GeometryHelpers, BulgeOfArcsAnywhere) {
  // The bulge is the tangent of a quarter of the swept angle: a half circle gives tan(pi/4) = 1, a
  // quarter circle about 0.414, three quarters about 2.414. Neither the radius nor the centre
  // enters into it.
  const struct {
    OdGePoint3d centre;
    double radius, start, end, bulge;
  } cases[] = {
      {{0, 0, 0}, 1, 0, kPi, 1.0},
      {{0, 0, 0}, 2, 0, kHalfPi, std::tan(kPi / 8)},
      {{0, 0, 0}, 1, 0, 1.5 * kPi, std::tan(3 * kPi / 8)},
      {{50, -20, 3}, 1, 0.3, 0.3 + kHalfPi, std::tan(kPi / 8)},  // away from the origin: the same bulge
      {{-7, 9, 0}, 3, 1, 1 + 1.5 * kPi, std::tan(3 * kPi / 8)},
  };
  for (const auto& c : cases) {
    OdDbArc arc(c.centre, OdGeVector3d::kZAxis, c.radius, c.start, c.end);
    OdDbArc* pointer = &arc;
    double bulge = 0.0;
    ASSERT_EQ(kvxgeBulge(bulge, pointer), RTNORM);
    EXPECT_NEAR(bulge, c.bulge, 1e-9) << c.centre.x << " " << c.start;
  }
  OdDbArc* none = nullptr;
  // Neither failing call below may write its output, so this value has to survive both.
  double bulge = 7.0;
  EXPECT_EQ(kvxgeBulge(bulge, none), RTERROR);
  OdDbArc flat(OdGePoint3d(), OdGeVector3d::kZAxis, 0.0, 0, kPi);
  OdDbArc* pointer = &flat;
  EXPECT_EQ(kvxgeBulge(bulge, pointer), RTERROR);
  EXPECT_EQ(bulge, 7.0);
}

OdArray<OdGePoint3d> pointsOf(std::initializer_list<OdGePoint3d> list) {
  OdArray<OdGePoint3d> points;
  for (const OdGePoint3d& p : list) points.append(p);
  return points;
}

TEST(GeometryHelpers, ClosedSplineDerivativeDropsRepeatedPoints) {
  const OdArray<OdGePoint3d> square = pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
  // The third point lies 5e-10 from the second and counts as the same one. Kept, it would add a
  // span of almost no length, and span lengths are divisors in the system.
  const OdArray<OdGePoint3d> repeated =
      pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 5e-10}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
  OdGeVector3d a, b;
  ASSERT_EQ(kvxgeGetCloseSplineFirstDer(square, a), RTNORM);
  ASSERT_EQ(kvxgeGetCloseSplineFirstDer(repeated, b), RTNORM);
  EXPECT_TRUE(a.isEqualTo(b, OdGeTol(1e-9)));
  EXPECT_GT(a.length(), 0.0);

  OdGeVector3d untouched(1, 2, 3);
  // Once the repeat is dropped this is the list of the next call, two spans out and back, and that
  // is refused as well.
  EXPECT_EQ(kvxgeGetCloseSplineFirstDer(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}}), untouched), RTERROR);
  EXPECT_EQ(kvxgeGetCloseSplineFirstDer(pointsOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}), untouched), RTERROR);
  EXPECT_EQ(untouched, OdGeVector3d(1, 2, 3));
}

// Past ten spans the system is solved by elimination on its band; the
// answer is the first row of the dense inverse all the same.
TEST(GeometryHelpers, ClosedSplineDerivativeOfManySpansMatchesTheDenseSolution) {
  for (int n : {11, 14, 40}) {
    OdArray<OdGePoint3d> points;
    for (int i = 0; i < n; ++i) {
      // The x radius cycles through 3, 4 and 5 and z alternates, so neighbouring spans differ and
      // mixing up their lengths would show.
      const double a = kTwoPi * i / n;
      points.append(OdGePoint3d((3 + (i % 3)) * std::cos(a), 2 * std::sin(a), 0.1 * (i % 2)));
    }
    points.append(points[0]);
    std::vector<double> knots{0.0};
    for (int i = 1; i <= n; ++i) knots.push_back(knots.back() + points[i].distanceTo(points[i - 1]));
    CMatrix system(n, n);
    std::vector<OdGeVector3d> rhs(n);
    for (int i = 0; i < n; ++i) {
      const double h0 = knots[i + 1] - knots[i];
      // The last row has no span after its own. For i = n - 1 the next span is the first one,
      // whose length is knots[1] because knots[0] is 0.
      const double h1 = i + 2 <= n ? knots[i + 2] - knots[i + 1] : knots[1];
      // Row i ties together the derivatives at points i, i + 1 and i + 2, wrapping past the end.
      // The weights match the right side: if both chords divided by their spans give the same
      // vector v, either side comes to 9v/h0 + 3v/h1.
      system.set(i, i, system.get(i, i) + 4 / h0);
      system.set(i, (i + 1) % n, system.get(i, (i + 1) % n) + 5 / h0 + 2 / h1);
      system.set(i, (i + 2) % n, system.get(i, (i + 2) % n) + 1 / h1);
      rhs[i] = (points[(i + 1) % n] - points[i]) * (9 / (h0 * h0)) +
               (points[(i + 2) % n] - points[(i + 1) % n]) * (3 / (h1 * h1));
    }
    system.factorise();
    ASSERT_TRUE(system.invert());
    OdGeVector3d expected;
    for (int c = 0; c < n; ++c) expected += rhs[c] * system.get(0, c);
    OdGeVector3d derivative;
    ASSERT_EQ(kvxgeGetCloseSplineFirstDer(points, derivative), RTNORM);
    EXPECT_TRUE(derivative.isEqualTo(expected, OdGeTol(1e-9 * expected.length()))) << n;
  }
}

TEST(GeometryHelpers, LineInPlane) {
  // The plane is z = 2. The second line leaves it by 0.001 at one end; the third runs parallel to
  // it but 2 below, so a matching direction is not enough.
  const struct {
    OdGePoint3d p1, p2;
    bool inPlane;
  } cases[] = {
      {{0, 0, 2}, {5, 3, 2}, true},
      {{0, 0, 2}, {5, 3, 2.001}, false},
      {{0, 0, 0}, {1, 0, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kvxgeIsOnSamePlane(OdGePoint3d(7, 7, 2), OdGeVector3d::kZAxis, c.p1, c.p2), c.inPlane) << c.p2.z;
}

TEST(GeometryHelpers, ParamsOnALightweightPolylineCountSegments) {
  // A line from (0,0) to (10,0), then a half circle up to (10,10), then a line back to (0,10).
  OdDbPolyline polyline;
  polyline.addVertexAt(0, OdGePoint2d(0, 0));
  polyline.addVertexAt(1, OdGePoint2d(10, 0), 1.0);
  polyline.addVertexAt(2, OdGePoint2d(10, 10));
  polyline.addVertexAt(3, OdGePoint2d(0, 10));
  OdArray<double> params;
  // The points are given out of order and the answers come back sorted along the curve. (15,5) is
  // the middle of the half circle about (10,5), which is segment 1, hence 1.5.
  ASSERT_EQ(getParamsAtPoints(&polyline, pointsOf({{2.5, 0, 0}, {15, 5, 0}, {10, 0, 0}, {5, 10, 0}, {3, 3, 0}}),
                              params),
            eOk);
  ASSERT_EQ(params.length(), 4u) << "the shared vertex once, the point off the curve not at all";
  EXPECT_NEAR(params[0], 0.25, 1e-12);
  EXPECT_NEAR(params[1], 1.0, 1e-12);
  EXPECT_NEAR(params[2], 1.5, 1e-12);
  EXPECT_NEAR(params[3], 2.5, 1e-12);
}

TEST(GeometryHelpers, ParamsOnA3dPolylineSkipRepeatedVertices) {
  OdDb3dPolyline polyline;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 0, 4)})
    polyline.appendVertex(new OdDb3dPolylineVertex(p));
  polyline.setClosed(true);
  OdArray<double> params;
  // Segment 0 has no length, segment 1 ends at (4,0,0), segment 2 at (4,0,4) and segment 3 returns
  // to the start. (4,0,1) is a quarter of the way along segment 2, hence 2.25.
  ASSERT_EQ(getParamsAtPoints(&polyline, pointsOf({{2, 0, 0}, {4, 0, 1}, {2, 0, 2}}), params), eOk);
  ASSERT_EQ(params.length(), 3u);
  EXPECT_NEAR(params[0], 1.5, 1e-12) << "the repeated vertex still counts a step";
  EXPECT_NEAR(params[1], 2.25, 1e-12);
  EXPECT_NEAR(params[2], 3.5, 1e-12) << "the closing segment";
}

TEST(GeometryHelpers, ParamsOfOtherCurvesAndOfWhatIsNoCurve) {
  OdDbCircle circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 2.0);
  OdArray<double> params;
  ASSERT_EQ(getParamsAtPoints(&circle, pointsOf({{0, 2, 0}, {0, 2, 0}}), params), eOk);
  ASSERT_EQ(params.length(), 2u) << "the generic road appends every answer";
  EXPECT_NEAR(params[0], kHalfPi, 1e-9);

  OdDbText text;
  params.clear();
  params.append(42.0);
  EXPECT_EQ(getParamsAtPoints(&text, pointsOf({{0, 0, 0}}), params), eInvalidInput);
  ASSERT_EQ(params.length(), 1u);
  EXPECT_EQ(params[0], 42.0);
}

TEST(GeometryHelpers, IntersectionsAsParametersOnTheFirstEntity) {
  OdDbPolyline square;
  square.addVertexAt(0, OdGePoint2d(0, 0));
  square.addVertexAt(1, OdGePoint2d(10, 0));
  square.addVertexAt(2, OdGePoint2d(10, 10));
  square.addVertexAt(3, OdGePoint2d(0, 10));
  square.setClosed(true);
  OdDbLine across(OdGePoint3d(-5, 2.5, 0), OdGePoint3d(15, 2.5, 0));
  OdArray<double> params;
  // The line meets the right side at (10,2.5), giving 1 + 2.5/10, and the left side at (0,2.5),
  // where segment 3 has come down 7.5 of its 10. The results are sorted first so that the test
  // does not depend on their order.
  ASSERT_EQ(kvIntersectWith(&square, &across, OdDb::kOnBothOperands, params, 0, 0), eOk);
  ASSERT_EQ(params.length(), 2u);
  std::sort(params.begin(), params.end());
  EXPECT_NEAR(params[0], 1.25, 1e-9) << "up the second side, a quarter of the way";
  EXPECT_NEAR(params[1], 3.75, 1e-9) << "down the closing side";

  OdDbCircle circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
  OdDbLine high(OdGePoint3d(-20, 0, 5), OdGePoint3d(20, 0, 5));
  params.clear();
  ASSERT_EQ(kvIntersectWith(&high, &circle, OdDb::kOnBothOperands, params, 0, 0), eOk);
  EXPECT_EQ(params.length(), 0u) << "the line passes above the circle";
  // Given a plane, the call compares the two as projected onto it, so the height of 5 drops out.
  // The hits at x = -10 and x = 10 lie 10 and 30 from the line's start at -20.
  ASSERT_EQ(kvIntersectWith(&high, &circle, OdDb::kOnBothOperands, OdGePlane(), params, 0, 0), eOk);
  ASSERT_EQ(params.length(), 2u);
  std::sort(params.begin(), params.end());
  EXPECT_NEAR(params[0], 10.0, 1e-9) << "the line's parameter is the distance from its start";
  EXPECT_NEAR(params[1], 30.0, 1e-9);
}

TEST(GeometryHelpers, IntersectionsLeaveParamsAloneWithoutACurve) {
  OdDbCircle circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
  OdDbText text;
  OdArray<double> params;
  params.append(7.0);
  // A text that is there but is no curve and a missing entity get different codes.
  // getParamsAtPoints answers a text with eInvalidInput instead, so the two functions' codes
  // cannot be swapped.
  EXPECT_EQ(kvIntersectWith(&text, &circle, OdDb::kExtendBoth, params, 0, 0), eNotApplicable);
  EXPECT_EQ(kvIntersectWith(nullptr, &circle, OdDb::kExtendBoth, params, 0, 0), eInvalidInput);
  ASSERT_EQ(params.length(), 1u);
  EXPECT_EQ(params[0], 7.0);
}

}  // namespace
