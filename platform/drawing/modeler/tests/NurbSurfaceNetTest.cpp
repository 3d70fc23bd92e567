// A NURBS surface's control net: read and made, knots put in with the shape
// kept, rows of control points put in and taken out, the row a knot line
// brings, the control-vertex hull flag, and rays shot at surfaces.
#include "ProfileTestSupport.h"

#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/GeNurbCurve3d.h>

#include <cmath>
#include <functional>
#include <string>

namespace nurbsnettest {

// A surface's whole net as get returns it. Points lie row after row with V running fastest, so the
// point in U row i and V row j is points[i * nV + j]. Weights are empty for a surface that is not
// rational, and each knot vector has rows + degree + 1 entries, such as 4 + 2 + 1 = 7 along U for
// wavySurface.
struct NetData {
  int uDegree = 0, vDegree = 0, nU = 0, nV = 0;
  bool rational = false;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  OdGeKnotVector uKnots, vKnots;
};

NetData netOf(const OdDbNurbSurface& surface) {
  NetData n;
  // EXPECT rather than ASSERT, which can stand only in a function returning void.
  EXPECT_EQ(surface.get(n.uDegree, n.vDegree, n.rational, n.nU, n.nV, n.points, n.weights, n.uKnots, n.vKnots), eOk);
  return n;
}

OdGeKnotVector knots(std::initializer_list<double> values) {
  OdGeDoubleArray array;
  for (double v : values) array.append(v);
  return OdGeKnotVector(array);
}

// Quadratic along U over 4 rows (one interior knot), cubic Bezier along V;
// a wavy height, and weights off 1 for the rational case.
OdDbNurbSurfacePtr wavySurface(bool rational) {
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // V is the inner loop, which gives the order that set expects. The weights run through 1,
      // 1.25 and 1.5 as i + j grows.
      points.append(OdGePoint3d(i * 2.0, j * 3.0, std::sin(i + 2.0 * j)));
      weights.append(1.0 + 0.25 * ((i + j) % 3));
    }
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  // The end knots are repeated degree + 1 times, which puts the corner control points on the
  // surface. An empty weight array goes with the polynomial case.
  EXPECT_EQ(surface->set(2, 3, rational, 4, 4, points, rational ? weights : OdGeDoubleArray(),
                         knots({0, 0, 0, 0.5, 1, 1, 1}), knots({0, 0, 0, 0, 1, 1, 1, 1})),
            eOk);
  return surface;
}

// The surface's points on a 7 by 7 grid of its parameters.
std::vector<OdGePoint3d> samples(const OdDbNurbSurface& surface) {
  // Dividing by 6 covers 0 to 1, the range of wavySurface's knots, with both edges and the
  // interior knot 0.5 among the samples.
  std::vector<OdGePoint3d> points;
  for (int a = 0; a <= 6; ++a)
    for (int b = 0; b <= 6; ++b) {
      OdGePoint3d p;
      EXPECT_EQ(surface.evaluate(a / 6.0, b / 6.0, p), eOk);
      points.push_back(p);
    }
  return points;
}

// Pairs the points by index, so both lists must come from the same grid; b may not be shorter than
// a.
double farthestApart(const std::vector<OdGePoint3d>& a, const std::vector<OdGePoint3d>& b) {
  double most = 0.0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, a[i].distanceTo(b[i]));
  return most;
}

// The parameter tells whether the surface is rational; the suite runs each test for both.
class NurbSurfaceNet : public ::testing::TestWithParam<bool> {};

TEST_P(NurbSurfaceNet, ReadsBackTheNetItWasMadeFrom) {
  OdDbNurbSurfacePtr surface = wavySurface(GetParam());
  const NetData n = netOf(*surface);
  EXPECT_EQ(n.uDegree, 2);
  EXPECT_EQ(n.vDegree, 3);
  EXPECT_EQ(n.nU, 4);
  EXPECT_EQ(n.nV, 4);
  EXPECT_EQ(n.rational, GetParam());
  ASSERT_EQ(n.points.length(), 16u);
  // Row 1, column 2 of the net: x = 1 * 2, y = 2 * 3, height sin(1 + 2 * 2).
  expectNear(n.points[1 * 4 + 2], OdGePoint3d(2, 6, std::sin(5.0)));
  EXPECT_EQ(n.uKnots.length(), 7);
  EXPECT_NEAR(n.uKnots[3], 0.5, 1e-12);
  EXPECT_EQ(n.weights.length(), GetParam() ? 16u : 0u);
  // The corner control points lie on the surface.
  OdGePoint3d corner;
  ASSERT_EQ(surface->evaluate(1, 1, corner), eOk);
  expectNear(corner, n.points[15]);
}

TEST_P(NurbSurfaceNet, InsertingAKnotKeepsEveryPointOfTheSurface) {
  for (bool alongU : {true, false}) {
    OdDbNurbSurfacePtr surface = wavySurface(GetParam());
    const std::vector<OdGePoint3d> before = samples(*surface);
    // One knot adds one row in its own direction, 4 to 5, and none in the other. The surface is
    // made anew for each pass so that the two insertions do not add up.
    ASSERT_EQ(alongU ? surface->InsertKnotAtU(0.3) : surface->InsertKnotAtV(0.3), eOk);
    const NetData n = netOf(*surface);
    EXPECT_EQ(n.nU, alongU ? 5 : 4);
    EXPECT_EQ(n.nV, alongU ? 4 : 5);
    EXPECT_TRUE((alongU ? n.uKnots : n.vKnots).isOn(0.3));
    EXPECT_LT(farthestApart(before, samples(*surface)), 1e-9) << "along U " << alongU;
  }
}

TEST_P(NurbSurfaceNet, TheRowOfAKnotLineIsTheIsocurvesControlPolygon) {
  OdDbNurbSurfacePtr surface = wavySurface(GetParam());
  const NetData n = netOf(*surface);
  for (bool alongU : {true, false}) {
    OdGePoint3dArray row;
    OdGeDoubleArray weights;
    // With alongU the row runs along U at V = 0.4, so it has one point for each U row, and its
    // curve takes the U degree and U knots; otherwise the roles are swapped.
    ASSERT_EQ(getCvaddControlPoints(surface.get(), 0.4, alongU, row, weights), eOk);
    ASSERT_EQ(static_cast<int>(row.length()), alongU ? n.nU : n.nV);
    EXPECT_EQ(weights.length(), GetParam() ? row.length() : 0u);
    // The curve of that row is the surface's line at the parameter.
    OdGeNurbCurve3d curve(alongU ? n.uDegree : n.vDegree, alongU ? n.uKnots : n.vKnots, row, weights);
    // Both ends, the interior U knot 0.5 and points between them.
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
      OdGePoint3d onSurface;
      ASSERT_EQ(alongU ? surface->evaluate(t, 0.4, onSurface) : surface->evaluate(0.4, t, onSurface), eOk);
      expectNear(curve.evalPoint(t), onSurface);
    }
  }
}

TEST_P(NurbSurfaceNet, ARemovedKnotRowLeavesTheShapeAsItWas) {
  OdDbNurbSurfacePtr surface = wavySurface(GetParam());
  const std::vector<OdGePoint3d> before = samples(*surface);
  ASSERT_EQ(surface->InsertKnotAtU(0.3), eOk);
  // The knot at 0.3 made rows 1 and 2 anew; taking one of them out takes the knot.
  ASSERT_EQ(surface->RemoveControlPointsAtU(1), eOk);
  const NetData n = netOf(*surface);
  EXPECT_EQ(n.nU, 4);
  EXPECT_FALSE(n.uKnots.isOn(0.3));
  // The curve that results is compared with the surface from before the insertion, so adding and
  // removing the row must cancel out.
  EXPECT_LT(farthestApart(before, samples(*surface)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(PolynomialAndRational, NurbSurfaceNet, ::testing::Bool());

TEST(NurbSurfaceRows, ARowPutInAddsItsControlPointsAndAKnot) {
  OdDbNurbSurfacePtr surface = wavySurface(false);
  OdGePoint3dArray row;
  // A row put in at a V parameter needs one point for each of the 4 U rows; x follows the net,
  // while y and z are the same throughout.
  for (int i = 0; i < 4; ++i) row.append(OdGePoint3d(i * 2.0, 4.0, 5.0));
  // 0.4 lies between the Greville values 1/3 and 2/3, so the new row gets V index 2. With 5 points
  // in each U row, its points are then at 2, 7, 12 and 17.
  ASSERT_EQ(surface->InsertControlPointsAtV(0.4, row, OdGeDoubleArray()), eOk);
  const NetData n = netOf(*surface);
  EXPECT_EQ(n.nU, 4);
  EXPECT_EQ(n.nV, 5);
  EXPECT_EQ(n.vDegree, 3);
  EXPECT_TRUE(n.vKnots.isOn(0.4));
  // Greville parameters of the V rows were 0, 1/3, 2/3, 1: the row goes second.
  for (int i = 0; i < 4; ++i) expectNear(n.points[static_cast<unsigned>(i * 5 + 2)], row[static_cast<unsigned>(i)]);
  // The surface is pulled up towards the new row.
  OdGePoint3d lifted;
  ASSERT_EQ(surface->evaluate(0.5, 0.4, lifted), eOk);
  // The heights of the old net are sines, and a surface with positive weights stays within its
  // net's heights, so only the new row at height 5 can lift it above 1.
  EXPECT_GT(lifted.z, 1.0);
}

TEST(NurbSurfaceRows, ARowTakenOutWithoutAnExactKnotDropsAKnotOrTheDegree) {
  OdDbNurbSurfacePtr surface = wavySurface(false);
  ASSERT_EQ(surface->RemoveControlPointsAtU(2), eOk);  // the interior knot goes
  NetData n = netOf(*surface);
  EXPECT_EQ(n.nU, 3);
  EXPECT_EQ(n.uDegree, 2);
  // 3 rows + degree 2 + 1 = 6 knots: what is left along U has no interior knot.
  EXPECT_EQ(n.uKnots.length(), 6);
  ASSERT_EQ(surface->RemoveControlPointsAtV(0), eOk);  // Bezier along V: one degree less
  n = netOf(*surface);
  EXPECT_EQ(n.nV, 3);
  EXPECT_EQ(n.vDegree, 2);
  // With V row 0 gone, the former point (0, 1) of the net comes first: y = 3 and height sin(2).
  expectNear(n.points[0], OdGePoint3d(0, 3, std::sin(2.0)));
}

TEST(NurbSurfaceRows, BadEditsAreRefusedAndChangeNothing) {
  OdDbNurbSurfacePtr surface = wavySurface(false);
  OdGePoint3dArray shortRow;
  shortRow.append(OdGePoint3d());
  OdGePoint3dArray row;
  for (int i = 0; i < 4; ++i) row.append(OdGePoint3d(i, 0, 0));
  OdGeDoubleArray badWeights;
  for (int i = 0; i < 4; ++i) badWeights.append(i == 2 ? 0.0 : 1.0);
  struct Case {
    const char* what;
    OdResult expected;
    std::function<OdResult()> edit;
  } cases[] = {
      {"knot at the start", eInvalidInput, [&] { return surface->InsertKnotAtU(0.0); }},
      {"knot past the end", eInvalidInput, [&] { return surface->InsertKnotAtV(1.5); }},
      {"knot repeated to the degree", eInvalidInput, [&] {
         surface->InsertKnotAtU(0.5);  // 0.5 twice now, the degree being 2
         return surface->InsertKnotAtU(0.5);
       }},
      {"row of another length", eInvalidInput, [&] { return surface->InsertControlPointsAtU(0.5, shortRow, {}); }},
      {"zero weight", eInvalidInput, [&] { return surface->InsertControlPointsAtV(0.5, row, badWeights); }},
      {"row index past the net", eInvalidInput, [&] { return surface->RemoveControlPointsAtV(7); }},
      {"negative row index", eInvalidInput, [&] { return surface->RemoveControlPointsAtU(-1); }},
  };
  for (const Case& c : cases) {
    // All cases edit the one surface in turn, so the net to compare with is read just before each
    // edit.
    const NetData before = netOf(*surface);
    EXPECT_EQ(c.edit(), c.expected) << c.what;
    const NetData after = netOf(*surface);
    // This case is left out because its first insertion is meant to succeed and adds a U row
    // before the second is refused.
    if (std::string(c.what) != "knot repeated to the degree") {
      EXPECT_EQ(after.nU, before.nU) << c.what;
      EXPECT_EQ(after.nV, before.nV) << c.what;
    }
  }
  // A surface that was never given a net refuses both the edit and the query.
  OdDbNurbSurfacePtr empty = OdDbNurbSurface::createObject();
  EXPECT_EQ(empty->InsertKnotAtU(0.5), eInvalidInput);
  OdGePoint3dArray none;
  OdGeDoubleArray noWeights;
  EXPECT_EQ(getCvaddControlPoints(empty.get(), 0.5, true, none, noWeights), eInvalidInput);
  // 3.0 is outside the knot range of 0 to 1.
  EXPECT_EQ(getCvaddControlPoints(surface.get(), 3.0, true, none, noWeights), eInvalidInput);
}

TEST(NurbSurfaceRows, ANetThatDoesNotHoldTogetherIsRefused) {
  OdGePoint3dArray points;
  // The integer division makes the corners of a unit square in net order: (0,0), (0,1), (1,0),
  // (1,1). U therefore runs along x and V along y.
  for (int i = 0; i < 4; ++i) points.append(OdGePoint3d(i / 2, i % 2, 0));
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  // Two rows of degree 1 need 2 + 1 + 1 = 4 knots, and V has 3 here; the next call has the right
  // number, but its U knots go down from 1 to 0.
  EXPECT_EQ(surface->set(1, 1, false, 2, 2, points, {}, knots({0, 0, 1, 1}), knots({0, 0, 1}))  , eInvalidInput);
  EXPECT_EQ(surface->set(1, 1, false, 2, 2, points, {}, knots({0, 1, 0, 1}), knots({0, 0, 1, 1})), eInvalidInput);
  EXPECT_TRUE(surface->isNull());
  ASSERT_EQ(surface->set(1, 1, false, 2, 2, points, {}, knots({0, 0, 1, 1}), knots({0, 0, 1, 1})), eOk);
  double u = 0, v = 0;
  // The point lies 2 above the square; its parameters are those of the spot below it, equal to its
  // x and y.
  ASSERT_EQ(surface->getParameterOfPoint(OdGePoint3d(0.25, 0.75, 2), u, v), eOk);
  EXPECT_NEAR(u, 0.25, 1e-9);
  EXPECT_NEAR(v, 0.75, 1e-9);
}

TEST(NurbSurfaceRows, ATrimmedFaceIsNotEditedByItsNet) {
  OdDbPlaneSurfacePtr disc = OdDbPlaneSurface::createObject();
  ASSERT_EQ(disc->createFromRegion(regionOf({circleOf(OdGePoint3d(), 2)}).get()), eOk);
  OdDbNurbSurfaceArray nurbs;
  ASSERT_EQ(disc->convertToNurbSurface(nurbs), eOk);
  ASSERT_EQ(nurbs.length(), 1u);
  double u1 = 0, v1 = 0;
  int degree = 0;
  ASSERT_EQ(nurbs[0]->getDegreeInU(degree), eOk);
  // The parameter at the disc's centre is within the surface's range, so the refusal below comes
  // from the circular trimming and not from a bad knot value.
  ASSERT_EQ(nurbs[0]->getParameterOfPoint(OdGePoint3d(0, 0, 0), u1, v1), eOk);
  EXPECT_EQ(nurbs[0]->InsertKnotAtU(u1), eNotApplicable);
}

// A tube made NURBS closes on itself round its circle: its net is edited all the same.
TEST(NurbSurfaceRows, AClosedTubeTakesKnotsAndRows) {
  OdDbExtrudedSurfacePtr tube = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  ASSERT_EQ(tube->createExtrudedSurface(circleOf(OdGePoint3d(), 2).get(), OdGeVector3d(0, 0, 5), options), eOk);
  OdDbNurbSurfaceArray nurbs;
  ASSERT_EQ(tube->convertToNurbSurface(nurbs), eOk);
  ASSERT_EQ(nurbs.length(), 1u);
  OdDbNurbSurface& surface = *nurbs[0];
  double area = 0.0;
  ASSERT_EQ(surface.getArea(area), eOk);
  const NetData before = netOf(surface);
  // The shift of 0.01 keeps the new knot off the exact middle, where the converted circle may
  // already have one.
  const double uMid = (before.uKnots.startParam() + before.uKnots.endParam()) / 2 + 0.01;
  const double vMid = (before.vKnots.startParam() + before.vKnots.endParam()) / 2 + 0.01;
  ASSERT_EQ(surface.InsertKnotAtU(uMid), eOk);
  ASSERT_EQ(surface.InsertKnotAtV(vMid), eOk);
  double after = 0.0;
  ASSERT_EQ(surface.getArea(after), eOk);
  EXPECT_NEAR(after, area, 1e-6 * area) << "the shape kept";
  // The side of a tube of radius 2 and height 5: 2 * pi * 2 * 5, about 62.83.
  EXPECT_NEAR(area, 2 * kPi * 2 * 5, 1e-6 * area);
  const NetData n = netOf(surface);
  // Each insertion adds one row, whatever number of rows the conversion made and whichever
  // direction goes round the tube.
  EXPECT_EQ(n.nU + n.nV, before.nU + before.nV + 2);
  ASSERT_EQ(surface.RemoveControlPointsAtU(1), eOk);
  EXPECT_EQ(netOf(surface).nU, n.nU - 1);
}

TEST(NurbSurfaceHull, TheFlagTravelsWithCopiesAndFiles) {
  OdDbNurbSurfacePtr surface = wavySurface(false);
  EXPECT_FALSE(isShowCVHull(surface.get()));
  setShowCVHull(surface.get(), true);
  EXPECT_TRUE(isShowCVHull(surface.get()));
  OdDbNurbSurfacePtr copy = OdDbNurbSurface::cast(surface->clone());
  EXPECT_TRUE(isShowCVHull(copy.get()));
  OdDbNurbSurfacePtr read = OdDbNurbSurface::createObject();
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*surface)), eOk);
  EXPECT_TRUE(isShowCVHull(read.get()));
  setShowCVHull(surface.get(), false);
  // read still has the flag on from the first reading, so this shows that reading fields turns it
  // off as well as on.
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*surface)), eOk);
  EXPECT_FALSE(isShowCVHull(read.get()));
  // A null surface counts as one without the flag.
  EXPECT_FALSE(isShowCVHull(nullptr));
}

TEST(SurfaceRayTest, HitsInFrontAndMissesBeside) {
  OdDbNurbSurfacePtr surface = wavySurface(false);
  OdArray<OdDbSubentId> faces;
  OdGeDoubleArray params;
  // The direction is 2 long on purpose: parameters count in lengths of the direction vector, so
  // the hit is the origin plus direction times parameter, and a parameter of 5 would mean 10 down.
  ASSERT_EQ(surface->rayTest(OdGePoint3d(3, 4, 10), OdGeVector3d(0, 0, -2), 1e-6, faces, params), eOk);
  ASSERT_EQ(params.length(), 1u);
  EXPECT_EQ(faces[0].type(), OdDb::kFaceSubentType);
  double u = 0, v = 0;
  OdGePoint3d hit = OdGePoint3d(3, 4, 10) + OdGeVector3d(0, 0, -2) * params[0];
  // Projects the hit to surface parameters and evaluates there; getting the same point back within
  // the ray's tolerance proves that the hit lies on the surface.
  ASSERT_EQ(surface->getParameterOfPoint(hit, u, v), eOk);
  OdGePoint3d onSurface;
  ASSERT_EQ(surface->evaluate(u, v, onSurface), eOk);
  expectNear(onSurface, hit, 1e-6);

  // Emptied so that the hit just found cannot be taken for one of the next ray.
  faces.clear();
  params.clear();
  ASSERT_EQ(surface->rayTest(OdGePoint3d(3, 4, 10), OdGeVector3d(0, 0, 1), 1e-6, faces, params), eOk);
  EXPECT_TRUE(params.isEmpty()) << "the surface lies behind the ray";
  // The net spans x from 0 to 6, so a ray down at x = 30 passes beside it.
  ASSERT_EQ(surface->rayTest(OdGePoint3d(30, 4, 10), OdGeVector3d(0, 0, -1), 1e-6, faces, params), eOk);
  EXPECT_TRUE(params.isEmpty());
  // A zero vector gives the ray no direction.
  EXPECT_EQ(surface->rayTest(OdGePoint3d(), OdGeVector3d(), 1e-6, faces, params), eInvalidInput);
}

}  // namespace nurbsnettest
