// HELIX typed at the command line: its defaults, the options of the height
// step, the 500-turn limit for typed and picked heights, the axis end
// point, dynamic input, and what a cancel leaves.
#include "../../frame/tests/PrimitiveTestSupport.h"

#include <drawing/DbHelix.h>
#include <host/LispControl.h>
#include <win32/Utf16.h>

#include <cmath>
#include <ostream>

using namespace primitivetest;

namespace {

const wchar_t kTurnsKey[] = L"g_KeyDefaultTurnsDoc";
const wchar_t kRadiusKey[] = L"g_KeyDefaultRadiusDoc";
const wchar_t kHelixHeightKey[] = L"g_KeyDefaultHeightDoc";
const wchar_t kTurnHeightKey[] = L"g_KeyDefaultTurnHeightDoc";
const wchar_t kTwistKey[] = L"g_KeyDefaultTwistDoc";

struct Helix {
  double baseRadius = 0, topRadius = 0, turns = 0, turnHeight = 0, height = 0;
  bool ccw = true;
  OdGePoint3d axisPoint, start;
  OdGeVector3d axis;
  OdGeExtents3d extents;
};

std::vector<Helix> helices() {
  std::vector<Helix> found;
  for (const OdDbObjectId& id : entitiesOf<OdDbHelix>()) {
    OdDbHelixPtr helix = OdDbHelix::cast(id.openObject().get());
    Helix h;
    h.baseRadius = helix->baseRadius();
    h.topRadius = helix->topRadius();
    h.turns = helix->turns();
    h.turnHeight = helix->turnHeight();
    h.height = helix->height();
    h.ccw = helix->twist();
    h.axisPoint = helix->axisPoint();
    h.start = helix->startPoint();
    h.axis = helix->axisVector();
    helix->getGeomExtents(h.extents);
    found.push_back(h);
  }
  return found;
}

::testing::AssertionResult theHelix(Helix& helix) {
  const std::vector<Helix> all = helices();
  if (all.size() != 1) return ::testing::AssertionFailure() << all.size() << " helices\n" << transcript();
  helix = all.front();
  return ::testing::AssertionSuccess();
}

class HelixCommand : public PrimitiveCommand {
 protected:
  static short rememberedTwist() {
    short value = -1;
    if (KvGlobalVarManager* values = KvGlobalVarManager::instancePtr()) values->get(kTwistKey, value);
    return value;
  }
};

struct HelixCase {
  const char* name;
  const wchar_t* script;
  double baseRadius, topRadius, turns, turnHeight, height;
  bool ccw;
  const wchar_t* said;  // printed exactly once, or null
};

std::ostream& operator<<(std::ostream& out, const HelixCase& c) { return out << c.name; }

const HelixCase kHelices[] = {
    {"DefaultsWithoutRememberedValues", L"HELIX 0,0,0\n\n\n\n", 1, 1, 3, 1.0 / 3, 1, true, nullptr},
    {"RadiusTopAndHeightTyped", L"HELIX 0,0,0 5 2 10", 5, 2, 3, 10.0 / 3, 10, true, nullptr},
    {"DiameterEnterGivesTheRadius", L"HELIX 0,0,0 D\n\n\n\n", 1, 1, 3, 1.0 / 3, 1, true, nullptr},
    {"DiametersTyped", L"HELIX 0,0,0 D 10 D 4 10", 5, 2, 3, 10.0 / 3, 10, true, nullptr},
    {"TurnsThenHeight", L"HELIX 0,0,0 5\n\nT 4 10", 5, 5, 4, 2.5, 10, true, nullptr},
    {"TurnsThenTurnHeightPostsAtOnce", L"HELIX 0,0,0 5\n\nT 10 H 2", 5, 5, 10, 2, 20, true, nullptr},
    {"TurnHeightThenTurnsPostsAtOnce", L"HELIX 0,0,0 5\n\nH 2.5 T 4", 5, 5, 4, 2.5, 10, true, nullptr},
    {"TurnHeightThenHeight", L"HELIX 0,0,0 5\n\nH 2 30", 5, 5, 15, 2, 30, true, nullptr},
    {"FiveHundredTurnsAccepted", L"HELIX 0,0,0 5\n\nT 500 10", 5, 5, 500, 0.02, 10, true, nullptr},
    {"FiveHundredAndOneTurnsRefused", L"HELIX 0,0,0 5\n\nT 501 10", 5, 5, 3, 10.0 / 3, 10, true,
     L"\n圈数不能超过 500"},
    {"ClockwiseTwist", L"HELIX 0,0,0 5\n\nW CW 10", 5, 5, 3, 10.0 / 3, 10, false, nullptr},
    {"NegativeTurnHeightRefusedSayingWhy", L"HELIX 0,0,0 5\n\nH -2 10", 5, 5, 3, 10.0 / 3, 10, true,
     L"\n圈高不能为负。"},
    // No height and one radius would wind every turn on one circle.
    {"FlatHelixOfOneRadiusRefused", L"HELIX 0,0,0 5\n\n0 10", 5, 5, 3, 10.0 / 3, 10, true,
     L"\n高度为零的螺旋的底面半径和顶面半径必须不同。"},
    {"TurnsOfNoHeightRefused", L"HELIX 0,0,0 5\n\nT 4 H 0 10", 5, 5, 4, 2.5, 10, true,
     L"\n高度为零的螺旋的底面半径和顶面半径必须不同。"},
    {"FlatSpiralOfTwoRadii", L"HELIX 0,0,0 5 2 0", 5, 2, 3, 0, 0, true, nullptr},
    {"BothRadiiZeroRefused", L"HELIX 0,0,0 0 0 3 10", 0, 3, 3, 10.0 / 3, 10, true,
     L"\n底面半径和顶面半径不能同时为零。"},
    {"NegativeHeightRunsAgainstTheAxis", L"HELIX 0,0,0 5\n\n-10", 5, 5, 3, -10.0 / 3, -10, true, nullptr},
    {"PickedHeight", L"HELIX 0,0,0 5\n\nH 2 0,0,30", 5, 5, 15, 2, 30, true, nullptr},
    // Turns times turn height past the range of numbers: the last answer is
    // refused, the height is asked again.
    {"TurnHeightPastTheRangeRefused", L"HELIX 0,0,0 5\n\nT 500 H 1e307 10", 5, 5, 500, 0.02, 10, true,
     L"\n值超出范围。"},
    {"TurnsPastTheRangeRefused", L"HELIX 0,0,0 5\n\nH 1e307 T 500 H 2 T 4", 5, 5, 4, 2, 8, true, L"\n值超出范围。"},
};

class HelixWays : public HelixCommand, public ::testing::WithParamInterface<HelixCase> {};

TEST_P(HelixWays, PostTheHelixAndRememberIt) {
  const HelixCase& c = GetParam();
  run(c.script);
  Helix helix;
  ASSERT_TRUE(theHelix(helix));
  EXPECT_NEAR(helix.baseRadius, c.baseRadius, 1e-9) << transcript();
  EXPECT_NEAR(helix.topRadius, c.topRadius, 1e-9);
  EXPECT_NEAR(helix.turns, c.turns, 1e-9);
  EXPECT_NEAR(helix.turnHeight, c.turnHeight, 1e-9);
  EXPECT_NEAR(helix.height, c.height, 1e-9);
  EXPECT_EQ(helix.ccw, c.ccw);
  EXPECT_NEAR(remembered(kRadiusKey), c.baseRadius, 1e-9);
  EXPECT_NEAR(remembered(kTurnsKey), c.turns, 1e-9);
  EXPECT_NEAR(remembered(kTurnHeightKey), c.turnHeight, 1e-9);
  EXPECT_NEAR(remembered(kHelixHeightKey), std::fabs(c.height), 1e-9);
  EXPECT_EQ(rememberedTwist(), c.ccw ? 1 : 0);
  if (c.said) {
    EXPECT_EQ(timesPrinted(c.said), 1u) << transcript();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, HelixWays, ::testing::ValuesIn(kHelices),
                         [](const ::testing::TestParamInfo<HelixCase>& info) { return info.param.name; });

TEST_F(HelixCommand, AHeightPastFiveHundredTurnsDrawsNothingTypedOrPicked) {
  // Only the turn height given: 3000 needs 1500 turns of 2. Each refusal
  // says why, so the user is not left guessing where the helix went.
  run(L"HELIX 0,0,0 5\n\nH 2 3000");
  EXPECT_EQ(helices().size(), 0u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n圈数不能超过 500"), 1u) << transcript();
  run(L"HELIX 0,0,0 5\n\nH 2 0,0,3000");
  EXPECT_EQ(helices().size(), 0u) << "a picked height passes the same test";
  EXPECT_EQ(timesPrinted(L"\n圈数不能超过 500"), 2u) << transcript();
  EXPECT_EQ(remembered(kTurnsKey), 0.0) << "nothing remembered";
  run(L"HELIX 0,0,0 5\n\nH 2 A 0,0,3000");
  EXPECT_EQ(helices().size(), 0u) << "nor does an axis end point pass it";
  EXPECT_EQ(timesPrinted(L"\n圈数不能超过 500"), 3u) << transcript();
  run(L"HELIX 0,0,0 5\n\nH 1e-300 10");
  EXPECT_EQ(helices().size(), 0u) << "a turn height next to nothing needs turns past counting";
  EXPECT_EQ(timesPrinted(L"\n圈数不能超过 500"), 4u) << transcript();
}

// A centre far out with a base radius, top radius or height as large: the
// helix would reach past the range of numbers, so none is drawn and nothing
// is remembered.
TEST_F(HelixCommand, AHelixPastTheRangeIsNotDrawn) {
  for (const wchar_t* script : {L"HELIX 1.5e308,0,0 1e308 5 10", L"HELIX 1.5e308,0,0 5 1e308 10",
                                L"HELIX 0,0,1.5e308 5 5 1e308", L"HELIX -1e308,0,0 5 5 A 1e308,0,0",
                                L"HELIX 0,0,-1e308 5 5 0,0,1e308"}) {
    zarnCommandLine().clear();
    run(script);
    EXPECT_EQ(helices().size(), 0u) << transcript();
    EXPECT_EQ(timesPrinted(L"\n值超出范围。"), 1u) << transcript();
    EXPECT_EQ(remembered(kTurnsKey), 0.0) << "nothing remembered";
  }
  run(L"HELIX 1e300,0,0 5 5 10");
  EXPECT_EQ(helices().size(), 1u) << "far out, yet within the range\n" << transcript();
}

TEST_F(HelixCommand, TheRememberedValuesAreTheNextDefaults) {
  run(L"HELIX 0,0,0 5 2 T 4 W CW 10");
  zarnClearPromptLog();
  zarnCommandLine().clear();
  run(L"HELIX 20,0,0\n\n\n\n");
  EXPECT_TRUE(printed(L"\n圈数 = 4.0000     扭曲=CW")) << transcript();
  const std::vector<std::wstring> prompts = dragPrompts();
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0], L"\n指定底面半径或 [直径(D)] <5.0000>: ");
  EXPECT_EQ(prompts[1], L"\n指定顶面半径或 [直径(D)] <5.0000>: ");
  EXPECT_EQ(prompts[2], L"\n指定螺旋高度或 [轴端点(A)/圈数(T)/圈高(H)/扭曲(W)] <10.0000>: ");
  const std::vector<Helix> all = helices();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[1].turns, 4, 1e-9);
  EXPECT_FALSE(all[1].ccw);
  EXPECT_NEAR(all[1].height, 10, 1e-9);
}

TEST_F(HelixCommand, TheAxisEndPointSetsTheAxisAndHeight) {
  run(L"HELIX 0,0,0 5\n\nA 10,0,0");
  Helix helix;
  ASSERT_TRUE(theHelix(helix));
  EXPECT_NEAR(helix.height, 10, 1e-9);
  EXPECT_POINT_WITHIN(OdGePoint3d(1, 0, 0), OdGePoint3d() + helix.axis, 1e-12);
  EXPECT_NEAR(helix.extents.minPoint().x, 0, 1e-6);
  EXPECT_NEAR(helix.extents.maxPoint().x, 10, 1e-6);
  EXPECT_NEAR(helix.extents.maxPoint().y, 5, 1e-6);
}

// A typed height starts the helix on the UCS X axis; an axis end straight
// above or below the centre, seen from above as a point, starts it where the
// axis's perpendicular puts it, a quarter turn on.
TEST_F(HelixCommand, AnAxisAlongZStartsAQuarterTurnFromATypedHeight) {
  const struct {
    const wchar_t* height;
    OdGePoint3d start;
  } cases[] = {{L"8", {5, 0, 0}}, {L"A 0,0,8", {0, -5, 0}}, {L"A 0,0,-8", {0, -5, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.height, c.height + wcslen(c.height)));
    run((std::wstring(L"HELIX 0,0,0 5\n\n") + c.height).c_str());
    Helix helix;
    ASSERT_TRUE(theHelix(helix));
    EXPECT_NEAR(std::fabs(helix.height), 8, 1e-9);
    EXPECT_POINT_WITHIN(c.start, helix.start, 1e-9);
    run(L"ERASE ALL\n\n");
  }
}

TEST_F(HelixCommand, AnAxisEndOnTheCentreIsAskedAgain) {
  run(L"HELIX 0,0,0 5\n\nA 0,0,0\n0,0,4");
  Helix helix;
  ASSERT_TRUE(theHelix(helix));
  EXPECT_NEAR(helix.height, 4, 1e-9);
  EXPECT_EQ(timesPrinted(L"\n轴端点不能与底面中心点重合。"), 1u) << transcript();
}

TEST_F(HelixCommand, ATypedHeightTakesTheCursorsSideWithDynamicInput) {
  lookFromAnAngle();
  struct Case {
    short dynmode;
    double height;
  };
  // The base radius picked below the base plane leaves the pointer there;
  // a negative height goes to the other side.
  for (const Case& c : {Case{3, -10}, Case{2, -10}, Case{1, 10}, Case{0, 10}}) {
    ASSERT_EQ(setShort(L"DYNMODE", c.dynmode), RTNORM);
    for (const double sign : {1.0, -1.0}) {
      run(sign > 0 ? L"ERASE ALL\n\nHELIX 0,0,0 5,0,-3\n\n10" : L"ERASE ALL\n\nHELIX 0,0,0 5,0,-3\n\n-10");
      Helix helix;
      ASSERT_TRUE(theHelix(helix)) << c.dynmode;
      EXPECT_NEAR(helix.height, sign * c.height, 1e-9) << c.dynmode << " typed " << sign * 10;
    }
  }
}

// With the pointer on the centre the host lays a typed height along the
// UCS X axis, which says nothing of the cursor's side: the height is as
// typed, in views that see X going up and going down.
TEST_F(HelixCommand, ATypedHeightWithThePointerOnTheCentreIsAsTyped) {
  const short dynmodeBefore = readShort(L"DYNMODE");
  for (const wchar_t* view : {L"-VPOINT 1,-1,1\n", L"-VPOINT -1,1,1\n"}) {
    for (const double height : {10.0, -10.0}) {
      run(L"ERASE ALL\n\n");
      run(view);
      ASSERT_EQ(setShort(L"DYNMODE", 3), RTNORM);
      run(height > 0 ? L"HELIX 0,0,0 5\n\n~0,0,0 10" : L"HELIX 0,0,0 5\n\n~0,0,0 -10");
      setShort(L"DYNMODE", dynmodeBefore);
      Helix helix;
      ASSERT_TRUE(theHelix(helix)) << transcript();
      EXPECT_NEAR(helix.height, height, 1e-9) << zarnToUtf8(view);
    }
  }
  run(L"-VPOINT 0,0,1\n");
}

// A script or a program has no cursor: its height is taken as typed, seen
// from aside as in plan view.
TEST_F(HelixCommand, AProgramsTypedHeightIsAsTyped) {
  lookFromAnAngle();
  const short dynmodeBefore = readShort(L"DYNMODE");
  ASSERT_EQ(setShort(L"DYNMODE", 3), RTNORM);
  for (const double height : {10.0, -10.0}) {
    run(L"ERASE ALL\n\n");
    {
      ZarnLispExpression lisp;
      run(height > 0 ? L"HELIX 0,0,0 5,0,-3\n\n10" : L"HELIX 0,0,0 5,0,-3\n\n-10");
    }
    Helix helix;
    ASSERT_TRUE(theHelix(helix));
    EXPECT_NEAR(helix.height, height, 1e-9);
  }
  setShort(L"DYNMODE", dynmodeBefore);
}

TEST_F(HelixCommand, CancelAtAnyPromptDrawsNothing) {
  for (const wchar_t* script :
       {L"HELIX", L"HELIX 0,0,0", L"HELIX 0,0,0 D", L"HELIX 0,0,0 5", L"HELIX 0,0,0 5 D", L"HELIX 0,0,0 5\n",
        L"HELIX 0,0,0 5\n\nT", L"HELIX 0,0,0 5\n\nH", L"HELIX 0,0,0 5\n\nW", L"HELIX 0,0,0 5\n\nA"}) {
    run(script);
    EXPECT_EQ(helices().size(), 0u) << transcript();
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "previews deleted";
  }
  EXPECT_EQ(remembered(kTurnsKey), 0.0);
  EXPECT_EQ(remembered(kRadiusKey), 0.0);
}

TEST_F(HelixCommand, TheBaseCircleAndThenTheHelixArePreviewed) {
  run(L"HELIX 0,0,0 ~2,0 5,0\n\n~0,0,4 0,0,10");
  const std::vector<ZarnDragRecord>& drags = zarnDragLog();
  ASSERT_EQ(drags.size(), 3u) << transcript();
  EXPECT_EQ(drags[0].drawnClasses.back(), L"OdDbCircle");
  EXPECT_EQ(drags[2].drawnClasses.back(), L"OdDbHelix");
  Helix helix;
  ASSERT_TRUE(theHelix(helix));
  EXPECT_NEAR(helix.baseRadius, 5, 1e-9);
  EXPECT_NEAR(helix.height, 10, 1e-9);
}

}  // namespace
