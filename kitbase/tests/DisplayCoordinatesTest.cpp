// The view direction and display matrices against the host's own
// coordinates, screen and limit tests, extents and view records.
#include "EditorSessionTest.h"

#include <kitbase/utils/Coordinates.h>
#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/Spaces.h>
#include <kitbase/utils/ViewRecords.h>

#include <cmath>

namespace {

using namespace jwutads;

constexpr double kTol = 1e-9;

// A view from an oblique direction with a twist and a target off the
// origin, and a UCS turned and tilted away from the world.
KvViewState obliqueView() {
  KvViewState view;
  view.center.set(2.0, -1.0);
  view.height = 40.0;
  view.direction.set(1.0, -1.0, 1.0);
  view.target.set(3.0, 2.0, 1.0);
  view.twist = 0.4;
  return view;
}

OdGeMatrix3d tiltedUcs() {
  OdGeMatrix3d ucs;
  // The x axis is (0.707, 0.707, 0), the y axis the world's z, and their cross product (0.707,
  // -0.707, 0) completes a right-handed system. Swapping the factors would give a mirrored one.
  ucs.setCoordSystem(OdGePoint3d(10, 5, -2), OdGeVector3d(1, 1, 0).normal(), OdGeVector3d(0, 0, 1),
                     OdGeVector3d(1, 1, 0).normal().crossProduct(OdGeVector3d(0, 0, 1)));
  return ucs;
}

OdGePoint3d pointOf(const double p[3]) { return {p[0], p[1], p[2]}; }

// The host's display coordinates of a world point (origin at the target).
OdGePoint3d hostDcs(const OdGePoint3d& wcs) {
  const double from[3] = {wcs.x, wcs.y, wcs.z};
  double to[3];
  resbuf world{};
  world.restype = RTSHORT;
  world.resval.rint = 0;
  resbuf display = world;
  display.resval.rint = 2;
  EXPECT_EQ(kvedTrans(from, &world, &display, 0, to), RTNORM);
  return pointOf(to);
}

// Compares the nine rotation entries and leaves the host's translation out, because the host
// shifts its origin to the view's target. Ours has to have no translation at all.
void expectSameRotation(const OdGeMatrix3d& ours, const OdGeMatrix3d& host) {
  for (unsigned row = 0; row < 3; ++row)
    for (unsigned column = 0; column < 3; ++column)
      EXPECT_NEAR(ours(row, column), host(row, column), kTol) << "entry " << row << "," << column;
  EXPECT_TRUE(ours.translation().isZeroLength()) << "kitbase's display matrix has no translation";
}

class DisplayCoordinates : public EditorSessionTest {
 protected:
  // Sets both, because a view direction given in the UCS equals the world's as long as the UCS is
  // the world; the tilt makes a mix-up visible. A failed ASSERT leaves just this helper, and the
  // calling test runs on with the failure recorded.
  void useObliqueView() {
    ASSERT_EQ(kvedSetCurrentUCS(tiltedUcs()), eOk);
    ASSERT_TRUE(zarnSetCurrentView(obliqueView()));
  }
  OdDbObjectId addLayoutViewport() {
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* viewport = new OdDbViewport;
    const OdDbObjectId id = paper->appendOdDbEntity(viewport);
    viewport->close();
    return id;
  }
};

TEST_F(DisplayCoordinates, ViewDirectionIsVIEWDIRInTheWorld) {
  useObliqueView();
  OdGeVector3d direction;
  EXPECT_EQ(getCurViewDirection(direction), RTNORM);
  // A unit vector is wanted: (1, -1, 1) becomes about (0.577, -0.577, 0.577). In the axes of the
  // tilted UCS the same direction would read about (0, 0.577, 0.816).
  const OdGeVector3d expected = obliqueView().direction.normal();
  EXPECT_NEAR(direction.x, expected.x, kTol);
  EXPECT_NEAR(direction.y, expected.y, kTol);
  EXPECT_NEAR(direction.z, expected.z, kTol);
}

TEST_F(DisplayCoordinates, ModelSpaceMatrixIsTheHostsWithoutItsShift) {
  useObliqueView();
  OdGeMatrix3d ours;
  ASSERT_TRUE(getCurViewWcs2DcsMatrix(ours));
  expectSameRotation(ours, jwtfWcs2Dcs());

  // Points differ from the host's display coordinates by the target's.
  const OdGePoint3d origin = hostDcs(OdGePoint3d::kOrigin);
  for (const OdGePoint3d& p : {OdGePoint3d(1, 2, 3), OdGePoint3d(-40, 7, 0.5), obliqueView().target}) {
    const double wcs[3] = {p.x, p.y, p.z};
    double dcs[3];
    OdDbViewportTableRecord* record = openCurViewPortTableRecord(OdDb::kForRead);
    ASSERT_NE(record, nullptr);
    // EXPECT and not ASSERT between opening and closing: an early return here would leave the
    // record open.
    EXPECT_EQ(kvdbWcs2Dcs(record, wcs, dcs), RTNORM);
    record->close();
    // The host maps p to R(p - target) and the world's origin to R(-target), so the difference is
    // R p, the pure rotation that kvdbWcs2Dcs gives.
    const OdGeVector3d host = hostDcs(p) - origin;
    EXPECT_NEAR(dcs[0], host.x, kTol);
    EXPECT_NEAR(dcs[1], host.y, kTol);
    EXPECT_NEAR(dcs[2], host.z, kTol);
  }
}

TEST_F(DisplayCoordinates, LayoutViewportMatrixFollowsItsOwnTwist) {
  // The order matters: the viewport has to exist and be made current through TILEMODE and CVPORT
  // before the view is set, since the view goes to the current viewport.
  const OdDbObjectId viewport = addLayoutViewport();
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(setShort(L"CVPORT", 2), RTNORM);
  useObliqueView();
  OdGeMatrix3d ours;
  ASSERT_TRUE(getCurViewWcs2DcsMatrix(ours));
  expectSameRotation(ours, jwtfWcs2Dcs());

  // The matrix takes the viewport's twist and the current view direction.
  OdDbViewportPtr open = viewport.safeOpenObject(OdDb::kForWrite);
  open->setTwistAngle(1.0);
  OdGeMatrix3d twisted;
  EXPECT_EQ(kvdbGetWcs2DcsMatrix(open.get(), twisted), RTNORM);
  const OdGeVector3d direction = obliqueView().direction.normal();
  // The right factor acts first: the world turns by the twist about the view direction, and the
  // result is then laid into the view plane.
  expectSameRotation(twisted, OdGeMatrix3d::worldToPlane(direction) * OdGeMatrix3d::rotation(1.0, direction));
}

TEST_F(DisplayCoordinates, MatrixFailures) {
  OdGeMatrix3d m;
  // The casts choose the overload; a bare nullptr would fit the viewport and the table record
  // alike and not compile.
  EXPECT_EQ(kvdbGetWcs2DcsMatrix(static_cast<const OdDbViewport*>(nullptr), m), RTERROR);
  EXPECT_EQ(kvdbGetWcs2DcsMatrix(static_cast<const OdDbViewportTableRecord*>(nullptr), m), RTERROR);
  const double p[3] = {1, 2, 3};
  double dcs[3];
  EXPECT_EQ(kvdbWcs2Dcs(static_cast<const OdDbViewport*>(nullptr), p, dcs), RTERROR);
  EXPECT_EQ(kvdbUcs2Dcs(static_cast<const OdDbViewportTableRecord*>(nullptr), p, dcs), RTERROR);

  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(setShort(L"CVPORT", 5), RTNORM);
  EXPECT_FALSE(getCurViewWcs2DcsMatrix(m)) << "no viewport of that number";
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
  // Back in model space the matrix comes from the viewport table record. The prepared error hits
  // the next open, so no other open may come between this line and the call.
  db->failNextOpen(eWasOpenForWrite);
  EXPECT_FALSE(getCurViewWcs2DcsMatrix(m)) << "the record cannot be opened";
}

TEST_F(DisplayCoordinates, Wcs2DcsIgnoresTheTranslation) {
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.5, OdGeVector3d(0, 1, 1).normal());
  // The translation stands on the left, so (5, 6, 7) is exactly the matrix's translation part. If
  // it were applied, the two results would differ by those amounts.
  const OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)) * turn;
  const double wcs[3] = {1, -2, 3};
  double withShift[3];
  double without[3];
  EXPECT_EQ(kvdbWcs2Dcs(moved, wcs, withShift), RTNORM);
  EXPECT_EQ(kvdbWcs2Dcs(turn, wcs, without), RTNORM);
  const OdGePoint3d turned = turn * pointOf(wcs);
  const double expected[3] = {turned.x, turned.y, turned.z};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(withShift[i], without[i], kTol);
    EXPECT_NEAR(without[i], expected[i], kTol);
  }

  // In place: the result may overwrite the point.
  double same[3] = {1, -2, 3};
  // Each output coordinate needs all three inputs, so writing x before y and z are computed would
  // spoil them.
  EXPECT_EQ(kvdbWcs2Dcs(turn, same, same), RTNORM);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(same[i], expected[i], kTol);
}

TEST_F(DisplayCoordinates, Ucs2DcsGoesThroughTheWorld) {
  useObliqueView();
  const double ucs[3] = {1, 2, 3};
  double wcs[3];
  // The UCS origin is (10, 5, -2), so the point lands at about (12.83, 3.59, 0) in the world. Both
  // routes then use the same record, which leaves the UCS step as the one difference.
  ASSERT_TRUE(kvdbUcs2Wcs(ucs, wcs, false));
  OdDbViewportTableRecord* record = openCurViewPortTableRecord(OdDb::kForRead);
  ASSERT_NE(record, nullptr);
  double viaUcs[3];
  double viaWcs[3];
  EXPECT_EQ(kvdbUcs2Dcs(record, ucs, viaUcs), RTNORM);
  EXPECT_EQ(kvdbWcs2Dcs(record, wcs, viaWcs), RTNORM);
  record->close();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(viaUcs[i], viaWcs[i], kTol);
}

TEST_F(DisplayCoordinates, PointsOnTheScreenLieStrictlyInsideIt) {
  useObliqueView();
  // Points by the host's display coordinates from the screen's centre:
  // 40 units high, 64 wide.
  const OdGeMatrix3d toWorld = jwtfWcs2Dcs().inverse();
  const OdGePoint2d center = obliqueView().center;
  const struct {
    double dx, dy, depth;
    bool inside;
  } cases[] = {
      {0, 0, 0, true},     {31.9, 19.9, 0, true},  {-31.9, -19.9, 50, true},
      {32.1, 0, 0, false}, {0, -20.1, 0, false},   {-40, 30, 0, false},
  };
  for (const auto& c : cases) {
    const OdGePoint3d wcs = toWorld * OdGePoint3d(center.x + c.dx, center.y + c.dy, c.depth);
    // The default handed in is the opposite of the expected answer, so a call that fell back on it
    // would fail. With half sizes 32 and 20 around (2, -1), an offset of 31.9 lies inside and 32.1
    // outside; a depth of 50 makes no difference.
    EXPECT_EQ(isWCSPntInScreen(wcs, !c.inside), c.inside) << c.dx << ", " << c.dy;
  }

  // A point on the border is outside: the new drawing's view shows 9
  // units around (6, 4.5), 14.4 wide.
  ASSERT_TRUE(zarnSetCurrentView(KvViewState()));
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d()), eOk);
  EXPECT_TRUE(isWCSPntInScreen(OdGePoint3d(6, 8.99, 0), false));
  // The top border is 4.5 + 9 / 2 = 9 and the left one 6 - 14.4 / 2 = -1.2.
  EXPECT_FALSE(isWCSPntInScreen(OdGePoint3d(6, 9, 0), true));
  EXPECT_FALSE(isWCSPntInScreen(OdGePoint3d(-1.2, 4.5, 0), true));

  // Without a display matrix: the caller's default.
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(setShort(L"CVPORT", 7), RTNORM);
  EXPECT_TRUE(isWCSPntInScreen(OdGePoint3d::kOrigin, true));
  EXPECT_FALSE(isWCSPntInScreen(OdGePoint3d::kOrigin, false));
}

TEST_F(DisplayCoordinates, LimitsAreCheckedOnlyWithLimcheck) {
  db->setLIMMIN(OdGePoint2d(0, 0));
  db->setLIMMAX(OdGePoint2d(12, 9));
  db->setPLIMMIN(OdGePoint2d(-10, -10));
  db->setPLIMMAX(OdGePoint2d(420, 297));
  const OdGePoint3d far(1000, 1000, 0);
  EXPECT_FALSE(IsPointExceedLimts(far)) << "LIMCHECK 0";

  ASSERT_EQ(setShort(L"LIMCHECK", 1), RTNORM);
  const struct {
    OdGePoint3d point;
    bool model, paper;
  } cases[] = {
      {{6, 4, 0}, false, false},   {{12, 9, 0}, false, false},  // on the border is inside
      {{0, 0, 1e6}, false, false},                             // z is not looked at
      {{12.001, 0, 0}, true, false}, {{-0.1, 5, 0}, true, false},
      {{5, 9.5, 0}, true, false},    {{-11, 0, 0}, true, true}, {{0, 300, 0}, true, true},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
    EXPECT_EQ(IsPointExceedLimts(c.point), c.model) << c.point.x << ", " << c.point.y;
    ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
    EXPECT_EQ(IsPointExceedLimts(c.point), c.paper) << c.point.x << ", " << c.point.y << " in paper space";
  }

  // The point is in the UCS.
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
  OdGeMatrix3d shifted;
  shifted.setCoordSystem(OdGePoint3d(100, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(shifted), eOk);
  // (1, 1) in the UCS is (101, 1) in the world and too far right; (-95, 1) is (5, 1) and inside,
  // though its own numbers look outside.
  EXPECT_TRUE(IsPointExceedLimts(OdGePoint3d(1, 1, 0)));
  EXPECT_FALSE(IsPointExceedLimts(OdGePoint3d(-95, 1, 0)));
}

TEST(TransformExtent, HoldsTheEightTransformedCorners) {
  const OdDbExtents box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 3));
  OdDbExtents out;
  transformExtent(OdGeMatrix3d::rotation(std::atan(1.0) * 2, OdGeVector3d::kZAxis), box, out);
  EXPECT_TRUE(out.minPoint().isEqualTo(OdGePoint3d(-2, 0, 0)));
  EXPECT_TRUE(out.maxPoint().isEqualTo(OdGePoint3d(0, 1, 3)));

  // At 45 degrees x becomes s(x - y) and y becomes s(x + y). The extremes come from different
  // corners: -2s from (0, 2), s from (1, 0), 3s from (1, 2). Turning just the minimum and maximum
  // points would give x from -s to 0.
  transformExtent(OdGeMatrix3d::rotation(std::atan(1.0), OdGeVector3d::kZAxis), box, out);
  const double s = std::sqrt(0.5);
  EXPECT_TRUE(out.minPoint().isEqualTo(OdGePoint3d(-2 * s, 0, 0)));
  EXPECT_TRUE(out.maxPoint().isEqualTo(OdGePoint3d(s, 3 * s, 3)));

  transformExtent(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1)), box, out);
  EXPECT_TRUE(out.minPoint().isEqualTo(OdGePoint3d(1, 1, 1)));
  EXPECT_TRUE(out.maxPoint().isEqualTo(OdGePoint3d(2, 3, 4)));

  // out still holds the box of the previous call, so it has to be emptied and not merely left
  // alone.
  transformExtent(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1)), OdDbExtents(), out);
  EXPECT_FALSE(out.isValidExtents()) << "an empty box stays empty";
}

TEST(ViewPortRecord2viewRecord, CopiesTheView) {
  OdDbViewportTableRecordPtr from = OdDbViewportTableRecord::createObject();
  from->setTarget(OdGePoint3d(1, 2, 3));
  from->setViewTwist(0.25);
  from->setCenterPoint(OdGePoint2d(4, 5));
  from->setHeight(30);
  from->setWidth(50);
  from->setViewDirection(OdGeVector3d(0, -1, 1));
  OdDbViewTableRecordPtr to = OdDbViewTableRecord::createObject();
  to->setName(L"Saved");
  ViewPortRecord2viewRecord(from.get(), to.get());
  EXPECT_EQ(to->target(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(to->viewTwist(), 0.25);
  EXPECT_EQ(to->centerPoint(), OdGePoint2d(4, 5));
  EXPECT_EQ(to->height(), 30.0);
  EXPECT_EQ(to->width(), 50.0);
  EXPECT_EQ(to->viewDirection(), OdGeVector3d(0, -1, 1));
  EXPECT_EQ(to->getName(), OdString(L"Saved"));

  // A null on either side has to be a no-op. There is nothing to compare; a crash would fail the
  // test.
  ViewPortRecord2viewRecord(nullptr, to.get());
  ViewPortRecord2viewRecord(from.get(), nullptr);
}

}  // namespace
