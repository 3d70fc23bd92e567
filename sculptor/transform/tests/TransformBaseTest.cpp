// What the transform commands share: whether the view is a 3D one, the
// switch to 3D wireframe around 3DMOVE, 3DROTATE and 3DSCALE (and back,
// also after a cancel), the angle-direction report, and transforming a
// list of objects.
#include "TransformTestSupport.h"

#include <sculptor/transform/TransformBase.h>

#include <drawing/DbObjectReactor.h>
#include <drawing/DbViewport.h>
#include <drawing/RxObjectImpl.h>

#include <ostream>
#include <vector>

using namespace transformtest;

namespace {

// One view with the answer expected from isNonPlanView. The UCS is turned in its own plane, so its
// normal stays the world's Z whatever the angle.
struct ViewCase {
  const char* name;
  OdGeVector3d direction;
  double ucsTurn;  // degrees about Z
  bool nonPlan;
};
std::ostream& operator<<(std::ostream& out, const ViewCase& c) { return out << c.name; }

// A side view shares no axis with the UCS pair by pair (its screen x is
// the UCS Y, its screen y the UCS Z), so it counts as a view from an
// angle; a front view shares the X axis, a plan view the normal.
const ViewCase kViewCases[] = {
    {"Plan", OdGeVector3d(0, 0, 1), 0, false},
    {"PlanOfATurnedUcs", OdGeVector3d(0, 0, 1), 30, false},
    {"Front", OdGeVector3d(0, -1, 0), 0, false},
    {"Side", OdGeVector3d(1, 0, 0), 0, true},
    {"Isometric", OdGeVector3d(1, -1, 1), 0, true},
    {"FromBelow", OdGeVector3d(-1, 1, -1), 0, true},
};

class ViewKinds : public TransformCommand, public ::testing::WithParamInterface<ViewCase> {};

// Sets the UCS and the view of the case, then asks. With the UCS turned by 30 degrees a view from
// 0,0,1 shares neither X nor Y with it, but the common normal still makes it a plan view.
TEST_P(ViewKinds, AreTold) {
  const ViewCase& c = GetParam();
  const double turn = c.ucsTurn * kPi / 180;
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d(std::cos(turn), std::sin(turn), 0),
         OdGeVector3d(-std::sin(turn), std::cos(turn), 0));
  lookFrom(c.direction);
  EXPECT_EQ(isNonPlanView(), c.nonPlan);
  // The expectation above does not leave the test when it fails, so the world UCS is put back
  // either way.
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::kIdentity), eOk);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewKinds, ::testing::ValuesIn(kViewCases),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// The view asked about has to follow CVPORT: viewport 2 is given an isometric view, then 1, the
// paper, a plan one, and the answer must change with it.
TEST_F(TransformCommand, AViewportOfALayoutIsReadForTheView) {
  OdDbObjectId viewportId;
  {
    // The block closes the paper space record and the viewport before TILEMODE enters the layout.
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewportId = paper->appendOdDbEntity(viewport);
  }
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  ASSERT_EQ(setShort(L"CVPORT", 2), RTNORM);
  lookFrom(OdGeVector3d(1, -1, 1));
  EXPECT_TRUE(isNonPlanView());
  ASSERT_EQ(setShort(L"CVPORT", 1), RTNORM);
  lookFrom(OdGeVector3d(0, 0, 1));
  EXPECT_FALSE(isNonPlanView()) << "paper space itself";
}

// ANGBASE is held in radians and reported in degrees, pi / 2 as 90. An angle written by the
// drawing's own settings would be counted from that base and come out as 0, so the report has to
// be free of both ANGBASE and ANGDIR. Both variables must hold their old values afterwards.
TEST_F(TransformCommand, TheAngleDirectionReportShowsTheBaseAsAnAbsoluteAngle) {
  ASSERT_EQ(setShort(L"ANGDIR", 1), RTNORM);
  resbuf base{};
  base.restype = RTREAL;
  base.resval.rreal = kPi / 2;
  ASSERT_EQ(kvedSetVar(L"ANGBASE", &base), RTNORM);
  wchar_t line[260] = {};
  ASSERT_EQ(reportAngleDirection(L"Caption", line), RTNORM);
  EXPECT_STREQ(line, L"\nCaption:  ANGDIR=顺时针 ANGBASE=90\n");
  EXPECT_EQ(readShort(L"ANGDIR"), 1);
  resbuf after{};
  kvedGetVar(L"ANGBASE", &after);
  EXPECT_DOUBLE_EQ(after.resval.rreal, kPi / 2);
  // With ANGBASE untouched, the direction word changes and the 90 stays.
  ASSERT_EQ(setShort(L"ANGDIR", 0), RTNORM);
  ASSERT_EQ(reportAngleDirection(L"X", line), RTNORM);
  EXPECT_STREQ(line, L"\nX:  ANGDIR=逆时针 ANGBASE=90\n");
}

TEST_F(TransformCommand, ObjectsThatCannotBeOpenedAreSkipped) {
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(5, 0, 0), OdGePoint3d(6, 0, 0));
  // The temporary pointer closes the line at the end of the statement, so it is erased and closed
  // when the list is worked through.
  b.safeOpenObject(OdDb::kForWrite)->erase();
  // The good object comes last: the loop must get past a null id and an erased object to reach it,
  // and still report success.
  EXPECT_EQ(transformEntities({OdDbObjectId(), b, a}, OdGeMatrix3d::translation(OdGeVector3d(0, 3, 0))), RTNORM);
  EXPECT_EQ(startOf(a), OdGePoint3d(0, 3, 0));
}

// ---- the wireframe switch ----

// Notes each visual style the active viewport record is given.
class StyleWatch : public OdDbObjectReactor {
 public:
  // Handles both kinds of viewport, the record of the model tab and the entity of a layout. Any
  // change to the object calls this, not just one of the style, so a style equal to the last one
  // noted is dropped.
  void modified(const OdDbObject* object) override {
    // Told once the object is closed: read it anew.
    OdDbObjectPtr open = object->objectId().openObject();
    // The raw pointers stay valid because the smart pointer above holds the object until the end
    // of the method.
    const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(open).get();
    const OdDbViewport* viewport = OdDbViewport::cast(open).get();
    const OdDbObjectId style = record ? record->visualStyle() : viewport ? viewport->visualStyle() : OdDbObjectId();
    if (seen.empty() || seen.back() != style) seen.push_back(style);
  }
  std::vector<OdDbObjectId> seen;
};

struct SwitchCase {
  const char* name;
  const wchar_t* command;
  // Chooses between the two ways of starting the command in the test, which the commands answer
  // differently.
  bool byProgram;
  bool isometric;
  // The style before the command, and also the one expected once it has ended, switched or not.
  const wchar_t* startStyle;
  bool inLayoutViewport;
  const wchar_t* answers;  // after the command and its selection
  bool switches;           // 3D wireframe while it runs, back afterwards
};
std::ostream& operator<<(std::ostream& out, const SwitchCase& c) { return out << c.name; }

// In these cases a switch needs a view from an angle and a start in 2dWireframe; Conceptual is
// left alone. Given both, 3DSCALE and 3DROTATE switch when typed, 3DMOVE when run by a program.
// The cancelled case has no answers after the selection, so the command ends at its next prompt
// with the switch already made.
const SwitchCase kSwitchCases[] = {
    {"ScaleTypedInAView", L"3DSCALE", false, true, L"2dWireframe", false, L"0,0,0 2\n", true},
    {"ScaleByAProgram", L"3DSCALE", true, true, L"2dWireframe", false, L"0,0,0 2\n", false},
    {"ScaleInThePlanView", L"3DSCALE", false, false, L"2dWireframe", false, L"0,0,0 2\n", false},
    {"ScaleShowingConceptual", L"3DSCALE", false, true, L"Conceptual", false, L"0,0,0 2\n", false},
    {"ScaleInALayoutViewport", L"3DSCALE", false, true, L"2dWireframe", true, L"0,0,0 2\n", true},
    {"ScaleCancelledStillRestores", L"3DSCALE", false, true, L"2dWireframe", false, L"", true},
    // 3DMOVE the other way round: started by a program it switches.
    {"MoveTypedInAView", L"3DMOVE", false, true, L"2dWireframe", false, L"\n1,0,0\n", false},
    {"MoveByAProgram", L"3DMOVE", true, true, L"2dWireframe", false, L"\n1,0,0\n", true},
    {"MoveByAProgramInThePlanView", L"3DMOVE", true, false, L"2dWireframe", false, L"\n1,0,0\n", false},
    {"RotateTypedInAView", L"3DROTATE", false, true, L"2dWireframe", false, L"0,0,0\nZ\n90\n", true},
    {"RotateByAProgram", L"3DROTATE", true, true, L"2dWireframe", false, L"0,0,0\n90\n", false},
};

class WireframeSwitch : public TransformCommand, public ::testing::WithParamInterface<SwitchCase> {};

// Prepares the viewport, watches it while the command runs, and compares the styles it went
// through with the expected pair. The final style is checked apart, so a command that switched
// without going back fails both.
TEST_P(WireframeSwitch, FollowsHowAndWhereTheCommandRuns) {
  const SwitchCase& c = GetParam();
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  // The model tab's active viewport record, replaced below by the new entity when the case runs in
  // a layout.
  OdDbObjectId watched = db()->getActiveViewportId();
  if (c.inLayoutViewport) {
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
    viewport->setWidth(100);
    viewport->setHeight(100);
    viewport->setVisualStyle(visualStyleNamed(L"2dWireframe"));
    watched = paper->appendOdDbEntity(viewport);
    // Both are closed by hand here, because the layout is entered inside the same block.
    viewport.release();
    paper.release();
    ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShort(L"CVPORT", 2), RTNORM);
  } else {
    OdDbViewportTableRecordPtr active = watched.safeOpenObject(OdDb::kForWrite);
    active->setVisualStyle(visualStyleNamed(c.startStyle));
  }
  if (c.isometric) lookFrom(OdGeVector3d(1, -1, 1));
  // Lives on the stack, so it has to be taken off the viewport before the test ends.
  OdStaticRxObject<StyleWatch> watch;
  // Attached after the start style and the view are set, so the test's own preparations are not
  // noted.
  watched.safeOpenObject(OdDb::kForWrite)->addReactor(&watch);

  // ALL picks the box and the empty line ends the selection, which is the same for all three
  // commands.
  std::wstring answers = L"ALL\n\n";
  answers += c.answers;
  zarnEditorInput().queue(answers.c_str());
  if (c.byProgram)
    zarnRunProgramCommand(c.command);
  else
    zarnRunCommand(c.command);
  watched.safeOpenObject(OdDb::kForWrite)->removeReactor(&watch);

  const OdDbObjectId start = visualStyleNamed(c.startStyle);
  std::vector<OdDbObjectId> expected;
  if (c.switches) expected = {visualStyleNamed(L"Wireframe"), start};
  std::vector<OdDbObjectId> changes;
  // Leading notes of the start style are dropped: they come from other changes made before a
  // switch. Notes of start, Wireframe, start become Wireframe, start, and a lone start becomes an
  // empty list, which is what a case without a switch expects.
  for (const OdDbObjectId& style : watch.seen)
    if (style != start || !changes.empty()) changes.push_back(style);
  EXPECT_EQ(changes, expected) << transcript();
  OdDbObjectPtr viewport = watched.safeOpenObject();
  const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(viewport).get();
  EXPECT_EQ(record ? record->visualStyle() : OdDbViewport::cast(viewport)->visualStyle(), start);
  (void)box;
}

INSTANTIATE_TEST_SUITE_P(Commands, WireframeSwitch, ::testing::ValuesIn(kSwitchCases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

}  // namespace
