// What each acquire call makes of an answer: distances and their
// refusals, direct distance entry, angles in the drawing's units, texts,
// and points from the UCS with ortho and the base point's elevation.
#include "ProbeJig.h"

#include <host/Coordinates.h>

#include <cmath>
#include <drawing/GeAngle.h>

namespace {

using Kind = ProbeJig::Kind;

// A drag of a distance from the origin under the given controls.
struct DistanceCase {
    // Raw bits, cast to UserInputControls in the test body, so a case can name a bit or a mix of
    // bits directly.
    int controls;
    const wchar_t* typed;
    // What the jig holds after the drag. Where the first line is refused, this is the value of the
    // line after it.
    double value;
    const wchar_t* message;   // printed before the value was taken; null for none
};

class DistanceTest : public JigTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, TypedAndPointedDistances)
{
    const DistanceCase& c = GetParam();
    input(c.typed);
    ProbeJig jig(Kind::kDistFromBase);
    jig.setUserInputControls(KvEdJig::UserInputControls(c.controls));
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    EXPECT_DOUBLE_EQ(jig.value, c.value);
    // A case without a message also checks that no refusal was printed. That tells a zero passed
    // over silently from one turned down aloud.
    if (c.message)
        EXPECT_TRUE(printed(c.message)) << transcript();
    else
        EXPECT_FALSE(printed(L"Requires")) << transcript();
}

// The point 3,4 lies sqrt(9 + 16) = 5 from the origin. With 0x20 a typed 0 is refused and the next
// line, 5, is read; with 0x40 the -2 is refused but 0 is still taken.
INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceTest,
    ::testing::Values(DistanceCase{0, L"5", 5.0, nullptr}, DistanceCase{0, L"-2", -2.0, nullptr},
                      DistanceCase{0x20, L"0\n5", 5.0, L"\nRequires a nonzero value.\nDrag: 5"},
                      DistanceCase{0x40, L"-2\n5", 5.0, L"\nRequires a non-negative value.\nDrag: 5"},
                      DistanceCase{0x40, L"0", 0.0, nullptr},
                      DistanceCase{0, L"3,4", 5.0, nullptr},
                      // The pointer on the base gives 0: passed over silently.
                      DistanceCase{0x20, L"~0,0 3,4", 5.0, nullptr}));

TEST_F(JigTest, DistanceWithoutBaseIsMeasuredFromTheFirstPoint)
{
    // The move to 1,1 fixes the start of the measurement. The pick at 4,5 is then 3 across and 4
    // up, which makes 5.
    input(L"~1,1 4,5");
    ProbeJig jig(Kind::kDist);
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    EXPECT_DOUBLE_EQ(jig.value, 5.0);
    EXPECT_EQ(jig.updates, 1) << "the first point gives 0: no change";
}

TEST_F(JigTest, DistanceExTellsWherePointerIsAndWhetherItWasPicked)
{
    const OdGePoint3d base(1.0, 0.0, 0.0);
    // With the pointer exactly on the base there is no direction to follow, so the typed 7 runs
    // along X: 1 + 7 = 8.
    pointAt(L"1,0");
    ProbeJig onBase(Kind::kDistEx, base);
    input(L"7");
    onBase.drag();
    EXPECT_DOUBLE_EQ(onBase.value, 7.0);
    expectPoint(onBase.point, 8.0, 0.0, 0.0);   // along the UCS X axis
    EXPECT_FALSE(onBase.picked);

    ProbeJig picking(Kind::kDistEx, base);
    // From the base 1,0 the pick is 3 across and 4 up: distance 5, and the point is the pick
    // itself.
    input(L"4,4");
    picking.drag();
    EXPECT_DOUBLE_EQ(picking.value, 5.0);
    expectPoint(picking.point, 4.0, 4.0, 0.0);
    EXPECT_TRUE(picking.picked);

    // The pick left the pointer at 4,4: a typed distance goes towards it.
    ProbeJig typing(Kind::kDistEx, base);
    // The direction from 1,0 to 4,4 is (0.6, 0.8), so 10 along it adds 6 and 8 and ends at 7,8.
    // This depends on the picking drag having run just before.
    input(L"10");
    typing.drag();
    expectPoint(typing.point, 7.0, 8.0, 0.0);
    EXPECT_FALSE(typing.picked);
}

TEST_F(JigTest, DirectDistanceEntryNeedsThePointerOffTheBase)
{
    pointAt(L"0,0");
    ProbeJig refused(Kind::kPointFromBase);
    // A bare 10 has no direction here and is refused; the same drag then goes on to the next line
    // and takes 3,4.
    input(L"10\n3,4");
    refused.drag();
    EXPECT_TRUE(printed(L"\nInvalid point.\nDrag: 3,4"));
    expectPoint(refused.point, 3.0, 4.0, 0.0);

    ProbeJig direct(Kind::kPointFromBase);
    // The refused drag ended at 3,4 and left the pointer there, so 10 now goes along (0.6, 0.8)
    // from the origin to 6,8.
    input(L"10");
    EXPECT_EQ(direct.drag(), KvEdJig::kNormal);
    expectPoint(direct.point, 6.0, 8.0, 0.0);
}

struct AngleCase {
    short angdir;
    // In radians, unlike the typed text, whose unit follows aunits.
    double angbase;
    short aunits;
    const wchar_t* typed;
    // The expected result, measured from angbase and kept between 0 and a full turn.
    double radians;
};

class AngleTest : public JigTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleTest, AnglesAreReadAsTheDrawingMeasuresThem)
{
    const AngleCase& c = GetParam();
    setShortVar(L"ANGDIR", c.angdir);
    setRealVar(L"ANGBASE", c.angbase);
    setShortVar(L"AUNITS", c.aunits);
    input(c.typed);
    ProbeJig jig(Kind::kAngleFromBase);
    EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
    // Compared with a tolerance because degrees are converted and pointed angles are computed, so
    // the last digits may differ.
    EXPECT_NEAR(jig.value, c.radians, 1e-12);
}

// With ANGDIR 1 the typed 90 counts the other way round: 2 pi - pi/2 = 3 pi/2. With ANGBASE at
// pi/2 a typed 45 stays pi/4, while the point -1,0, at pi in the world, comes out as pi - pi/2 =
// pi/2. The point 1,-1 gives 7 pi/4 and not -pi/4.
INSTANTIATE_TEST_SUITE_P(Angles, AngleTest,
                         ::testing::Values(AngleCase{0, 0.0, 0, L"90", kPi / 2},
                                           AngleCase{1, 0.0, 0, L"90", 3 * kPi / 2},
                                           AngleCase{0, kPi / 2, 0, L"45", kPi / 4},
                                           AngleCase{0, 0.0, 3, L"1.5", 1.5},
                                           AngleCase{0, 0.0, 0, L"0,1", kPi / 2},
                                           AngleCase{0, kPi / 2, 0, L"-1,0", kPi / 2},
                                           AngleCase{0, 0.0, 0, L"1,-1", 7 * kPi / 4}));

TEST_F(JigTest, AngleWithoutBaseIsMeasuredFromTheFirstPoint)
{
    // The first point serves as the base; 2,2 is one across and one up from it, hence pi/4.
    input(L"~1,1 2,2");
    ProbeJig jig(Kind::kAngle);
    jig.drag();
    EXPECT_NEAR(jig.value, kPi / 4, 1e-12);
}

// After the drag: the text of the answer that ended it, empty for a pick.
TEST_F(JigTest, StringAfterTheDragIsTheEndingAnswer)
{
    struct Case {
        const wchar_t* input;
        const wchar_t* text;
    };
    // The text comes back as it was typed: 400 is not reduced to 40 although it was read as an
    // angle.
    for (const Case& c : {Case{L"400", L"400"}, Case{L"-0.5", L"-0.5"}, Case{L"~1,1 2,2", L""}}) {
        SCOPED_TRACE(c.input);
        input(c.input);
        ProbeJig jig(Kind::kAngleFromBase);
        EXPECT_EQ(jig.drag(), KvEdJig::kNormal);
        // Starts out non-empty, so a pick that left the buffer untouched would fail the comparison
        // with the empty text.
        wchar_t buffer[16] = {L'x'};
        EXPECT_EQ(jig.acquireString(buffer, 16), KvEdJig::kNormal);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST_F(JigTest, StringIsTheTextOfTheSampleCutToTheBuffer)
{
    input(L"~1,1 2,2");
    ProbeJig moved(Kind::kString);
    EXPECT_EQ(moved.drag(), KvEdJig::kNormal);
    EXPECT_EQ(moved.text, L"2,2");

    input(L"much_too_long");
    ProbeJig typed(Kind::kString);
    typed.drag();
    // Of the thirteen characters typed the first seven arrive; the overlong text is cut, not
    // refused.
    EXPECT_EQ(typed.text, L"much_to");
}

TEST_F(JigTest, PointsAreTypedInTheUcsAndHandedOverInTheWorld)
{
    OdGeMatrix3d ucs;
    // The UCS has its origin at 10,0, its X along world Y and its Y along world -X. The typed
    // 1,2,3 therefore becomes x = 10 - 2 = 8, y = 1, z = 3.
    ucs.setCoordSystem(OdGePoint3d(10.0, 0.0, 0.0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis,
                       OdGeVector3d::kZAxis);
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);

    input(L"1,2,3");
    ProbeJig absolute(Kind::kPoint);
    absolute.drag();
    expectPoint(absolute.point, 8.0, 1.0, 3.0);

    // The offset is turned by the UCS as well: one unit along its X is one unit of world Y from
    // the base, giving 10,1.
    input(L"@1,0");
    ProbeJig relative(Kind::kPointFromBase, OdGePoint3d(10.0, 0.0, 0.0));
    relative.drag();
    expectPoint(relative.point, 10.0, 1.0, 0.0);
}

struct OrthoCase {
    int controls;
    short orthomode;
    const wchar_t* answers;
    // In world coordinates, after ortho has or has not been applied.
    OdGePoint3d expected;
};

class OrthoTest : public JigTest, public ::testing::WithParamInterface<OrthoCase> {};

// Ortho draws the pointer (moves and the pick that ends them) to an axis
// from the base; a point typed alone is taken as typed.
TEST_P(OrthoTest, OrthoDrawsThePointerToAnAxisFromTheBase)
{
    const OrthoCase& c = GetParam();
    setShortVar(L"ORTHOMODE", c.orthomode);
    input(c.answers);
    ProbeJig jig(Kind::kPointFromBase, OdGePoint3d(1.0, 1.0, 0.0));
    jig.setUserInputControls(KvEdJig::UserInputControls(c.controls));
    jig.drag();
    expectPoint(jig.point, c.expected.x, c.expected.y, c.expected.z);
}

// From the base 1,1 the axis with the largest offset wins. 6,3 is 5 across and 2 up, so it becomes
// 6,1; 2,-5 is 1 across and 6 down, so 1,-5. For 2,3,9 the Z offset of 9 wins, but with 0x2001 Z
// is dropped and Y wins with 2, giving 1,3,0. Ortho needs both the control bit and ORTHOMODE.
INSTANTIATE_TEST_SUITE_P(
    Ortho, OrthoTest,
    ::testing::Values(OrthoCase{0x1, 1, L"~0,0 6,3", {6.0, 1.0, 0.0}}, OrthoCase{0x1, 1, L"~0,0 2,-5", {1.0, -5.0, 0.0}},
                      OrthoCase{0x1, 1, L"~0,0 2,3,9", {1.0, 1.0, 9.0}},
                      OrthoCase{0x2001, 1, L"~0,0 2,3,9", {1.0, 3.0, 0.0}},
                      OrthoCase{0x1, 0, L"~0,0 6,3", {6.0, 3.0, 0.0}}, OrthoCase{0x0, 1, L"~0,0 6,3", {6.0, 3.0, 0.0}},
                      OrthoCase{0x1, 1, L"6,3", {6.0, 3.0, 0.0}}, OrthoCase{0x1, 1, L"2,3,9", {2.0, 3.0, 9.0}},
                      OrthoCase{0x1, 1, L"@5,2", {6.0, 3.0, 0.0}}, OrthoCase{0x1, 1, L"5<45", {3.5355339059327378, 3.5355339059327378, 0.0}}));

TEST_F(JigTest, OrthoDrawsEachPointerMoveAndDirectDistanceFollowsIt)
{
    setShortVar(L"ORTHOMODE", 1);
    input(L"~6,3 2,9");
    ProbeJig picked(Kind::kPointFromBase, OdGePoint3d(1.0, 1.0, 0.0));
    picked.setUserInputControls(KvEdJig::kGovernedByOrthoMode);
    picked.drag();
    EXPECT_EQ(picked.values, (std::vector<double>{6.0, 1.0})) << "moved to 6,1, picked at 1,9";

    // The pointer left at 6,1 by a move: a typed distance runs along X.
    input(L"~0,0 6,3\n4");
    ProbeJig direct(Kind::kPointFromBase, OdGePoint3d(1.0, 1.0, 0.0));
    direct.setUserInputControls(KvEdJig::kGovernedByOrthoMode);
    ProbeJig first(Kind::kPointFromBase, OdGePoint3d(1.0, 1.0, 0.0));
    first.setUserInputControls(KvEdJig::kGovernedByOrthoMode);
    // The order matters: this drag uses up the first line and leaves the pointer to the right of
    // the base, and only then can the other drag read 4 and land at 1 + 4 = 5.
    first.drag();
    direct.drag();
    expectPoint(direct.point, 5.0, 1.0, 0.0);
}

// A jig that applies ortho itself learns which points were typed: moves and
// the pick that ends them come from the pointer; a point typed alone, and
// anything not a point, are no pointer points.
TEST_F(JigTest, AJigTellsATypedPointFromThePointers)
{
    const struct {
        ProbeJig::Kind kind;
        const wchar_t* answers;
        // One flag for each sample of the drag, in order.
        std::vector<bool> typed;
    } cases[] = {
        {ProbeJig::Kind::kPointFromBase, L"6,3", {true}},
        {ProbeJig::Kind::kPointFromBase, L"@5,2", {true}},
        {ProbeJig::Kind::kPointFromBase, L"~2,2 6,3", {false, false}},
        {ProbeJig::Kind::kDistEx, L"6,3", {true}},
        {ProbeJig::Kind::kDistEx, L"~0,5 6,3", {false, false}},
        {ProbeJig::Kind::kDistEx, L"4", {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        input(c.answers);
        ProbeJig jig(c.kind, OdGePoint3d(1.0, 1.0, 0.0));
        jig.drag();
        EXPECT_EQ(jig.typed, c.typed);
        // The flag holds only while a sample is being taken: it reads false afterwards even where
        // the last sample was a typed point.
        EXPECT_FALSE(jig.acquiredPointTyped()) << "outside a drag";
    }
}

TEST_F(JigTest, PointWithoutZTakesTheBasePointElevationWhereAsked)
{
    // ELEVATION is the fallback for a missing Z. With 0x8000 the base's 7 is used in its place,
    // and a typed 3 beats both.
    setRealVar(L"ELEVATION", 2.0);
    const OdGePoint3d base(0.0, 0.0, 7.0);
    struct {
        int controls;
        const wchar_t* typed;
        double z;
    } cases[] = {{0x8000, L"1,2", 7.0}, {0x8000, L"1,2,3", 3.0}, {0, L"1,2", 2.0}};
    for (const auto& c : cases) {
        input(c.typed);
        ProbeJig jig(Kind::kPointFromBase, base);
        jig.setUserInputControls(KvEdJig::UserInputControls(c.controls));
        jig.drag();
        EXPECT_EQ(jig.point.z, c.z) << c.typed;
    }
}

}  // namespace
