/*
 * Checks the dialogue that asks for two objects and a radius and works out the circle touching
 * both. A test puts objects in the drawing, queues typed lines with answer(), and calls pick(),
 * which fills the fixture's center and radius. The line source also notes OSMODE whenever the host
 * asks for a line, which shows when the snap setting is swapped and put back. TearDown then
 * requires the user's OSMODE again after each test, whether the dialogue finished, failed or was
 * cancelled.
 */
#include <sculptor/frame/jigs/TangentInput.h>

#include "JigTestSupport.h"

#include <host/Editor.h>
#include <host/SysVars.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/GePoint2d.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Has to differ from kTangentOnly, otherwise neither the swap nor the restoring of OSMODE could be
// seen.
constexpr short kUsersOsmode = 37;
constexpr short kTangentOnly = 256;
const wchar_t kRefused[] = L"\n忽略倾斜、不按统一比例缩放的对象。";

class TangentInputTest : public JigSessionTest {
 protected:
  void SetUp() override {
    JigSessionTest::SetUp();
    resbuf osmode{};
    osmode.restype = RTSHORT;
    osmode.resval.rint = kUsersOsmode;
    ASSERT_EQ(RTNORM, kvedSetVar(L"OSMODE", &osmode));
  }
  void TearDown() override {
    EXPECT_EQ(kUsersOsmode, osmode()) << "OSMODE not restored";
    // The source installed by answer() holds a pointer to this fixture, so the input is cleared
    // while the fixture still exists.
    zarnEditorInput().clear();
    JigSessionTest::TearDown();
  }

  static short osmode() {
    resbuf value{};
    kvedGetVar(L"OSMODE", &value);
    return value.resval.rint;
  }

  // The answers, one a line; OSMODE is noted each time a line is asked for.
  void answer(std::vector<std::wstring> lines) {
    // The lines are consumed after answer() has returned, so the queue is shared with the callback
    // instead of living on this stack frame.
    auto remaining = std::make_shared<std::deque<std::wstring>>(lines.begin(), lines.end());
    zarnEditorInput().setLineSource([this, remaining](std::wstring& line) {
      // Noted before the check for an empty queue, so a request that ends in a cancel is recorded
      // too. The list is not reset between calls of answer().
      osmodeWhenAsked.push_back(osmode());
      if (remaining->empty())
        return false;
      line = remaining->front();
      remaining->pop_front();
      return true;
    });
  }

  void addCircle(const OdGePoint3d& center, double radius) {
    append(new OdDbCircle(center, OdGeVector3d::kZAxis, radius));
  }

  // A default radius of 0 means that there is none, and Enter is then refused at the radius
  // prompt.
  int pick(int kind = kTangentCircle, double defaultRadius = 0.0) {
    return pickTangentTangentRadius(center, radius, kind, defaultRadius);
  }

  OdGePoint3d center;
  double radius = 0.0;
  std::vector<short> osmodeWhenAsked;
};

// Circles about (0,0) of radius 2 and (10,0) of radius 3; a circle of
// radius 4 touching both from outside above them.
const OdGePoint3d kAboveBoth(4.35, std::sqrt(36.0 - 4.35 * 4.35), 0.0);

TEST_F(TangentInputTest, TwoCirclesGiveTheCircleTouchingThemNearThePicks) {
  addCircle(OdGePoint3d(0, 0, 0), 2.0);
  addCircle(OdGePoint3d(10, 0, 0), 3.0);
  answer({L"0,2", L"10,3", L"4"});
  EXPECT_EQ(RTNORM, pick());
  // The centre lies 2 + 4 = 6 from (0,0) and 3 + 4 = 7 from (10,0). Subtracting the two circle
  // equations gives 20x = 100 - 13, so x = 4.35 and y is the root of 36 - 4.35², about 4.13.
  EXPECT_POINT_NEAR(kAboveBoth, center);
  EXPECT_DOUBLE_EQ(4.0, radius);
  EXPECT_TRUE(transcriptHas(L"\n指定对象的第一个切点: "));
  EXPECT_TRUE(transcriptHas(L"\n指定对象的第二个切点: "));
  EXPECT_TRUE(transcriptHas(L"\n指定圆的半径: "));
  // Tangent snap only while the objects are picked.
  ASSERT_GE(osmodeWhenAsked.size(), 3u);
  EXPECT_EQ(kTangentOnly, osmodeWhenAsked[0]);
  EXPECT_EQ(kTangentOnly, osmodeWhenAsked[1]);
  // The user's setting is back before the radius is asked for, not just at the end of the
  // dialogue.
  EXPECT_EQ(kUsersOsmode, osmodeWhenAsked[2]);

  // Picks below the circles give the circle below them.
  answer({L"0,-2", L"10,-3", L"4"});
  EXPECT_EQ(RTNORM, pick());
  // Both circles are centred on the X axis, so the lower solution has the same x and the opposite
  // y.
  EXPECT_POINT_NEAR(OdGePoint3d(kAboveBoth.x, -kAboveBoth.y, 0), center);
}

TEST_F(TangentInputTest, EnterTakesTheDefaultRadiusOnlyWhenThereIsOne) {
  addCircle(OdGePoint3d(0, 0, 0), 2.0);
  addCircle(OdGePoint3d(10, 0, 0), 3.0);
  answer({L"0,2", L"10,3", L""});
  EXPECT_EQ(RTNORM, pick(kTangentSphere, 4.0));
  EXPECT_DOUBLE_EQ(4.0, radius);
  EXPECT_POINT_NEAR(kAboveBoth, center);
  // Matches up to the 4 only, which leaves open how many decimals the host prints after it.
  EXPECT_TRUE(transcriptHas(L"\n指定圆的半径 <4"));

  zarnCommandLine().clear();
  answer({L"0,2", L"10,3", L"", L"4"});
  EXPECT_EQ(RTNORM, pick(kTangentSphere, 0.0));
  EXPECT_DOUBLE_EQ(4.0, radius);
  EXPECT_EQ(2u, countInTranscript(L"\n指定圆的半径: "));  // Enter refused, asked again
}

TEST_F(TangentInputTest, UnusableObjectsAreRefusedUntilACurveComes) {
  append(new OdDbLine(OdGePoint3d(5, 5, 0), OdGePoint3d(5, 5, 10)));  // along the UCS Z axis
  append(new OdDbPoint(OdGePoint3d(20, 20, 0)));                      // no curve
  addCircle(OdGePoint3d(0, 0, 0), 2.0);
  addCircle(OdGePoint3d(10, 0, 0), 3.0);
  answer({L"5,5", L"20,20", L"30,30", L"0,2", L"10,3", L"4"});
  EXPECT_EQ(RTNORM, pick());
  EXPECT_POINT_NEAR(kAboveBoth, center);
  EXPECT_EQ(3u, countInTranscript(kRefused));  // the line, the point, empty space
  // The host found the line and the point; empty space found nothing.
  std::vector<int> pickStatuses;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.function == L"kvedGetPointEx")
      pickStatuses.push_back(record.status);
  // Six answers give five entries because the radius is not asked through kvedGetPointEx. RTNORM
  // here means the host found an object, not that the dialogue accepted it.
  EXPECT_EQ((std::vector<int>{RTNORM, RTNORM, RTREJ, RTNORM, RTNORM}), pickStatuses);
}

TEST_F(TangentInputTest, ALineAndACircle) {
  append(new OdDbLine(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0)));
  addCircle(OdGePoint3d(0, 3, 0), 2.0);
  answer({L"3,0", L"2,3", L"1"});
  EXPECT_EQ(RTNORM, pick());
  // The centre lies 1 above the line and 2 + 1 = 3 from (0,3), so x² + 2² = 3² and x is the root
  // of 5. The picks on the right choose the positive root.
  EXPECT_POINT_NEAR(OdGePoint3d(std::sqrt(5.0), 1, 0), center);
}

TEST_F(TangentInputTest, NoSuchCircleGivesTheKindsMessage) {
  struct Case {
    int kind;
    const wchar_t* message;
  };
  // The gap between the circles is 98, so a circle touching both from outside needs a radius of at
  // least 49; the 2 typed below cannot reach.
  addCircle(OdGePoint3d(0, 0, 0), 1.0);
  addCircle(OdGePoint3d(100, 0, 0), 1.0);
  for (const Case& c : {Case{kTangentCircle, L"\n圆不存在。"}, Case{kTangentSphere, L"\n球体不存在。"},
                        Case{kTangentTorus, L"\n圆环体不存在"}}) {
    zarnCommandLine().clear();
    answer({L"1,0", L"99,0", L"2"});
    EXPECT_EQ(RTREJ, pick(c.kind));
    EXPECT_TRUE(transcriptHas(c.message)) << c.kind;
  }
}

// A polyline converts (as its NURBS curve), but the tangent construction
// takes lines and circles only: no circle comes out.
TEST_F(TangentInputTest, ACurveTheConstructionCannotTakeGivesNoCircle) {
  // Same place, circle and answers as in the line and circle test, so the different result comes
  // from the type of the object alone.
  auto* polyline = new OdDbPolyline;
  polyline->addVertexAt(0, OdGePoint2d(-10, 0));
  polyline->addVertexAt(1, OdGePoint2d(10, 0));
  append(polyline);
  addCircle(OdGePoint3d(0, 3, 0), 2.0);
  answer({L"3,0", L"2,3", L"1"});
  EXPECT_EQ(RTREJ, pick());
  EXPECT_TRUE(transcriptHas(L"\n圆不存在。"));
}

TEST_F(TangentInputTest, CancelAtAnyPromptEndsQuietly) {
  addCircle(OdGePoint3d(0, 0, 0), 2.0);
  addCircle(OdGePoint3d(10, 0, 0), 3.0);
  // The three lists run out at the first pick, the second pick and the radius. The first two
  // cancel while the tangent snap is in force, which is why OSMODE is checked after each round.
  for (const std::vector<std::wstring>& lines :
       {std::vector<std::wstring>{}, {L"0,2"}, {L"0,2", L"10,3"}}) {
    zarnCommandLine().clear();
    answer(lines);
    EXPECT_EQ(RTCAN, pick()) << lines.size() << " answers";
    EXPECT_EQ(kUsersOsmode, osmode());
    // The ending shared by the messages for circle, sphere and torus, so this rules out all of
    // them.
    EXPECT_FALSE(transcriptHas(L"不存在"));
  }
}

}  // namespace
