// MASSPROP's report blocks: the eigen solver, totals of several regions and
// solids against closed forms (one product convention for both), each
// object's own principal values when it is alone, the general block of a
// tilted region, long numbers, unit words and a cancelled listing.
#include "BooleanTestSupport.h"

#include <sculptor/solidedit/JacobiEigen.h>
#include <sculptor/solidedit/MasspropReport.h>

#include <host/Coordinates.h>
#include <host/TextScreen.h>

#include <drawing/DbEllipse.h>

#include <cmath>
#include <functional>

using namespace booleantest;

namespace {

// Measures shapes whose area, volume and moments are known in closed form and compares the totals
// and the printed blocks with them. A report object takes object ids, and regions also a plane;
// report() then measures, prints and sets the count of failed objects, so totals are read only
// after it has returned 0. Moments and products are taken about the origin of the current UCS,
// principal moments about the common centroid. The matrix routines behind principal axes are
// tested alone on small matrices. Tests that change the UCS put it back before they check the
// totals.
TEST(JacobiEigen, DiagonalisesASymmetricMatrix) {
  // [[2 1] [1 2]]: 1 along (1, -1), 3 along (1, 1).
  double two[3][3] = {{2, 1, 0}, {1, 2, 0}, {0, 0, 0}};
  double vectors[3][3];
  // Works in place: the diagonal of two becomes the eigenvalues, and column k of vectors belongs
  // to entry k. With n = 2 only the upper left 2 x 2 part matters.
  jacobiEigen(2, two, vectors);
  EXPECT_NEAR(std::min(two[0][0], two[1][1]), 1, 1e-12);
  EXPECT_NEAR(std::max(two[0][0], two[1][1]), 3, 1e-12);
  EXPECT_NEAR(two[0][1], 0, 1e-16);
  // The order of the eigenvalues is not assumed, so the column of the smaller one is looked up. An
  // eigenvector's sign is free too, hence the absolute value and the check that the two components
  // are opposite.
  const int one = two[0][0] < two[1][1] ? 0 : 1;
  EXPECT_NEAR(std::fabs(vectors[0][one]), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(vectors[0][one], -vectors[1][one], 1e-12);
  // A 3 x 3 one: A v = l v for every column.
  double a[3][3] = {{4, 1, 2}, {1, 3, 0.5}, {2, 0.5, 5}};
  // jacobiEigen overwrites a, so the check of A v = l v needs the matrix as it was.
  const double original[3][3] = {{4, 1, 2}, {1, 3, 0.5}, {2, 0.5, 5}};
  jacobiEigen(3, a, vectors);
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      double av = 0;
      for (int j = 0; j < 3; ++j) av += original[i][j] * vectors[j][k];
      EXPECT_NEAR(av, a[k][k] * vectors[i][k], 1e-12);
    }
  }
  // 4 + 3 + 5 = 12; rotations leave the sum of the diagonal unchanged.
  EXPECT_NEAR(a[0][0] + a[1][1] + a[2][2], 12, 1e-12) << "the trace is kept";
}

class MasspropReport : public BooleanCommand {
 protected:
  static OdGePlane xyPlane() { return OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis); }
};

TEST_F(MasspropReport, TwoSquaresSideBySideHaveTheSmallerMomentAlongX) {
  OdArray<OdDbObjectId> regions;
  regions.append(addRectangle(0, 0, 10, 10));
  regions.append(addRectangle(10, 0, 20, 10));
  CKvRegionMassprop report(regions, xyPlane());
  // Starts at -1, so that the 0 below shows that report() has set it.
  int failed = -1;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_EQ(failed, 0);
  ASSERT_EQ(report.blocks(), CKvRegionMassprop::kPlane);
  // Together the squares fill 20 x 10. The perimeter is the sum of both, 40 + 40, with the shared
  // edge counted twice. About the origin the moments are 20 * 10^3 / 3 and 10 * 20^3 / 3, and the
  // product is 200 * 10 * 5 = 10000, which vanishes about the centroid (10, 5). The principal
  // moments are 20 * 10^3 / 12 and 10 * 20^3 / 12.
  const CKvRegionMassprop::PlaneTotals& t = report.plane();
  EXPECT_NEAR(t.area, 200, 1e-9);
  EXPECT_NEAR(t.perimeter, 80, 1e-9);
  EXPECT_NEAR(t.moments[0], 20000.0 / 3, 1e-8);
  EXPECT_NEAR(t.moments[1], 80000.0 / 3, 1e-8);
  EXPECT_NEAR(t.product, 10000, 1e-8);
  EXPECT_NEAR(t.principal[0], 5000.0 / 3, 1e-8) << "positive: the tensor takes -(P - A cx cy)";
  EXPECT_NEAR(t.principal[1], 20000.0 / 3, 1e-8);
  EXPECT_NEAR(t.directions[0].x, 1, 1e-12);
  EXPECT_NEAR(t.directions[1].y, 1, 1e-12);
  EXPECT_TRUE(printed(L"\n                      I: 1666.6667 沿 [1.0000 0.0000]")) << transcript();
  EXPECT_TRUE(printed(L"\n                      J: 6666.6667 沿 [0.0000 1.0000]\n"));
}

TEST_F(MasspropReport, TwoBoxesApartHaveTheirPrincipalMomentsAlongTheAxes) {
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 20, 0}, {10, 40, 10}));
  solids.append(addBox({30, 20, 0}, {40, 40, 10}));
  CKvSolidMassprop report(solids);
  int failed = -1;
  ASSERT_EQ(report.report(false, failed), 0);
  // The pair's centroid is (20, 30, 5), so the products, in the order XY, YZ, ZX, are 4000 times
  // 600, 150 and 100. About X the boxes share one axis: 4000 * (400 + 100) / 12 = 166666.67. About
  // Y and Z each box lies 15 off, which adds 4000 * 225 = 900000 to 66666.67 and 166666.67.
  const CKvSolidMassprop::Totals& t = report.totals();
  EXPECT_NEAR(t.volume, 4000, 1e-9);
  EXPECT_NEAR(t.moments[0], 3866666.6666667, 1e-4);
  EXPECT_NEAR(t.products[0], 2400000, 1e-4);
  EXPECT_NEAR(t.products[1], 600000, 1e-4);
  EXPECT_NEAR(t.products[2], 400000, 1e-4);
  EXPECT_NEAR(t.principal[0], 166666.6666667, 1e-4);
  EXPECT_NEAR(t.principal[1], 966666.6666667, 1e-4);
  EXPECT_NEAR(t.principal[2], 1066666.6666667, 1e-4);
  EXPECT_NEAR(t.axes[0].x, 1, 1e-12);
  EXPECT_NEAR(t.axes[2].z, 1, 1e-12);
  // A radius of gyration is taken from the moment about the origin, here 2666666.67 about Y, and
  // not from the principal one.
  EXPECT_NEAR(t.radii[1], std::sqrt(2666666.6666667 / 4000), 1e-9);
}

// Solids whose totals have equal principal moments: the axes across them
// are the coordinate axes (round-off had turned them by any angle), the
// lone one the solver's, all three right-handed.
TEST_F(MasspropReport, EqualTotalMomentsHaveTheirAxesAlongTheCoordinateAxes) {
  const auto make = [](std::function<OdResult(OdDb3dSolid&)> create) {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // lambda that returns an id.
    EXPECT_EQ(create(*solid), eOk);
    return post(solid);
  };
  const auto both = [](const OdDbObjectId& one, const OdDbObjectId& other) {
    OdArray<OdDbObjectId> ids;
    ids.append(one);
    ids.append(other);
    return ids;
  };
  const auto sphere = [&](double r, const OdGeVector3d& at) {
    return make([=](OdDb3dSolid& s) { return s.createSphere(r, OdGeMatrix3d::translation(at)); });
  };
  const auto torus = [&](const OdGeVector3d& at) {
    return make([=](OdDb3dSolid& s) { return s.createTorus(10, 2, OdGeMatrix3d::translation(at)); });
  };
  const struct {
    const char* name;
    // A function and not the ids themselves, so that the solids of a case are made only when its
    // turn comes, under its own trace.
    std::function<OdArray<OdDbObjectId>()> solids;
    // Z is the lone axis at index 2 both for the balls, where its moment is the smallest, and for
    // the tori, where it is the largest: 103 m per torus against 52.5 m + 25 m = 77.5 m. So the
    // axes are not sorted by size here.
    int lone;  // the axis of the moment the others do not equal, -1 when all three are equal
  } cases[] = {
      {"two balls one above the other",
       [&] { return both(sphere(1, {0, 0, 0}), sphere(1, {0, 0, 5})); }, 2},
      {"two balls about one centre",
       [&] { return both(sphere(1, {1, 2, 3}), sphere(2, {1, 2, 3})); }, -1},
      {"two tori one above the other",
       [&] { return both(torus({0, 0, 0}), torus({0, 0, 10})); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CKvSolidMassprop report(c.solids());
    int failed = -1;
    ASSERT_EQ(report.report(false, failed), 0);
    const CKvSolidMassprop::Totals& t = report.totals();
    const OdGeVector3d* axes = t.axes;
    // For unit vectors at right angles the triple product is 1 when they are right-handed and -1
    // when they are mirrored.
    EXPECT_NEAR(axes[0].crossProduct(axes[1]).dotProduct(axes[2]), 1.0, 1e-12) << "right-handed";
    for (int i = 0; i < 3; ++i) {
      if (i == c.lone) {
        // The lone axis may point either way, hence the absolute value.
        EXPECT_NEAR(std::fabs(axes[i].z), 1.0, 1e-9) << "the lone axis along Z";
        continue;
      }
      EXPECT_TRUE(axes[i].isParallelTo(OdGeVector3d::kXAxis, OdGeTol(1e-12)) ||
                  axes[i].isParallelTo(OdGeVector3d::kYAxis, OdGeTol(1e-12)) ||
                  axes[i].isParallelTo(OdGeVector3d::kZAxis, OdGeTol(1e-12)))
          << i << ": " << axes[i].x << " " << axes[i].y << " " << axes[i].z;
    }
    // The first axis lies along a coordinate axis in these cases, so its components add up to
    // about 1 or -1; the positive sum fixes its direction.
    EXPECT_GT(axes[0].x + axes[0].y + axes[0].z, 0.0);
  }
}

// Two balls 5 apart, near the origin and far from it: the principal
// moments about their common centroid are the closed form's to eight
// decimals wherever they lie (taken as moments about the origin less the
// volume times the centroid's squares, 1e6 away they kept three digits).
TEST_F(MasspropReport, FarSolidsKeepTheirPrincipalMoments) {
  // own is 2/5 m r^2 with r = 1, the moment of one ball about its own centre.
  const double ball = 4.0 / 3 * kPi, own = 0.4 * ball;
  // Each ball lies 2.5 from the common centroid, which adds m * 2.5^2 per ball across the line
  // joining them and nothing along it.
  const double across = 2 * own + 2 * ball * 2.5 * 2.5, along = 2 * own;
  for (const double far : {0.0, 1e3, 1e6}) {
    SCOPED_TRACE(far);
    OdArray<OdDbObjectId> solids;
    for (const double up : {0.0, 5.0}) {
      OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
      // The shift has a different sign in y, so the products about the origin are large as well
      // and have to cancel in the central tensor.
      ASSERT_EQ(solid->createSphere(1, OdGeMatrix3d::translation(OdGeVector3d(far, -far, far + up))), eOk);
      solids.append(post(solid));
    }
    CKvSolidMassprop report(solids);
    int failed = -1;
    ASSERT_EQ(report.report(false, failed), 0);
    const CKvSolidMassprop::Totals& t = report.totals();
    // Sorted in a copy, as this test does not depend on which axis carries which moment.
    double sorted[3] = {t.principal[0], t.principal[1], t.principal[2]};
    std::sort(sorted, sorted + 3);
    EXPECT_NEAR(sorted[0], along, 1e-8);
    EXPECT_NEAR(sorted[1], across, 1e-8);
    EXPECT_NEAR(sorted[2], across, 1e-8);
    // The tolerance grows with the coordinate, while the moments above are held to 1e-8 at every
    // distance.
    EXPECT_NEAR(t.centroid[2], far + 2.5, 1e-9 * (1 + far));
  }
}

// Two squares of side 2, 5 apart along Y, likewise for regions (one
// region far away lost its digits too).
TEST_F(MasspropReport, FarRegionsKeepTheirPrincipalMoments) {
  // A square's central moment is side^4 / 12, here 2^4 / 12.
  const double own = 16.0 / 12;
  for (const double far : {0.0, 1e3, 1e6}) {
    SCOPED_TRACE(far);
    OdArray<OdDbObjectId> regions;
    regions.append(addRectangle(far - 1, far - 1, far + 1, far + 1));
    regions.append(addRectangle(far - 1, far + 4, far + 1, far + 6));
    CKvRegionMassprop report(regions, xyPlane());
    int failed = -1;
    ASSERT_EQ(report.report(false, failed), 0);
    EXPECT_NEAR(report.plane().principal[0], 2 * own, 1e-8);
    // Each square has area 4 and lies 2.5 from the common centroid: 2 * 4 * 6.25 = 50 on top of
    // the squares' own moments.
    EXPECT_NEAR(report.plane().principal[1], 2 * own + 2 * 4 * 2.5 * 2.5, 1e-8);
    EXPECT_NEAR(report.plane().directions[0].y, 1, 1e-12) << "the smaller moment about the line joining them";
  }
}

TEST(JacobiEigen, EqualEigenvaluesTakeTheCoordinateAxes) {
  // [[2 e] [e 2]] with e of round-off's size: Jacobi turns by 45 degrees.
  double two[3][3] = {{2, 1e-15, 0}, {1e-15, 2, 0}, {0, 0, 0}};
  double vectors[3][3];
  jacobiEigen(2, two, vectors);
  // Needs the diagonal and the columns that jacobiEigen has just left, so it must run after it on
  // the same arrays.
  alignEqualEigenvectors(2, two, vectors);
  // Compared exactly: the columns must be the coordinate axes themselves, not close to them.
  EXPECT_EQ(vectors[0][0], 1.0);
  EXPECT_EQ(vectors[1][1], 1.0);
  EXPECT_EQ(vectors[0][1], 0.0);
  // Two equal ones across the plane normal to (1, 1, 0) / sqrt 2, a third
  // apart: the pair becomes Z and then (1, -1, 0) / sqrt 2.
  const double s = std::sqrt(0.5);
  double three[3][3] = {{3, 1, 0}, {1, 3, 0}, {0, 0, 2}};  // 4 along (s, s, 0), 2 along (s, -s, 0) and Z
  jacobiEigen(3, three, vectors);
  alignEqualEigenvectors(3, three, vectors);
  for (int k = 0; k < 3; ++k) {
    const OdGeVector3d column(vectors[0][k], vectors[1][k], vectors[2][k]);
    // Tells the columns apart by eigenvalue: 3 + 1 = 4 is the lone one, 3 - 1 = 2 and the entry 2
    // for Z are the pair.
    if (std::fabs(three[k][k] - 4) < 1e-12) {
      EXPECT_NEAR(std::fabs(column.dotProduct(OdGeVector3d(s, s, 0))), 1, 1e-12);
    } else {
      EXPECT_TRUE(column.isParallelTo(OdGeVector3d::kZAxis, OdGeTol(1e-12)) ||
                  column.isParallelTo(OdGeVector3d(s, -s, 0), OdGeTol(1e-12)))
          << k;
    }
  }
  // The columns read as three vectors; a result of 1 shows that replacing the pair kept them
  // right-handed.
  const OdGeVector3d a(vectors[0][0], vectors[1][0], vectors[2][0]), b(vectors[0][1], vectors[1][1], vectors[2][1]),
      c(vectors[0][2], vectors[1][2], vectors[2][2]);
  EXPECT_NEAR(a.crossProduct(b).dotProduct(c), 1.0, 1e-12);
}

// Two cubes corner to corner along the XY diagonal: about their common
// centroid the smallest moment lies along (1, 1, 0), so the products'
// sign reaches the axes.
TEST_F(MasspropReport, TwoCubesAlongTheDiagonalHaveTheSmallerMomentAlongIt) {
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {10, 10, 10}));
  solids.append(addBox({10, 10, 0}, {20, 20, 10}));
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  const CKvSolidMassprop::Totals& t = report.totals();
  // Each cube about its own centre: 1000 * 200 / 12; each lies 5, 5, 0 off the pair's centroid.
  const double own = 1000 * 200 / 12.0;
  // Only the distance from the axis counts: 0 for the axis through both centres, 5^2 + 5^2 = 50
  // for the two at right angles to it. So across and upright are equal, and the smallest moment
  // alone has a direction of its own.
  const double along = 2 * own, across = 2 * (own + 1000 * 50), upright = 2 * (own + 1000 * 50);
  // Finds the smallest moment by value, since the order of the three is not fixed for solids.
  int small = 0;
  for (int i = 1; i < 3; ++i)
    if (t.principal[i] < t.principal[small]) small = i;
  EXPECT_NEAR(t.principal[small], along, 1e-6) << transcript();
  EXPECT_NEAR(std::fabs(t.axes[small].x), std::sqrt(0.5), 1e-9);
  // Holds for (1, 1, 0) and for its opposite; a product taken with the wrong sign would give x =
  // -y.
  EXPECT_NEAR(t.axes[small].x, t.axes[small].y, 1e-9) << "along (1, 1, 0), not across it";
  for (int i = 0; i < 3; ++i)
    if (i != small) { EXPECT_NEAR(t.principal[i], i == 2 ? upright : across, 1e-6); }
}

TEST_F(MasspropReport, TwoSquaresAlongTheDiagonalHaveTheSmallerMomentAlongIt) {
  OdArray<OdDbObjectId> regions;
  regions.append(addRectangle(0, 0, 10, 10));
  regions.append(addRectangle(10, 10, 20, 20));
  CKvRegionMassprop report(regions, xyPlane());
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  const CKvRegionMassprop::PlaneTotals& t = report.plane();
  // Each square about its centre: 100 * 100 / 12; each lies 5, 5 off the pair's centroid.
  const double own = 100 * 100 / 12.0;
  // The region totals list the smaller moment first, so unlike the cubes no search is needed. The
  // values are 1666.67 and 2 * (833.33 + 5000) = 11666.67.
  EXPECT_NEAR(t.principal[0], 2 * own, 1e-8) << transcript();
  EXPECT_NEAR(t.principal[1], 2 * (own + 100 * 50), 1e-8);
  EXPECT_NEAR(t.directions[0].x, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(t.directions[0].y, std::sqrt(0.5), 1e-9);
}

TEST_F(MasspropReport, OneRegionTakesItsOwnPrincipalValues) {
  // A 6 x 2 rectangle turned by 30 degrees: its smaller moment lies along
  // its long side.
  OdArray<OdDbObjectId> regions;
  regions.append(addRectangle(-3, -1, 3, 1, OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis)));
  CKvRegionMassprop report(regions, xyPlane());
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  // 6 * 2^3 / 12 = 4 about the long side and 2 * 6^3 / 12 = 36 across it. The rectangle is centred
  // on the origin, so the turn leaves the centroid there.
  EXPECT_NEAR(report.plane().principal[0], 4, 1e-9);
  EXPECT_NEAR(report.plane().principal[1], 36, 1e-9);
  EXPECT_NEAR(report.plane().directions[0].x, std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(report.plane().directions[0].y, std::sin(kPi / 6), 1e-9);
}

TEST_F(MasspropReport, OneSolidTakesItsOwnPrincipalValues) {
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {2, 4, 6}));
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  const CKvSolidMassprop::Totals& t = report.totals();
  double sorted[3] = {t.principal[0], t.principal[1], t.principal[2]};
  std::sort(sorted, sorted + 3);
  // The volume 2 * 4 * 6 = 48 stands for the mass. A box's moment about one axis takes the squares
  // of the other two sides, so the results are 80, 160 and 208.
  const double m = 48;
  EXPECT_NEAR(sorted[0], m * (4 + 16) / 12, 1e-8);
  EXPECT_NEAR(sorted[1], m * (4 + 36) / 12, 1e-8);
  EXPECT_NEAR(sorted[2], m * (16 + 36) / 12, 1e-8);
  EXPECT_NEAR(t.centroid[2], 3, 1e-12);
}

// Measured in the current UCS: its origin at world (10, 0, 0), its x along
// world Y. The box 0..2 x 0..4 x 0..8 then spans u 0..4, v 8..10, w 0..8.
TEST_F(MasspropReport, ASolidIsMeasuredInTheCurrentUcs) {
  OdGeMatrix3d before;
  ASSERT_EQ(kvedGetCurrentUCS(before), eOk);
  OdGeMatrix3d ucs;
  // A world point (x, y, z) gets u = y, v = 10 - x and w = z in this system.
  ucs.setCoordSystem(OdGePoint3d(10, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {2, 4, 8}));
  CKvSolidMassprop report(solids);
  int failed = 0;
  // The status is kept and the UCS put back before the assertion, because a failed ASSERT leaves
  // the test at once and the changed UCS would remain current.
  const int status = report.report(false, failed);
  kvedSetCurrentUCS(before);
  ASSERT_EQ(status, 0);
  const CKvSolidMassprop::Totals& t = report.totals();
  const double v = 64;
  // The mean of u^2 over 0..4 is 16 / 3; over v 8..10 it is (10^3 - 8^3) / (3 * 2). Each moment
  // below is the sum of the two integrals across its axis, for example vv + ww about X.
  const double uu = v * 16 / 3, vv = v * (1000 - 512) / 6, ww = v * 64 / 3;  // integrals of u², v², w²
  const struct {
    const char* what;
    double value, expected;
  } checks[] = {
      {"volume", t.volume, v},          {"centroid u", t.centroid[0], 2},   {"centroid v", t.centroid[1], 9},
      {"centroid w", t.centroid[2], 4}, {"low u", t.low[0], 0},             {"high u", t.high[0], 4},
      {"low v", t.low[1], 8},           {"high v", t.high[1], 10},          {"high w", t.high[2], 8},
      {"moment X", t.moments[0], vv + ww}, {"moment Y", t.moments[1], uu + ww}, {"moment Z", t.moments[2], uu + vv},
      {"product XY", t.products[0], v * 2 * 9},
  };
  // The tolerance scales with the expected value, with 1 added so that an expected 0 still has
  // room.
  for (const auto& check : checks) EXPECT_NEAR(check.value, check.expected, 1e-8 * (1 + std::fabs(check.expected))) << check.what;
}

// A box and a ball measured together in a UCS turned off every world axis:
// every total is the closed form in the UCS's own coordinates, and each
// principal axis is an eigenvector of the central tensor built from them;
// the box alone has its principal axes along the UCS's.
TEST_F(MasspropReport, TwoSolidsAreMeasuredTogetherInATiltedUcs) {
  OdGeMatrix3d before;
  ASSERT_EQ(kvedGetCurrentUCS(before), eOk);
  OdGeMatrix3d ucs;
  // The three directions are at right angles and right-handed: (1, 1, 0) x (-1, 1, 1) = (1, -1,
  // 2). None of them lies along a world axis.
  ucs.setCoordSystem(OdGePoint3d(10, 5, 3), OdGeVector3d(1, 1, 0).normal(), OdGeVector3d(-1, 1, 1).normal(),
                     OdGeVector3d(1, -1, 2).normal());
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  // In the UCS: the box 0..2 x 0..4 x 0..8, the ball of radius 1 at (5, 1, 2).
  OdArray<OdDbObjectId> solids;
  {
    OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    ASSERT_EQ(box->createBox(2, 4, 8), eOk);
    // createBox centres the box on the origin, so it is first moved by half its sides to put a
    // corner there. The matrix on the right applies first, which makes that move one in UCS
    // coordinates.
    box->transformBy(ucs * OdGeMatrix3d::translation(OdGeVector3d(1, 2, 4)));
    solids.append(post(box));
    OdDb3dSolidPtr ball = OdDb3dSolid::createObject();
    ASSERT_EQ(ball->createSphere(1, ucs * OdGeMatrix3d::translation(OdGeVector3d(5, 1, 2))), eOk);
    solids.append(post(ball));
  }
  // The box alone: its own principal axes, along the UCS's.
  OdArray<OdDbObjectId> boxOnly;
  boxOnly.append(solids[0]);
  CKvSolidMassprop alone(boxOnly);
  int aloneFailed = -1;
  // Both reports run while the tilted UCS is current, because the measuring happens in report().
  const int aloneStatus = alone.report(false, aloneFailed);
  CKvSolidMassprop report(solids);
  int failed = -1;
  const int status = report.report(false, failed);
  kvedSetCurrentUCS(before);
  ASSERT_EQ(aloneStatus, 0) << transcript();
  // Volume 64 over 12, times the squares of the two other sides: 16 + 64 = 80, 4 + 64 = 68 and 4 +
  // 16 = 20.
  const double boxPrincipal[3] = {64 * 80 / 12.0, 64 * 68 / 12.0, 64 * 20 / 12.0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(alone.totals().principal[k], boxPrincipal[k], 1e-8) << k;
    // An axis may point either way, so only the size of its component along UCS axis k is checked.
    EXPECT_NEAR(std::fabs(alone.totals().axes[k][k]), 1, 1e-9) << k;
  }
  ASSERT_EQ(status, 0) << transcript();
  EXPECT_EQ(failed, 0) << transcript();
  const CKvSolidMassprop::Totals& t = report.totals();
  const double vb = 64, vs = 4.0 / 3 * kPi, own = 0.4 * vs, v = vb + vs;
  // The centres (1, 2, 4) of the box and (5, 1, 2) of the ball, weighted by their volumes.
  const double c[3] = {(vb * 1 + vs * 5) / v, (vb * 2 + vs * 1) / v, (vb * 4 + vs * 2) / v};
  // The box has a corner at the origin, so its squares are divided by 3 and not by 12. The ball
  // adds its own moment and its volume times the squared distance of its centre from the axis: 1 +
  // 4 = 5, 25 + 4 = 29 and 25 + 1 = 26.
  const double ixx = vb * 80 / 3 + own + vs * 5, iyy = vb * 68 / 3 + own + vs * 29, izz = vb * 20 / 3 + own + vs * 26;
  // Both bodies are symmetric about their centres, so each product is volume times two centre
  // coordinates. XY is 1 * 2 for the box and 5 * 1 for the ball.
  const double pxy = vb * 2 + vs * 5, pyz = vb * 8 + vs * 2, pzx = vb * 4 + vs * 10;
  const struct {
    const char* what;
    double value, expected;
  } checks[] = {
      {"volume", t.volume, v},           {"centroid x", t.centroid[0], c[0]}, {"centroid y", t.centroid[1], c[1]},
      {"centroid z", t.centroid[2], c[2]}, {"low x", t.low[0], 0},            {"low y", t.low[1], 0},
      {"low z", t.low[2], 0},            {"high x", t.high[0], 6},            {"high y", t.high[1], 4},
      {"high z", t.high[2], 8},          {"moment X", t.moments[0], ixx},     {"moment Y", t.moments[1], iyy},
      {"moment Z", t.moments[2], izz},   {"product XY", t.products[0], pxy},  {"product YZ", t.products[1], pyz},
      {"product ZX", t.products[2], pzx}, {"radius X", t.radii[0], std::sqrt(ixx / v)},
      {"radius Y", t.radii[1], std::sqrt(iyy / v)}, {"radius Z", t.radii[2], std::sqrt(izz / v)},
  };
  for (const auto& check : checks)
    EXPECT_NEAR(check.value, check.expected, 1e-8 * (1 + std::fabs(check.expected))) << check.what;
  // The parallel axis rule moves the moments to the common centroid. Off the diagonal the tensor
  // holds the products with a minus sign; without it the axes would be mirrored.
  const double central[3][3] = {
      {ixx - v * (c[1] * c[1] + c[2] * c[2]), -(pxy - v * c[0] * c[1]), -(pzx - v * c[2] * c[0])},
      {-(pxy - v * c[0] * c[1]), iyy - v * (c[0] * c[0] + c[2] * c[2]), -(pyz - v * c[1] * c[2])},
      {-(pzx - v * c[2] * c[0]), -(pyz - v * c[1] * c[2]), izz - v * (c[0] * c[0] + c[1] * c[1])}};
  // The trace does not depend on the axes chosen, so it checks the three principal moments without
  // pairing them.
  EXPECT_NEAR(t.principal[0] + t.principal[1] + t.principal[2], central[0][0] + central[1][1] + central[2][2], 1e-8);
  // Tests that the tensor times the axis equals the moment times the axis. This holds for either
  // sign and any order, so neither is assumed.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const double a[3] = {t.axes[k].x, t.axes[k].y, t.axes[k].z};
    EXPECT_NEAR(t.axes[k].length(), 1, 1e-12);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(central[i][0] * a[0] + central[i][1] * a[1] + central[i][2] * a[2], t.principal[k] * a[i], 1e-7);
  }
}

// A region in the XY plane of a raised and turned UCS (origin at world z 5,
// x along world Y) is measured in that plane: 0..10 x 0..4 at z 5 spans
// u 0..4, v -10..0.
TEST_F(MasspropReport, ARegionInTheUcsPlaneIsMeasuredInIt) {
  OdGeMatrix3d before;
  ASSERT_EQ(kvedGetCurrentUCS(before), eOk);
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(0, 0, 5), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  OdArray<OdDbObjectId> regions;
  regions.append(addRectangle(0, 0, 10, 4, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))));
  // The plane given is the UCS's own XY plane, which is what brings the plane block; a region
  // standing in another plane gets the general one.
  CKvRegionMassprop report(regions, OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis));
  int failed = 0;
  const int status = report.report(false, failed);
  kvedSetCurrentUCS(before);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(report.blocks(), CKvRegionMassprop::kPlane);
  const CKvRegionMassprop::PlaneTotals& t = report.plane();
  // u is world y and v is minus world x, so the centroid is (2, -5) and the product is negative:
  // 40 * 2 * -5 = -400.
  const double a = 40;
  const struct {
    const char* what;
    double value, expected;
  } checks[] = {
      {"area", t.area, a},           {"centroid u", t.centroid[0], 2},        {"centroid v", t.centroid[1], -5},
      {"low u", t.low[0], 0},        {"high u", t.high[0], 4},                {"low v", t.low[1], -10},
      {"high v", t.high[1], 0},      {"moment X", t.moments[0], a * 100 / 3}, {"moment Y", t.moments[1], a * 16 / 3},
      {"product", t.product, a * 2 * -5},
  };
  for (const auto& check : checks) EXPECT_NEAR(check.value, check.expected, 1e-8 * (1 + std::fabs(check.expected))) << check.what;
}

// Two rectangles in the XY plane, the lower one facing down (turned over
// about X): measured in the plane alike, 10 x 8 together about the origin.
TEST_F(MasspropReport, ARegionFacingDownIsMeasuredLikeOneFacingUp) {
  OdArray<OdDbObjectId> regions;
  regions.append(addRectangle(0, 0, 10, 4));
  // Half a turn about X maps y 0..4 to y -4..0 and turns the normal to -Z. The area must still add
  // up and not cancel.
  regions.append(addRectangle(0, 0, 10, 4, OdGeMatrix3d::rotation(kPi, OdGeVector3d::kXAxis)));
  CKvRegionMassprop report(regions, xyPlane());
  int failed = -1;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_EQ(failed, 0);
  ASSERT_EQ(report.blocks(), CKvRegionMassprop::kPlane);
  const CKvRegionMassprop::PlaneTotals& t = report.plane();
  // The perimeter is 28 + 28, with the shared edge counted twice. The products 40 * 5 * 2 and 40 *
  // 5 * -2 cancel, and the centroid's y is 0, so the moment about X is 80 * 4^2 / 3 = 80 * 8^2 /
  // 12, equal to the principal one.
  const double a = 80;
  const struct {
    const char* what;
    double value, expected;
  } checks[] = {
      {"area", t.area, a},            {"perimeter", t.perimeter, 56},        {"centroid x", t.centroid[0], 5},
      {"centroid y", t.centroid[1], 0}, {"low y", t.low[1], -4},             {"high y", t.high[1], 4},
      {"moment X", t.moments[0], a * 16 / 3}, {"moment Y", t.moments[1], a * 100 / 3}, {"product", t.product, 0},
      {"principal I", t.principal[0], a * 64 / 12}, {"principal J", t.principal[1], a * 100 / 12},
      {"direction I", std::fabs(t.directions[0].x), 1}, {"direction J", std::fabs(t.directions[1].y), 1},
  };
  for (const auto& check : checks) EXPECT_NEAR(check.value, check.expected, 1e-8 * (1 + std::fabs(check.expected))) << check.what;
}

TEST_F(MasspropReport, ACircleRegionMatchesItsClosedForms) {
  OdArray<OdDbObjectId> regions;
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(4, 3, 0));
    circle->setRadius(2);
    OdRxObjectPtrArray curves, made;
    curves.append(circle);
    ASSERT_EQ(OdDbRegion::createFromCurves(curves, made), eOk);
    regions.append(post(OdDbRegion::cast(made[0].get())));
  }
  CKvRegionMassprop report(regions, xyPlane());
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  // A circle's central moment is pi r^4 / 4, with r = 2. The centre (4, 3) adds the area times 3^2
  // about X, times 4^2 about Y and times 4 * 3 to the product.
  const double area = 4 * kPi, central = kPi * 16 / 4;
  EXPECT_NEAR(report.plane().area, area, 1e-9);
  EXPECT_NEAR(report.plane().perimeter, 4 * kPi, 1e-9);
  EXPECT_NEAR(report.plane().moments[0], central + area * 9, 1e-8);
  EXPECT_NEAR(report.plane().moments[1], central + area * 16, 1e-8);
  EXPECT_NEAR(report.plane().product, area * 12, 1e-8);
  EXPECT_NEAR(report.plane().principal[0], central, 1e-8);
}

// An ellipse's perimeter (half axes 5 and 3: 25.52699886...) to the
// precision of its area, not the fourth digit.
TEST_F(MasspropReport, AnEllipseRegionMatchesItsClosedForms) {
  OdArray<OdDbObjectId> regions;
  {
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // The last argument is the ratio of the half axes: 0.6 * 5 = 3.
    ASSERT_EQ(ellipse->set(OdGePoint3d(4, 3, 0), OdGeVector3d::kZAxis, OdGeVector3d(5, 0, 0), 0.6), eOk);
    OdRxObjectPtrArray curves, made;
    curves.append(ellipse);
    ASSERT_EQ(OdDbRegion::createFromCurves(curves, made), eOk);
    regions.append(post(OdDbRegion::cast(made[0].get())));
  }
  CKvRegionMassprop report(regions, xyPlane());
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_NEAR(report.plane().area, kPi * 15, 1e-9);
  EXPECT_NEAR(report.plane().perimeter, 25.526998863398, 1e-9);
  // pi a b^3 / 4 about the long axis and pi a^3 b / 4 across it, with a = 5 and b = 3.
  EXPECT_NEAR(report.plane().principal[0], kPi * 5 * 27 / 4, 1e-8);
  EXPECT_NEAR(report.plane().principal[1], kPi * 125 * 3 / 4, 1e-8);
}

TEST_F(MasspropReport, APyramidsCentroidIsAQuarterOfItsHeightUp) {
  // A cone over a square (a faceted pyramid, 6 wide and 8 high, from a
  // mesh): volume a^2 h / 3, centroid h / 4 above the base.
  OdGePoint3dArray points;
  for (const OdGePoint3d& point : {OdGePoint3d(0, 0, 0), OdGePoint3d(6, 0, 0), OdGePoint3d(6, 6, 0),
                                   OdGePoint3d(0, 6, 0), OdGePoint3d(3, 3, 8)})
    points.append(point);
  OdInt32Array faces;
  // Each face is a count followed by that many point numbers. The base runs 0, 3, 2, 1, clockwise
  // seen from above, so that its normal points down and out like those of the sides.
  for (OdInt32 value : {4, 0, 3, 2, 1, 3, 0, 1, 4, 3, 1, 2, 4, 3, 2, 3, 4, 3, 3, 0, 4})
    faces.append(value);
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setSubDMesh(points, faces, 0), eOk);
  OdDb3dSolid* solid = nullptr;
  ASSERT_EQ(mesh->convertToSolid(false, true, solid), eOk);
  OdArray<OdDbObjectId> solids;
  solids.append(post(solid));
  // convertToSolid hands back a plain pointer and not a smart one, so nothing closes the solid by
  // itself; it is closed here before the report reads it.
  solid->close();
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_NEAR(report.totals().volume, 36.0 * 8 / 3, 1e-9);
  EXPECT_NEAR(report.totals().centroid[2], 2, 1e-12);
  EXPECT_NEAR(report.totals().centroid[0], 3, 1e-12);
}

TEST_F(MasspropReport, AConesCentroidIsAQuarterOfItsHeightUp) {
  // Radius 4 and height 8, its base at z = 3: pi r^2 h / 3, centroid h / 4 up.
  OdArray<OdDbObjectId> solids;
  {
    OdDb3dSolidPtr cone = OdDb3dSolid::createObject();
    // The frustum is centred at half its height, so a centre at z = 7 with height 8 puts the base
    // at 3. A top radius of 0 makes it a cone.
    ASSERT_EQ(cone->createFrustum(8, 4, 4, 0, OdGeMatrix3d::translation(OdGeVector3d(1, 2, 7))), eOk);
    solids.append(post(cone));
  }
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_NEAR(report.totals().volume, kPi * 16 * 8 / 3, 1e-7);
  EXPECT_NEAR(report.totals().centroid[0], 1, 1e-9);
  EXPECT_NEAR(report.totals().centroid[1], 2, 1e-9);
  EXPECT_NEAR(report.totals().centroid[2], 3 + 2, 1e-9);
}

TEST_F(MasspropReport, ARegionInATiltedPlaneGivesTheGeneralBlock) {
  OdArray<OdDbObjectId> regions;
  const OdGeMatrix3d tilt =
      OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)) * OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis);
  const OdDbObjectId region = addRectangle(0, 0, 10, 4, tilt);
  regions.append(region);
  OdGePlane plane;
  OdDb::Planarity planarity;
  {
    // The inner scope ends the read access to the region before the report opens it again.
    OdDbRegionPtr open = region.safeOpenObject();
    open->getPlane(plane, planarity);
  }
  CKvRegionMassprop report(regions, plane);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  ASSERT_EQ(report.blocks(), CKvRegionMassprop::kGeneral);
  const CKvRegionMassprop::GeneralTotals& t = report.general();
  EXPECT_NEAR(t.area, 40, 1e-9);
  EXPECT_NEAR(t.perimeter, 28, 1e-9);
  // Standing in the XZ plane: x 0..10, y 0, z 5..9; centroid (5, 0, 7).
  EXPECT_NEAR(t.centroid[0], 5, 1e-9);
  EXPECT_NEAR(t.centroid[1], 0, 1e-9);
  EXPECT_NEAR(t.centroid[2], 7, 1e-9);
  EXPECT_NEAR(t.low[2], 5, 1e-9);
  EXPECT_NEAR(t.high[2], 9, 1e-9);
  EXPECT_TRUE(printed(L"\n                      Z: 5.0000  --  9.0000")) << transcript();
  EXPECT_TRUE(printed(L"\n                      Z: 7.0000"));
  EXPECT_FALSE(printed(L"惯性矩")) << "no moments in the general block";
}

TEST_F(MasspropReport, ValuesLongerThanSixteenCharactersAreScientific) {
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {1e6, 1e6, 1e6}));
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  // As a decimal the volume would be 1000000000000000000.0000, 24 characters, while 1000000.0000
  // has 12.
  EXPECT_TRUE(printed(L"\n体积:                    1.0000E+18")) << transcript();
  EXPECT_TRUE(printed(L"X: 0.0000  --  1000000.0000")) << "16 characters or fewer stay decimal";
}

TEST_F(MasspropReport, UnitWordsFollowTheValuesUnderArchitecturalUnits) {
  // Set together with the true passed to report(), where the other tests pass false.
  setShort(L"LUNITS", 4);
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {1, 1, 1}));
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(true, failed), 0);
  EXPECT_TRUE(printed(L" 磅")) << transcript();
  EXPECT_TRUE(printed(L" 立方英寸"));
  EXPECT_TRUE(printed(L" 磅 平方英寸")) << "mass then area after the moments";
  EXPECT_TRUE(printed(L"\n主力矩 (磅 平方英寸) 与质心的 X-Y-Z 方向:"));
  OdArray<OdDbObjectId> regions;
  regions.append(addRectangle(0, 0, 1, 1));
  CKvRegionMassprop areas(regions, xyPlane());
  ASSERT_EQ(areas.report(true, failed), 0);
  // A region has no mass, so its moments are area times area and the same word stands twice.
  EXPECT_TRUE(printed(L" 平方英寸 平方英寸"));
  EXPECT_TRUE(printed(L"\n主力矩 (平方英寸 平方英寸) 与 X-Y 方向质心:"));
  EXPECT_TRUE(printed(L" 英寸"));
}

TEST_F(MasspropReport, ACancelledListingDropsThePrincipalLines) {
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {1, 2, 3}));
  CKvSolidMassprop report(solids);
  // Set before report(), which meets the cancel while it lists and still returns 0: a cut listing
  // is no failure.
  zarnSetListCancelled(true);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_TRUE(printed(L"旋转半径")) << transcript();
  EXPECT_FALSE(printed(L"主力矩"));
  // The log ends with paging switched off; going back to the graphics screen is not part of
  // report().
  const std::vector<std::wstring> expected = {L"text", L"page on", L"page off"};
  EXPECT_EQ(zarnScreenLog(), expected);
}

TEST_F(MasspropReport, ObjectsThatCannotBeMeasuredAreCounted) {
  OdArray<OdDbObjectId> solids;
  solids.append(addBox({0, 0, 0}, {1, 1, 1}));
  // A solid without a body cannot be measured. It is counted and skipped, and the box beside it
  // still gives a report with status 0.
  solids.append(post(OdDb3dSolid::createObject()));
  CKvSolidMassprop report(solids);
  int failed = 0;
  ASSERT_EQ(report.report(false, failed), 0);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(printed(L"\nMASSPROP 失败于 1 个选定的实体。")) << transcript();
  OdArray<OdDbObjectId> none;
  none.append(post(OdDb3dSolid::createObject()));
  CKvSolidMassprop nothing(none);
  zarnCommandLine().clear();
  // With no object measured the result is RTNONE and the block stays silent, which leaves the
  // message to the caller.
  EXPECT_EQ(nothing.report(false, failed), RTNONE);
  EXPECT_EQ(zarnCommandLine().text(), L"") << "nothing printed";
}

}  // namespace
