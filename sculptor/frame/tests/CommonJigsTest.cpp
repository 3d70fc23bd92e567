/*
 * Drives the shared jigs through scripted drags and checks what each one acquires, how it filters
 * repeated samples and which settings the host receives. Each test queues input text first and
 * then calls drag(), which takes its samples from that queue; the drag's status, the jig's public
 * fields and zarnLastDrag() show the outcome. In the queue a leading ~ marks a cursor move that
 * leaves the drag running, and an answer without it ends the drag. One jig is often dragged
 * several times, so its fields and keyword list carry over from one drag to the next.
 */
#include <sculptor/frame/jigs/AcEdJigEx.h>
#include <sculptor/frame/jigs/HyphenPrefixed.h>
#include <sculptor/frame/jigs/KvCommonDimJig.h>
#include <sculptor/frame/jigs/KvGetCornerJig.h>

#include "JigTestSupport.h"

#include <host/Coordinates.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/GeAngle.h>
#include <drawing/GePoint2d.h>

#include <cwchar>
#include <string>

namespace {

using CommonJigTest = JigSessionTest;

TEST_F(CommonJigTest, PointStageCountsOnlyChangedSamples) {
  CKvCommonDimJig jig;
  jig.setDispPrompt(L"\nPoint: ");
  // Two moves and the final point make three samples. The second move repeats 1,2, so only the
  // first move and 5,5 count as updates.
  queue(L"~1,2 ~1,2 5,5");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_POINT_NEAR(OdGePoint3d(5, 5, 0), jig.m_curPoint);
  EXPECT_EQ(3, zarnLastDrag().samples);
  EXPECT_EQ(2, zarnLastDrag().updates);  // the repeated 1,2 changed nothing
}

TEST_F(CommonJigTest, StagesMeasureFromTheBasePointWhenAsked) {
  CKvCommonDimJig jig;
  jig.m_useBasePoint = 1;
  jig.m_basePoint.set(1, 1, 0);

  jig.m_stage = CKvCommonJig::kStagePoint;
  // The @ offset is taken from the base point: 1,1 plus 3,4 gives 4,5.
  queue(L"@3,4");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_POINT_NEAR(OdGePoint3d(4, 5, 0), jig.m_curPoint);

  jig.m_stage = CKvCommonJig::kStageDistance;
  // A point answers the distance stage with its distance from the base: 4,5 lies 3,4 away from
  // 1,1, which makes 5. The bare number 7 below is taken as it is.
  queue(L"4,5");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_DOUBLE_EQ(5.0, jig.m_distance);
  queue(L"7");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_DOUBLE_EQ(7.0, jig.m_distance);

  jig.m_stage = CKvCommonJig::kStageAngle;
  // The point 1,6 is straight above the base 1,1, so the angle is a quarter turn.
  queue(L"1,6");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_NEAR(kHalfPi, jig.m_angle, 1e-12);
}

TEST_F(CommonJigTest, TextStageKeepsTheFirstSpellingAndBoundsLongText) {
  CKvCommonDimJig jig;
  jig.m_stage = CKvCommonJig::kStageText;
  queue(L"Hello");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_STREQ(L"Hello", jig.m_text);

  queue(L"HELLO");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_EQ(0, zarnLastDrag().updates);  // the same text, whatever its case
  EXPECT_STREQ(L"Hello", jig.m_text);

  // The text is longer than the jig's fixed buffer, so it is cut to kTextSize - 1 characters,
  // which leaves room for the terminating null.
  const std::wstring longText(400, L'x');
  queue(longText.c_str());
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_EQ(std::wstring(CKvCommonJig::kTextSize - 1, L'x'), jig.m_text);
}

TEST_F(CommonJigTest, StagesOutsideTheTableAcquireNothing) {
  CKvCommonDimJig jig;
  // With a stage number the jig doesn't know, the drag still ends normally and the current point
  // stays at the origin, although a point is queued.
  jig.m_stage = 9;
  queue(L"3,3");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), jig.m_curPoint);
  EXPECT_EQ(RTNORM, jig.resultStatus());
}

TEST_F(CommonJigTest, SettingsReachTheHost) {
  CKvCommonDimJig jig;
  jig.m_keywords = L"Alpha Beta";
  jig.m_cursorType = KvEdJig::kRubberBand;
  jig.m_inputControls = KvEdJig::kNullResponseAccepted;
  // B abbreviates Beta, the second keyword in the list, hence kKW2.
  queue(L"B");
  EXPECT_EQ(KvEdJig::kKW2, jig.drag());
  EXPECT_EQ(KvEdJig::kRubberBand, jig.specialCursorType());
  queue(L"\n");
  EXPECT_EQ(KvEdJig::kNull, jig.drag());

  // No keywords: the list in force is emptied, and the word is no answer.
  jig.m_keywords.Empty();
  queue(L"B");
  EXPECT_EQ(KvEdJig::kCancel, jig.drag());
  EXPECT_STREQ(L"", jig.keywordList() ? jig.keywordList() : L"");
}

// AcEdJigEx's settings as its subclasses' samplers hand them over.
class PointJigEx : public AcEdJigEx {
 public:
  DragStatus sampler() override {
    // The settings must be applied before the acquire call, since that is the call they are meant
    // to govern.
    applyInputSettings();
    if (measureAngle)
      return acquireAngleEx(angle, OdGePoint3d(1, 1, 0));
    OdGePoint3d point;
    return acquirePoint(point);
  }
  bool measureAngle = false;
  double angle = 0.0;
};

TEST_F(CommonJigTest, AcEdJigExHandsOverKeywordsOnlyWhenItHasSome) {
  PointJigEx jig;
  // This sets the host's list directly and leaves m_keywords empty, so applying the settings must
  // not overwrite it. CKvCommonDimJig differs: its empty m_keywords clears the list.
  jig.setKeywordList(L"Keep");
  queue(L"K");
  EXPECT_EQ(KvEdJig::kKW1, jig.drag());  // the list in force stays
  EXPECT_STREQ(L"Keep", jig.keywordList());

  jig.setKeywords(L"Other");
  jig.m_cursorType = KvEdJig::kCrosshairDashed;
  jig.setInputControls(KvEdJig::kNullResponseAccepted);
  queue(L"O");
  EXPECT_EQ(KvEdJig::kKW1, jig.drag());
  EXPECT_STREQ(L"Other", jig.keywordList());
  EXPECT_EQ(KvEdJig::kCrosshairDashed, jig.specialCursorType());
  EXPECT_EQ(KvEdJig::kNullResponseAccepted, jig.userInputControls());

  // A null pointer is accepted and empties the keywords.
  jig.setKeywords(nullptr);
  EXPECT_TRUE(jig.m_keywords.isEmpty());
}

TEST_F(CommonJigTest, AcEdJigExMeasuresAnglesFromTheBase) {
  PointJigEx jig;
  jig.measureAngle = true;
  queue(L"1,6");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_NEAR(kHalfPi, jig.angle, 1e-12);
}

TEST_F(CommonJigTest, CornerJigDrawsTheRectangleAlongTheUcsAxes) {
  // A UCS standing up: x along world Y, y along world Z.
  OdGeMatrix3d ucs;
  // UCS x, y and z run along world Y, Z and X, from the origin 10,20,5.
  ucs.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis,
                     OdGeVector3d::kXAxis);
  ASSERT_EQ(eOk, kvedSetCurrentUCS(ucs));

  const double normal[3] = {1, 0, 0};
  const double firstCorner[3] = {0, 0, 0};
  double firstInEcs[3] = {};
  // A polyline stores 2D vertices plus one elevation along its normal, so the UCS corner is
  // converted to those coordinates first. The UCS origin lies at world X = 10, which becomes the
  // elevation.
  ASSERT_TRUE(kvdbUcs2Ecs(firstCorner, firstInEcs, normal, false));
  OdDbPolyline rectangle;
  rectangle.setNormal(OdGeVector3d::kXAxis);
  rectangle.setElevation(firstInEcs[2]);
  // All four vertices start on the first corner; the jig only has to move them, not add them.
  for (unsigned int i = 0; i < 4; ++i)
    rectangle.addVertexAt(i, OdGePoint2d(firstInEcs[0], firstInEcs[1]));

  CKvGetCornerJig jig(&rectangle, OdGePoint3d(0, 0, 0));
  queue(L"~2,2 4,3");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_EQ(2, zarnLastDrag().updates);

  // The corner 4,3 moves 4 along world Y, from 20 to 24, and 3 along world Z, from 5 to 8, while X
  // stays at 10. The vertices go round from the first corner, along UCS x first.
  const OdGePoint3d expected[4] = {{10, 20, 5}, {10, 24, 5}, {10, 24, 8}, {10, 20, 8}};
  for (unsigned int i = 0; i < 4; ++i) {
    OdGePoint3d vertex;
    ASSERT_EQ(eOk, rectangle.getPointAt(i, vertex));
    EXPECT_POINT_NEAR(expected[i], vertex) << "vertex " << i;
  }
  EXPECT_EQ(&rectangle, jig.entity());
}

TEST_F(CommonJigTest, CornerJigLeavesOtherEntitiesAlone) {
  // A line is no polyline, so the jig still records the corner but must not touch the entity.
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  CKvGetCornerJig jig(&line, OdGePoint3d(0, 0, 0));
  queue(L"4,3");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  EXPECT_POINT_NEAR(OdGePoint3d(4, 3, 0), jig.m_corner);
  EXPECT_POINT_NEAR(OdGePoint3d(1, 0, 0), line.endPoint());
}

TEST(HyphenPrefixedTest, PutsAHyphenBeforeTheName) {
  EXPECT_STREQ(L"-POINTCLOUDATTACH", hyphenPrefixed(CString(L"POINTCLOUDATTACH")).GetString());
  // An empty name is no special case and yields the hyphen alone.
  EXPECT_STREQ(L"-", hyphenPrefixed(CString()).GetString());
}

}  // namespace
