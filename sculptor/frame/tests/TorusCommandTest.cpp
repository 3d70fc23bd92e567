// TORUS typed at the command line: each way of placing the torus circle and
// giving the tube, negative radii, the refusals with their texts, a torus
// the kernel cannot make, and what a cancel leaves.
#include "PrimitiveTestSupport.h"

#include <cmath>
#include <ostream>
#include <string>

using namespace primitivetest;

namespace {

// Places in the store of remembered values; the tests read 0 from them as long as no torus has
// been made.
const wchar_t kMajorKey[] = L"KeyDefaultObjectMajorRadiusDoc";
const wchar_t kMinorKey[] = L"KeyDefaultObjectMinorRadiusDoc";

class Torus : public PrimitiveCommand {
 protected:
  void SetUp() override {
    PrimitiveCommand::SetUp();
    // Two lines along the X and Y axes give the Ttr scripts something to be tangent to. Their
    // output is then cleared from the transcript.
    run(L"LINE 0,0 20,0\n\nLINE 0,0 0,20\n\n");
    zarnCommandLine().clear();
  }
};

// The volume of the spindle a negative radius -R and a tube r > R give.
double spindle(double R, double r) {
  // Half the height of the spindle, where the tube circle meets the axis. For R = 3 and r = 4 it
  // is the root of 7, the z limit used in the table.
  const double h = std::sqrt(r * r - R * R);
  // The integral of pi (sqrt(r² - z²) - R)² for z from -h to h. The terms in R² h cancel because
  // sqrt(r² - h²) equals R.
  return kPi * (2 * h * r * r - 2 * h * h * h / 3 - 2 * R * r * r * std::asin(h / r));
}

// The script, the solid it must leave, and the radii remembered afterwards. The major radius keeps
// its sign, and a null refusal means that no message is checked.
struct TorusCase {
  const char* name;
  const wchar_t* script;
  double volume;
  OdGePoint3d min, max;
  double major, minor;  // remembered after
  const wchar_t* refusal;
};

std::ostream& operator<<(std::ostream& out, const TorusCase& c) { return out << c.name; }

// A plain torus has volume 2 pi² R r², so 10 and 2 give 80 pi². When the tube is wider than the
// radius, that formula counts the inner spindle as negative, so 2 and 3 need spindle(2, 3) added.
// In the refusal rows a usable value follows the bad one, so the final torus is that of a correct
// script.
const TorusCase kTori[] = {
    {"CentreRadius", L"TORUS 0,0,0 10 2", 80 * kPi * kPi, {-12, -12, -2}, {12, 12, 2}, 10, 2, nullptr},
    {"CentreDiameter", L"TORUS 0,0,0 D 20 2", 80 * kPi * kPi, {-12, -12, -2}, {12, 12, 2}, 10, 2, nullptr},
    {"TwoEnds", L"TORUS 2P 0,0,0\n20,0,0 2", 80 * kPi * kPi, {-2, -12, -2}, {22, 12, 2}, 10, 2, nullptr},
    {"ThreePoints", L"TORUS 3P 0,0,0\n20,0,0\n10,10,0 2", 80 * kPi * kPi, {-2, -12, -2}, {22, 12, 2}, 10, 2,
     nullptr},
    {"ThreePointsInATiltedPlane", L"TORUS 3P 0,0,0\n0,20,0\n0,10,10 2", 80 * kPi * kPi, {-2, -2, -12},
     {2, 22, 12}, 10, 2, nullptr},
    {"TangentTangentRadius", L"TORUS Ttr 5,0,0 0,5,0 5 1", 10 * kPi * kPi, {-1, -1, -1}, {11, 11, 1}, 5, 1,
     nullptr},
    {"TubeByTwoPoints", L"TORUS 0,0,0 10 2P 0,0,0\n2,0,0", 80 * kPi * kPi, {-12, -12, -2}, {12, 12, 2}, 10, 2,
     nullptr},
    {"TubeDiameter", L"TORUS 0,0,0 10 D 4", 80 * kPi * kPi, {-12, -12, -2}, {12, 12, 2}, 10, 2, nullptr},
    {"SelfIntersecting", L"TORUS 0,0,0 2 3", 2 * kPi * kPi * 2 * 9 + spindle(2, 3), {-5, -5, -3}, {5, 5, 3}, 2, 3,
     nullptr},
    {"Spindle", L"TORUS 0,0,0 -3 4", spindle(3, 4), {-1, -1, -std::sqrt(7.0)}, {1, 1, std::sqrt(7.0)}, -3, 4,
     nullptr},
    {"TubeTooSmallForANegativeRadius", L"TORUS 0,0,0 -3 2 4", spindle(3, 4), {-1, -1, -std::sqrt(7.0)},
     {1, 1, std::sqrt(7.0)}, -3, 4, L"\n如果圆环体半径为 -3.0000，则圆管半径必须大于 3.0000。"},
    {"TinyRadiusRefused", L"TORUS 0,0,0 0.0000005 10 2", 80 * kPi * kPi, {-12, -12, -2}, {12, 12, 2}, 10, 2,
     L"\n值必须非零。"},
    {"CoincidentEndsRefused", L"TORUS 2P 0,0,0\n0,0,0\n20,0,0 2", 80 * kPi * kPi, {-2, -12, -2}, {22, 12, 2}, 10,
     2, L"\n点不能重合。*无效*\n"},
    {"SecondPointOnTheFirstRefused", L"TORUS 3P 0,0,0\n0,0,0\n20,0,0\n10,10,0 2", 80 * kPi * kPi, {-2, -12, -2},
     {22, 12, 2}, 10, 2, L"\n点不能重合。*无效*\n"},
    {"CollinearThirdRefused", L"TORUS 3P 0,0,0\n20,0,0\n30,0,0\n10,10,0 2", 80 * kPi * kPi, {-2, -12, -2},
     {22, 12, 2}, 10, 2, L"\n点不能共线。*无效*\n"},
    {"TinyTubeRefused", L"TORUS 0,0,0 10 0.000005 2", 80 * kPi * kPi, {-12, -12, -2}, {12, 12, 2}, 10, 2,
     L"\n必须为非零正值。"},
};

class TorusWays : public Torus, public ::testing::WithParamInterface<TorusCase> {};

TEST_P(TorusWays, BuildTheTorusAndRememberItsRadii) {
  const TorusCase& c = GetParam();
  run(c.script);
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // The tolerance grows with the volume, since the table runs from about 9 for the spindle to
  // about 790.
  EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume) << transcript();
  EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
  EXPECT_EQ(solid.primitive.kind, OdDb3dSolidPrimitive::kTorus);
  EXPECT_NEAR(remembered(kMajorKey), c.major, 1e-9);
  EXPECT_NEAR(remembered(kMinorKey), c.minor, 1e-9);
  if (c.refusal) {
    // Exactly one message shows that the bad value was refused and that the value after it was
    // accepted at once.
    EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TorusWays, ::testing::ValuesIn(kTori),
                         [](const ::testing::TestParamInfo<TorusCase>& info) { return info.param.name; });

TEST_F(Torus, ARadiusTooLongForTheCurrentUnitsIsWrittenInScientificUnits) {
  // The tube of 2 is smaller than the size of the negative radius, so it is refused. Here the
  // message has to use an exponent, where -3 is written as -3.0000 in the table.
  run(L"TORUS 0,0,0 -1e300 2");
  EXPECT_EQ(timesPrinted(L"\n如果圆环体半径为 -1.0000E+300，则圆管半径必须大于 1.0000E+300。"), 1u) << transcript();
}

TEST_F(Torus, EnterTakesTheRememberedRadii) {
  // The empty line after the centre and the one after the 10 each meet a prompt without a default,
  // which accounts for the two messages.
  run(L"TORUS 0,0,0\n\n10\n\n2");
  EXPECT_EQ(timesPrinted(L"需要一个值。"), 2u) << "no remembered radii yet";
  zarnClearPromptLog();
  // The first torus takes both radii with Enter. The second chooses D at both prompts, where the
  // defaults are shown doubled, as 20 and 4. That makes two prompts for the first and four for the
  // second.
  run(L"TORUS 50,0,0\n\n\nTORUS 100,0,0 D\n\nD\n\n");
  const std::vector<std::wstring> prompts = dragPrompts();
  ASSERT_EQ(prompts.size(), 6u) << transcript();
  EXPECT_EQ(prompts[0], L"\n指定半径或 [直径(D)] <10.0000>: ");
  EXPECT_EQ(prompts[1], L"\n指定圆管半径或 [两点(2P)/直径(D)] <2.0000>: ");
  EXPECT_EQ(prompts[3], L"\n指定圆环体的直径 <20.0000>: ");
  EXPECT_EQ(prompts[5], L"\n指定圆管直径 <4.0000>: ");
  const std::vector<Measured> all = solids();
  ASSERT_EQ(all.size(), 3u);
  for (const Measured& m : all) EXPECT_NEAR(m.volume, 80 * kPi * kPi, 1e-6);
  // The tube base lies towards +X without a pointer: the centres stay put.
  EXPECT_POINT_WITHIN(OdGePoint3d(50, 0, 0), all[1].centroid, 1e-6);
}

TEST_F(Torus, ASpindleTooThinToHoldAVolumeIsNotPosted) {
  // The tube passes the test of being larger than 3, but the spindle is just 1e-9 in radius and
  // about 8e-5 in half height.
  run(L"TORUS 0,0,0 -3 3.000000001");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
}

TEST_F(Torus, CancelAtAnyPromptPostsNothing) {
  for (const wchar_t* script :
       {L"TORUS", L"TORUS 0,0,0", L"TORUS 0,0,0 D", L"TORUS 0,0,0 10", L"TORUS 0,0,0 10 2P",
        L"TORUS 0,0,0 10 2P 0,0,0", L"TORUS 0,0,0 10 D", L"TORUS 2P", L"TORUS 2P 0,0,0", L"TORUS 3P",
        L"TORUS 3P 0,0,0", L"TORUS 3P 0,0,0\n20,0,0", L"TORUS Ttr", L"TORUS Ttr 5,0,0 0,5,0"}) {
    run(script);
    EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
  // Several scripts typed a radius of 10 before running out, so these zeros show that a radius is
  // not stored until a torus is made.
  EXPECT_EQ(remembered(kMajorKey), 0.0);
  EXPECT_EQ(remembered(kMinorKey), 0.0);
}

TEST_F(Torus, TheCircleAndThenTheTorusArePreviewed) {
  run(L"TORUS 0,0,0 5,0 10,0\n1,0 2,0");
  const std::vector<ZarnDragRecord>& drags = zarnDragLog();
  ASSERT_EQ(drags.size(), 2u);
  // One drag belongs to the circle and one to the tube; the last class drawn in each shows what
  // the user saw at that step.
  EXPECT_EQ(drags[0].drawnClasses.back(), L"OdDbCircle");
  EXPECT_EQ(drags[1].drawnClasses.back(), L"OdDb3dSolid");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

}  // namespace
