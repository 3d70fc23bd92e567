// PYRAMID typed at the command line: circumscribed and inscribed bases,
// the Edge method, sides, each height input with and without a top, the
// refusals with their texts, a pyramid the kernel cannot make, and what a
// cancel leaves; and the height step's answer to other input.
#include "PrimitiveTestSupport.h"

#include <sculptor/frame/primitives/PyramidJig.h>

#include <host/LispControl.h>
#include <moduleframe/KeywordLibrary.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace primitivetest;

namespace {

// The names under which the command keeps its last answers. The two radii are read as reals
// through remembered, the side count and the circumscribed flag as shorts through rememberedShort.
const wchar_t kPyramidRadiusKey[] = L"keyDefaultObjectRad";
const wchar_t kPyramidTopRadiusKey[] = L"keyDefaultObjectTopRad";
const wchar_t kSidesKey[] = L"g_KeyDefaultPyramidSideNumApp";
const wchar_t kCircumscribedKey[] = L"key_Pyramid_isDefaultCircumscribed";

// The area of a regular polygon with n sides and corner radius r, as n triangles of r * r * sin(2
// pi / n) / 2. For n = 4 and r = 5 that is 50.
double polygon(int n, double r) { return n / 2.0 * r * r * std::sin(2 * kPi / n); }
// The volume between two parallel similar faces, where a and b are their areas and not their
// radii. frustum(12, 50, 8) is 4 * (50 + 8 + 20) = 312.
double frustum(double h, double a, double b) { return h / 3 * (a + b + std::sqrt(a * b)); }

class Pyramid : public PrimitiveCommand {
 protected:
  static short rememberedShort(const wchar_t* key) {
    // Stays at -1 when there is no manager, a value that no test expects.
    short value = -1;
    if (KvGlobalVarManager* values = KvGlobalVarManager::instancePtr()) values->get(key, value);
    return value;
  }
};

// One typed command and the solid it should leave. In the script a blank or a line break enters
// the answer before it. The refusal is the text expected once in the transcript, or null where the
// case checks for none.
struct PyramidCase {
  const char* name;
  const wchar_t* script;
  double volume;
  OdGePoint3d min, max;
  const wchar_t* refusal;
};

// Lets gtest show a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const PyramidCase& c) { return out << c.name; }

// The circumscribed base is 10 by 10, so 100 * 12 / 3 = 400; the inscribed one has area 50 and
// gives 200 within the same box. The hexagon on the edge 0,0 to 2,0 has its centre at 1,sqrt(3),
// hence x from -1 to 3. In the refused cases a bad answer is followed by a good one, and the solid
// must match what the good one alone would build.
const PyramidCase kPyramids[] = {
    // Circumscribed about a circle of 5: the square's sides lie at 5.
    {"Circumscribed", L"PYRAMID 0,0,0 5 12", 400, {-5, -5, 0}, {5, 5, 12}, nullptr},
    // Inscribed in it: the corners lie at 5, on the axes.
    {"Inscribed", L"PYRAMID 0,0,0 I 5 12", 200, {-5, -5, 0}, {5, 5, 12}, nullptr},
    {"EdgeOfSixSides", L"PYRAMID S 6 E 0,0,0 2,0,0\n5", polygon(6, 2) * 5 / 3, {-1, 0, 0}, {3, 2 * std::sqrt(3.0), 5},
     nullptr},
    {"ThreeSides", L"PYRAMID S 3 0,0,0 I 2 3", polygon(3, 2), {-1, -std::sqrt(3.0), 0}, {2, std::sqrt(3.0), 3},
     nullptr},
    {"ThirtyTwoSides", L"PYRAMID S 32 0,0,0 I 10 3", polygon(32, 10), {-10, -10, 0}, {10, 10, 3}, nullptr},
    {"NegativeHeight", L"PYRAMID 0,0,0 5 -12", 400, {-5, -5, -12}, {5, 5, 0}, nullptr},
    {"TwoPointHeight", L"PYRAMID 0,0,0 5 2P 0,0,0\n0,0,12", 400, {-5, -5, 0}, {5, 5, 12}, nullptr},
    {"AxisEndpoint", L"PYRAMID 0,0,0 5 A 0,0,12", 400, {-5, -5, 0}, {5, 5, 12}, nullptr},
    {"TopThenHeight", L"PYRAMID 0,0,0 I 5 T 2 12", frustum(12, 50, 8), {-5, -5, 0}, {5, 5, 12}, nullptr},
    {"PointedTop", L"PYRAMID 0,0,0 I 5 T 0 12", 200, {-5, -5, 0}, {5, 5, 12}, nullptr},
    {"TopThenTwoPoints", L"PYRAMID 0,0,0 I 5 T 2 2P 0,0,0\n0,0,12", frustum(12, 50, 8), {-5, -5, 0}, {5, 5, 12},
     nullptr},
    {"TwoSidesRefused", L"PYRAMID S 2 3 0,0,0 I 2 3", polygon(3, 2), {-1, -std::sqrt(3.0), 0},
     {2, std::sqrt(3.0), 3}, L"\n需要 3 和 32 之间的整数.\n"},
    {"ThirtyThreeSidesRefused", L"PYRAMID S 33 3 0,0,0 I 2 3", polygon(3, 2), {-1, -std::sqrt(3.0), 0},
     {2, std::sqrt(3.0), 3}, L"\n需要 3 和 32 之间的整数.\n"},
    {"SidesNotANumberRefused", L"PYRAMID S many 3 0,0,0 I 2 3", polygon(3, 2), {-1, -std::sqrt(3.0), 0},
     {2, std::sqrt(3.0), 3}, L"\n需要 3 和 32 之间的整数.\n"},
    {"TinyRadiusRefused", L"PYRAMID 0,0,0 0.0000005 5 12", 400, {-5, -5, 0}, {5, 5, 12}, L"\n必须为非零正值。"},
    {"TinyHeightRefused", L"PYRAMID 0,0,0 5 0.0000005 12", 400, {-5, -5, 0}, {5, 5, 12}, L"\n值必须为非零。\n"},
    {"CoincidentHeightPointsRefused", L"PYRAMID 0,0,0 5 2P 0,0,0\n0,0,0\n0,0,12", 400, {-5, -5, 0},
     {5, 5, 12}, L"\n值必须非零。"},
    {"AxisOnTheCentreRefused", L"PYRAMID 0,0,0 5 A 0,0,0\n0,0,12", 400, {-5, -5, 0}, {5, 5, 12},
     L"\n值必须 非零。"},
    {"TinyTopRefused", L"PYRAMID 0,0,0 I 5 T 0.0000005 2 12", frustum(12, 50, 8), {-5, -5, 0}, {5, 5, 12},
     L"*无效*"},
};

class PyramidWays : public Pyramid, public ::testing::WithParamInterface<PyramidCase> {};

TEST_P(PyramidWays, BuildThePyramid) {
  const PyramidCase& c = GetParam();
  run(c.script);
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // The volume is compared in proportion to its size, the extents with a fixed tolerance.
  EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume) << transcript();
  EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
  // A pyramid with a flat top must still be recorded as a pyramid, not as a general solid.
  EXPECT_EQ(solid.primitive.kind, OdDb3dSolidPrimitive::kPyramid);
  if (c.refusal) {
    // Exactly once: the bad answer is refused, and the good one after it must not bring the
    // message up again.
    EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript();
  }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryWay, PyramidWays, ::testing::ValuesIn(kPyramids),
                         [](const ::testing::TestParamInfo<PyramidCase>& info) { return info.param.name; });

// Seen from aside the height prompt takes a typed distance as the height,
// wherever the pointer sits (on the base too), while a pick is still
// measured along the base's normal. With dynamic input a typed height
// goes to the cursor's side (a negative one to the other); a program's
// is as typed.
TEST_F(Pyramid, SeenFromAsideATypedHeightIsTheHeight) {
  // Kept so that every pass of the loop can put the setting back.
  const short dynmodeBefore = readShort(L"DYNMODE");
  // The dynmode field is 0 for no dynamic input and 3 for pointer and dimension input together.
  // For the picked case, points on the view ray are 20+t,-t,t. Their distance from the Z axis is
  // least at t = -10, so the height is -10 and the volume 100 * 10 / 3.
  const struct {
    const char* name;
    short dynmode;
    bool program;
    const wchar_t* script;
    double volume;
    OdGePoint3d min, max;
  } cases[] = {
      {"typed", 0, false, L"PYRAMID 0,0,0 5 12", 400, {-5, -5, 0}, {5, 5, 12}},
      {"typed below, pointer on the base", 0, false, L"PYRAMID 0,0,0 5 ~0,0,0 -3", 100, {-5, -5, -3}, {5, 5, 0}},
      {"typed, cursor above", 3, false, L"PYRAMID 0,0,0 5 ~0,0,20 12", 400, {-5, -5, 0}, {5, 5, 12}},
      {"typed, cursor below", 3, false, L"PYRAMID 0,0,0 5 ~0,0,-20 12", 400, {-5, -5, -12}, {5, 5, 0}},
      {"typed negative, cursor below", 3, false, L"PYRAMID 0,0,0 5 ~0,0,-20 -12", 400, {-5, -5, 0}, {5, 5, 12}},
      // The host lays it along the UCS X axis, which this view sees going down.
      {"typed, pointer on the base", 3, false, L"PYRAMID 0,0,0 5 ~0,0,0 12", 400, {-5, -5, 0}, {5, 5, 12}},
      {"typed negative, pointer on the base", 3, false, L"PYRAMID 0,0,0 5 ~0,0,0 -12", 400, {-5, -5, -12}, {5, 5, 0}},
      {"typed by a program, cursor below", 3, true, L"PYRAMID 0,0,0 5 ~0,0,-20 12", 400, {-5, -5, 0}, {5, 5, 12}},
      // The view ray through 20,0,0 passes nearest the axis at z = -10.
      {"picked", 3, false, L"PYRAMID 0,0,0 5 20,0,0", 1000.0 / 3.0, {-5, -5, -10}, {5, 5, 0}},
      {"typed beside the pointer", 0, false, L"PYRAMID 0,0,0 I 5 ~9,4,0 12", 200, {-5, -5, 0}, {5, 5, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty drawing and an oblique view, in which the base normal does
    // not point at the viewer.
    run(L"ERASE ALL\n\n-VPOINT 1,-1,1\n");
    ASSERT_EQ(setShort(L"DYNMODE", c.dynmode), RTNORM);
    zarnCommandLine().clear();
    if (c.program) {
      // The object has to live while the script runs, as it makes the input count as a program's.
      // Its block ends right after, so the next case is typed by a user again.
      ZarnLispExpression lisp;
      run(c.script);
    } else {
      run(c.script);
    }
    // The setting and the view are put back before the ASSERT below, which could otherwise leave
    // the test with both still changed.
    setShort(L"DYNMODE", dynmodeBefore);
    run(L"-VPOINT 0,0,1\n");
    Measured solid;
    ASSERT_TRUE(theSolid(solid)) << transcript();
    EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume);
    EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
    EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
  }
}

// In a regular hexagon the side equals the corner radius, so an edge of 2 must be stored and
// remembered as a radius of 2.
TEST_F(Pyramid, TheEdgeMethodWithSixSidesAndAnEdgeOfTwoHasACornerRadiusOfTwo) {
  run(L"PYRAMID S 6 E 0,0,0 2,0,0\n5");
  const std::vector<OdDbObjectId> ids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(ids.size(), 1u) << transcript();
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(ids[0].openObject().get());
  const OdDb3dSolidPrimitive primitive = solid->primitive();
  // Guards the indexing below: entry 1 holds the number of sides and entry 2 the base's corner
  // radius.
  ASSERT_EQ(primitive.dimensions.length(), 4u);
  EXPECT_NEAR(primitive.dimensions[2], 2, 1e-12);
  EXPECT_EQ(primitive.dimensions[1], 6);
  EXPECT_NEAR(remembered(kPyramidRadiusKey), 2, 1e-12);
}

TEST_F(Pyramid, CircumscribedCornersLieFurtherOutThanInscribedOnes) {
  run(L"PYRAMID 0,0,0 10 1\nPYRAMID 30,0,0 I 10 1");
  const std::vector<OdDbObjectId> ids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(ids.size(), 2u) << transcript();
  OdDb3dSolidPtr circumscribed = OdDb3dSolid::cast(ids[0].openObject().get());
  // The typed 10 is the distance to the middle of a side. The corner of a square lies at 10 /
  // sin(pi/4), about 14.14, while the inscribed pyramid below keeps 10 as its corner radius.
  EXPECT_NEAR(circumscribed->primitive().dimensions[2], 10 / std::sin(kPi / 4), 1e-9);
  OdDb3dSolidPtr inscribed = OdDb3dSolid::cast(ids[1].openObject().get());
  EXPECT_NEAR(inscribed->primitive().dimensions[2], 10, 1e-9);
}

// The first command stores its sides, base style, radii and height; the second answers with Enter
// and must pick them up.
TEST_F(Pyramid, RemembersItsValuesForTheWholeRun) {
  run(L"PYRAMID S 6 0,0,0 I 5 T 1 12");
  EXPECT_EQ(rememberedShort(kSidesKey), 6);
  EXPECT_EQ(rememberedShort(kCircumscribedKey), 0);
  EXPECT_NEAR(remembered(kPyramidRadiusKey), 5, 1e-12);
  EXPECT_NEAR(remembered(kPyramidTopRadiusKey), 1, 1e-12);
  EXPECT_NEAR(remembered(kHeightKey), 12, 1e-12);
  // Drops the first command's output, so the prompts found below belong to the second one.
  zarnCommandLine().clear();
  // Sides and Enter keeps the number; Enter at the radius takes the
  // remembered corner radius as it is.
  run(L"PYRAMID S\n\n20,0,0\n\n\n");
  EXPECT_TRUE(printed(L"\n 6 个侧面  内接\n")) << transcript();
  EXPECT_TRUE(printed(L"\n输入侧面数 <6>: "));
  const std::vector<Measured> all = solids();
  ASSERT_EQ(all.size(), 2u) << transcript();
  // The base is a hexagon with corner radius 5, area about 64.95, so about 259.8 at height 12. The
  // remembered top radius of 1 plays no part, because T was not chosen: the second pyramid is
  // pointed.
  EXPECT_NEAR(all[1].volume, polygon(6, 5) * 12 / 3, 1e-6);
}

// The base area is 2e-12 and the height 1.1e-6, which leaves a volume of about 7e-19.
TEST_F(Pyramid, APyramidTheKernelCannotMakeIsNotPosted) {
  // Every size passes its zero test, yet the solid holds too little volume.
  run(L"PYRAMID 0,0,0 I 0.000001 0.0000011");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
  // The radius was accepted at its prompt, yet it must not be stored, since values are kept only
  // for a pyramid that is really made.
  EXPECT_EQ(remembered(kPyramidRadiusKey), 0.0) << "nothing remembered";
}

// Each script stops with a different prompt still unanswered, from the first point to the height
// after a top radius.
TEST_F(Pyramid, CancelAtAnyPromptPostsNothing) {
  for (const wchar_t* script :
       {L"PYRAMID", L"PYRAMID S", L"PYRAMID E", L"PYRAMID E 0,0,0", L"PYRAMID 0,0,0", L"PYRAMID 0,0,0 5",
        L"PYRAMID 0,0,0 5 2P", L"PYRAMID 0,0,0 5 2P 0,0,0", L"PYRAMID 0,0,0 5 A", L"PYRAMID 0,0,0 5 T",
        L"PYRAMID 0,0,0 5 T 1"}) {
    run(script);
    EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
    // The count of open objects must return to its starting value, so an abandoned command leaves
    // nothing open.
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
  // Checked after all the scripts: several of them had already given a radius of 5, and none of it
  // may be kept.
  EXPECT_EQ(remembered(kHeightKey), 0.0);
  EXPECT_EQ(remembered(kPyramidRadiusKey), 0.0);
}

// A height drag that meets other input the host hands back once.
class OtherInputPyramidJig : public CJwPyramidJig {
 protected:
  DragStatus sampler() override {
    // Step 1 is the height. The flag is set before returning, so only the first sample there
    // reports other input; later ones, and all those of other steps, go to the real sampler.
    if (m_step == 1 && !m_otherGiven) {
      m_otherGiven = true;
      return kOther;
    }
    return CJwPyramidJig::sampler();
  }

 private:
  bool m_otherGiven = false;
};

TEST_F(Pyramid, OtherInputAtTheHeightIsExplainedThenAskedAgain) {
  // The jig is run directly here and not through PYRAMID, so the test loads the keywords itself
  // first.
  loadKeywordLibrary();
  // Centre, radius and height, with a second 12 so that the repeated height step still finds an
  // answer.
  zarnEditorInput().queue(L"0,0,0 5 12 12");
  OtherInputPyramidJig jig;
  EXPECT_EQ(jig.run(), RTNORM) << transcript();
  const std::wstring text = zarnCommandLine().text();
  const size_t said = text.find(L"\n需要数值距离、第二点或选项关键字。\n");
  ASSERT_NE(said, std::wstring::npos) << transcript();
  // Searches from the message onwards, because the same prompt may already have been printed
  // before it.
  EXPECT_NE(text.find(L"指定高度或 [两点(2P)/轴端点(A)/顶面半径(T)]", said), std::wstring::npos)
      << "the height is asked again after the message";
  // The other input only interrupts the step: the run still ends with one pyramid in the drawing.
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

}  // namespace
