// WEDGE typed at the command line: every path of its steps, the wedge it
// posts (tall at its -X end, mirrored by negative extents), the remembered
// sizes, the refusals and what a cancel leaves.
#include "PrimitiveTestSupport.h"

#include <host/LispControl.h>
#include <win32/Utf16.h>

#include <ostream>
#include <string>

using namespace primitivetest;

namespace {

class Wedge : public PrimitiveCommand {};

// A script with the sizes remembered before it, the wedge it must build and the sizes remembered
// after it.
struct WedgeCase {
  const char* name;
  const wchar_t* script;
  double height, width, length;  // remembered before (0: none)
  short dynmode;                 // -1: as the host has it
  double volume;
  OdGePoint3d min, max;
  // The sloping face is what moves the centroid: a wedge and its mirror image fill the same box
  // with the same volume, and only the centroid tells them apart.
  double centroidX, centroidZ;  // where the slope puts the mass
  // Which sizes are stored depends on the path. Picking the other corner stores the height alone,
  // a typed cube stores height and length, and the length option stores all three. A 0 stands for
  // a size that stays unset.
  double heightAfter, widthAfter, lengthAfter;
  const wchar_t* refusal;  // printed exactly once, or null
};

std::ostream& operator<<(std::ostream& out, const WedgeCase& c) { return out << c.name; }

const wchar_t kZeroLength[] = L"\n不允许零长度的楔体。";
// The space inside the message belongs to the text the command prints, so it has to stay for the
// comparison to match.
const wchar_t kZeroWidth[] = L"\n不允许零宽度的 楔体。";
const wchar_t kZeroValue[] = L"\n值必须非零。";

// A wedge from x0 to x1 tall at its low-x end has its centroid a third of
// the way along; mirrored, a third from the other end.
const WedgeCase kCases[] = {
    {"CornerOffThePlaneGivesTheHeight", L"WEDGE 0,0,0 10,20,30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 0, 0, nullptr},
    {"HeightTyped", L"WEDGE 0,0,0 10,20,0 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 0, 0, nullptr},
    {"NegativeHeightMirrorsDown", L"WEDGE 0,0,0 10,20,0 -30", 0, 0, 0, -1,
     3000, {0, 0, -30}, {10, 20, 0}, 10.0 / 3, -10, -30, 0, 0, nullptr},
    {"NegativeLengthMirrorsAlongX", L"WEDGE 0,0,0 -10,20,0 30", 0, 0, 0, -1,
     3000, {-10, 0, 0}, {0, 20, 30}, -10.0 / 3, 10, 30, 0, 0, nullptr},
    {"NegativeWidthMirrorsAlongY", L"WEDGE 0,0,0 10,-20,0 30", 0, 0, 0, -1,
     3000, {0, -20, 0}, {10, 0, 30}, 10.0 / 3, 10, 30, 0, 0, nullptr},
    {"FromTheCentre", L"WEDGE C 0,0,0 5,10,15", 0, 0, 0, -1,
     3000, {-5, -10, -15}, {5, 10, 15}, -5.0 / 3, -5, 30, 0, 0, nullptr},
    {"CubeTyped", L"WEDGE 0,0,0 C 10", 0, 0, 0, -1,
     500, {0, 0, 0}, {10, 10, 10}, 10.0 / 3, 10.0 / 3, 10, 0, 10, nullptr},
    {"NegativeCubeRisesUpwards", L"WEDGE 0,0,0 C -10", 0, 0, 0, 1,
     500, {-10, -10, 0}, {0, 0, 10}, -10.0 / 3, 10.0 / 3, 10, 0, 10, nullptr},
    {"CubePickedFromTheCentreIsDoubled", L"WEDGE C 0,0,0 C 5,0", 0, 0, 0, -1,
     500, {-5, -5, -5}, {5, 5, 5}, -5.0 / 3, -5.0 / 3, 10, 0, 10, nullptr},
    {"CubeTypedFromTheCentreIsWhole", L"WEDGE C 0,0,0 C 10", 0, 0, 0, -1,
     500, {-5, -5, -5}, {5, 5, 5}, -5.0 / 3, -5.0 / 3, 10, 0, 10, nullptr},
    {"NegativeCubeFromTheCentreWithDynamicInput", L"WEDGE C 0,0,0 C -10", 0, 0, 0, 3,
     500, {-5, -5, -5}, {5, 5, 5}, -5.0 / 3, -5.0 / 3, 10, 0, 10, nullptr},
    {"NegativeCubeFromTheCentreWithoutDynamicInputIsDoubled", L"WEDGE C 0,0,0 C -10", 0, 0, 0, 1,
     4000, {-10, -10, -10}, {10, 10, 10}, 10.0 / 3, -10.0 / 3, 20, 0, 20, nullptr},
    {"CubeEnterTakesTheLength", L"WEDGE 0,0,0 C\n\n", 0, 0, 4, -1,
     32, {0, 0, 0}, {4, 4, 4}, 4.0 / 3, 4.0 / 3, 0, 0, 4, nullptr},
    {"LengthWidthHeightTyped", L"WEDGE 0,0,0 L 10 20 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 20, 10, nullptr},
    {"LengthWidthHeightPicked", L"WEDGE 0,0,0 L 10,0\n10,20\n10,20,30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 20, 10, nullptr},
    {"LengthWidthHeightEnter", L"WEDGE 0,0,0 L\n\n\n\n", 30, 20, 10, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 20, 10, nullptr},
    {"NegativeLengthFromTheCentreWithDynamicInput", L"WEDGE C 0,0,0 L -10 20 30", 0, 0, 0, 3,
     3000, {-5, -10, -15}, {5, 10, 15}, -5.0 / 3, -5, 30, 20, 10, nullptr},
    {"NegativeLengthFromTheCentreWithoutDynamicInputIsDoubled", L"WEDGE C 0,0,0 L -10 20 30", 0, 0, 0, 1,
     6000, {-10, -10, -15}, {10, 10, 15}, 10.0 / 3, -5, 30, 20, 20, nullptr},
    {"TwoPointHeight", L"WEDGE 0,0,0 10,20,0 2Point 0,0,0\n0,0,40", 0, 0, 0, -1,
     4000, {0, 0, 0}, {10, 20, 40}, 10.0 / 3, 40.0 / 3, 40, 0, 0, nullptr},
    {"ZeroLengthRefused", L"WEDGE 0,0,0 0,20,0\n10,20,0 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 0, 0, kZeroLength},
    {"ZeroWidthRefused", L"WEDGE 0,0,0 10,0,0\n10,20,0 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 0, 0, kZeroWidth},
    {"ZeroCubeRefused", L"WEDGE 0,0,0 C 0 10", 0, 0, 0, -1,
     500, {0, 0, 0}, {10, 10, 10}, 10.0 / 3, 10.0 / 3, 10, 0, 10, kZeroLength},
    {"ZeroTypedLengthRefused", L"WEDGE 0,0,0 L 0 10 20 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 20, 10, kZeroLength},
    {"ZeroTypedWidthRefused", L"WEDGE 0,0,0 L 10 0 20 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 20, 10, kZeroWidth},
    {"ZeroHeightRefused", L"WEDGE 0,0,0 10,20,0 0 30", 0, 0, 0, -1,
     3000, {0, 0, 0}, {10, 20, 30}, 10.0 / 3, 10, 30, 0, 0, kZeroValue},
    {"TwoIdenticalPointsRefused", L"WEDGE 0,0,0 10,20,0 2Point 5,5,0\n5,5,0\n5,5,12", 0, 0, 0, -1,
     1200, {0, 0, 0}, {10, 20, 12}, 10.0 / 3, 4, 12, 0, 0, kZeroValue},
};

// The volumes in the table are half the box. From the centre, the corner 5,10,15 is a half size,
// so the box is 10 by 20 by 30, the volume 3000 and the centroid at z = -15 + 30/3 = -5. A cube of
// -10 typed from the centre counts as 10 with DYNMODE 3, giving 500. With DYNMODE 1 it is doubled
// to 20, giving 20³/2 = 4000, and the tall end moves to +X, so the centroid is at 10 - 20/3 =
// 10/3.
class WedgePaths : public Wedge, public ::testing::WithParamInterface<WedgeCase> {};

TEST_P(WedgePaths, BuildTheWedgeAndRememberItsSizes) {
  const WedgeCase& c = GetParam();
  // A size of 0 is not written at all, so those rows run with nothing remembered instead of with a
  // stored zero.
  if (c.height != 0) remember(kHeightKey, c.height);
  if (c.width != 0) remember(kWidthKey, c.width);
  if (c.length != 0) remember(kLengthKey, c.length);
  // A negative value leaves DYNMODE alone. The rows that set it are those where a negative size is
  // read differently with and without dynamic input.
  if (c.dynmode >= 0) {
    ASSERT_EQ(setShort(L"DYNMODE", c.dynmode), RTNORM);
  }
  run(c.script);

  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // Counts entities of all kinds, whereas theSolid looks for the solid.
  EXPECT_EQ(numEntities(), 1u) << "a preview was left in the drawing";
  EXPECT_EQ(solid.primitive.kind, OdDb3dSolidPrimitive::kWedge);
  EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume) << transcript();
  EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
  // Tells which end is tall, which neither the volume nor the extents can show. The y of the
  // centroid needs no check of its own: the section is the same all along the width, so y is the
  // middle of the extents.
  EXPECT_NEAR(solid.centroid.x, c.centroidX, 1e-6);
  EXPECT_NEAR(solid.centroid.z, c.centroidZ, 1e-6);
  EXPECT_NEAR(remembered(kHeightKey), c.heightAfter, 1e-9);
  EXPECT_NEAR(remembered(kWidthKey), c.widthAfter, 1e-9);
  EXPECT_NEAR(remembered(kLengthKey), c.lengthAfter, 1e-9);
  if (c.refusal) {
    // Just one message: the value typed after the refused one has to be accepted without another
    // complaint.
    EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript();
  }
}

// The names of the rows become test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(EveryStep, WedgePaths, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WedgeCase>& info) { return info.param.name; });

struct WedgeCancelCase {
  const char* name;
  const wchar_t* script;
};

// Each script stops one answer short at a different prompt, and the lack of further input is what
// cancels the command.
const WedgeCancelCase kWedgeCancels[] = {
    {"FirstCorner", L"WEDGE"},         {"OtherCorner", L"WEDGE 0,0,0"},
    {"Centre", L"WEDGE C"},            {"CornerFromTheCentre", L"WEDGE C 0,0,0"},
    {"Cube", L"WEDGE 0,0,0 C"},        {"Length", L"WEDGE 0,0,0 L"},
    {"Width", L"WEDGE 0,0,0 L 10"},    {"Height", L"WEDGE 0,0,0 L 10 20"},
    {"FirstOfTwoPoints", L"WEDGE 0,0,0 10,20,0 2Point"},
    {"SecondOfTwoPoints", L"WEDGE 0,0,0 10,20,0 2Point 1,1,0"},
};

// Pairs each cancelled script with ORTHOMODE off and on, so ten scripts give twenty tests.
class WedgeCancel : public Wedge, public ::testing::WithParamInterface<std::tuple<WedgeCancelCase, short>> {};

TEST_P(WedgeCancel, LeavesTheDrawingAndTheSettingsAsTheyWere) {
  ASSERT_EQ(setShort(L"ORTHOMODE", std::get<1>(GetParam())), RTNORM);
  // Keeps the inherited orthoBefore equal to the ORTHOMODE this test has just set.
  orthoBefore = std::get<1>(GetParam());
  run(std::get<0>(GetParam()).script);
  EXPECT_TRUE(printed(L"*取消*")) << transcript();  // the host's line in the program's Chinese
  // No base, preview or unfinished solid may remain, whichever prompt was cancelled.
  EXPECT_EQ(numEntities(), 0u);
  // Some scripts had typed a length of 10 and a width of 20 before the cancel, so these checks
  // show that sizes are not stored as they are typed.
  EXPECT_EQ(remembered(kHeightKey), 0.0);
  EXPECT_EQ(remembered(kWidthKey), 0.0);
  EXPECT_EQ(remembered(kLengthKey), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, WedgeCancel,
                         ::testing::Combine(::testing::ValuesIn(kWedgeCancels), ::testing::Values(short{0}, short{1})),
                         [](const ::testing::TestParamInfo<std::tuple<WedgeCancelCase, short>>& info) {
                           // Each script runs twice, so the suffix keeps the two test names apart.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithOrtho" : "");
                         });

// Seen from aside with dynamic input a typed height goes to the cursor's
// side and a negative one to the other side, for WEDGE as for BOX; a
// program's is as typed, and so is one typed with the pointer on the base
// corner (the host lays it along the UCS X axis, which this view sees
// going down).
TEST_F(Wedge, ATypedHeightFromAsideGoesByTheCursorAndItsSign) {
  lookFromAnAngle();
  const short dynmodeBefore = readShort(L"DYNMODE");
  ASSERT_EQ(setShort(L"DYNMODE", 3), RTNORM);
  // In the rows with the cursor at z = -20, a typed 12 goes down to -12 and a typed -12 goes up to
  // 12. The row marked as a program's has the same cursor and a typed 12, yet rises to 12. With
  // the cursor on the base corner the sign alone decides.
  const struct {
    bool program;
    const wchar_t* script;
    double minZ, maxZ;
  } cases[] = {
      {false, L"WEDGE 0,0,0 10,20,0 ~0,0,20 -12", -12, 0},
      {false, L"WEDGE 0,0,0 10,20,0 ~0,0,-20 -12", 0, 12},
      {false, L"WEDGE 0,0,0 10,20,0 ~0,0,-20 12", -12, 0},
      {false, L"BOX 0,0,0 10,20,0 ~0,0,20 -12", -12, 0},
      {false, L"BOX 0,0,0 10,20,0 ~0,0,-20 -12", 0, 12},
      {false, L"BOX 0,0,0 10,20,0 ~0,0,-20 12", -12, 0},
      {true, L"BOX 0,0,0 10,20,0 ~0,0,-20 12", 0, 12},
      {false, L"WEDGE 0,0,0 10,20,0 ~10,20,0 12", 0, 12},
      {false, L"WEDGE 0,0,0 10,20,0 ~10,20,0 -12", -12, 0},
      {false, L"BOX 0,0,0 10,20,0 12", 0, 12},
      {false, L"BOX 0,0,0 10,20,0 ~10,20,0 -12", -12, 0},
  };
  for (const auto& c : cases) {
    // The trace takes narrow text, so the wide script is converted first; it names the row that
    // failed.
    SCOPED_TRACE(zarnToUtf8(c.script));
    // The rows share one drawing, so the solid of the previous row has to go before theSolid can
    // find the new one.
    run(L"ERASE ALL\n\n");
    if (c.program) {
      // The object exists just for this block, so the script runs as a program's and the next row
      // is typed input again.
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
  // Puts back the value read at the start, since the test changes DYNMODE for all of its rows.
  setShort(L"DYNMODE", dynmodeBefore);
}

TEST_F(Wedge, PromptsShowTheRememberedSizesWithTheirKeywords) {
  // This wedge is made for its sizes: it leaves 10, 20 and 30 as the defaults the second command
  // has to offer.
  run(L"WEDGE 0,0,0 L 10 20 30");
  // Without this the indexes below would count from the prompts of the first wedge.
  zarnClearPromptLog();
  run(L"WEDGE 0,0,0 L\n\n\n\n");
  const std::vector<ZarnPromptRecord>& log = zarnPromptLog();
  // Stops the test here if a prompt is missing, because the lines below index the log up to 4.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[0].prompt, L"\n指定第一个角点或 [中心(C)]: ");
  EXPECT_EQ(log[0].keywords, L"Center _Center");
  EXPECT_EQ(log[1].prompt, L"\n指定其他角点或 [立方体(C)/长度(L)]: ");
  EXPECT_EQ(log[1].flags, 0xA088);
  // Compares the start of the prompt only, so the number of decimals after the remembered value
  // does not matter.
  EXPECT_EQ(log[2].prompt.find(L"\n指定长度 <10"), 0u);
  EXPECT_EQ(log[3].prompt.find(L"\n指定宽度 <20"), 0u);
  EXPECT_EQ(log[4].prompt.find(L"\n指定高度或 [两点(2P)] <30"), 0u);
  EXPECT_EQ(log[4].keywords, L"2Point _2Point");
  // Enter at the three size prompts completes a second wedge beside the first.
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u);
}

TEST_F(Wedge, ASizeTheKernelCannotMakePostsNothing) {
  // Each extent passes the zero test, but the wedge holds too little volume
  // for the kernel: nothing is posted and the preview goes.
  run(L"WEDGE 0,0,0 L 0.0000011 0.0000011 0.0000011");
  // Half of 0.0000011 cubed is about 6.7e-19. All entities are counted, not just solids, so a
  // preview left behind would fail the test too.
  EXPECT_EQ(numEntities(), 0u) << transcript();
}

TEST_F(Wedge, OrthoAndPolarTrackingComeBackAfterAWedge) {
  ASSERT_EQ(setShort(L"ORTHOMODE", 1), RTNORM);
  orthoBefore = 1;
  run(L"WEDGE 0,0,0 10,20,0 30");
  // The second wedge takes its height from two points instead of a typed number, so both ways of
  // ending the command run with ORTHOMODE on. Its other corner lies at a smaller x than the first,
  // which also makes the length negative.
  run(L"WEDGE 20,0,0 10,20,0 2Point 0,0,0\n0,0,5");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u) << transcript();
}

}  // namespace
