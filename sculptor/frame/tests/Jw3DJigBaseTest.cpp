// The staged jig base: what each stage acquires and when a sample counts
// as unchanged, driven by typed answers as a user gives them.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <host/Host.h>
#include <host/Jig.h>
#include <drawing/GeTol.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The base as a primitive jig uses it; `typedCheck` routes the stage-3
// samples through the typed-distance check, as subclasses do.
class StageJig : public Jw3DJigBase {
 public:
  // The typed branch bypasses the base sampler, so it has to hand over the input settings itself
  // before it acquires anything.
  DragStatus sampler() override {
    if (typedCheck) {
      applyInputSettings();
      return sampleDistanceToPointTyped();
    }
    return Jw3DJigBase::sampler();
  }
  bool typedCheck = false;
};

class Jw3DJigBaseTest : public ::testing::Test {
 protected:
  // Drops the drags logged by earlier tests, so zarnLastDrag() can't report one of theirs.
  void SetUp() override { zarnClearDragLog(); }

  // Queues the answers before the drag starts, because the drag reads them as it runs. The same
  // jig serves all calls in a test, so a second drag starts from the values the first one left.
  KvEdJig::DragStatus drag(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    jig.setDispPrompt(L"\nDrag: ");
    return jig.drag();
  }

  ZarnSession session;
  StageJig jig;
};

TEST_F(Jw3DJigBaseTest, StartsAsTheOwnerExpectsIt) {
  EXPECT_EQ(jig.m_stage, 0);
  EXPECT_EQ(jig.m_value, 0.0);
  EXPECT_EQ(jig.m_inputControls, 128);
  EXPECT_EQ(jig.m_cursorType, -1);
  EXPECT_TRUE(jig.m_keywords.IsEmpty());
  EXPECT_FALSE(jig.m_picked);
  EXPECT_TRUE(jig.m_curPoint.isEqualTo(OdGePoint3d::kOrigin));
}

TEST_F(Jw3DJigBaseTest, EachSampleHandsTheInputSettingsToTheHost) {
  jig.m_stage = Jw3DJigBase::kStagePointFromBase;
  jig.m_inputControls = 0xA081;
  jig.m_cursorType = KvEdJig::kRubberBand;
  jig.m_keywords = L"Cube Length _Cube Length";
  // "L" abbreviates Length, the second keyword in the list, hence kKW2.
  EXPECT_EQ(drag(L"L"), KvEdJig::kKW2);
  EXPECT_EQ(jig.userInputControls(), 0xA081);
  EXPECT_EQ(jig.specialCursorType(), KvEdJig::kRubberBand);
  EXPECT_STREQ(jig.keywordList(), L"Cube Length _Cube Length");

  // An empty list goes to the host as an empty text.
  jig.m_keywords.Empty();
  jig.applyInputSettings();
  ASSERT_NE(jig.keywordList(), nullptr);
  EXPECT_STREQ(jig.keywordList(), L"");
}

TEST_F(Jw3DJigBaseTest, APointAtTheHeldPointIsNoChange) {
  // The first sample at the origin repeats the point the jig starts with.
  EXPECT_EQ(drag(L"0,0,0"), KvEdJig::kNormal);
  EXPECT_EQ(zarnLastDrag().samples, 1);
  EXPECT_EQ(zarnLastDrag().updates, 0);

  // The answers marked ~ are sampled without ending the drag; 5,5 ends it. Of the four samples
  // 1,1, the first 2,2 and 5,5 differ from the point held before them, which makes three updates.
  EXPECT_EQ(drag(L"~1,1 ~2,2 ~2,2 5,5"), KvEdJig::kNormal);
  EXPECT_EQ(zarnLastDrag().samples, 4);
  EXPECT_EQ(zarnLastDrag().updates, 3) << "the second 2,2 changed nothing";
  EXPECT_TRUE(jig.m_curPoint.isEqualTo(OdGePoint3d(5, 5, 0)));
}

TEST_F(Jw3DJigBaseTest, StagesAcquireTheirKindOfValue) {
  struct Case {
    int stage;
    const wchar_t* answers;
    double value;        // m_value afterwards
    OdGePoint3d point;   // m_curPoint afterwards
    double angle;        // m_angle afterwards
  };
  // atan(1) is an eighth of a turn, so twice that is 90 degrees in radians.
  const double quarter = std::atan(1.0) * 2;
  // All cases start from the base point (1,1,1). "@3,4" is relative to it and gives (4,5,1); on
  // the base plane the typed height 9 gives way to the base's 1. The points 4,5,1 and 1,6,1 both
  // lie 5 from the base, but the stage decides whether the point is stored along with the
  // distance. The angle is measured from the origin: 0,5 is a quarter turn from there, while from
  // the base it would be about 104 degrees.
  const Case cases[] = {
      {Jw3DJigBase::kStagePoint, L"3,4", 0, {3, 4, 0}, 0},
      {Jw3DJigBase::kStagePointFromBase, L"@3,4", 0, {4, 5, 1}, 0},
      {Jw3DJigBase::kStagePointOnBasePlane, L"3,4,9", 0, {3, 4, 1}, 0},
      {Jw3DJigBase::kStageDistanceToPoint, L"4,5,1", 5, {4, 5, 1}, 0},
      {Jw3DJigBase::kStageDistance, L"7.5", 7.5, {0, 0, 0}, 0},
      {Jw3DJigBase::kStageDistanceFromBase, L"4,5,1", 5, {0, 0, 0}, 0},
      {Jw3DJigBase::kStageDistanceEx, L"1,6,1", 5, {1, 6, 1}, 0},
      {Jw3DJigBase::kStageAngle, L"0,5", 0, {0, 0, 0}, quarter},
  };
  for (const Case& c : cases) {
    // A new jig for each case starts with zero values, so nothing left by one stage can satisfy
    // the next.
    StageJig fresh;
    fresh.m_stage = c.stage;
    fresh.setBasePoint(OdGePoint3d(1, 1, 1));
    zarnEditorInput().queue(c.answers);
    fresh.setDispPrompt(L"\nDrag: ");
    ASSERT_EQ(fresh.drag(), KvEdJig::kNormal) << "stage " << c.stage;
    EXPECT_NEAR(fresh.m_value, c.value, 1e-9) << "stage " << c.stage;
    EXPECT_TRUE(fresh.m_curPoint.isEqualTo(c.point, OdGeTol(1e-9)))
        << "stage " << c.stage << ": " << fresh.m_curPoint.x << "," << fresh.m_curPoint.y << ","
        << fresh.m_curPoint.z;
    EXPECT_NEAR(fresh.m_angle, c.angle, 1e-9) << "stage " << c.stage;
  }
}

// A typed 8 sets the value and leaves m_picked false. The point 0,6 lies 6 from the origin, so it
// sets the value to 6, is stored as the current point and turns m_picked on.
TEST_F(Jw3DJigBaseTest, TypedOrPickedDistancesAreTold) {
  jig.m_stage = Jw3DJigBase::kStageDistanceEx;
  ASSERT_EQ(drag(L"8"), KvEdJig::kNormal);
  EXPECT_EQ(jig.m_value, 8.0);
  EXPECT_FALSE(jig.m_picked);
  ASSERT_EQ(drag(L"0,6"), KvEdJig::kNormal);
  EXPECT_EQ(jig.m_value, 6.0);
  EXPECT_TRUE(jig.m_picked);
  EXPECT_TRUE(jig.m_curPoint.isEqualTo(OdGePoint3d(0, 6, 0)));
}

// 3,4 and 0,5 both lie 5 from the origin. This stage judges change by the distance, so the second
// point is dropped though it differs from the first.
TEST_F(Jw3DJigBaseTest, AnEqualDistanceLeavesThePointWhereItWas) {
  jig.m_stage = Jw3DJigBase::kStageDistanceToPoint;
  ASSERT_EQ(drag(L"3,4"), KvEdJig::kNormal);
  // Another point at the same distance: no change, so no new point either.
  ASSERT_EQ(drag(L"0,5"), KvEdJig::kNormal);
  EXPECT_EQ(zarnLastDrag().updates, 0);
  EXPECT_TRUE(jig.m_curPoint.isEqualTo(OdGePoint3d(3, 4, 0)));
}

TEST_F(Jw3DJigBaseTest, TheTypedCheckTellsATypedDistanceFromAPick) {
  jig.m_stage = Jw3DJigBase::kStageDistanceToPoint;
  jig.typedCheck = true;
  ASSERT_EQ(drag(L"3,4"), KvEdJig::kNormal);
  EXPECT_TRUE(jig.m_picked) << "a pointer position";
  EXPECT_EQ(jig.m_value, 5.0);

  // Typed: the distance along the pointer's direction.
  ASSERT_EQ(drag(L"10"), KvEdJig::kNormal);
  EXPECT_FALSE(jig.m_picked);
  EXPECT_EQ(jig.m_value, 10.0);
  // The first drag left the pointer at 3,4, which is the direction (0.6, 0.8); ten units along it
  // end at 6,8. Without that earlier drag there would be no such direction to follow.
  EXPECT_TRUE(jig.m_curPoint.isEqualTo(OdGePoint3d(6, 8, 0)));
}

TEST_F(Jw3DJigBaseTest, StagesOutsideTheTableAcquireNothing) {
  // Outside a drag an acquire call would answer kCancel.
  for (int stage : {7, 9, -1}) {
    // The sampler is called directly, with no drag running, so kNormal shows that the stage made
    // no acquire call.
    jig.m_stage = stage;
    EXPECT_EQ(jig.sampler(), KvEdJig::kNormal) << "stage " << stage;
  }
  // The counter-check: a stage that does acquire answers kCancel here, without which the loop
  // above would prove nothing.
  jig.m_stage = Jw3DJigBase::kStagePoint;
  EXPECT_EQ(jig.sampler(), KvEdJig::kCancel);
}

// The 4 from the first drag has to survive both a keyword answer and a cancelled drag.
TEST_F(Jw3DJigBaseTest, AFailedAcquireStoresNothing) {
  jig.m_stage = Jw3DJigBase::kStageDistanceEx;
  jig.m_keywords = L"2Point _2Point";
  ASSERT_EQ(drag(L"4"), KvEdJig::kNormal);
  EXPECT_EQ(drag(L"2Point"), KvEdJig::kKW1);
  EXPECT_EQ(drag(L""), KvEdJig::kCancel) << "Enter is refused and then the input runs out";
  EXPECT_EQ(jig.m_value, 4.0);
  EXPECT_FALSE(jig.m_picked);
}

}  // namespace
