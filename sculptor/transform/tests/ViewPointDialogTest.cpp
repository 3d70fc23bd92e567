// VPOINT: the view point's two angles read from a view direction and
// applied to the view, in the world or in the UCS; the dialog driven as a
// person would (edits, radio buttons, clicks on the dials, the plan view
// button, OK), its checks, the picture it paints and a locked viewport.
#include "TransformTestSupport.h"

#include <sculptor/frame/SculptorResources.h>
#include <sculptor/transform/ViewPointData.h>
#include <sculptor/transform/ViewPointDialog.h>

#include <kitbase/utils/SystemVariables.h>

#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/UserInput.h>
#include <testing/TestLanguage.h>
#include <drawing/DbViewport.h>
#include <win32/Gdi.h>
#include <win32/Resources.h>

#include <cwchar>
#include <functional>
#include <ostream>

using namespace transformtest;

namespace {

class ViewPoint : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
    zarnClearModalRecords();
  }
  void TearDown() override {
    kvedSetCurrentUCS(ucsBefore);
    setShort(L"WORLDVIEW", 1);
    zarnClearModalHandlers();
    TransformCommand::TearDown();
  }
};

bool looksAlong(const OdGeVector3d& direction) {
  return zarnCurrentView().direction.normal().isEqualTo(direction.normal(), OdGeTol(1e-9));
}

std::string dialogViewText() {
  const OdGeVector3d d = zarnCurrentView().direction;
  char text[100];
  std::snprintf(text, sizeof text, "(%.9g,%.9g,%.9g)", d.x, d.y, d.z);
  return text;
}

// ---- the angles of a view direction ----

struct ReadCase {
  const char* name;
  int worldFlag;
  double ucsTurn;  // degrees about Z
  OdGeVector3d direction;  // UCS
  double fromX, fromXY;
};
std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

const ReadCase kReadCases[] = {
    {"FrontRightAbove", 1, 0, {1, -1, 1}, 315.0, 35.26438968},
    {"Plan", 1, 0, {0, 0, 1}, 270.0, 90.0},
    {"FromBelow", 1, 0, {0, 0, -1}, 90.0, -90.0},
    {"AlongX", 1, 0, {1, 0, 0}, 0.0, 0.0},
    {"BackLeftBelow", 1, 0, {-1, 1, -1}, 135.0, -35.26438968},
    // Relative to the UCS without one: the X axis reads 360.
    {"UcsModeWithoutAUcs", 0, 0, {1, 0, 0}, 360.0, 0.0},
    {"UcsModeFrontRightAbove", 0, 0, {1, -1, 1}, 315.0, 35.26438968},
    // A UCS turned 30 degrees: UCS mode measures from its X axis, world
    // mode from the world's.
    {"TurnedUcsInUcsMode", 0, 30, {0, -1, 0}, 270.0, 0.0},
    {"TurnedUcsInWorldMode", 1, 30, {1, 0, 0}, 30.0, 0.0},
};

class ViewPointAngles : public ViewPoint, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ViewPointAngles, AreRead) {
  const ReadCase& c = GetParam();
  const double turn = c.ucsTurn * kPi / 180.0;
  if (c.ucsTurn != 0.0)
    setUcs(OdGePoint3d::kOrigin, OdGeVector3d(std::cos(turn), std::sin(turn), 0),
           OdGeVector3d(-std::sin(turn), std::cos(turn), 0));
  CKvViewPointData data;
  data.readViewpointAngles(c.worldFlag, c.direction);
  EXPECT_NEAR(data.m_angleFromX, c.fromX, 1e-6);
  EXPECT_NEAR(data.m_angleFromXY, c.fromXY, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Directions, ViewPointAngles, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// ---- the angles applied ----

TEST_F(ViewPoint, WorldAnglesZeroLookAlongXKeepingTheDistance) {
  KvViewState view = zarnCurrentView();
  view.direction = OdGeVector3d(0, 0, 4);
  ASSERT_TRUE(zarnSetCurrentView(view));
  CKvViewPointData data;
  data.m_worldFlag = 1;
  data.m_angleFromX = 0.0;
  data.m_angleFromXY = 0.0;
  EXPECT_EQ(data.applyViewpoint(), RTNORM);
  EXPECT_TRUE(looksAlong(OdGeVector3d::kXAxis)) << dialogViewText();
  OdGeVector3d viewdir;
  jwutads::getVar(L"VIEWDIR", viewdir, true);
  EXPECT_NEAR(viewdir.length(), 4.0, 1e-9) << "the distance kept";
  // Fitted to the extents.
  const KvViewState fitted = zarnCurrentView();
  run(L"ZOOM E\n");
  EXPECT_TRUE(zarnCurrentView().center.isEqualTo(fitted.center));
  EXPECT_NEAR(zarnCurrentView().height, fitted.height, 1e-9);
}

TEST_F(ViewPoint, UcsAnglesZeroLookAlongTheUcsX) {
  const double turn = kPi / 6;
  setUcs(OdGePoint3d(3, 4, 0), OdGeVector3d(std::cos(turn), std::sin(turn), 0),
         OdGeVector3d(-std::sin(turn), std::cos(turn), 0));
  CKvViewPointData data;
  data.m_worldFlag = 0;
  data.m_angleFromX = 0.0;
  data.m_angleFromXY = 0.0;
  EXPECT_EQ(data.applyViewpoint(), RTNORM);
  EXPECT_TRUE(looksAlong(OdGeVector3d(std::cos(turn), std::sin(turn), 0))) << dialogViewText();
  data.m_angleFromX = 90.0;
  data.m_angleFromXY = 45.0;
  EXPECT_EQ(data.applyViewpoint(), RTNORM);
  EXPECT_TRUE(looksAlong(OdGeVector3d(-std::sin(turn), std::cos(turn), 1))) << dialogViewText();
}

TEST_F(ViewPoint, AnotherFlagChangesNoView) {
  lookFrom(OdGeVector3d(1, 1, 1));
  CKvViewPointData data;
  data.m_worldFlag = 2;
  data.m_angleFromX = 0.0;
  data.m_angleFromXY = 0.0;
  data.applyViewpoint();
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, 1, 1))) << dialogViewText();
}

// ---- the dialog ----

// VPOINT with the dialog worked by `act`; returns the dialog's result.
INT_PTR runDialog(const std::function<void(CDdvPointDlg&, ZarnDialogDriver&)>& act) {
  zarnQueueModalHandler([&](CDialog& live) {
    ZarnDialogDriver driver(live);
    act(static_cast<CDdvPointDlg&>(live), driver);
  });
  zarnEditorInput().queue(L"VPOINT\n");
  zarnRunScript();
  const std::vector<ZarnModalRecord> records = zarnModalRecords();
  EXPECT_EQ(records.size(), 1u);
  if (records.empty()) return -1;
  EXPECT_EQ(records.back().templateId, 7010u);
  EXPECT_EQ(records.back().caption, L"视点预设");
  return records.back().result;
}

// A click on the picture at a point in its units.
void clickAt(CDdvPointDlg& dialog, double u, double v) {
  const CRect& rect = dialog.picture().rect();
  const POINT point = {rect.left + static_cast<LONG>(std::lround(u * rect.Width() / 232.0)),
                       rect.top + static_cast<LONG>(std::lround(v * rect.Height() / 170.0))};
  ASSERT_TRUE(zarnMouse(dialog.m_hWnd, WM_LBUTTONDOWN, point, MK_LBUTTON));
}

TEST_F(ViewPoint, OpensWithTheAnglesOfThePlanView) {
  std::wstring x, xy;
  UINT world = 0, relative = 0;
  const INT_PTR result = runDialog([&](CDdvPointDlg&, ZarnDialogDriver& driver) {
    x = driver.text(CDdvPointDlg::kXAngleEdit).GetString();
    xy = driver.text(CDdvPointDlg::kXYAngleEdit).GetString();
    world = driver.checkState(CDdvPointDlg::kAbsoluteToWcs);
    relative = driver.checkState(CDdvPointDlg::kRelativeToUcs);
    driver.cancel();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(x, L"270.0");
  EXPECT_EQ(xy, L"90.0");
  EXPECT_EQ(world, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(relative, static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(ViewPoint, OpensWithTheAnglesOfTheViewAndTheModeOfWorldView) {
  lookFrom(OdGeVector3d(1, -1, 1));
  ASSERT_EQ(setShort(L"WORLDVIEW", 0), RTNORM);
  std::wstring x, xy;
  UINT relative = 0;
  runDialog([&](CDdvPointDlg&, ZarnDialogDriver& driver) {
    x = driver.text(CDdvPointDlg::kXAngleEdit).GetString();
    xy = driver.text(CDdvPointDlg::kXYAngleEdit).GetString();
    relative = driver.checkState(CDdvPointDlg::kRelativeToUcs);
    driver.cancel();
  });
  EXPECT_EQ(x, L"315.0");
  EXPECT_EQ(xy, L"35.3");
  EXPECT_EQ(relative, static_cast<UINT>(BST_CHECKED));
}

TEST_F(ViewPoint, TypedAnglesAndOkSetTheView) {
  const INT_PTR result = runDialog([](CDdvPointDlg&, ZarnDialogDriver& driver) {
    driver.type(CDdvPointDlg::kXAngleEdit, L"0");
    driver.type(CDdvPointDlg::kXYAngleEdit, L"0");
    driver.ok();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(looksAlong(OdGeVector3d::kXAxis)) << dialogViewText() << transcript();
  EXPECT_EQ(readShort(L"WORLDVIEW"), 1);
}

TEST_F(ViewPoint, CancelChangesNothing) {
  lookFrom(OdGeVector3d(1, 1, 1));
  runDialog([](CDdvPointDlg&, ZarnDialogDriver& driver) {
    driver.type(CDdvPointDlg::kXAngleEdit, L"0");
    driver.cancel();
  });
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, 1, 1))) << dialogViewText();
}

TEST_F(ViewPoint, RelativeToTheUcsSetsWorldViewAndTurnsWithTheUcs) {
  const double turn = kPi / 6;
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d(std::cos(turn), std::sin(turn), 0),
         OdGeVector3d(-std::sin(turn), std::cos(turn), 0));
  runDialog([](CDdvPointDlg&, ZarnDialogDriver& driver) {
    driver.check(CDdvPointDlg::kRelativeToUcs, BST_CHECKED);
    driver.type(CDdvPointDlg::kXAngleEdit, L"0");
    driver.type(CDdvPointDlg::kXYAngleEdit, L"0");
    driver.ok();
  });
  EXPECT_EQ(readShort(L"WORLDVIEW"), 0);
  EXPECT_TRUE(looksAlong(OdGeVector3d(std::cos(turn), std::sin(turn), 0))) << dialogViewText();
  EXPECT_FALSE(printed(L"WCS")) << transcript();
}

TEST_F(ViewPoint, WorldModeUnderAUcsTellsOfTheSwitch) {
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  runDialog([](CDdvPointDlg&, ZarnDialogDriver& driver) {
    driver.type(CDdvPointDlg::kXAngleEdit, L"0");
    driver.type(CDdvPointDlg::kXYAngleEdit, L"0");
    driver.ok();
  });
  EXPECT_TRUE(printed(L"\n*** 切换至 WCS ***\n*** 返回 UCS ***")) << transcript();
  EXPECT_TRUE(looksAlong(OdGeVector3d::kXAxis)) << dialogViewText();
}

TEST_F(ViewPoint, AnglesOutOfRangeAreRefusedWhenTheEditIsLeft) {
  std::wstring afterX, afterXY, afterBoth;
  bool xValid = true, xyValid = true;
  INT_PTR result = runDialog([&](CDdvPointDlg& dialog, ZarnDialogDriver& driver) {
    driver.type(CDdvPointDlg::kXAngleEdit, L"360");
    driver.type(CDdvPointDlg::kXYAngleEdit, L"-90");  // leaves the X edit
    afterX = driver.text(CDdvPointDlg::kMessageLine).GetString();
    xValid = dialog.xAngleValid();
    driver.type(CDdvPointDlg::kXAngleEdit, L"359.5");  // leaves the XY edit
    xyValid = dialog.xyAngleValid();
    afterXY = driver.text(CDdvPointDlg::kMessageLine).GetString();
    driver.type(CDdvPointDlg::kXYAngleEdit, L"91");
    driver.type(CDdvPointDlg::kXAngleEdit, L"12");
    afterBoth = driver.text(CDdvPointDlg::kMessageLine).GetString();
    driver.ok();  // refused: the XY angle
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    driver.type(CDdvPointDlg::kXYAngleEdit, L"90");
    driver.ok();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(afterX, L"相对于 X 轴的角度无效。");
  EXPECT_FALSE(xValid);
  EXPECT_TRUE(xyValid) << "-90 is accepted";
  EXPECT_EQ(afterXY, L"相对于 X 轴的角度无效。") << "still shown: the X angle was refused";
  EXPECT_EQ(afterBoth, L"相对于 XY 平面的角度无效。");
  EXPECT_TRUE(looksAlong(OdGeVector3d::kZAxis)) << dialogViewText();
}

TEST_F(ViewPoint, OkWithAnInvalidXAngleKeepsTheDialogUp) {
  lookFrom(OdGeVector3d(1, 1, 1));
  bool stillUp = false;
  std::wstring message;
  const INT_PTR result = runDialog([&](CDdvPointDlg& dialog, ZarnDialogDriver& driver) {
    driver.type(CDdvPointDlg::kXAngleEdit, L"abc");
    driver.ok();
    stillUp = ::IsWindow(dialog.m_hWnd) && ::IsWindowVisible(dialog.m_hWnd);
    message = driver.text(CDdvPointDlg::kMessageLine).GetString();
    driver.cancel();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(stillUp);
  EXPECT_EQ(message, L"相对于 X 轴的角度无效。");
  EXPECT_TRUE(looksAlong(OdGeVector3d(1, 1, 1)));
}

TEST_F(ViewPoint, TheDialogSpeaksTheUsersLanguage) {
  const ScopedLanguage english("en");
  std::wstring world, plan, message;
  zarnQueueModalHandler([&](CDialog& live) {
    ZarnDialogDriver driver(live);
    world = driver.text(CDdvPointDlg::kAbsoluteToWcs).GetString();
    plan = driver.text(CDdvPointDlg::kPlanView).GetString();
    driver.type(CDdvPointDlg::kXAngleEdit, L"abc");
    driver.ok();
    message = driver.text(CDdvPointDlg::kMessageLine).GetString();
    driver.cancel();
  });
  zarnEditorInput().queue(L"VPOINT\n");
  zarnRunScript();
  const std::vector<ZarnModalRecord> records = zarnModalRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.back().templateId, 7010u);
  EXPECT_EQ(records.back().caption, L"Viewpoint Presets");
  EXPECT_EQ(world, L"Absolute to &WCS");
  EXPECT_EQ(plan, L"Set to Plan &View");
  EXPECT_EQ(message, L"Invalid angle from the X axis.");
}

TEST_F(ViewPoint, ThePlanButtonSetsTheEdits) {
  lookFrom(OdGeVector3d(1, 1, 1));
  std::wstring x, xy;
  runDialog([&](CDdvPointDlg&, ZarnDialogDriver& driver) {
    driver.click(CDdvPointDlg::kPlanView);
    x = driver.text(CDdvPointDlg::kXAngleEdit).GetString();
    xy = driver.text(CDdvPointDlg::kXYAngleEdit).GetString();
    driver.ok();
  });
  EXPECT_EQ(x, L"270.0");
  EXPECT_EQ(xy, L"90.0");
  EXPECT_TRUE(looksAlong(OdGeVector3d::kZAxis)) << dialogViewText();
}

struct ClickCase {
  const char* name;
  double u, v;  // picture units
  int edit;
  double angle;
  // Clicks land on whole pixels of a picture that is not 232 x 170: angles
  // not snapped to a mark come out near the one meant.
  double tolerance;
};
std::ostream& operator<<(std::ostream& out, const ClickCase& c) { return out << c.name; }

// The compass is centred at (71,71) for clicks, the dial at (155,68).
const ClickCase kClickCases[] = {
    {"CompassRightSlightlyAbove", 71 + 40, 71 - 3, CDdvPointDlg::kXAngleEdit, 0.0, 0.0},
    {"CompassFiftyDegreesFarOutSnaps", 71 + 40 * 0.6427876097, 71 - 40 * 0.7660444431, CDdvPointDlg::kXAngleEdit,
     45.0, 0.0},
    {"CompassFiftyDegreesNearIsExact", 71 + 20 * 0.6427876097, 71 - 20 * 0.7660444431, CDdvPointDlg::kXAngleEdit,
     50.0, 1.5},
    {"CompassStraightDown", 71, 71 + 40, CDdvPointDlg::kXAngleEdit, 270.0, 0.0},
    {"DialThirtyBelowFarOut", 155 + 40 * 0.8660254038, 68 + 40 * 0.5, CDdvPointDlg::kXYAngleEdit, -30.0, 0.0},
    {"DialUpFarOut", 155 + 5, 68 - 40, CDdvPointDlg::kXYAngleEdit, 90.0, 0.0},
    {"DialTwentyAboveNear", 155 + 20 * 0.9396926208, 68 - 20 * 0.3420201433, CDdvPointDlg::kXYAngleEdit, 20.0, 1.5},
};

class ViewPointClicks : public ViewPoint, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ViewPointClicks, SetTheAngle) {
  const ClickCase& c = GetParam();
  std::wstring text;
  runDialog([&](CDdvPointDlg& dialog, ZarnDialogDriver& driver) {
    clickAt(dialog, c.u, c.v);
    text = driver.text(c.edit).GetString();
    driver.cancel();
  });
  ASSERT_FALSE(text.empty());
  EXPECT_NEAR(std::wcstod(text.c_str(), nullptr), c.angle, c.tolerance) << text;
  EXPECT_EQ(text.find(L'.'), text.size() - 2) << "one decimal: " << text;
}

INSTANTIATE_TEST_SUITE_P(Picture, ViewPointClicks, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(ViewPoint, ClicksOutsideTheDialsChangeNothing) {
  std::wstring x, xy;
  runDialog([&](CDdvPointDlg& dialog, ZarnDialogDriver& driver) {
    clickAt(dialog, 225, 160);
    clickAt(dialog, 150, 68 - 20);  // left of the dial's centre line
    x = driver.text(CDdvPointDlg::kXAngleEdit).GetString();
    xy = driver.text(CDdvPointDlg::kXYAngleEdit).GetString();
    driver.cancel();
  });
  EXPECT_EQ(x, L"270.0");
  EXPECT_EQ(xy, L"90.0");
}

TEST_F(ViewPoint, ClickedAnglesAreApplied) {
  runDialog([](CDdvPointDlg& dialog, ZarnDialogDriver& driver) {
    clickAt(dialog, 71 + 40, 71);     // 0
    clickAt(dialog, 155 + 40, 68);    // 0
    driver.ok();
  });
  EXPECT_TRUE(looksAlong(OdGeVector3d::kXAxis)) << dialogViewText();
}

COLORREF pixelAt(HWND window, const CRect& rect, double u, double v) {
  HDC dc = ::GetDC(window);
  const COLORREF colour = ::GetPixel(dc, rect.left + static_cast<int>(std::lround(u * rect.Width() / 232.0)),
                                     rect.top + static_cast<int>(std::lround(v * rect.Height() / 170.0)));
  ::ReleaseDC(window, dc);
  return colour;
}

TEST_F(ViewPoint, ThePicturePaintsTheDialsAndTheNeedles) {
  COLORREF background = 0, startNeedle = 0, startDial = 0, oldNeedle = 0, newNeedle = 0;
  CRect rect;
  runDialog([&](CDdvPointDlg& dialog, ZarnDialogDriver& driver) {
    rect = dialog.picture().rect();
    // The plan view: the compass needle points down, the dial's up.
    background = pixelAt(dialog.m_hWnd, rect, 225, 160);
    startNeedle = pixelAt(dialog.m_hWnd, rect, 71, 68 + 12);
    startDial = pixelAt(dialog.m_hWnd, rect, 155, 68 - 12);
    clickAt(dialog, 71 + 40, 71);  // 0: the new needle points right
    oldNeedle = pixelAt(dialog.m_hWnd, rect, 71, 68 + 12);
    newNeedle = pixelAt(dialog.m_hWnd, rect, 71 + 12, 68);
    driver.cancel();
  });
  EXPECT_GT(rect.Width(), 100);
  EXPECT_GT(rect.Height(), 70);
  EXPECT_EQ(background, RGB(255, 255, 255)) << "the bitmap's white";
  EXPECT_EQ(startNeedle, RGB(0, 0, 0)) << "the chosen angles over the old ones";
  EXPECT_EQ(startDial, RGB(0, 0, 0));
  EXPECT_EQ(oldNeedle, RGB(128, 128, 128)) << "the angle the view had";
  EXPECT_EQ(newNeedle, RGB(0, 0, 0));
}

TEST_F(ViewPoint, TheDialsBitmapIsInTheResources) {
  HBITMAP bitmap = ::LoadBitmapW(getModuleResourceHandle(), MAKEINTRESOURCEW(7012));
  ASSERT_NE(bitmap, nullptr);
  BITMAP size{};
  ASSERT_EQ(::GetObjectW(bitmap, sizeof size, &size), static_cast<int>(sizeof size));
  EXPECT_EQ(size.bmWidth, 232);
  EXPECT_EQ(size.bmHeight, 170);
  ::DeleteObject(bitmap);
}

TEST_F(ViewPoint, ALockedViewportEndsTheDialogWithoutAChange) {
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
    viewport->setWidth(100);
    viewport->setHeight(100);
    viewport->setLocked();
    id = paper->appendOdDbEntity(viewport);
  }
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(setShort(L"CVPORT", 2), RTNORM);
  const OdGeVector3d before = OdDbViewportPtr(id.safeOpenObject())->viewDirection();
  const INT_PTR result = runDialog([](CDdvPointDlg&, ZarnDialogDriver& driver) {
    driver.type(CDdvPointDlg::kXAngleEdit, L"0");
    driver.type(CDdvPointDlg::kXYAngleEdit, L"0");
    driver.ok();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(printed(L"命令无法在视图锁定的视口中使用。")) << transcript();
  EXPECT_EQ(OdDbViewportPtr(id.safeOpenObject())->viewDirection(), before);
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
}

}  // namespace
