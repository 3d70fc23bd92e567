// SPHERE, DISH and DOME typed at the command line: each way of giving the
// sphere, the halves, the refusals with their texts, a sphere the kernel
// cannot make, and what a cancel leaves.
#include "PrimitiveTestSupport.h"

#include <cmath>
#include <ostream>
#include <string>

using namespace primitivetest;

namespace {

// Feeds typed scripts to SPHERE, DISH and DOME and checks the solid made, the texts printed and
// the radius remembered under this key. Two tables pair scripts with expected results, and each
// row runs as a test of its own; the separate tests cover Enter defaults, ortho, history, cancels
// and spheres that cannot be made. The Sphere fixture draws two lines first, so its tests count
// solids, not entities.
const wchar_t kSphereRadiusKey[] = L"DefaultRadius";

class Sphere : public PrimitiveCommand {
 protected:
  void SetUp() override {
    // Comes first because the lines need the session and modules it prepares.
    PrimitiveCommand::SetUp();
    // Two lines for the tangent input.
    run(L"LINE 0,0 20,0\n\nLINE 0,0 0,20\n\n");
    // The refusal checks count how often a text was printed, so the output of the drawing above
    // must not be included.
    zarnCommandLine().clear();
  }
};

struct SphereCase {
  const char* name;
  const wchar_t* script;
  OdGePoint3d centre;
  double radius;
  const wchar_t* refusal;  // printed exactly once, or null
};

// Lets the test framework show a case by its name in failure messages instead of dumping its
// bytes.
std::ostream& operator<<(std::ostream& out, const SphereCase& c) { return out << c.name; }

// A refused row gives a bad value and then a good one, which proves the command asks again. In the
// last row (5,0), (0,0) and (10,0) lie on one line; after (5,5) replaces the third point, the
// right angle at (5,0) makes (0,0) to (5,5) the diameter, so the centre is (2.5,2.5) and the
// radius 2.5 times the root of 2, about 3.54.
const SphereCase kSpheres[] = {
    {"CentreRadius", L"SPHERE 0,0,0 5", {0, 0, 0}, 5, nullptr},
    {"CentreDiameter", L"SPHERE 0,0,0 D 10", {0, 0, 0}, 5, nullptr},
    {"TwoEnds", L"SPHERE 2P 0,0,0 10,0,0", {5, 0, 0}, 5, nullptr},
    {"ThreePoints", L"SPHERE 3P 0,0,0 10,0,0\n5,5,0", {5, 0, 0}, 5, nullptr},
    {"TangentTangentRadius", L"SPHERE Ttr 5,0,0 0,5,0 5", {5, 5, 0}, 5, nullptr},
    {"TinyRadiusRefused", L"SPHERE 0,0,0 0.0000005 5", {0, 0, 0}, 5, L"\n必须为非零正值。"},
    {"TinyDiameterRefused", L"SPHERE 0,0,0 D 0.000001 10", {0, 0, 0}, 5, L"\n必须为非零正值。"},
    {"CoincidentEndsRefused", L"SPHERE 2P 0,0,0 0,0,0\n10,0,0", {5, 0, 0}, 5, L"\n点不能重合。*无效*"},
    {"ShortDiameterRefused", L"SPHERE 2P 0,0,0 0.05,0,0\n0.2,0,0", {0.1, 0, 0}, 0.1, L"\n点不能重合。*无效*"},
    {"SecondPointOnTheFirstRefused", L"SPHERE 3P 0,0,0 0,0,0\n10,0,0\n5,5,0", {5, 0, 0}, 5,
     L"\n点不能重合。*无效*"},
    {"CollinearThirdRefused", L"SPHERE 3P 0,0,0 10,0,0\n20,0,0\n5,5,0", {5, 0, 0}, 5, L"\n点不能共线。*无效*"},
    {"FirstBetweenTheOthersRefused", L"SPHERE 3P 5,0,0 0,0,0\n10,0,0\n5,5,0", {2.5, 2.5, 0}, 2.5 * std::sqrt(2.0),
     L"\n点不能共线。*无效*"},
};

class SphereWays : public Sphere, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereWays, BuildTheSphereAndRememberItsRadius) {
  const SphereCase& c = GetParam();
  run(c.script);
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // The highest z equals the radius because every centre in the table lies at z = 0.
  const double r = solid.extents.maxPoint().z;
  EXPECT_NEAR(r, c.radius, 1e-6) << transcript();
  // The tolerance scales with the volume, since the radii run from 0.1 to 5.
  EXPECT_NEAR(solid.volume, 4 * kPi * r * r * r / 3, 1e-6 * solid.volume);
  EXPECT_POINT_WITHIN(c.centre, solid.centroid, 1e-6);
  EXPECT_EQ(solid.primitive.kind, OdDb3dSolidPrimitive::kSphere);
  EXPECT_NEAR(remembered(kSphereRadiusKey), r, 1e-9);
  if (c.refusal) {
    EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript();
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryWay, SphereWays, ::testing::ValuesIn(kSpheres),
                         [](const ::testing::TestParamInfo<SphereCase>& info) { return info.param.name; });

// Ortho draws a point picked with the pointer to an axis (here onto the
// line of the first two), never a point typed.
TEST_F(Sphere, OrthoDrawsAPickedThirdPointButNotATypedOne) {
  ASSERT_EQ(setShort(L"ORTHOMODE", 1), RTNORM);
  // The pick at (20,1,0) is drawn to (20,0,0), in line with the first two points, and is refused.
  // Unchanged it would not be in line and nothing would be refused. The typed (5,5,0) stays where
  // it is and completes the sphere.
  run(L"SPHERE 3P 0,0,0 10,0,0\n~0,0,0 20,1,0\n5,5,0");
  // Put back before the checks, because a fatal one would leave the test with ortho still on.
  ASSERT_EQ(setShort(L"ORTHOMODE", orthoBefore), RTNORM);
  EXPECT_EQ(timesPrinted(L"\n点不能共线。*无效*"), 1u) << transcript();
  Measured solid;
  ASSERT_TRUE(theSolid(solid)) << transcript();
  EXPECT_NEAR(solid.extents.maxPoint().z, 5, 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(5, 0, 0), solid.centroid, 1e-6);
}

TEST_F(Sphere, EnterTakesTheRememberedRadiusAndTheDiameterShowsTwice) {
  // The empty line finds no default and is refused; the 5 then answers the repeated prompt.
  run(L"SPHERE 0,0,0\n\n5");
  EXPECT_TRUE(printed(L"需要一个值。")) << "no remembered radius yet";
  zarnClearPromptLog();
  run(L"SPHERE 20,0,0\n\nSPHERE 40,0,0 D\n\n");
  const std::vector<std::wstring> prompts = dragPrompts();
  ASSERT_EQ(prompts.size(), 3u) << transcript();
  EXPECT_EQ(prompts[0], L"\n指定半径或 [直径(D)] <5.0000>: ");
  // Index 2, because the third sphere asks for a radius first and for the diameter after D. The
  // remembered 5 is shown doubled.
  EXPECT_EQ(prompts[2], L"\n指定直径 <10.0000>: ");
  const std::vector<Measured> all = solids();
  ASSERT_EQ(all.size(), 3u);
  // Radius 5 for all three: 4/3 times pi times 125 is 500 pi / 3, about 523.6.
  for (const Measured& m : all) EXPECT_NEAR(m.volume, 500 * kPi / 3, 1e-6);
}

TEST_F(Sphere, ATinyDiameterEndsTheCommand) {
  // Far shorter than the 0.05 in the table, which is refused and asked again; this one ends the
  // command.
  run(L"SPHERE 2P 0,0,0 0.0000005,0,0");
  EXPECT_TRUE(printed(L"\n*无效*")) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u);
  EXPECT_EQ(remembered(kSphereRadiusKey), 0.0);
}

TEST_F(Sphere, ASphereTheKernelCannotMakeIsNotPosted) {
  run(L"SPHERE 0,0,0 1e200");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
  // The radius was accepted as input, yet it is not remembered when no solid comes of it.
  EXPECT_EQ(remembered(kSphereRadiusKey), 0.0);
}

TEST_F(Sphere, HistoryIsRecordedAsSolidHistSays) {
  ASSERT_EQ(setShort(L"SOLIDHIST", 1), RTNORM);
  run(L"SPHERE 0,0,0 5");
  const std::vector<OdDbObjectId> ids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(ids.size(), 1u);
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(ids[0].openObject().get());
  EXPECT_TRUE(solid->recordHistory());
  // Recording the history and showing it are separate settings; SOLIDHIST turns on only the first.
  EXPECT_FALSE(solid->showHistory());
}

// Each script stops where the command still waits for an answer, so together they cover the
// centre, radius, diameter, two-point, three-point and tangent prompts.
const wchar_t* const kSphereCancels[] = {L"SPHERE", L"SPHERE 0,0,0", L"SPHERE 0,0,0 D", L"SPHERE 2P",
                                          L"SPHERE 2P 0,0,0", L"SPHERE 3P", L"SPHERE 3P 0,0,0",
                                          L"SPHERE 3P 0,0,0 10,0,0", L"SPHERE Ttr", L"SPHERE Ttr 5,0,0 0,5,0"};

TEST_F(Sphere, CancelAtAnyPromptPostsNothing) {
  for (const wchar_t* script : kSphereCancels) {
    run(script);
    EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
    // Checked after each script, so a failure belongs to the script that left something open.
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "the preview is closed or deleted";
  }
  EXPECT_EQ(remembered(kSphereRadiusKey), 0.0);
}

// DISH and DOME: the half below or above the centre's UCS XY plane.
struct HalfCase {
  const char* name;
  const wchar_t* script;
  double minZ, maxZ;
  const wchar_t* refusal;
};

std::ostream& operator<<(std::ostream& out, const HalfCase& c) { return out << c.name; }

// The centre is at z = 10 with radius 5, so a dish spans 5 to 10 and a dome 10 to 15; a half on
// the wrong side fails at once.
const HalfCase kHalves[] = {
    {"DishRadius", L"DISH 0,0,10 5", 5, 10, nullptr},
    {"DishDiameter", L"DISH 0,0,10 D 10", 5, 10, nullptr},
    {"DomeRadius", L"DOME 0,0,10 5", 10, 15, nullptr},
    {"DomeDiameter", L"DOME 0,0,10 D 10", 10, 15, nullptr},
    {"DishTinyRadiusRefused", L"DISH 0,0,10 0.0000005 5", 5, 10, L"\n值必须为 非零。"},
    {"DomeTinyDiameterRefused", L"DOME 0,0,10 D 0.000001 10", 10, 15, L"\n值必须为 非零。"},
};

class Halves : public PrimitiveCommand, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(Halves, PostTheHalfOnTheirSide) {
  const HalfCase& c = GetParam();
  run(c.script);
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // Half of the full sphere's 500 pi / 3.
  EXPECT_NEAR(solid.volume, 250 * kPi / 3, 1e-6);
  // The flat face is a full circle of radius 5, so x and y reach from -5 to 5 for both halves.
  EXPECT_POINT_WITHIN(OdGePoint3d(-5, -5, c.minZ), solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(5, 5, c.maxZ), solid.extents.maxPoint(), 1e-6);
  EXPECT_EQ(solid.primitive.kind, OdDb3dSolidPrimitive::kNone) << "a half is no sphere";
  if (c.refusal) {
    EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript();
  }
}

INSTANTIATE_TEST_SUITE_P(DishAndDome, Halves, ::testing::ValuesIn(kHalves),
                         [](const ::testing::TestParamInfo<HalfCase>& info) { return info.param.name; });

TEST_F(Sphere, HalvesCancelledOrImpossiblePostNothing) {
  // The first three stop at an open prompt; the last gives a radius too large for a solid to be
  // made.
  for (const wchar_t* script : {L"DISH", L"DISH 0,0,0", L"DOME 0,0,0 D", L"DISH 0,0,0 1e200"}) {
    run(script);
    EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
  }
}

}  // namespace
