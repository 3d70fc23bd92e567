// The classic rotate engine (3DROTATE in a plan view, or started by a
// program): the angle remembered per layout, the reference angle, the
// multiple copies by free angles, an angle between items or a fill angle,
// Undo among them, refused counts, the undo group ended on every way out,
// and layout viewports clipped while they turn.
#include "TransformTestSupport.h"

#include <sculptor/transform/RotateEngine.h>

#include <host/LayoutManager.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/DbViewport.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace transformtest;

namespace {

// Drives the classic rotate engine with scripted answers and judges it by the drawing, the return
// code and the printed prompts. Most tests call the engine directly through runEngine, while the
// plan view and undo group tests type 3DROTATE with run, so that the command around the engine
// takes part too. The line fixture starts at the base point 0,0,0, which lets lineAngles read each
// turn off the line's end. The viewport fixtures build on the same class but work in Layout1, so
// they make it current before, and Model after, each test. An answer string that stops early
// stands for a cancel at the next prompt.
class RotateEngine : public TransformCommand {
 protected:
  // The engine run in-process on the answers.
  static int runEngine(const wchar_t* answers) {
    // The answers are queued before execute, which reads them in prompt order. An empty line is
    // Enter: in "L\n\n" it ends the selection.
    zarnEditorInput().queue(answers);
    CKvRotateCmd engine;
    return engine.execute();
  }
  // The angles (degrees) of the ends of the lines of model space.
  static std::vector<long> lineAngles() {
    // A line from the origin to (0,10,0) gives 90. Rounding comes before the remainder, so an end
    // a hair below a whole turn, 359.9999999, becomes 360 and then 0. Sorting makes the result
    // independent of the order in which copies were added.
    std::vector<long> angles;
    for (const OdDbObjectId& id : entitiesOf<OdDbLine>()) angles.push_back(std::lround(degreesOf(endOf(id))) % 360);
    std::sort(angles.begin(), angles.end());
    return angles;
  }
  // Added while the fixture is constructed, before SetUp runs. It lies at 0 degrees, so after one
  // turn about the origin the direction of its end is the angle turned.
  OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
};

TEST_F(RotateEngine, ThreeDRotateInThePlanViewRunsIt) {
  run(L"3DROTATE L\n\n0,0,0\n90\n");
  // A quarter turn counterclockwise takes the end from (10,0,0) to (0,10,0).
  EXPECT_TRUE(endOf(line).isEqualTo(OdGePoint3d(0, 10, 0), OdGeTol(1e-9))) << transcript();
  EXPECT_TRUE(printed(L"\nUCS 当前的正角方向:  ANGDIR=逆时针  ANGBASE=0\n"));
  EXPECT_TRUE(printed(L"\n指定旋转角度, 或 [复制(C)/多重复制(M)/参照(R)] <0>: "));
}

// Two angles are typed, 30 in Model and 45 in Layout1, and each layout is then visited again with
// Enter alone. One value shared by both layouts would offer 45 on the return to Model.
TEST_F(RotateEngine, TheAngleIsRememberedPerLayout) {
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\n30\n"), RTNORM);
  ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Layout1"), eOk);
  // Layout1 needs a line of its own in paper space, because the model line is not what L should
  // find there. The checks follow it from 45 to 90 degrees.
  const OdDbObjectId sheetLine = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), db()->getPaperSpaceId());
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\n45\n"), RTNORM);
  EXPECT_NEAR(degreesOf(endOf(sheetLine)), 45, 1e-9);

  ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Model"), eOk);
  zarnCommandLine().clear();
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\n\n"), RTNORM);
  EXPECT_TRUE(printed(L"<30>: ")) << transcript();
  // The typed 30 and the remembered 30 add up, as the line itself was turned both times.
  EXPECT_NEAR(degreesOf(endOf(line)), 60, 1e-9) << "Enter rotates by the remembered angle";
  ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Layout1"), eOk);
  zarnCommandLine().clear();
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\n\n"), RTNORM);
  EXPECT_TRUE(printed(L"<45>: ")) << transcript();
  EXPECT_NEAR(degreesOf(endOf(sheetLine)), 90, 1e-9);
  // Leaves Model current again, as the test found it.
  ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Model"), eOk);
}

TEST_F(RotateEngine, AReferenceOfThirtyAndANewAngleOfNinetyTurnBySixty) {
  // The turn is the new angle less the reference: 90 - 30 = 60.
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\nR\n30\n90\n"), RTNORM);
  EXPECT_NEAR(degreesOf(endOf(line)), 60, 1e-9);
  zarnCommandLine().clear();
  // Enter at both prompts takes 30 and 90 again, another turn of 60, so the line ends at 120.
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\nR\n\n\n"), RTNORM);
  EXPECT_TRUE(printed(L"\n指定参照角 <30>: ")) << transcript();
  EXPECT_TRUE(printed(L"\n指定新角度或 [点(P)] <90>: ")) << transcript();
  EXPECT_NEAR(degreesOf(endOf(line)), 120, 1e-9) << "the remembered pair again";
}

TEST_F(RotateEngine, CopyKeepsTheSourceAndTurnsACopy) {
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\nC\n90\n"), RTNORM);
  EXPECT_TRUE(printed(L"\n旋转一组选定对象。"));
  // The source stays at 0 and the copy stands at 90. A plain rotation would leave the single angle
  // 90.
  EXPECT_EQ(lineAngles(), (std::vector<long>{0, 90}));
}

struct MultipleCase {
  const char* name;
  const wchar_t* answers;  // after the Multiple option
  // Expected result of lineAngles, in ascending order; the 0 is the source, which Multiple leaves
  // in place.
  std::vector<long> angles;
  // Where it is null the printed text is not checked at all.
  const wchar_t* message;  // printed once, or null
};
std::ostream& operator<<(std::ostream& out, const MultipleCase& c) { return out << c.name; }

// The count includes the source. A whole turn is divided by the count, as the last item would
// otherwise fall on the first: 360 / 4 = 90. A partial fill has an item at each end, so it is
// divided by one less: 90 / 3 = 30. Free angles are each measured from the source, so 10 and 20
// give copies at 10 and 20, not at 10 and 30. After a refused value the same prompt takes the next
// answer.
const MultipleCase kMultipleCases[] = {
    {"BetweenFortyFiveAndEightItems", L"B\n45\n8\n", {0, 45, 90, 135, 180, 225, 270, 315}, nullptr},
    {"FillWithEnterAndFourItems", L"F\n\n4\n", {0, 90, 180, 270}, nullptr},
    {"FillNinetyAndFourItems", L"F\n90\n4\n", {0, 30, 60, 90}, nullptr},
    {"FreeAnglesUntilExit", L"10\n20\nE\n", {0, 10, 20}, nullptr},
    {"CountZeroAskedAgain", L"B\n45\n0\n2\n", {0, 45}, L"\n需要 1 和 32767 之间的整数。"},
    {"CountBeyondTheHostsRangeAskedAgain", L"B\n45\n40000\n2\n", {0, 45},
     L"\n需要 -32768 到 32767 之间的整数。"},
    {"FillZeroAskedAgain", L"F\n0\n180\n2\n", {0, 180}, L"\n填充角度不能为0。 "},
    {"FillCountZeroAskedAgain", L"F\n\n0\n2\n", {0, 180}, L"\n需要 1 和 32767 之间的整数。"},
    // One item short of a whole turn: no step, so no copy.
    {"FillNinetyAndOneItem", L"F\n90\n1\n", {0}, nullptr},
};

class RotateMultiple : public RotateEngine, public ::testing::WithParamInterface<MultipleCase> {};

TEST_P(RotateMultiple, MakesTheCopies) {
  const MultipleCase& c = GetParam();
  std::wstring answers = L"L\n\n0,0,0\nM\n";
  answers += c.answers;
  // RTCAN is expected for every row, also where the list of answers is complete, so the return
  // code can't tell whether copies were made; lineAngles does.
  EXPECT_EQ(runEngine(answers.c_str()), RTCAN) << "the copies are made; the command ends as cancelled";
  EXPECT_EQ(lineAngles(), c.angles) << transcript();
  if (c.message) {
    EXPECT_EQ(timesPrinted(c.message), 1u) << transcript();
  }
}

INSTANTIATE_TEST_SUITE_P(Options, RotateMultiple, ::testing::ValuesIn(kMultipleCases),
                         [](const ::testing::TestParamInfo<MultipleCase>& info) { return info.param.name; });

// An angle of many whole turns, too many to count them off one by one, is
// brought within one turn all the same: the copies are made.
TEST_F(RotateEngine, AngleOfManyTurnsMakesTheCopies) {
  // At 1e20 neighbouring doubles are 16384 apart, so taking 360 off leaves the number unchanged
  // and a loop that does so would never end. The two options cover a positive angle between items
  // and a negative fill angle.
  for (const wchar_t* option : {L"B\n1e20\n3\n", L"F\n-1e20\n3\n"}) {
    const std::wstring answers = std::wstring(L"L\n\n0,0,0\nM\n") + option;
    // Counted anew in each pass, since the copies of the first pass stay in the drawing: 1 line
    // becomes 3, then 5.
    const size_t before = entitiesOf<OdDbLine>().size();
    EXPECT_EQ(runEngine(answers.c_str()), RTCAN) << transcript();
    EXPECT_EQ(entitiesOf<OdDbLine>().size(), before + 2) << transcript();
  }
  // The angles themselves are left open. A turn by any finite angle keeps the length of 10,
  // whereas coordinates that are not numbers would fail the comparison.
  for (const OdDbObjectId& id : entitiesOf<OdDbLine>()) EXPECT_NEAR(startOf(id).distanceTo(endOf(id)), 10.0, 1e-9);
}

TEST_F(RotateEngine, AFillThatMakesNoCopyKeepsTheRememberedAngle) {
  EXPECT_EQ(runEngine(L"L\n\n0,0,0\n25\n"), RTNORM);
  // Fill 90 with one item has no step and makes no copy, so neither the 90 nor a step derived from
  // it may replace the 25 typed before.
  runEngine(L"L\n\n0,0,0\nM\nF\n90\n1\n");
  zarnCommandLine().clear();
  runEngine(L"L\n\n0,0,0\n\n");
  EXPECT_TRUE(printed(L"<25>: ")) << transcript();
}

TEST_F(RotateEngine, UndoTakesCopiesBackOneByOne) {
  // Copies at 10 and 20 are made, U removes the one at 20, and the input then runs out. The copy
  // at 10 outlives that cancel.
  runEngine(L"L\n\n0,0,0\nM\n10\n20\nU\n");
  EXPECT_EQ(lineAngles(), (std::vector<long>{0, 10})) << transcript();
  EXPECT_EQ(timesPrinted(L"\n命令已完全放弃。 "), 0u);
  // This run starts with the 10 degree copy of the first one in the drawing. Its two U answers
  // remove its own two copies and must stop there.
  runEngine(L"L\n\n0,0,0\nM\n10\n20\nU\nU\n");
  EXPECT_EQ(lineAngles(), (std::vector<long>{0, 10})) << "only this run's copies went";
  EXPECT_EQ(timesPrinted(L"\n命令已完全放弃。 "), 1u);
  // Counts the prompt that offers B and F over both runs: once at the start of each, and once more
  // when the second run has no copies left, 3 in all. After a copy exists another prompt is used.
  size_t firstPrompts = 0;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.prompt == L"\n指定旋转角度或[项目间角度(B)/填充角度(F)]: ") ++firstPrompts;
  EXPECT_EQ(firstPrompts, 3u) << "offered again after the last copy went";
}

// The undo group the engine begins ends on every way out, so that one
// UNDO later takes back one command only.
struct UndoCase {
  const char* name;
  // The whole command line, with the command name; those named as cancels break off at the prompt
  // in question.
  const wchar_t* answers;
};
std::ostream& operator<<(std::ostream& out, const UndoCase& c) { return out << c.name; }

const UndoCase kUndoCases[] = {
    {"CancelAtTheSelection", L"3DROTATE\n"},
    {"CancelAtTheBasePoint", L"3DROTATE L\n\n"},
    {"CancelAtTheAngle", L"3DROTATE L\n\n0,0,0\n"},
    {"Rotated", L"3DROTATE L\n\n0,0,0\n90\n"},
};

class RotateUndoGroup : public RotateEngine, public ::testing::WithParamInterface<UndoCase> {};

// Whatever way the first command ended, two separate LINE commands and one U follow. The fixture's
// line and the first LINE must remain, which makes 2. Were the group still open, both LINE
// commands would fall inside it and U would not take back just the last one.
TEST_P(RotateUndoGroup, EndsWithTheCommand) {
  run(GetParam().answers);
  run(L"LINE 20,0 30,0\n\nLINE 40,0 50,0\n\nU\n");
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 2u) << "U takes back the last LINE only\n" << transcript();
}

INSTANTIATE_TEST_SUITE_P(WaysOut, RotateUndoGroup, ::testing::ValuesIn(kUndoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

// ---- layout viewports ----

class RotateViewport : public RotateEngine {
 protected:
  // The frame covers x 180 to 220 and y 90 to 110, wholly inside the window 150,50 to 250,150 that
  // the tests select with. Its centre 200,100 is also the base point they type, so the viewport
  // turns in place.
  void SetUp() override {
    RotateEngine::SetUp();
    ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Layout1"), eOk);
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(200, 100, 0));
    viewport->setWidth(40);
    viewport->setHeight(20);
    viewportId = paper->appendOdDbEntity(viewport);
  }
  // The layout goes back to Model before the base class cleans up.
  void TearDown() override {
    kvdbLayoutManager()->setCurrentLayout(L"Model");
    RotateEngine::TearDown();
  }
  // Counts the 2D polylines in paper space, the kind of entity the clip boundary is made as. The
  // fixture draws none itself, so a count other than the expected one means a boundary was lost or
  // left behind. The class is read from the id, without opening the entity.
  size_t boundaries() {
    size_t count = 0;
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
      if (it->objectId().objectClass()->isDerivedFrom(OdDb2dPolyline::desc())) ++count;
    return count;
  }
  OdDbObjectId viewportId;
};

TEST_F(RotateViewport, TurnedByThirtyItKeepsAPolygonalClipTurnedWithIt) {
  EXPECT_EQ(runEngine(L"W 150,50 250,150\n\n200,100\n30\n"), RTNORM) << transcript();
  OdDbViewportPtr viewport = viewportId.safeOpenObject();
  EXPECT_TRUE(viewport->isNonRectClipOn());
  EXPECT_NEAR(viewport->twistAngle(), kPi / 6, 1e-12);
  ASSERT_FALSE(viewport->nonRectClipEntityId().isNull());
  const OdGeExtents3d clip = extentsOf(viewport->nonRectClipEntityId());
  // Half the width of the turned 40 x 20 frame along x: 20 * cos 30 + 10 * sin 30 = 17.32 + 5 =
  // 22.32, so the boundary reaches x = 222.32. Unturned it would end at 220.
  const double half = 20 * std::cos(kPi / 6) + 10 * std::sin(kPi / 6);
  EXPECT_NEAR(clip.maxPoint().x, 200 + half, 1e-9) << "the boundary turned";
  viewport.release();
  EXPECT_EQ(boundaries(), 1u);
}

// After a quarter turn the sides are parallel to the axes again, so a plain rectangle describes
// the frame. The clip must be off, its id null and the polyline gone from paper space; the three
// are checked apart because each could be left behind alone.
TEST_F(RotateViewport, TurnedByNinetyItIsRectangularAgain) {
  EXPECT_EQ(runEngine(L"W 150,50 250,150\n\n200,100\n90\n"), RTNORM) << transcript();
  OdDbViewportPtr viewport = viewportId.safeOpenObject();
  EXPECT_FALSE(viewport->isNonRectClipOn());
  EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
  EXPECT_NEAR(viewport->twistAngle(), kPi / 2, 1e-12);
  viewport.release();
  EXPECT_EQ(boundaries(), 0u) << "the boundary is erased";
}

// A right angle is one past a whole turn and below zero too.
struct RightTwistCase {
  const char* name;
  // In radians, while the angle below is typed in degrees.
  double twistBefore;
  const wchar_t* angle;
};
std::ostream& operator<<(std::ostream& out, const RightTwistCase& c) { return out << c.name; }

// Twist before plus turn: 270 + 90 = 360, 360 + 90 = 450 and 0 - 90 = -90 degrees. All are
// multiples of 90, though none is the plain 90 of the test above.
const RightTwistCase kRightTwists[] = {
    {"AWholeTurn", 3 * kPi / 2, L"90"},
    {"PastAWholeTurn", 2 * kPi, L"90"},
    {"BelowZero", 0.0, L"-90"},
};

class RotateViewportTwists : public RotateViewport, public ::testing::WithParamInterface<RightTwistCase> {};

TEST_P(RotateViewportTwists, EndRectangular) {
  {
    // The inner block closes the viewport, open for write here, before the engine has to open it.
    OdDbViewportPtr viewport = viewportId.safeOpenObject(OdDb::kForWrite);
    viewport->setTwistAngle(GetParam().twistBefore);
  }
  const std::wstring answers = std::wstring(L"W 150,50 250,150\n\n200,100\n") + GetParam().angle + L"\n";
  EXPECT_EQ(runEngine(answers.c_str()), RTNORM) << transcript();
  OdDbViewportPtr viewport = viewportId.safeOpenObject();
  EXPECT_FALSE(viewport->isNonRectClipOn()) << viewport->twistAngle();
  EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
  viewport.release();
  EXPECT_EQ(boundaries(), 0u) << "the boundary is erased";
}

INSTANTIATE_TEST_SUITE_P(Twists, RotateViewportTwists, ::testing::ValuesIn(kRightTwists),
                         [](const ::testing::TestParamInfo<RightTwistCase>& info) { return info.param.name; });

TEST_F(RotateViewport, WithoutTurningTheViewAThirtyTurnKeepsTheClip) {
  // At 0 the frame turns but the view inside does not. The clip follows the frame, so it is still
  // needed, while the twist stays exactly 0.
  ASSERT_EQ(setShort(L"VPROTATEASSOC", 0), RTNORM);
  EXPECT_EQ(runEngine(L"W 150,50 250,150\n\n200,100\n30\n"), RTNORM);
  OdDbViewportPtr viewport = viewportId.safeOpenObject();
  EXPECT_TRUE(viewport->isNonRectClipOn());
  EXPECT_EQ(viewport->twistAngle(), 0.0);
  viewport.release();
  // Back to 1, the setting under which the other viewport tests expect the twist to follow. Only
  // EXPECT checks stand in between, so a failed one does not skip this line.
  ASSERT_EQ(setShort(L"VPROTATEASSOC", 1), RTNORM);
}

TEST_F(RotateViewport, ACancelledAngleTakesTheTemporaryClipAway) {
  // The input ends at the angle prompt, after the engine may already have given the viewport a
  // boundary to turn. Clip flag, id and polyline must all be gone again.
  EXPECT_EQ(runEngine(L"W 150,50 250,150\n\n200,100\n"), RTCAN);
  OdDbViewportPtr viewport = viewportId.safeOpenObject();
  EXPECT_FALSE(viewport->isNonRectClipOn());
  EXPECT_TRUE(viewport->nonRectClipEntityId().isNull());
  viewport.release();
  EXPECT_EQ(boundaries(), 0u);
}

// Copy turns the copies only: the selected viewport keeps its frame as it
// was, without the boundary made for it while it might turn.
struct ViewportCopyCase {
  const char* name;
  const wchar_t* angle;
  // Whether the copy needs a polygonal boundary: at 30 degrees it does, at 90 it is a rectangle
  // again.
  bool copyClipped;
};
std::ostream& operator<<(std::ostream& out, const ViewportCopyCase& c) { return out << c.name; }

const ViewportCopyCase kViewportCopies[] = {
    {"ThirtyDegrees", L"30", true},
    {"ARightAngle", L"90", false},
};

class RotateViewportCopy : public RotateViewport, public ::testing::WithParamInterface<ViewportCopyCase> {};

TEST_P(RotateViewportCopy, LeavesTheSourceAsItWas) {
  const std::wstring answers = std::wstring(L"W 150,50 250,150\n\n200,100\nC\n") + GetParam().angle + L"\n";
  EXPECT_EQ(runEngine(answers.c_str()), RTNORM) << transcript();
  OdDbObjectId copyId;
  {
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step()) {
      OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get());
      // The copy is the viewport that is not the source and has a twist. The twist test passes
      // over any other viewport of the layout that is not turned, and the null test passes over
      // entities of other kinds, such as the boundary.
      if (!viewport.isNull() && it->objectId() != viewportId && std::abs(viewport->twistAngle()) > 1e-9)
        copyId = it->objectId();
    }
  }
  ASSERT_FALSE(copyId.isNull()) << "a turned copy";
  {
    OdDbViewportPtr source = viewportId.safeOpenObject();
    EXPECT_FALSE(source->isNonRectClipOn());
    EXPECT_TRUE(source->nonRectClipEntityId().isNull());
    EXPECT_EQ(source->twistAngle(), 0.0);
    OdDbViewportPtr copy = copyId.safeOpenObject();
    EXPECT_EQ(copy->isNonRectClipOn(), GetParam().copyClipped);
    if (GetParam().copyClipped) {
      ASSERT_FALSE(copy->nonRectClipEntityId().isNull());
      // Removing the source's boundary must not take the copy's with it, so the copy's id has to
      // lead to a living entity.
      EXPECT_FALSE(copy->nonRectClipEntityId().isErased()) << "the copy's own boundary";
    }
  }
  // A boundary left over from the source would make this 2 for the 30 degree turn and 1 for the
  // right angle.
  EXPECT_EQ(boundaries(), GetParam().copyClipped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateViewportCopy, ::testing::ValuesIn(kViewportCopies),
                         [](const ::testing::TestParamInfo<ViewportCopyCase>& info) { return info.param.name; });

}  // namespace
