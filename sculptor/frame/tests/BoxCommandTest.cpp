// BOX typed at the command line of an in-process host with kitbase and
// sculptor loaded: every path of its steps, what it leaves in the drawing
// and in the session values, and what it leaves as it found it.
#include "SculptorCommandFixture.h"

#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <tuple>

using namespace boxtest;

namespace {

// Adds a check that a command gives back the ortho and autosnap settings it suspends. The values
// are taken in SetUp and compared after the base class has torn down, so a test that changes
// ORTHOMODE itself must update orthoBefore to the value it expects at the end.
class BoxCommand : public SculptorCommandFixture {
 protected:
  void SetUp() override {
    SculptorCommandFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone; without this test the
    // reads below would go on with a host that is not ready.
    if (HasFatalFailure()) return;
    zarnClearDragLog();
    orthoBefore = readShort(L"ORTHOMODE");
    autosnapBefore = readShort(L"AUTOSNAP");
  }
  void TearDown() override {
    SculptorCommandFixture::TearDown();
    EXPECT_EQ(readShort(L"ORTHOMODE"), orthoBefore);
    EXPECT_EQ(readShort(L"AUTOSNAP"), autosnapBefore);
  }

  short orthoBefore = 0;
  short autosnapBefore = 0;
};

// What the tests compare of a solid, copied out so that the solid can be closed again. preview
// starts as true, the value that fails the check, so that it has to be read from the solid to
// pass.
struct Solid {
  double volume = 0;
  OdGeExtents3d extents;
  bool recordHistory = false;
  bool showHistory = false;
  bool preview = true;
  // The extents of a box made anew from the solid's primitive record.
  OdGeExtents3d recordedExtents;
};

// The one solid in model space.
::testing::AssertionResult theSolid(Solid& solid) {
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  if (solids.size() != 1) return ::testing::AssertionFailure() << solids.size() << " solids";
  OdDb3dSolidPtr box = OdDb3dSolid::cast(solids.front().openObject().get());
  OdGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  // The call fills the volume and extents of its own. The extents are then replaced by
  // getGeomExtents, the same measure that is taken of the recorded box, so that the two can be
  // compared closely.
  if (box->getMassProp(solid.volume, centroid, moments, products, principal, axes, radii, solid.extents) != eOk)
    return ::testing::AssertionFailure() << "no mass properties";
  box->getGeomExtents(solid.extents);
  solid.recordHistory = box->recordHistory();
  solid.showHistory = box->showHistory();
  solid.preview = box->isPreview();
  const OdDb3dSolidPrimitive primitive = box->primitive();
  // The record must describe a box with three dimensions before they are indexed below.
  if (primitive.kind != OdDb3dSolidPrimitive::kBox || primitive.dimensions.length() != 3)
    return ::testing::AssertionFailure() << "no box recorded";
  // This box is built in memory from the record and is not added to the drawing, so it does not
  // disturb the entity counts.
  OdDb3dSolidPtr recorded = OdDb3dSolid::createObject();
  if (recorded->createBox(primitive.dimensions[0], primitive.dimensions[1], primitive.dimensions[2],
                          primitive.placement) != eOk ||
      recorded->getGeomExtents(solid.recordedExtents) != eOk)
    return ::testing::AssertionFailure() << "the recorded box cannot be made";
  return ::testing::AssertionSuccess();
}

// One way through BOX's steps: what is typed, what was remembered before,
// and the box and the remembered sizes it leads to.
struct BoxCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Typed as at the command line, where a blank or a newline ends an answer and a further newline
  // is Enter. In LengthWidthHeightEnter the first newline ends L, and the other three take the
  // remembered length, width and height.
  const wchar_t* script;
  double height, width, length;  // remembered before (0: none)
  short dynmode;                 // -1: as the host has it
  // Positive even where the height is negative: a base of 10 by 20 with height -30 gives 6000, and
  // the box lies below the plane.
  double volume;
  // HeightPicked takes the distance from the corner 10,20 to the pick 10,55, so the box is 35
  // high. CubePickedTurnsWithThePointer takes the edge from 0,0 to 6,8, which is 10 long; the base
  // corners are then 0,0, 6,8, -2,14 and -8,6, hence the extents from -8,0 to 6,14.
  OdGePoint3d min, max;
  // Listed as height, width, length, the reverse of the order in which L asks for them: L 10 20 30
  // leaves 30, 20, 10. A 0 means that nothing was remembered, as for the width and length of a box
  // made from two corners.
  double heightAfter, widthAfter, lengthAfter;
  const wchar_t* refusal;  // printed exactly once, or null
  // Guards against a wrong explanation: a length of 1e308 must be called out of range and not
  // zero. Null in the rows that leave it out.
  const wchar_t* notPrinted = nullptr;
};

// Lets a failing test print the name of its case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BoxCase& c) { return out << c.name; }

const wchar_t kZeroLength[] = L"\n不允许零长度的长方体。";
const wchar_t kZeroWidth[] = L"\n不允许零宽度的长方体。";
const wchar_t kZeroValue[] = L"\n值必须非零。";
const wchar_t kOutOfRange[] = L"\n值超出范围。";

// From the centre, picked distances count as halves. CenterHeightPicked goes from the corner 5,10
// to 5,25, which is 15, and gives a height of 30; a typed height of 15 is the whole height and
// reaches 7.5 to each side. A corner off the plane at 5,10,15 builds a box 30 high but remembers
// 15. Rows with a refusal type a bad value first and a good one after it, so they also show that
// the same prompt comes back.
const BoxCase kBoxCases[] = {
    // From the first corner.
    {"CornerOffThePlaneGivesTheHeight", L"BOX 0,0,0 10,20,30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, nullptr},
    {"HeightTyped", L"BOX 0,0,0 10,20,0 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, nullptr},
    {"HeightPicked", L"BOX 0,0,0 10,20,0\n10,55", 0, 0, 0, -1,
     7000, {0, 0, 0}, {10, 20, 35}, 35, 0, 0, nullptr},
    {"NegativeHeightGoesBelow", L"BOX 0,0,0 10,20,0 -30", 0, 0, 0, -1,
     6000, {0, 0, -30}, {10, 20, 0}, -30, 0, 0, nullptr},
    // A corner across an axis from the first: the base's sides run the other way round.
    {"CornerAcrossTheXAxis", L"BOX 0,0,0 10,-20,0 30", 0, 0, 0, -1,
     6000, {0, -20, 0}, {10, 0, 30}, 30, 0, 0, nullptr},
    {"CornerBehindAndBelow", L"BOX 0,0,0 -10,20,-30", 0, 0, 0, -1,
     6000, {-10, 0, -30}, {0, 20, 0}, -30, 0, 0, nullptr},
    {"ZeroHeightRefused", L"BOX 0,0,0 10,20,0 0 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, kZeroValue},
    {"ZeroHeightRefusedByTheHostWithADefault", L"BOX 0,0,0 10,20,0 0 30", 12, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, nullptr},
    {"EnterTakesTheSharedHeight", L"BOX 0,0,0 10,20,0\n\n", 25, 0, 0, -1,
     5000, {0, 0, 0}, {10, 20, 25}, 25, 0, 0, nullptr},
    {"EnterWithoutHeightIsAskedAgain", L"BOX 0,0,0 10,20,0\n\n30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, nullptr},
    {"TwoPoints", L"BOX 0,0,0 10,20,0 2Point 0,0,0\n0,0,40", 0, 0, 0, -1,
     8000, {0, 0, 0}, {10, 20, 40}, 40, 0, 0, nullptr},
    {"TwoIdenticalPointsRefused", L"BOX 0,0,0 10,20,0 2Point 5,5,0\n5,5,0\n5,5,12", 0, 0, 0, -1,
     2400, {0, 0, 0}, {10, 20, 12}, 12, 0, 0, kZeroValue},
    {"ZeroLengthCornerRefused", L"BOX 0,0,0 0,20,0\n10,20,0 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, kZeroLength},
    {"ZeroWidthCornerRefused", L"BOX 0,0,0 10,0,0\n10,20,0 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, kZeroWidth},
    // From the centre.
    {"CenterCornerOffThePlane", L"BOX C 0,0,0 5,10,15", 0, 0, 0, -1,
     6000, {-5, -10, -15}, {5, 10, 15}, 15, 0, 0, nullptr},
    {"CenterHeightTyped", L"BOX C 0,0,0 5,10,0 15", 0, 0, 0, -1,
     3000, {-5, -10, -7.5}, {5, 10, 7.5}, 15, 0, 0, nullptr},
    {"CenterHeightPicked", L"BOX _center 0,0,0 5,10,0\n5,25", 0, 0, 0, -1,
     6000, {-5, -10, -15}, {5, 10, 15}, 30, 0, 0, nullptr},
    {"CenterLengthAndWidthTyped", L"BOX C 0,0,0 L 10 20 30", 0, 0, 0, -1,
     6000, {-5, -10, -15}, {5, 10, 15}, 30, 20, 10, nullptr},
    {"CenterWidthPickedIsHalfTheWidth", L"BOX C 0,0,0 L 10 5,10\n30", 0, 0, 0, -1,
     6000, {-5, -10, -15}, {5, 10, 15}, 30, 20, 10, nullptr},
    // Cube.
    {"CubeTyped", L"BOX 0,0,0 C 10", 0, 0, 0, -1,
     1000, {0, 0, 0}, {10, 10, 10}, 0, 0, 10, nullptr},
    {"CubePickedTurnsWithThePointer", L"BOX 0,0,0 C 6,8", 0, 0, 0, -1,
     1000, {-8, 0, 0}, {6, 14, 10}, 0, 0, 10, nullptr},
    {"CubeEnterTakesTheLength", L"BOX 0,0,0 C\n\n", 0, 0, 4, -1,
     64, {0, 0, 0}, {4, 4, 4}, 0, 0, 4, nullptr},
    {"CubeEnterWithoutLengthIsAskedAgain", L"BOX 0,0,0 C\n\n10", 0, 0, 0, -1,
     1000, {0, 0, 0}, {10, 10, 10}, 0, 0, 10, nullptr},
    {"ZeroCubeRefused", L"BOX 0,0,0 C 0 10", 0, 0, 0, -1,
     1000, {0, 0, 0}, {10, 10, 10}, 0, 0, 10, kZeroLength},
    {"CenterCubeTyped", L"BOX C 0,0,0 C 10", 0, 0, 0, -1,
     1000, {-5, -5, -5}, {5, 5, 5}, 0, 0, 10, nullptr},
    {"CenterCubePickedWithoutDynamicInputIsDoubled", L"BOX C 0,0,0 C 5,0", 0, 0, 0, 0,
     1000, {-5, -5, -5}, {5, 5, 5}, 0, 0, 10, nullptr},
    // Length, width, height.
    {"LengthWidthTyped", L"BOX 0,0,0 L 10 20 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, nullptr},
    {"LengthWidthPicked", L"BOX 0,0,0 L 10,0\n4,20\n30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, nullptr},
    {"LengthWidthHeightEnter", L"BOX 0,0,0 L\n\n\n\n", 30, 20, 10, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, nullptr},
    {"PickedLengthThenEqualTypedWidth", L"BOX 0,0,0 L 10,0\n10 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 10, 30}, 30, 10, 10, nullptr},
    {"ZeroLengthRefused", L"BOX 0,0,0 L 0 10 20 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, kZeroLength},
    {"ZeroWidthRefused", L"BOX 0,0,0 L 10 0 20 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, kZeroWidth},
    {"LengthThenTwoPoints", L"BOX 0,0,0 L 10 20 2Point 0,0,0\n0,0,30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, nullptr},
    // Sizes the modeler makes no box of are refused where they are asked.
    {"HugeHeightRefused", L"BOX 0,0,0 10,20,0 1e308 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, kOutOfRange},
    {"HugeCubeRefused", L"BOX 0,0,0 C 1e308 10", 0, 0, 0, -1,
     1000, {0, 0, 0}, {10, 10, 10}, 0, 0, 10, kOutOfRange},
    {"HugeLengthRefusedNotCalledZero", L"BOX 0,0,0 L 1e308 10 20 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, kOutOfRange, kZeroLength},
    {"HugeWidthRefused", L"BOX 0,0,0 L 10 1e308 20 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 20, 10, kOutOfRange},
    {"HugeCornerRefused", L"BOX 0,0,0 1e308,1e308,1e308\n10,20,30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, kOutOfRange},
    {"HugeCornerInThePlaneRefused", L"BOX 0,0,0 1e308,20,0\n10,20,0 30", 0, 0, 0, -1,
     6000, {0, 0, 0}, {10, 20, 30}, 30, 0, 0, kOutOfRange},
    {"HugeTwoPointHeightRefused", L"BOX 0,0,0 10,20,0 2Point 0,0,0\n0,0,1e308\n0,0,40", 0, 0, 0, -1,
     8000, {0, 0, 0}, {10, 20, 40}, 40, 0, 0, kOutOfRange},
    {"CenterHugeLengthRefused", L"BOX C 0,0,0 L 1e308 10 20 30", 0, 0, 0, -1,
     6000, {-5, -10, -15}, {5, 10, 15}, 30, 20, 10, kOutOfRange},
};

class BoxPaths : public BoxCommand, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxPaths, BuildTheBoxAndRememberItsSizes) {
  const BoxCase& c = GetParam();
  // A 0 in the table leaves the value unset, so that the prompt has no default to offer.
  if (c.height != 0) remember(kHeightKey, c.height);
  if (c.width != 0) remember(kWidthKey, c.width);
  if (c.length != 0) remember(kLengthKey, c.length);
  // Changed just where the row asks for it: the doubled pick of a centred cube is tested with
  // dynamic input off.
  if (c.dynmode >= 0) {
    ASSERT_EQ(setShort(L"DYNMODE", c.dynmode), RTNORM);
  }

  run(c.script);

  Solid solid;
  ASSERT_TRUE(theSolid(solid)) << transcript();
  // theSolid counts solids alone; this count covers entities of other classes too, such as the
  // faces and lines drawn while dragging.
  EXPECT_EQ(numEntities(), 1u) << "a preview was left in the drawing";
  EXPECT_FALSE(solid.preview) << "the posted box is checked";
  // Compares the box in the drawing with one rebuilt from its record. This catches a record whose
  // dimensions or placement do not match the geometry, for example after a negative height.
  EXPECT_TRUE(solid.recordedExtents.minPoint().isEqualTo(solid.extents.minPoint(), OdGeTol(1e-9)) &&
              solid.recordedExtents.maxPoint().isEqualTo(solid.extents.maxPoint(), OdGeTol(1e-9)))
      << "the primitive record describes the box";
  // The tolerance grows with the volume: 0.006 for a box of 6000.
  EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume) << transcript();
  EXPECT_TRUE(solid.extents.minPoint().isEqualTo(c.min, OdGeTol(1e-6)))
      << solid.extents.minPoint().x << "," << solid.extents.minPoint().y << "," << solid.extents.minPoint().z;
  EXPECT_TRUE(solid.extents.maxPoint().isEqualTo(c.max, OdGeTol(1e-6)))
      << solid.extents.maxPoint().x << "," << solid.extents.maxPoint().y << "," << solid.extents.maxPoint().z;
  EXPECT_NEAR(remembered(kHeightKey), c.heightAfter, 1e-9);
  EXPECT_NEAR(remembered(kWidthKey), c.widthAfter, 1e-9);
  EXPECT_NEAR(remembered(kLengthKey), c.lengthAfter, 1e-9);
  if (c.refusal) {
    // Exactly once, so a refusal that is missing and one that is repeated both fail.
    EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript();
  }
  if (c.notPrinted) {
    EXPECT_EQ(timesPrinted(c.notPrinted), 0u) << transcript();
  }
}

// The generated name ends with the case name, so a single row can be run by filtering for it.
INSTANTIATE_TEST_SUITE_P(EveryStep, BoxPaths, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// Input that runs out at each prompt: nothing is built, nothing remembered.
struct CancelCase {
  const char* name;
  const wchar_t* script;
};

// Each script stops just before the answer to the prompt it is named after. The last one gives the
// same point twice, is refused, and runs out of input when the second point is asked again.
const CancelCase kCancelCases[] = {
    {"FirstCorner", L"BOX"},
    {"OtherCorner", L"BOX 0,0,0"},
    {"Centre", L"BOX C"},
    {"CornerFromTheCentre", L"BOX C 0,0,0"},
    {"Cube", L"BOX 0,0,0 C"},
    {"Length", L"BOX 0,0,0 L"},
    {"Width", L"BOX 0,0,0 L 10"},
    {"HeightAfterWidth", L"BOX 0,0,0 L 10 20"},
    {"Height", L"BOX 0,0,0 10,20,0"},
    {"FirstOfTwoPoints", L"BOX 0,0,0 10,20,0 2Point"},
    {"SecondOfTwoPoints", L"BOX 0,0,0 10,20,0 2Point 1,1,0"},
    {"SecondOfTwoPointsAfterARefusal", L"BOX 0,0,0 10,20,0 2Point 1,1,0\n1,1,0"},
};

// Each of the 12 scripts runs with ortho off and on, which makes 24 tests.
class BoxCancel : public BoxCommand,
                  public ::testing::WithParamInterface<std::tuple<CancelCase, short>> {};

TEST_P(BoxCancel, LeavesTheDrawingAndTheSettingsAsTheyWere) {
  const CancelCase& c = std::get<0>(GetParam());
  // With ortho on the height step suspends ortho, else polar tracking.
  ASSERT_EQ(setShort(L"ORTHOMODE", std::get<1>(GetParam())), RTNORM);
  // The value taken in SetUp is out of date now that the test has set ORTHOMODE; TearDown must
  // compare with the value set here.
  orthoBefore = readShort(L"ORTHOMODE");

  run(c.script);

  EXPECT_TRUE(printed(L"*取消*")) << transcript();  // the host's line in the program's Chinese
  EXPECT_EQ(numEntities(), 0u);
  // Sizes already typed before the cancel count as well: after L 10 20 the length and width must
  // still be unset.
  EXPECT_EQ(remembered(kHeightKey), 0.0) << "nothing remembered";
  EXPECT_EQ(remembered(kWidthKey), 0.0);
  EXPECT_EQ(remembered(kLengthKey), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, BoxCancel,
                         ::testing::Combine(::testing::ValuesIn(kCancelCases), ::testing::Values(short{0}, short{1})),
                         [](const ::testing::TestParamInfo<std::tuple<CancelCase, short>>& info) {
                           // The suffix keeps the two runs of a script apart, as in Cube and
                           // CubeWithOrtho.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithOrtho" : "");
                         });

// The modeler's range ends between 1e99 and 1e100: the largest cube is
// made (its measures, which overflow, end all the same), the next size is
// refused where it is typed.
TEST_F(BoxCommand, TheRangeEndsWhereTheModelerStops) {
  run(L"BOX 0,0,0 C 1e99");
  EXPECT_EQ(numEntities(), 1u) << transcript();
  EXPECT_FALSE(printed(kOutOfRange)) << transcript();
  // The 5 answers the prompt that comes back after 1e100 is refused. The first cube is still in
  // the drawing, so two entities are expected.
  run(L"BOX 0,0,0 C 1e100 5");
  EXPECT_EQ(numEntities(), 2u) << transcript();
  EXPECT_EQ(timesPrinted(kOutOfRange), 1u) << transcript();
  // The accepted 5 has replaced the 1e99 of the first run, and the refused value was not stored.
  EXPECT_NEAR(remembered(kLengthKey), 5, 1e-12);
}

TEST_F(BoxCommand, PromptsShowTheRememberedSizes) {
  // The first box puts its sizes into the session values; the second is answered with Enter
  // throughout, so its prompts have to show them.
  run(L"BOX 0,0,0 L 10 20 30");
  // Cleared so that the indexes below count from the first drag prompt of the second run.
  zarnClearPromptLog();
  run(L"BOX 0,0,0 L\n\n\n\n");
  const std::vector<std::wstring> prompts = dragPrompts();
  ASSERT_GE(prompts.size(), 4u);
  // A result of 0 means that the prompt begins with this text. The bracket is left unclosed, so
  // the number of decimals shown does not matter. Index 0 is the corner prompt, where L was typed.
  EXPECT_EQ(prompts[1].find(L"\n指定长度 <10"), 0u);
  EXPECT_EQ(prompts[2].find(L"\n指定宽度 <20"), 0u);
  EXPECT_EQ(prompts[3].find(L"\n指定高度或 [两点(2P)] <30"), 0u);
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u);
}

TEST_F(BoxCommand, TheFirstPromptsOfferTheirKeywords) {
  run(L"BOX 0,0,0 10,20,0 30");
  const std::vector<ZarnPromptRecord>& log = zarnPromptLog();
  // Fatal, because the three entries are indexed below.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].function, L"kvedGetPoint");
  EXPECT_EQ(log[0].prompt, L"\n指定第一个角点或 [中心(C)]: ");
  EXPECT_EQ(log[0].keywords, L"Center _Center");
  // The offered keywords are global names, while the prompt shows the Chinese words with the same
  // letters.
  EXPECT_EQ(log[1].prompt, L"\n指定其他角点或 [立方体(C)/长度(L)]: ");
  EXPECT_EQ(log[1].keywords, L"Cube Length _Cube Length");
  EXPECT_EQ(log[1].flags, 0xA081);
  EXPECT_EQ(log[2].prompt, L"\n指定高度或 [两点(2P)]: ");
  EXPECT_EQ(log[2].keywords, L"2Point _2Point");
  EXPECT_EQ(log[2].flags, 0x8080);
}

TEST_F(BoxCommand, TheDragsDrawTheirPreviews) {
  // Points marked with ~ are passed over by the pointer, and the next one is the answer. Four
  // boxes are typed in one script: by corner and height, by a corner off the plane, as a cube, and
  // by length, width and height.
  run(L"BOX 0,0,0 ~3,3,0 ~7,9,0 10,20,0 30\nBOX 0,0,0 ~4,4,4 10,20,30\nBOX 0,0,0 C ~3,3 6,8\nBOX 0,0,0 L ~5,0 10,0\n4,20\n30");
  const std::vector<ZarnDragRecord>& drags = zarnDragLog();
  // The first drag has two pointer positions and the pick, so 3 samples. A keyword such as Cube
  // ends its drag with one sample and no update, hence no picture. The first corner does not
  // appear, as it is asked for without a drag.
  struct Expected {
    int samples, updates;
    const wchar_t* drawn;  // the class of the last picture; null: none drawn
  };
  const Expected expected[] = {
      {3, 3, L"OdDbFace"},     // corner in the base plane: the base rectangle
      {1, 1, L"OdDb3dSolid"},  // height
      {2, 2, L"OdDb3dSolid"},  // corner off the base plane: the whole box
      {1, 0, nullptr},         // Cube
      {2, 2, L"OdDb3dSolid"},  // cube edge
      {1, 0, nullptr},         // Length
      {2, 2, L"OdDbLine"},     // length
      {1, 1, L"OdDbFace"},     // width
      {1, 1, L"OdDb3dSolid"},  // height
  };
  // Fatal, because the loop indexes expected by the number of drags.
  ASSERT_EQ(drags.size(), std::size(expected)) << transcript();
  for (size_t i = 0; i < drags.size(); ++i) {
    EXPECT_EQ(drags[i].samples, expected[i].samples) << "drag " << i;
    EXPECT_EQ(drags[i].updates, expected[i].updates) << "drag " << i;
    if (!expected[i].drawn) {
      EXPECT_TRUE(drags[i].drawnClasses.empty()) << "drag " << i;
      // Skips the check below, which needs at least one drawn class.
      continue;
    }
    ASSERT_FALSE(drags[i].drawnClasses.empty()) << "drag " << i;
    EXPECT_EQ(drags[i].drawnClasses.back(), expected[i].drawn) << "drag " << i;
  }
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 4u);
}

TEST_F(BoxCommand, HistoryFlagsFollowTheDrawingsSettings) {
  // The record flag follows SOLIDHIST. The show flag is set in the two rows with SHOWHIST 2,
  // whether or not history is recorded, and stays off for 0 and 1.
  struct Case {
    short solidHist, showHist;
    bool record, show;
  };
  const Case cases[] = {{0, 1, false, false}, {1, 2, true, true}, {1, 0, true, false}, {0, 2, false, true}};
  for (const Case& c : cases) {
    ASSERT_EQ(setShort(L"SOLIDHIST", c.solidHist), RTNORM);
    ASSERT_EQ(setShort(L"SHOWHIST", c.showHist), RTNORM);
    // Removes the solid of the previous round first, since theSolid accepts just one. The empty
    // line ends the selection of ERASE.
    run(L"ERASE ALL\n\nBOX 0,0,0 10,20,0 30");
    Solid solid;
    ASSERT_TRUE(theSolid(solid)) << transcript();
    EXPECT_EQ(solid.recordHistory, c.record) << c.solidHist << "/" << c.showHist;
    EXPECT_EQ(solid.showHistory, c.show) << c.solidHist << "/" << c.showHist;
  }
}

TEST_F(BoxCommand, OrthoAndPolarTrackingAreBackAfterABox) {
  // Both starting states are tried, because the height step suspends a different setting in each:
  // ortho when it is on, polar tracking when it is off.
  ASSERT_EQ(setShort(L"ORTHOMODE", 1), RTNORM);
  run(L"BOX 0,0,0 10,20,0 30");
  EXPECT_EQ(readShort(L"ORTHOMODE"), 1);
  ASSERT_EQ(setShort(L"ORTHOMODE", 0), RTNORM);
  run(L"BOX 0,0,0 L 10 20 30");
  EXPECT_EQ(readShort(L"ORTHOMODE"), 0);
  EXPECT_EQ(readShort(L"AUTOSNAP"), autosnapBefore);
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u);
  // The test leaves ORTHOMODE at 0, so TearDown must expect that instead of the value found in
  // SetUp.
  orthoBefore = 0;
}

TEST_F(BoxCommand, OtherTextAtTheFirstPromptIsAskedAgain) {
  // The first prompt offers Center but not Cube, so the word is rejected and 0,0,0 answers the
  // repeated prompt. The rest then builds an ordinary box.
  run(L"BOX Cube 0,0,0 10,20,0 30");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
}

}  // namespace
