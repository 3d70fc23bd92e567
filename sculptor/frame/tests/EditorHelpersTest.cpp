// The editor helpers: the last entity's end (session values, LASTPOINT,
// LASTANGLE) and the extents fits of the view and of a layout viewport.
#include <sculptor/frame/editor/LastEntityInfo.h>
#include <sculptor/frame/editor/ViewZoom.h>

#include <kitbase/utils/KvGlobalVarManager.h>

#include <host/Host.h>
#include <host/Views.h>
#include <host/Viewports.h>
#include <host/Zarn.h>
#include <drawing/Db.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/DbViewport.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <drawing/GeAngle.h>

namespace {

// The host's drawing area: SCREENSIZE.
constexpr double kScreenHeight = kZarnScreenHeight;
// The comments on the fit cases below work with 800 for the height and 1280 for the width, while
// the expected values are computed from these constants.
constexpr double kScreenWidth = kZarnScreenWidth;

// The session member is constructed before SetUp runs and destroyed after TearDown, so both can
// reach the current document's database. TearDown runs once the test body's locals are gone, so
// smart pointers held in a test are closed by then and don't count as left open.
class EditorHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { opensBefore = db()->numOpenObjects(); }
  void TearDown() override { EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "an object was left open"; }

  static OdDbDatabase* db() { return kvDocManagerPtr()->curDocument()->database(); }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a function returning void. If the
  // read fails the test is marked failed and goes on with whatever the zeroed buffer holds.
  static OdGePoint3d pointVar(const wchar_t* name) {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
    return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
  }
  static double realVar(const wchar_t* name) {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
    return value.resval.rreal;
  }
  // Hands back the host's result so that the caller decides whether a refusal ends the test.
  static int setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return kvedSetVar(name, &buffer);
  }

  // Both pointers go out of scope on return, which closes the line and model space again. A zoom
  // called afterwards finds neither held open for write.
  static void addLine(const OdGePoint3d& from, const OdGePoint3d& to) {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    space->appendOdDbEntity(line.get());
  }

  // A view matrix: its Z axis the direction to look from, its X axis the
  // screen's right.
  static OdGeMatrix3d looking(const OdGeVector3d& direction, const OdGeVector3d& right) {
    // The Y axis is direction x right, which makes the system right-handed: Z x X gives Y. Both
    // arguments have to be unit length and perpendicular, which is why callers normalise slanted
    // ones. The origin (9,9,9) must not reach the view: the test without extents expects target
    // and centre at zero.
    OdGeMatrix3d view;
    view.setCoordSystem(OdGePoint3d(9, 9, 9), right, direction.crossProduct(right), direction);
    return view;
  }

  ZarnSession session;
  int opensBefore = 0;
};

// ---------------------------------------------------------------- last entity

struct AngleCase {
  // Need not be unit length; the cases use lengths such as 3 and 2 because only the angle matters.
  OdGeVector3d direction;
  double lastAngle;
};

// gtest finds this by overload and shows the direction in a failure instead of the raw bytes of
// the struct.
void PrintTo(const AngleCase& c, std::ostream* os) {
  *os << "(" << c.direction.x << ", " << c.direction.y << ", " << c.direction.z << ")";
}

class LastAngleTest : public EditorHelpersTest, public ::testing::WithParamInterface<AngleCase> {};

// The tolerance of 1e-12 is far finer than the 1e-9 offset of the last case, so a direction just
// below the negative X axis has to come out near -pi and not be snapped to pi.
TEST_P(LastAngleTest, TheEndDirectionBecomesAnAngleInMinusPiToPi) {
  ASSERT_EQ(setLastEntityInfo(OdGePoint3d(1, 2, 3), GetParam().direction, 0), RTNORM);
  EXPECT_NEAR(realVar(L"LASTANGLE"), GetParam().lastAngle, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Directions, LastAngleTest,
                         ::testing::Values(AngleCase{OdGeVector3d(1, 0, 0), 0.0},
                                           AngleCase{OdGeVector3d(-3, 0, 0), kPi},  // pi, not -pi
                                           AngleCase{OdGeVector3d(0, -1, 0), -kPi / 2},
                                           AngleCase{OdGeVector3d(0, 2, 0), kPi / 2},
                                           AngleCase{OdGeVector3d(1, -1, 0), -kPi / 4},
                                           AngleCase{OdGeVector3d(-1, -1e-9, 0), -kPi + 1e-9}));

TEST_F(EditorHelpersTest, TheLastEntityIsRememberedPerDocumentAndAsLastpoint) {
  // A UCS moved to (10,0,0) and turned a quarter about Z.
  OdGeMatrix3d ucs;
  // UCS X is world Y and UCS Y is world -X. World (10,5,1) less the origin is (0,5,1), which reads
  // (5,0,1) in the UCS. The direction (0,4,0) becomes (4,0,0), hence angle 0.
  ucs.setCoordSystem(OdGePoint3d(10, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);

  ASSERT_EQ(setLastEntityInfo(OdGePoint3d(10, 5, 1), OdGeVector3d(0, 4, 0), 7), RTNORM);
  const OdGePoint3d lastPoint = pointVar(L"LASTPOINT");
  EXPECT_NEAR(lastPoint.x, 5, 1e-12) << "the end point in the UCS";
  EXPECT_NEAR(lastPoint.y, 0, 1e-12);
  EXPECT_NEAR(lastPoint.z, 1, 1e-12);
  EXPECT_NEAR(realVar(L"LASTANGLE"), 0.0, 1e-12) << "along the UCS X axis";

  // The system variables above hold UCS values, while the store keeps the world values, so the two
  // have to be checked separately.
  KvGlobalVarManager* store = KvGlobalVarManager::instancePtr();
  ASSERT_NE(store, nullptr);
  OdGePoint3d point;
  OdGeVector3d direction;
  // Starts at a value neither check expects, so a read that leaves it untouched can't pass for a
  // stored 0 or 1.
  short type = -1;
  EXPECT_EQ(store->get(L"LAST_ENTITY_POINT", point), 0);
  EXPECT_EQ(point, OdGePoint3d(10, 5, 1)) << "kept in the world as given";
  EXPECT_EQ(store->get(L"LAST_ENTITY_DIR", direction), 0);
  EXPECT_EQ(direction, OdGeVector3d(0, 4, 0)) << "not made unit";
  EXPECT_EQ(store->get(L"LAST_ENTITY_TYPE", type), 0);
  EXPECT_EQ(type, 1) << "any non-zero flag";
  EXPECT_EQ(store->getMode(L"LAST_ENTITY_TYPE"), 2) << "per document";

  // A second call with flag 0 has to overwrite the 1 stored before, not leave it standing.
  ASSERT_EQ(setLastEntityInfo(OdGePoint3d(), OdGeVector3d(1, 0, 0), 0), RTNORM);
  EXPECT_EQ(store->get(L"LAST_ENTITY_TYPE", type), 0);
  EXPECT_EQ(type, 0);
}

// ---------------------------------------------------------------- extents fits

TEST_F(EditorHelpersTest, WithoutExtentsTheViewTakesTheDirectionAndASizeOfOne) {
  // Nothing has been drawn yet, so there is no box to fit. The direction is compared by
  // codirection because its length carries no meaning here.
  zoomViewToExtents(looking(OdGeVector3d(1, -1, 1).normal(), OdGeVector3d(1, 1, 0).normal()));
  const KvViewState view = zarnCurrentView();
  EXPECT_DOUBLE_EQ(view.height, 1.0);
  EXPECT_TRUE(view.direction.isCodirectionalTo(OdGeVector3d(1, -1, 1)));
  EXPECT_EQ(view.center, OdGePoint2d(0, 0)) << "the record's own centre";
  EXPECT_EQ(view.target, OdGePoint3d(0, 0, 0));
}

TEST_F(EditorHelpersTest, TheTwistTurnsTheMatrixXAxisToTheScreensRight) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(16, 10, 0));
  // From above with the world's Y axis to the right: three quarters of a
  // turn from the plan view's own axes.
  zoomViewToExtents(looking(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis));
  const KvViewState view = zarnCurrentView();
  // The remainder folds the difference into -pi to pi, so a twist reported as -pi/2 passes just as
  // 3*pi/2 does.
  EXPECT_NEAR(std::remainder(view.twist - 3 * kPi / 2, 2 * kPi), 0.0, 1e-12);
  // Turned, the extents are 10 wide and 16 high: r = 16/800 above W/B.
  const double ratio = 16 / kScreenHeight;
  // With 1280 x 800: 16 * 1280 / 800 = 25.6, plus the margin 0.02 * 5 = 0.1, gives a width of
  // 25.7. Scaled back by 800 / 1280 the height is 16.0625.
  const double width = 16 * kScreenWidth / kScreenHeight + ratio * 5;
  EXPECT_NEAR(view.height, width * kScreenHeight / kScreenWidth, 1e-9);
  // The screen's X axis is world Y and its Y axis is Z x Y = -X, so (8,5) reads (5,-8).
  EXPECT_NEAR(view.center.x, 5, 1e-9) << "the world's (8,5) turned";
  EXPECT_NEAR(view.center.y, -8, 1e-9);
}

// The line from one point to the other spans the extents box. On 1280 x 800 the expected heights
// come to 10.0625 for screenShaped, 10.0390625 for tall and 6.2890625 for flat. In the flat case
// screen up is world Z, where the line has no size, so the centre's second coordinate is 0.
struct FitCase {
  const char* name;
  OdGePoint3d from, to;
  // Passed to looking() as they are, so they must be perpendicular unit vectors.
  OdGeVector3d direction, right;
  double height;  // of the fitted view
  OdGePoint2d center;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class ViewFitTest : public EditorHelpersTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ViewFitTest, TheExtentsFillTheScreenWithAMargin) {
  const FitCase& c = GetParam();
  addLine(c.from, c.to);
  zoomViewToExtents(looking(c.direction, c.right));
  const KvViewState view = zarnCurrentView();
  EXPECT_NEAR(view.height, c.height, 1e-9);
  EXPECT_NEAR(view.center.x, c.center.x, 1e-9);
  EXPECT_NEAR(view.center.y, c.center.y, 1e-9);
  EXPECT_TRUE(view.direction.isCodirectionalTo(c.direction));
}

// Screen 1280 x 800: A = 800, B = 1280, margin 5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ViewFitTest,
    ::testing::Values(
        // Of the screen's proportions: r = W/B = 10/800.
        FitCase{"screenShaped", {0, 0, 0}, {16, 10, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                16 * kScreenHeight / kScreenWidth + 10 / kScreenHeight * 5, {8, 5}},
        // Higher than the screen: the width follows from the height.
        FitCase{"tall", {0, 0, 0}, {10, 10, 0}, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                (10 * kScreenWidth / kScreenHeight + 10 / kScreenHeight * 5) * kScreenHeight / kScreenWidth, {5, 5}},
        // Seen edge-on from the front: flat, sized by its width with the margin W/B * m.
        FitCase{"flat", {0, 0, 0}, {10, 4, 0}, -OdGeVector3d::kYAxis, OdGeVector3d::kXAxis,
                10 * kScreenHeight / kScreenWidth + 10 / kScreenWidth * 5, {5, 0}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Works on a viewport entity in paper space instead of the screen's view, with extents that still
// come from lines in model space.
class ViewportFitTest : public EditorHelpersTest {
 protected:
  // A viewport into model space of the screen's proportions, made current.
  OdDbObjectId addCurrentViewport(double width = 16, double height = 10) {
    OdDbObjectId id;
    {
      // The inner block closes paper space and the new viewport before the variables below switch
      // to the layout.
      OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
      OdDbViewportPtr viewport = OdDbViewport::createObject();
      viewport->setWidth(width);
      viewport->setHeight(height);
      // Off the origin on purpose of the centre check: the extents' middle (8,5) is then expected
      // as (7,4), which a centre measured from the world origin would miss.
      viewport->setViewTarget(OdGePoint3d(1, 1, 0));
      id = paper->appendOdDbEntity(viewport.get());
    }
    // The layout has to be active before CVPORT can name one of its viewports. The check on the
    // current viewport's id confirms that number 2 is the one just appended; EXPECT is used since
    // the function returns a value.
    EXPECT_EQ(setShort(L"TILEMODE", 0), RTNORM);
    EXPECT_EQ(setShort(L"CVPORT", 2), RTNORM);
    EXPECT_EQ(kvedGetCurViewportObjectId(), id);
    return id;
  }
};

TEST_F(ViewportFitTest, AViewportOfTheSameProportionsDiffersOnlyByTheMargin) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(16, 10, 0));
  const OdDbObjectId id = addCurrentViewport();
  const KvViewState screenBefore = zarnCurrentView();

  zoomViewportToExtents(looking(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis));
  {
    // Opened in its own block so that the viewport is closed again before TILEMODE changes.
    OdDbViewportPtr viewport = id.safeOpenObject();
    // r = 10/10 = W/B: h = W*A/B + r*0.5.
    EXPECT_NEAR(viewport->viewHeight(), 10 + 1 * 0.5, 1e-9);
    // The box from (0,0) to (16,10) has its middle at (8,5); less the target (1,1) that is (7,4).
    EXPECT_EQ(viewport->viewCenter(), OdGePoint2d(7, 4)) << "measured from the viewport's target";
    EXPECT_EQ(viewport->viewTarget(), OdGePoint3d(1, 1, 0));
    EXPECT_EQ(viewport->viewDirection(), OdGeVector3d::kZAxis);
  }

  // Back to model space, so that the same box is fitted to the screen: 10 + 10 / 800 * 5 =
  // 10.0625, against 10.5 in the viewport, whose margin is 0.5 and whose ratio is 1.
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
  zoomViewToExtents(looking(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis));
  EXPECT_NEAR(zarnCurrentView().height, 10 + 10 / kScreenHeight * 5, 1e-9) << "the screen: margin 5 * r";
  (void)screenBefore;
}

TEST_F(ViewportFitTest, WithoutALayoutViewportNothingChanges) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(16, 10, 0));
  const OdDbObjectId id = addCurrentViewport();
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);  // the current viewport is the active record
  // The temporary pointer closes the viewport at the end of this statement. Kept in a named
  // variable it would still be a reader during the zoom, which is the separate situation set up
  // further down.
  const double before = OdDbViewportPtr(id.safeOpenObject())->viewHeight();
  // Taken after the switch to model space, so that it is the view the call could have changed by
  // mistake.
  const KvViewState screen = zarnCurrentView();
  zoomViewportToExtents(looking(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis));
  EXPECT_EQ(OdDbViewportPtr(id.safeOpenObject())->viewHeight(), before);
  EXPECT_EQ(zarnCurrentView().height, screen.height);

  // With the layout active again there is a viewport to fit, so the open reader is what stops this
  // second call.
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  OdDbViewportPtr heldOpen = id.safeOpenObject();  // a reader keeps the upgrade from succeeding
  zoomViewportToExtents(looking(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis));
  // Read through the pointer already held; it is released when the test body ends, before TearDown
  // counts open objects.
  EXPECT_EQ(heldOpen->viewHeight(), before);
}

// No proportions to fit into: the host refuses the view that comes out.
TEST_F(ViewportFitTest, AViewportWithoutSizeKeepsItsView) {
  // Gives the zoom real extents, so that the unchanged view is due to the 0 x 0 viewport and not
  // to an empty drawing.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(16, 10, 0));
  const OdDbObjectId id = addCurrentViewport(0, 0);
  const double before = OdDbViewportPtr(id.safeOpenObject())->viewHeight();
  // A slanted direction, so that a direction written without its height would show in the last
  // check, which expects the Z axis still in place.
  zoomViewportToExtents(looking(OdGeVector3d(1, 1, 1).normal(), OdGeVector3d(1, -1, 0).normal()));
  OdDbViewportPtr viewport = id.safeOpenObject();
  EXPECT_EQ(viewport->viewHeight(), before);
  EXPECT_EQ(viewport->viewDirection(), OdGeVector3d::kZAxis);
}

}  // namespace
