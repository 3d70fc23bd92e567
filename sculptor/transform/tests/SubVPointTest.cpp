// -VPOINT typed at the command line: a view point, the plan view from the
// origin, the Rotate option with its defaults, the switch to the WCS that
// WORLDVIEW asks for under a UCS, refused answers, LASTPOINT kept, and a
// layout viewport whose view is locked.
#include "TransformTestSupport.h"

#include <sculptor/transform/SubVPointCommand.h>

#include <kitbase/utils/SystemVariables.h>
#include <drawing/DbViewport.h>

#include <ostream>

using namespace transformtest;

namespace {

// Fixture for the -VPOINT tests: a box gives the view something to be fitted to, and the helpers
// read the current view and LASTPOINT back after a command. Tests type the command as a script, or
// run the command object directly where its return value counts. The UCS is restored here, while
// the tests that change WORLDVIEW or TILEMODE set these back themselves.
class SubVPoint : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
  }
  // Puts the UCS back before the base class tears down, also for a test that a failed ASSERT has
  // left early.
  void TearDown() override {
    kvedSetCurrentUCS(ucsBefore);
    TransformCommand::TearDown();
  }
  static OdGeVector3d viewDirection() { return zarnCurrentView().direction; }
  // Compares unit vectors, so the distance of the view point plays no part; a test that cares
  // about the length checks it apart.
  static bool looksAlong(const OdGeVector3d& direction) {
    return viewDirection().normal().isEqualTo(direction.normal(), OdGeTol(1e-9));
  }
  static OdGePoint3d lastPoint() {
    OdGePoint3d point;
    jwutads::getVar(L"LASTPOINT", point, true);
    return point;
  }
  // ASSERT needs a function returning void, and it leaves this helper alone: the calling test goes
  // on after a failure.
  static void setLastPoint(const OdGePoint3d& point) {
    OdGePoint3d value = point;
    ASSERT_EQ(jwutads::setVar(L"LASTPOINT", value, true), RTNORM);
  }
  OdDbObjectId box;
};

// The current view as narrow text for failure messages; snprintf keeps it within the buffer.
std::string viewText() {
  const KvViewState view = zarnCurrentView();
  char text[200];
  std::snprintf(text, sizeof text, "direction (%g,%g,%g) centre (%g,%g) height %g", view.direction.x,
                view.direction.y, view.direction.z, view.center.x, view.center.y, view.height);
  return text;
}

// Compares all that a zoom or a turn could change, within small tolerances, so that a view
// computed again to the same result still counts as the same.
bool sameView(const KvViewState& a, const KvViewState& b) {
  return a.direction.isEqualTo(b.direction) && a.center.isEqualTo(b.center) && a.target.isEqualTo(b.target) &&
         std::abs(a.height - b.height) < 1e-9 && std::abs(a.twist - b.twist) < 1e-12;
}

TEST_F(SubVPoint, APointLooksFromItAndTheViewIsFittedToTheExtents) {
  run(L"-VPOINT\n1,-1,1\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, -1, 1))) << viewText() << transcript();
  EXPECT_TRUE(printed(L"\n当前视图方向:  VIEWDIR=0.0000,0.0000,1.0000\n指定视点或 [旋转(R)] <显示指南针和三轴架>: "))
      << transcript();
  EXPECT_EQ(timesPrinted(L"zoom"), 0u) << "the zoom runs quietly\n" << transcript();
  // Fitted: ZOOM Extents now changes nothing.
  const KvViewState fitted = zarnCurrentView();
  run(L"ZOOM E\n");
  EXPECT_TRUE(sameView(zarnCurrentView(), fitted)) << viewText();
}

// The square of 1e308 overflows a double, so a length taken from plain squares would be infinite
// and the direction lost. The three equal magnitudes must still give 1,-1,1.
TEST_F(SubVPoint, APointFarOutLooksFromWhereItLies) {
  run(L"-VPOINT\n1e308,-1e308,1e308\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, -1, 1))) << viewText() << transcript();
}

// The origin gives no direction to look from and stands for the plan view. The test starts from
// 1,1,1 so that the turn can be seen.
TEST_F(SubVPoint, TheOriginGivesThePlanView) {
  lookFrom(OdGeVector3d(1, 1, 1));
  run(L"-VPOINT\n0,0,0\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d::kZAxis)) << viewText();
}

// The third script ends at the main prompt, where the missing input cancels.
TEST_F(SubVPoint, EnterTripodAndCancelChangeNothing) {
  lookFrom(OdGeVector3d(1, 1, 1));
  const KvViewState before = zarnCurrentView();
  run(L"-VPOINT\n\n");
  run(L"-VPOINT\nT\n");
  run(L"-VPOINT\n");
  EXPECT_TRUE(sameView(zarnCurrentView(), before)) << viewText();
}

// The defaults are the angles of the current direction in whole degrees, the first one counted
// from 0 up to 360. For 1,-1,-1 the angle in the plane is -45, shown as 315, and the one from the
// plane is asin(-1 / sqrt 3), about -35.26, shown as -35. Looking straight down has no angle in
// the plane, and 270 is offered.
TEST_F(SubVPoint, RotateDefaultsFollowTheView) {
  run(L"-VPOINT\nR\n\n\n");
  EXPECT_TRUE(printed(L"输入 XY 平面中与 X 轴的夹角 <270>: ")) << transcript();
  EXPECT_TRUE(printed(L"输入与 XY 平面的夹角 <90>: "));
  EXPECT_TRUE(looksAlong(OdGeVector3d::kZAxis)) << "two Enters change nothing";

  zarnCommandLine().clear();
  lookFrom(OdGeVector3d(1, -1, -1));
  run(L"-VPOINT\nR\n\n\n");
  EXPECT_TRUE(printed(L"输入 XY 平面中与 X 轴的夹角 <315>: ")) << transcript();
  EXPECT_TRUE(printed(L"输入与 XY 平面的夹角 <-35>: ")) << "below the XY plane";

  zarnCommandLine().clear();
  lookFrom(OdGeVector3d(0, 1, 0));
  run(L"-VPOINT\nR\n\n\n");
  EXPECT_TRUE(printed(L"输入 XY 平面中与 X 轴的夹角 <90>: ")) << transcript();
  EXPECT_TRUE(printed(L"输入与 XY 平面的夹角 <0>: ")) << "level: no sign";
  EXPECT_TRUE(looksAlong(OdGeVector3d(0, 1, 0)));
}

// 35.26438968 degrees is the elevation of 1,-1,1: its sine is 1 / sqrt 3. The new direction keeps
// the length of the old 0,0,1, so it comes out as a unit vector and not with the length sqrt 3.
TEST_F(SubVPoint, RotateTakesTwoAnglesKeepingTheViewDistance) {
  run(L"-VPOINT\nR\n315\n35.26438968\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, -1, 1))) << viewText() << transcript();
  EXPECT_NEAR(viewDirection().length(), 1.0, 1e-9) << "the length of VIEWDIR before";
}

// From 0,-1,0 the defaults are 270 and 0, so Enter and 45 give 0,-1,1. The second run starts from
// that view, and its Enter takes the 45 the first one left.
TEST_F(SubVPoint, AnEmptyAngleTakesItsDefault) {
  lookFrom(OdGeVector3d(0, -1, 0));
  run(L"-VPOINT\nR\n\n45\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d(0, -1, 1))) << viewText() << transcript();
  run(L"-VPOINT\nR\n0\n\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, 0, 1))) << viewText() << transcript();
}

// After a refusal the command prints the view direction and the prompt again, so two refused
// answers make three prompts. The third answer is taken as usual.
TEST_F(SubVPoint, OtherTextIsRefusedAndAskedAgain) {
  run(L"-VPOINT\nQQ\n5\n1,1,1\n");
  EXPECT_EQ(timesPrinted(L"\n输入无效。请重试。"), 2u) << "text, and a number other than 0\n" << transcript();
  EXPECT_EQ(timesPrinted(L"指定视点或 [旋转(R)] <显示指南针和三轴架>: "), 3u);
  EXPECT_EQ(timesPrinted(L"\n当前视图方向:  VIEWDIR="), 3u);
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, 1, 1))) << viewText();
}

// A bare 0 is no refused number: it takes LASTPOINT as the view point and leaves the variable as
// it was.
TEST_F(SubVPoint, ZeroLooksFromTheLastPoint) {
  setLastPoint(OdGePoint3d(-1, 2, 3));
  run(L"-VPOINT\n0\n");
  EXPECT_TRUE(looksAlong(OdGeVector3d(-1, 2, 3))) << viewText() << transcript();
  EXPECT_EQ(lastPoint(), OdGePoint3d(-1, 2, 3));
}

TEST_F(SubVPoint, WorldViewSwitchesToTheWcsUnderAUcs) {
  // The UCS X axis is the world's Y, so the answer 1,0,0 gives a different view in each system and
  // tells which one was used.
  setUcs(OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  setLastPoint(OdGePoint3d(1, 2, 3));
  // The switch depends on this setting, so the test stops here if it is not on.
  ASSERT_EQ(readShort(L"WORLDVIEW"), 1);
  run(L"-VPOINT\n1,0,0\n");
  EXPECT_TRUE(printed(L"\n*** 切换至 WCS ***")) << transcript();
  EXPECT_TRUE(printed(L"\n*** 返回 UCS ***"));
  EXPECT_TRUE(looksAlong(OdGeVector3d::kXAxis)) << "the world's X\n" << viewText();
  OdGeMatrix3d ucs;
  kvedGetCurrentUCS(ucs);
  EXPECT_EQ(ucs.getCsXAxis(), OdGeVector3d::kYAxis) << "the UCS is back";
  // Given in the UCS, as it was set: the change to the WCS and back must restore the same
  // coordinates.
  EXPECT_EQ(lastPoint(), OdGePoint3d(1, 2, 3)) << "LASTPOINT is back";
}

// Switched to the WCS, LASTPOINT is the same point in world coordinates: 0
// looks from it also where the UCS lies off the world's origin.
TEST_F(SubVPoint, ZeroUnderTheWcsSwitchLooksFromTheLastPointInTheWorld) {
  setUcs(OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  setLastPoint(OdGePoint3d(1, 2, 3));
  run(L"-VPOINT\n0\n");
  EXPECT_TRUE(printed(L"\n*** 切换至 WCS ***")) << transcript();
  // UCS 1,2,3 in the world is 5,5,0 + 1 * (0,1,0) + 2 * (-1,0,0) + 3 * (0,0,1) = 3,6,3. Without
  // the conversion the view would be from 1,2,3.
  EXPECT_TRUE(looksAlong(OdGeVector3d(3, 6, 3))) << viewText() << transcript();
  EXPECT_EQ(lastPoint(), OdGePoint3d(1, 2, 3)) << "LASTPOINT is back";
}

TEST_F(SubVPoint, WithoutWorldViewTheUcsCounts) {
  setUcs(OdGePoint3d(5, 5, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  ASSERT_EQ(setShort(L"WORLDVIEW", 0), RTNORM);
  run(L"-VPOINT\n1,0,0\n");
  EXPECT_FALSE(printed(L"WCS")) << transcript();
  // The point is turned with the UCS axes but not moved by its origin: adding 5,5,0 would have
  // given 5,6,0.
  EXPECT_TRUE(looksAlong(OdGeVector3d::kYAxis)) << "the UCS's X\n" << viewText();
  ASSERT_EQ(setShort(L"WORLDVIEW", 1), RTNORM);
}

// The Rotate option's angles may be shown by a point from LASTPOINT, both
// in the UCS.
TEST_F(SubVPoint, RotateAnglesPickedFromTheLastPointInTheUcs) {
  setUcs(OdGePoint3d(100, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  ASSERT_EQ(setShort(L"WORLDVIEW", 0), RTNORM);
  setLastPoint(OdGePoint3d(0, 0, 0));
  // From LASTPOINT 0,0,0 to 0,10 is 90 degrees. If one of the two were taken in world coordinates,
  // they would lie 100 apart in X and the angle would be far from 90.
  run(L"-VPOINT\nR\n0,10\n0\n");
  ASSERT_EQ(setShort(L"WORLDVIEW", 1), RTNORM);
  EXPECT_TRUE(looksAlong(OdGeVector3d::kYAxis)) << viewText() << transcript();
}

// WORLDVIEW alone is not enough: with the UCS equal to the world there is nothing to switch, and
// neither message appears.
TEST_F(SubVPoint, WorldViewWithoutAUcsSwitchesNothing) {
  run(L"-VPOINT\n1,0,0\n");
  EXPECT_FALSE(printed(L"WCS")) << transcript();
  EXPECT_TRUE(looksAlong(OdGeVector3d::kXAxis));
}

// A layout viewport over the whole sheet, current.
OdDbObjectId enterLayoutViewport(bool locked) {
  OdDbObjectId id;
  {
    // The block closes both objects before the layout is entered and the viewport is made current.
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
    viewport->setWidth(100);
    viewport->setHeight(100);
    if (locked) viewport->setLocked();
    id = paper->appendOdDbEntity(viewport);
  }
  // EXPECT and not ASSERT, since the function returns a value. TILEMODE goes first: it enters the
  // layout, where CVPORT 2 then names the new viewport and 1 would be the paper itself.
  EXPECT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  EXPECT_EQ(setShort(L"CVPORT", 2), RTNORM);
  return id;
}

TEST_F(SubVPoint, ALockedLayoutViewportIsLeftAlone) {
  const OdDbObjectId viewport = enterLayoutViewport(true);
  // The temporary pointer closes the viewport at the end of the statement, so it is not open while
  // the command runs.
  const OdGeVector3d before = OdDbViewportPtr(viewport.safeOpenObject())->viewDirection();
  run(L"-VPOINT\n1,-1,1\n");
  EXPECT_TRUE(printed(L"命令无法在视图锁定的视口中使用。")) << transcript();
  // The lock is tested before anything is asked, so the queued point is not what gets refused.
  EXPECT_FALSE(printed(L"VIEWDIR=")) << "no prompt";
  EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->viewDirection(), before);
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
}

TEST_F(SubVPoint, AnUnlockedLayoutViewportTurns) {
  const OdDbObjectId viewport = enterLayoutViewport(false);
  run(L"-VPOINT\n1,-1,1\n");
  // Read from the viewport entity itself, which shows that the turn was stored there.
  const OdGeVector3d direction = OdDbViewportPtr(viewport.safeOpenObject())->viewDirection();
  EXPECT_TRUE(direction.normal().isEqualTo(OdGeVector3d(1, -1, 1).normal(), OdGeTol(1e-9)))
      << direction.x << "," << direction.y << "," << direction.z << transcript();
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
}

struct StatusCase {
  const char* name;
  // Empty means that nothing is queued, so the first prompt is cancelled.
  const wchar_t* answers;
  int status;
};
std::ostream& operator<<(std::ostream& out, const StatusCase& c) { return out << c.name; }

// A changed view returns RTNORM, and leaving by Enter or T returns 0. A cancel differs by place:
// RTERROR at the main prompt, RTCAN inside Rotate. Two Enters in Rotate also give RTCAN, as they
// ask for no change.
const StatusCase kStatusCases[] = {
    {"APoint", L"1,-1,1\n", RTNORM},
    {"Enter", L"\n", 0},
    {"Tripod", L"T\n", 0},
    {"CancelAtTheMainPrompt", L"", RTERROR},
    {"RotateWithTwoEnters", L"R\n\n\n", RTCAN},
    {"RotateCancelled", L"R\n45\n", RTCAN},
    {"RotateWithAngles", L"R\n45\n30\n", RTNORM},
    {"ZeroFromTheLastPoint", L"0\n", RTNORM},
};

class SubVPointStatus : public SubVPoint, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SubVPointStatus, IsReturned) {
  const StatusCase& c = GetParam();
  // The zero case needs a point other than the origin here; the other cases use it to show that
  // LASTPOINT survives every way out.
  setLastPoint(OdGePoint3d(1, 1, 1));
  // Nothing queued: the input runs out, which cancels.
  if (*c.answers) zarnEditorInput().queue(c.answers);
  CKvSubVPointCmd command;
  EXPECT_EQ(command.execute(), c.status) << transcript();
  EXPECT_EQ(lastPoint(), OdGePoint3d(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Answers, SubVPointStatus, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

// Nothing is queued, yet the result is not the RTERROR of a cancelled main prompt: RTCAN shows
// that the command left before asking.
TEST_F(SubVPoint, ALockedViewportReturnsCancel) {
  enterLayoutViewport(true);
  CKvSubVPointCmd command;
  EXPECT_EQ(command.execute(), RTCAN);
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
}

}  // namespace
