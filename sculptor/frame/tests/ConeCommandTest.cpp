// CONE and CYLINDER typed at the command line: every base input with every
// height input, the refusals with their texts, remembered sizes, dynamic
// input, and what a cancel leaves.
#include "PrimitiveTestSupport.h"

#include <host/LispControl.h>

#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

using namespace primitivetest;

namespace {

// One way of giving the base: its answers after the command name, and the
// base it gives (all in the UCS XY plane at z = 0).
struct BaseInput {
  const char* name;
  const wchar_t* answers;
  double area;
  double largerRadius;  // the top radius applies to the larger axis
  OdGePoint3d centre;
  double minX, maxX, minY, maxY;
};

// One way of giving the height: its answers, given the base's centre.
struct HeightInput {
  const char* name;
  std::wstring (*answers)(const OdGePoint3d& centre);
  bool top;  // the top radius 1 before the height (cone only)
};

std::wstring typedHeight(const OdGePoint3d&) { return L" 12"; }
std::wstring twoPoints(const OdGePoint3d&) { return L" 2Point 0,0,0\n0,0,12"; }
std::wstring axisEnd(const OdGePoint3d& c) {
  return L" Axis " + std::to_wstring(c.x) + L"," + std::to_wstring(c.y) + L",12";
}
std::wstring topThenHeight(const OdGePoint3d&) { return L" Top 1 12"; }

const BaseInput kBases[] = {
    {"CentreRadius", L"0,0,0 3", 9 * kPi, 3, {0, 0, 0}, -3, 3, -3, 3},
    {"CentreDiameter", L"0,0,0 D 6", 9 * kPi, 3, {0, 0, 0}, -3, 3, -3, 3},
    {"TwoEnds", L"2P 0,0,0 6,0,0", 9 * kPi, 3, {3, 0, 0}, 0, 6, -3, 3},
    {"ThreePoints", L"3P 0,0,0 6,0,0\n3,3,0", 9 * kPi, 3, {3, 0, 0}, 0, 6, -3, 3},
    {"TangentTangentRadius", L"Ttr 5,0,0 0,5,0 3", 9 * kPi, 3, {3, 3, 0}, 0, 6, 0, 6},
    {"EllipseByAxisEnds", L"E 0,0,0 10,0,0\n5,3,0", 15 * kPi, 5, {5, 0, 0}, 0, 10, -3, 3},
    {"EllipseByCentre", L"E C 0,0,0 5 0,3,0", 15 * kPi, 5, {0, 0, 0}, -5, 5, -3, 3},
};

const HeightInput kHeights[] = {
    {"Typed", typedHeight, false},
    {"TwoPoints", twoPoints, false},
    {"AxisEndpoint", axisEnd, false},
    {"TopThenHeight", topThenHeight, true},
};

const HeightInput kCylinderHeights[] = {
    {"Typed", typedHeight, false},
    {"TwoPoints", twoPoints, false},
    {"AxisEndpoint", axisEnd, false},
};

class ConeInputs : public PrimitiveCommand,
                   public ::testing::WithParamInterface<std::tuple<BaseInput, HeightInput, bool>> {
 protected:
  void SetUp() override {
    PrimitiveCommand::SetUp();
    // Two lines for the tangent input: the circle of radius 3 touches both.
    run(L"LINE 0,0 10,0\n\nLINE 0,0 0,10\n\n");
    zarnCommandLine().clear();
  }
};

TEST_P(ConeInputs, BuildTheSolidOfTheBaseAndHeight) {
  const BaseInput& base = std::get<0>(GetParam());
  const HeightInput& height = std::get<1>(GetParam());
  const bool cylinder = std::get<2>(GetParam());
  run((std::wstring(cylinder ? L"CYLINDER " : L"CONE ") + base.answers + height.answers(base.centre)).c_str());

  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  const double h = 12;
  double volume = 0;
  if (cylinder) {
    volume = base.area * h;
  } else {
    const double top = height.top ? base.area / (base.largerRadius * base.largerRadius) : 0.0;
    volume = h / 3 * (base.area + top + std::sqrt(base.area * top));
  }
  EXPECT_NEAR(solid.volume, volume, 1e-6 * volume) << transcript();
  EXPECT_POINT_WITHIN(OdGePoint3d(base.minX, base.minY, 0), solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(base.maxX, base.maxY, h), solid.extents.maxPoint(), 1e-6);
  EXPECT_NEAR(solid.centroid.x, base.centre.x, 1e-6);
  EXPECT_NEAR(solid.centroid.y, base.centre.y, 1e-6);
  EXPECT_EQ(solid.primitive.kind, OdDb3dSolidPrimitive::kFrustum);
  EXPECT_EQ(numEntities(), 3u) << "the two lines and the solid, no preview";
  EXPECT_NEAR(remembered(kHeightKey), h, 1e-9);
}

std::string inputsName(const ::testing::TestParamInfo<std::tuple<BaseInput, HeightInput, bool>>& info) {
  return std::string(std::get<2>(info.param) ? "Cylinder" : "Cone") + std::get<0>(info.param).name +
         std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryBaseWithEveryHeight, ConeInputs,
                         ::testing::Combine(::testing::ValuesIn(kBases), ::testing::ValuesIn(kHeights),
                                            ::testing::Values(false)),
                         inputsName);
// The cylinder has no top radius.
INSTANTIATE_TEST_SUITE_P(EveryCylinderBaseWithEveryHeight, ConeInputs,
                         ::testing::Combine(::testing::ValuesIn(kBases), ::testing::ValuesIn(kCylinderHeights),
                                            ::testing::Values(true)),
                         inputsName);

class Cone : public PrimitiveCommand {};

const wchar_t kRadiusKey[] = L"keyDefaultObjectRad";
const wchar_t kTopRadiusKey[] = L"keyDefaultObjectTopRad";

TEST_F(Cone, ANegativeHeightBuildsBelowTheBase) {
  run(L"CONE 0,0,0 3 -12");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, 36 * kPi, 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(-3, -3, -12), solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(3, 3, 0), solid.extents.maxPoint(), 1e-6);
  EXPECT_NEAR(remembered(kHeightKey), -12, 1e-12) << "the remembered height keeps its sign";
}

TEST_F(Cone, TheTopEllipseKeepsTheBasesProportions) {
  run(L"CONE E 0,0,0 10,0,0\n5,3,0 T 2 12");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // Top radius 2 on the larger (5) axis: the top's axes are 2 and 1.2.
  const double a = 15 * kPi, t = 2 * 1.2 * kPi;
  EXPECT_NEAR(solid.volume, 4 * (a + t + std::sqrt(a * t)), 1e-6);
  EXPECT_NEAR(remembered(kTopRadiusKey), 2, 1e-12);
}

TEST_F(Cone, EnterTakesTheRememberedSizesOnlyOnceThereAreSome) {
  run(L"CONE 0,0,0\n\n4 10");
  EXPECT_TRUE(printed(L"需要一个值。")) << "no remembered radius yet";
  ASSERT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_NEAR(remembered(kRadiusKey), 4, 1e-12);
  zarnClearPromptLog();
  run(L"CONE 20,0,0\n\n\n\nCONE 40,0,0 D\n\n\n\n");
  const std::vector<std::wstring> prompts = dragPrompts();
  ASSERT_GE(prompts.size(), 5u);
  EXPECT_EQ(prompts[0], L"\n指定底面半径或 [直径(D)] <4.0000>: ");
  EXPECT_EQ(prompts[1], L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)] <10.0000>: ");
  EXPECT_EQ(prompts[3], L"\n指定直径 <8.0000>: ");
  const std::vector<Measured> all = solids();
  ASSERT_EQ(all.size(), 3u) << transcript();
  // The diameter's Enter takes the remembered radius, not half a diameter.
  EXPECT_NEAR(all[1].volume, 16 * kPi * 10 / 3, 1e-6);
  EXPECT_NEAR(all[2].volume, 16 * kPi * 10 / 3, 1e-6);
}

TEST_F(Cone, EveryPostedConeRemembersItsTopRadius) {
  run(L"CONE 0,0,0 3 T 1 12");
  EXPECT_NEAR(remembered(kTopRadiusKey), 1, 1e-12);
  zarnClearPromptLog();
  run(L"CONE 20,0,0 3 T\n\n12");
  EXPECT_EQ(dragPrompts()[2], L"\n指定顶面半径 <1.0000>: ");
  run(L"CONE 40,0,0 3 12");
  EXPECT_EQ(remembered(kTopRadiusKey), 0) << "a plain cone's top radius is 0";
  run(L"CYLINDER 60,0,0 2 12");
  EXPECT_EQ(remembered(kTopRadiusKey), 2) << "a cylinder's is its base radius";
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 4u) << transcript();
}

// A refused answer, its text printed once, and the answer that follows.
struct Refusal {
  const char* name;
  const wchar_t* script;
  const wchar_t* text;
  double volume;
};

std::ostream& operator<<(std::ostream& out, const Refusal& c) { return out << c.name; }

const Refusal kRefusals[] = {
    {"TinyRadius", L"CONE 0,0,0 0.000001 3 12", L"\n半径必须为正且非零", 36 * kPi},
    {"TinyDiameter", L"CONE 0,0,0 D 0.000001 6 12", L"\n半径必须为正且非零", 36 * kPi},
    {"CoincidentEnds", L"CONE 2P 0,0,0 0,0,0\n6,0,0 12", L"\n点不能重合。*无效*", 36 * kPi},
    {"SecondPointOnTheFirst", L"CONE 3P 0,0,0 0,0,0\n6,0,0\n3,3,0 12", L"\n点不能共线。*无效* ", 36 * kPi},
    {"CollinearThirdPoint", L"CONE 3P 0,0,0 6,0,0\n9,0,0\n3,3,0 12", L"\n点不能共线。*无效* ", 36 * kPi},
    {"EllipseWithoutSecondAxis", L"CONE E 0,0,0 10,0,0\n5,0,0\n5,3,0 12", L"\n椭圆轴长必须为正且非零",
     60 * kPi},
    {"EllipseCentreNoSecondAxis", L"CONE E C 0,0,0 5 0,0,0\n0,3,0 12", L"\n椭圆轴长必须为正且非零", 60 * kPi},
    {"TinyHeight", L"CONE 0,0,0 3 0.0000005 12", L"\n值必须为 非零。", 36 * kPi},
    {"CoincidentHeightPoints", L"CONE 0,0,0 3 2Point 0,0,0\n0,0,0\n0,0,12", L"\n值必须非零。", 36 * kPi},
    {"AxisOnTheCentre", L"CONE 0,0,0 3 A 0,0,0\n0,0,12", L"\n值必须非零。", 36 * kPi},
    {"TinyTopRadius", L"CONE 0,0,0 3 T 0.0000005 1 12", L"*无效*", 52 * kPi},
};

class ConeRefusal : public PrimitiveCommand, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ConeRefusal, SaysWhyAndAsksAgain) {
  const Refusal& c = GetParam();
  run(c.script);
  EXPECT_EQ(timesPrinted(c.text), 1u) << transcript();
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume);
}

INSTANTIATE_TEST_SUITE_P(Texts, ConeRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The drag settings of each step, as the host saw them.
TEST_F(Cone, EachStepDragsWithItsInputControlsAndKeywords) {
  struct Step {
    const wchar_t* prompt;
    int flags;
    const wchar_t* keywords;
  };
  const Step steps[] = {
      {L"\n指定底面半径或 [直径(D)]: ", 0xA0E0, L"Diameter _Diameter"},
      {L"\n指定直径: ", 0xA0E0, L""},
      {L"\n指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)]: ", 0xA0, L"2Point Axis Top _2Point Axis Top"},
      {L"\n指定顶面半径 <0.0000>: ", 0xA0C2, L""},
      {L"\n指定高度或 [两点(2P)/轴端点(A)]: ", 0xA0, L"2Point Axis Top _2Point Axis Top"},
      {L"\n指定第一点: ", 0x8080, L""},
      {L"\n指定第二点: ", 0x8080, L""},
  };
  run(L"CONE 0,0,0 D 6 T 1 2Point 0,0,0\n0,0,12");
  const std::vector<ZarnPromptRecord>& log = zarnPromptLog();
  std::vector<const ZarnPromptRecord*> drags;
  for (const ZarnPromptRecord& record : log)
    if (record.function == L"KvEdJig::drag") drags.push_back(&record);
  ASSERT_EQ(drags.size(), std::size(steps)) << transcript();
  for (size_t i = 0; i < drags.size(); ++i) {
    EXPECT_EQ(drags[i]->prompt, steps[i].prompt) << i;
    EXPECT_EQ(drags[i]->flags, steps[i].flags) << i;
    EXPECT_EQ(drags[i]->keywords, steps[i].keywords) << i;
  }
  zarnClearPromptLog();
  run(L"CONE 20,0,0 3 A 20,0,12");
  const std::vector<std::wstring> prompts = dragPrompts();
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[2], L"\n指定轴端点: ");
  EXPECT_EQ(zarnPromptLog().back().flags, 0x80A0);
  // Off the plan view the height is a distance with its point.
  lookFromAnAngle();
  zarnClearPromptLog();
  run(L"CONE 40,0,0 3 12");
  EXPECT_EQ(zarnPromptLog().back().flags, 0x8082) << "with the remembered height";
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 3u);
}

TEST_F(Cone, AThreePointConeStandsOnThePlaneOfItsPoints) {
  lookFromAnAngle();
  ASSERT_EQ(setShort(L"DYNMODE", 0), RTNORM);
  // The points lie in the plane x = 0: the cone's axis runs along X.
  run(L"CONE 3P 0,0,0 0,6,0\n0,3,3 12");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, 36 * kPi, 1e-6);
  EXPECT_NEAR(solid.extents.maxPoint().x - solid.extents.minPoint().x, 12, 1e-6);
  EXPECT_NEAR(solid.extents.maxPoint().y - solid.extents.minPoint().y, 6, 1e-6);
  EXPECT_NEAR(solid.extents.maxPoint().z - solid.extents.minPoint().z, 6, 1e-6);
  EXPECT_NEAR(solid.centroid.y, 3, 1e-6);
}

TEST_F(Cone, ATypedHeightTakesTheCursorsSideWithDynamicInput) {
  lookFromAnAngle();
  struct Case {
    short dynmode;
    double minZ, maxZ;
  };
  // The cursor just below the base (a height refused as zero), then 12 typed.
  for (const Case& c : {Case{3, -12, 0}, Case{2, -12, 0}, Case{1, 0, 12}, Case{0, 0, 12}}) {
    ASSERT_EQ(setShort(L"DYNMODE", c.dynmode), RTNORM);
    run(L"ERASE ALL\n\nCONE 0,0,0 3 0,0,-0.0000001\n12");
    Measured solid;
    ASSERT_TRUE(theSolid(solid)) << c.dynmode;
    EXPECT_NEAR(solid.extents.minPoint().z, c.minZ, 1e-6) << c.dynmode;
    EXPECT_NEAR(solid.extents.maxPoint().z, c.maxZ, 1e-6) << c.dynmode;
  }
}

// The side comes from the cursor as it is at the typed height, not from a
// height sampled earlier: a base point given below the base plane leaves
// the pointer there with no move in the height's drag, and a negative
// height goes opposite the cursor. A program's height is as typed, and so
// is one typed with the pointer on the base (where the host lays it along
// the UCS X axis, which this view sees going down).
TEST_F(Cone, ATypedHeightTakesTheSideOfTheCursorAsItIsNow) {
  lookFromAnAngle();
  const short dynmodeBefore = readShort(L"DYNMODE");
  ASSERT_EQ(setShort(L"DYNMODE", 3), RTNORM);
  const struct {
    const char* name;
    bool program;
    const wchar_t* script;
    double minZ, maxZ;
  } cases[] = {
      {"cone, pointer left below", false, L"CONE 0,0,0 3,0,-3 12", -12, 0},
      {"cylinder, pointer left below", false, L"CYLINDER 0,0,0 3,0,-3 12", -12, 0},
      {"cylinder, pointer left above", false, L"CYLINDER 0,0,0 3,0,3 12", 0, 12},
      {"cone, negative, cursor above", false, L"CONE 0,0,0 3 ~0,0,20 -12", -12, 0},
      {"three points, negative, cursor above", false, L"CONE 3P 0,0,0 6,0,0\n3,3,0 ~3,0,20 -12", -12, 0},
      {"three points, cursor below", false, L"CONE 3P 0,0,0 6,0,0\n3,3,0 ~3,0,-20 12", -12, 0},
      {"ellipse, negative, cursor above", false, L"CONE E 0,0,0 10,0,0\n5,3,0 ~5,0,20 -12", -12, 0},
      {"a program's, pointer left below", true, L"CONE 0,0,0 3,0,-3 12", 0, 12},
      {"cone, pointer left on the base", false, L"CONE 0,0,0 3 12", 0, 12},
      {"cylinder, pointer moved onto the base", false, L"CYLINDER 0,0,0 3 ~0,0,0 12", 0, 12},
      {"cylinder, negative, pointer on the base", false, L"CYLINDER 0,0,0 3 ~0,0,0 -12", -12, 0},
      {"three points, pointer on the centre", false, L"CONE 3P 0,0,0 6,0,0\n3,3,0 ~3,0,0 12", 0, 12},
      {"ellipse, pointer on the centre", false, L"CONE E 0,0,0 10,0,0\n5,3,0 ~5,0,0 12", 0, 12},
      {"a program's ellipse, cursor below", true, L"CYLINDER E 0,0,0 10,0,0\n5,3,0 ~5,0,-20 12", 0, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(L"ERASE ALL\n\n");
    if (c.program) {
      ZarnLispExpression lisp;
      run(c.script);
    } else {
      run(c.script);
    }
    Measured solid;
    ASSERT_TRUE(theSolid(solid)) << transcript();
    EXPECT_NEAR(solid.extents.minPoint().z, c.minZ, 1e-6);
    EXPECT_NEAR(solid.extents.maxPoint().z, c.maxZ, 1e-6);
  }
  setShort(L"DYNMODE", dynmodeBefore);
}

TEST_F(Cone, TheAxisEndpointSetsTheAxis) {
  run(L"CYLINDER 0,0,0 2 A 0,0,0 10,0,0");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, 40 * kPi, 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(0, -2, -2), solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 2, 2), solid.extents.maxPoint(), 1e-6);
}

TEST_F(Cone, TopAtTheCylindersHeightIsRefusedAndTheHeightAskedAgain) {
  // The cylinder's prompt offers no Top; after the cone's Top neither.
  run(L"CYLINDER 0,0,0 2 T 12\nCONE 10,0,0 2 T 1 T 12");
  const std::vector<Measured> made = solids();
  ASSERT_EQ(made.size(), 2u) << transcript();
  EXPECT_NEAR(made[0].volume, 48 * kPi, 1e-6);
  EXPECT_NEAR(made[1].volume, 28 * kPi, 1e-6);
  EXPECT_EQ(timesPrinted(L"*无效*"), 2u) << transcript();
}

TEST_F(Cone, ANonsenseKeywordAtTheFirstPromptEndsQuietly) {
  run(L"CONE Q\n");
  EXPECT_EQ(numEntities(), 0u);
}

TEST_F(Cone, HugeSizesTheKernelRefusesPostNothing) {
  // The kernel makes no frustum this large: nothing is posted, no null
  // solid lands in the drawing, the preview goes.
  run(L"CONE 0,0,0 1e200 12");
  EXPECT_EQ(numEntities(), 0u) << transcript();
  run(L"CYLINDER E 0,0,0 1e200,0,0\n0,1e150,0\n12");
  EXPECT_EQ(numEntities(), 0u) << transcript();
}

TEST_F(Cone, ThePreviewsFollowTheDrags) {
  run(L"CONE 0,0,0 ~1,0,0 ~2,0,0 3,0,0\n~0,0,5 0,0,12");
  const std::vector<ZarnDragRecord>& drags = zarnDragLog();
  ASSERT_EQ(drags.size(), 2u) << transcript();
  EXPECT_EQ(drags[0].samples, 3);
  EXPECT_EQ(drags[0].updates, 3);
  EXPECT_EQ(drags[0].drawnClasses.back(), L"OdDb3dSolid");
  EXPECT_EQ(drags[1].updates, 2);
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, 36 * kPi, 1e-6);
}

// Input that runs out at each prompt: nothing posted, nothing remembered.
struct CancelCase {
  const char* name;
  const wchar_t* script;
};

const CancelCase kCancels[] = {
    {"FirstPrompt", L"CONE"},
    {"Radius", L"CONE 0,0,0"},
    {"Diameter", L"CONE 0,0,0 D"},
    {"Height", L"CONE 0,0,0 3"},
    {"FirstHeightPoint", L"CONE 0,0,0 3 2Point"},
    {"SecondHeightPoint", L"CONE 0,0,0 3 2Point 0,0,0"},
    {"AxisEndpoint", L"CONE 0,0,0 3 A"},
    {"TopRadius", L"CONE 0,0,0 3 T"},
    {"HeightAfterTop", L"CONE 0,0,0 3 T 1"},
    {"SecondEnd", L"CONE 2P 0,0,0"},
    {"SecondOfThreePoints", L"CONE 3P 0,0,0"},
    {"ThirdOfThreePoints", L"CONE 3P 0,0,0 6,0,0"},
    {"FirstTangent", L"CONE Ttr"},
    {"AxisEnd", L"CONE E"},
    {"OtherAxisEnd", L"CONE E 0,0,0"},
    {"SecondAxisEnd", L"CONE E 0,0,0 10,0,0"},
    {"EllipseCentre", L"CONE E C"},
    {"DistanceToAxis", L"CONE E C 0,0,0"},
    {"SecondAxisFromCentre", L"CONE E C 0,0,0 5"},
};

class ConeCancel : public PrimitiveCommand, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ConeCancel, LeavesNothingBehind) {
  run(GetParam().script);
  EXPECT_TRUE(printed(L"*取消*")) << transcript();  // the host's line in the program's Chinese
  EXPECT_EQ(numEntities(), 0u);
  EXPECT_EQ(remembered(kHeightKey), 0.0);
  EXPECT_EQ(remembered(kRadiusKey), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AtEachPrompt, ConeCancel, ::testing::ValuesIn(kCancels),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

TEST_F(Cone, TheThirdPointsElevationIsTheFirstsAndComesBack) {
  ASSERT_EQ(setReal(L"ELEVATION", 4), RTNORM);
  elevationBefore = 4;
  // A third point typed without z lies at the first point's elevation (5).
  run(L"CONE 3P 0,0,5 6,0,5\n3,3 12");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.extents.minPoint().z, 5, 1e-6);
  EXPECT_NEAR(solid.volume, 36 * kPi, 1e-6);
}

}  // namespace

