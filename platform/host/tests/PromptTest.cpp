/*
 * Drives the command line's input functions with queued text and checks status, value and
 * transcript. A test may first call kvedInitGet, whose flags and keywords hold for the next prompt
 * only, then queues its answers with input and calls the prompt. An answer the prompt refuses
 * prints a message and the next queued one is tried; when the queue runs out the prompt returns
 * RTCAN instead of waiting. A prompt that returns RTKWORD leaves its text for kvedGetInput.
 */
#include "HostTestSupport.h"

#include <cmath>
#include <functional>
#include <drawing/GeAngle.h>

namespace {


class PromptTest : public HostTest {};

// A value prompt answered from queued input: what it returned, and what
// the command line showed.
struct NumberCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<int(double&)> ask;   // runs the prompt, the value into the argument
    // Bits for kvedInitGet, as the cases show them: 1 refuses Enter, 2 zero and 4 negative values,
    // 64 leaves z out of a distance, and 128 lets other text through as RTKWORD.
    int flags;
    const wchar_t* keywords;
    const wchar_t* typed;
    int status;
    // Compared only when the status is RTNORM; the other cases put 0 here as a filler.
    double value;
    const wchar_t* message;   // printed on the way, or null
};

class NumberPrompt : public PromptTest, public ::testing::WithParamInterface<NumberCase> {};

int askReal(double& value)
{
    return kvedGetReal(L"\nValue: ", &value);
}

int askInt(double& value)
{
    // No case expects -999, so a prompt that returned RTNORM without storing a number would fail
    // the comparison.
    int number = -999;
    const int status = kvedGetInt(L"\nNumber: ", &number);
    value = number;
    return status;
}

int askSides(double& value)
{
    int number = -999;
    // Both ends belong to the range: the cases take 32 and refuse 33.
    const int status = kvedGetIntInRange(L"\nSides: ", 3, 32, &number);
    value = number;
    return status;
}

int askDist(double& value)
{
    return kvedGetDist(nullptr, L"\nDistance: ", &value);
}

int askDistFromOrigin(double& value)
{
    // With a base given, one typed point is enough and the distance runs from here to it.
    const double origin[3] = {0, 0, 0};
    return kvedGetDist(origin, L"\nDistance: ", &value);
}

TEST_P(NumberPrompt, RefusesWhatTheBitsForbidThenAccepts)
{
    const NumberCase& c = GetParam();
    // Must come right before the prompt, since the next prompt uses the flags and keywords up.
    kvedInitGet(c.flags, c.keywords);
    input(c.typed);
    double value = -999;
    EXPECT_EQ(c.ask(value), c.status);
    if (c.status == RTNORM) {
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    if (c.message) {
        EXPECT_TRUE(printed(c.message)) << testing::PrintToString(transcript());
    }
}

// A space ends an answer just as a line break does, so "-3 0 7" is three answers: under flags 6 (2
// + 4) the -3 and the 0 are refused and 7 is taken. A leading line break is an Enter. For the
// point 3,4,12 the distance from the origin is sqrt(9 + 16 + 144) = 13, or 5 with bit 64, which
// drops the 12. In the last case bit 1 refuses the Enter, and with nothing left the prompt
// cancels.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPrompt,
    ::testing::Values(
        NumberCase{"Real", askReal, 0, nullptr, L"2.5", RTNORM, 2.5, nullptr},
        NumberCase{"RealEnter", askReal, 0, nullptr, L"", RTNONE, 0, nullptr},
        NumberCase{"RealNoNull", askReal, 1, nullptr, L"\n4", RTNORM, 4, L"\nRequires a value.\nValue: 4"},
        NumberCase{"RealNoZero", askReal, 2, nullptr, L"0 3", RTNORM, 3, L"Value: 0\nRequires a nonzero value."},
        NumberCase{"RealNoNegative", askReal, 4, nullptr, L"-1 0", RTNORM, 0, L"Requires a non-negative value."},
        NumberCase{"RealNotANumber", askReal, 0, nullptr, L"abc 1", RTNORM, 1, L"Requires a real value."},
        NumberCase{"RealOtherInput", askReal, 128, nullptr, L"abc", RTKWORD, 0, nullptr},
        NumberCase{"RealKeyword", askReal, 0, L"Undo Close", L"c", RTKWORD, 0, nullptr},
        NumberCase{"IntWhole", askInt, 0, nullptr, L"1.5 -2", RTNORM, -2, L"Requires an integer value."},
        NumberCase{"IntRange", askInt, 0, nullptr, L"40000 7", RTNORM, 7, L"-32768 and 32767"},
        NumberCase{"IntPositive", askInt, 6, nullptr, L"-3 0 7", RTNORM, 7, L"Requires a nonzero value."},
        NumberCase{"RealPositive", askReal, 6, nullptr, L"-1 0 2.5", RTNORM, 2.5, L"Requires a non-negative value."},
        NumberCase{"RangeOutsideAskedAgain", askSides, 0, nullptr, L"33 32", RTNORM, 32, L"between 3 and 32"},
        NumberCase{"RangeOutsideIsOtherInputWith128", askSides, 128, nullptr, L"2", RTKWORD, 0, nullptr},
        NumberCase{"RangeTextIsOtherInputWith128", askSides, 128, nullptr, L"many", RTKWORD, 0, nullptr},
        NumberCase{"RangeInsideWith128", askSides, 128, nullptr, L"5", RTNORM, 5, nullptr},
        NumberCase{"RangeEnter", askSides, 128, nullptr, L"", RTNONE, 0, nullptr},
        NumberCase{"DistTyped", askDist, 0, nullptr, L"3", RTNORM, 3, nullptr},
        NumberCase{"DistTwoPoints", askDist, 0, nullptr, L"0,0 3,4", RTNORM, 5, L"Specify second point: 3,4"},
        NumberCase{"DistFromBase", askDistFromOrigin, 0, nullptr, L"3,4", RTNORM, 5, nullptr},
        NumberCase{"DistPlanar", askDistFromOrigin, 64, nullptr, L"3,4,12", RTNORM, 5, nullptr},
        NumberCase{"DistSpatial", askDistFromOrigin, 0, nullptr, L"3,4,12", RTNORM, 13, nullptr},
        NumberCase{"DistNoZeroByPoints", askDistFromOrigin, 2, nullptr, L"0,0 2", RTNORM, 2, L"Requires a nonzero value."},
        NumberCase{"DistUnreadable", askDist, 0, nullptr, L"far 1", RTNORM, 1, L"Requires numeric distance or two points."},
        NumberCase{"CancelledWhenInputRunsOut", askReal, 1, nullptr, L"\n", RTCAN, 0, L"*Cancel*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, InputRunningOutCancelsEveryPrompt)
{
    double point[3];
    double value;
    int number;
    wchar_t text[32];
    // Nothing has been queued, so the very first read of each prompt finds the input at its end.
    EXPECT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTCAN);
    EXPECT_EQ(kvedGetCorner(point, L"\nCorner: ", point), RTCAN);
    EXPECT_EQ(kvedGetReal(L"\nReal: ", &value), RTCAN);
    EXPECT_EQ(kvedGetInt(L"\nInt: ", &number), RTCAN);
    EXPECT_EQ(kvedGetDist(nullptr, L"\nDist: ", &value), RTCAN);
    EXPECT_EQ(kvedGetAngle(nullptr, L"\nAngle: ", &value), RTCAN);
    EXPECT_EQ(kvedGetOrient(nullptr, L"\nOrient: ", &value), RTCAN);
    EXPECT_EQ(kvedGetString(1, L"\nText: ", text, 32), RTCAN);
    EXPECT_EQ(kvedGetKword(L"\nKeyword: ", text, 32), RTCAN);
}

TEST_F(PromptTest, DistanceByPointsEndsOnEnterOrCancelAtTheSecondPoint)
{
    double value = -1;
    // The first line break ends the point 0,0; the second is an Enter at the prompt for the second
    // point.
    input(L"0,0\n\n");
    EXPECT_EQ(kvedGetDist(nullptr, L"\nDistance: ", &value), RTNONE);
    // This time nothing follows the first point, which makes it a cancel and not an Enter.
    input(L"0,0");
    EXPECT_EQ(kvedGetDist(nullptr, L"\nDistance: ", &value), RTCAN);
    // Neither ending stores a distance, so the starting value is still there.
    EXPECT_EQ(value, -1);
}

TEST_F(PromptTest, KeywordsAnswerByLocalOrGlobalNameWithTheGlobalName)
{
    wchar_t keyword[132];
    // The words after the underscore are the global names in the same order as the local ones: Oui
    // stands for Yes, Non for No. The letter o is enough for Oui, and the caller gets Yes.
    kvedInitGet(0, L"Oui Non _Yes No");
    input(L"o");
    ASSERT_EQ(kvedGetKword(L"\nSure? ", keyword), RTNORM);
    EXPECT_STREQ(keyword, L"Yes");

    kvedInitGet(0, L"Oui Non _Yes No");
    // A leading underscore asks for the global name, again without regard to case.
    input(L"_no");
    ASSERT_EQ(kvedGetKword(L"\nSure? ", keyword), RTNORM);
    EXPECT_STREQ(keyword, L"No");
}

TEST_F(PromptTest, KeywordPromptRefusesOtherInputUnlessBit128)
{
    wchar_t keyword[132];
    kvedInitGet(0, L"Yes No");
    input(L"maybe y");
    ASSERT_EQ(kvedGetKword(L"\nSure? ", keyword), RTNORM);
    EXPECT_STREQ(keyword, L"Yes");
    // The transcript shows the prompt "Sure? " as "Sure?: ", with the answer after it.
    EXPECT_TRUE(printed(L"\nSure?: maybe\nInvalid option keyword.\nSure?: y")) << transcript();

    kvedInitGet(128, L"Yes No");
    input(L"maybe");
    // Free text under bit 128 comes back as RTNORM in the buffer itself; the number and point
    // prompts return RTKWORD for it.
    ASSERT_EQ(kvedGetKword(L"\nSure? ", keyword), RTNORM);
    EXPECT_STREQ(keyword, L"maybe");
}

TEST_F(PromptTest, KeywordPromptTakesEnterUnlessBit1)
{
    // Filled beforehand to show that RTNONE leaves the caller's buffer alone.
    wchar_t keyword[132] = L"unchanged";
    kvedInitGet(0, L"Yes No");
    input(L"");
    EXPECT_EQ(kvedGetKword(L"\nSure? ", keyword), RTNONE);
    EXPECT_STREQ(keyword, L"unchanged");

    kvedInitGet(1, L"Yes No");
    // Bit 1 refuses the Enter, and the N that follows is completed to No.
    input(L"\nN");
    ASSERT_EQ(kvedGetKword(L"\nSure? ", keyword), RTNORM);
    EXPECT_STREQ(keyword, L"No");
}

TEST_F(PromptTest, GetInputReadsTheKeywordOrOtherInputOfTheLastPrompt)
{
    double point[3];
    wchar_t text[132];
    kvedInitGet(0, L"Undo Close");
    input(L"u");
    // A point prompt has no room for a keyword, so it only reports RTKWORD; kvedGetInput then
    // fetches the full spelling, Undo for u.
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nNext point or [Undo/Close]: ", point), RTKWORD);
    ASSERT_EQ(kvedGetInput(text), RTNORM);
    EXPECT_STREQ(text, L"Undo");

    kvedInitGet(128, nullptr);
    input(L"hello");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTKWORD);
    ASSERT_EQ(kvedGetInput(text), RTNORM);
    EXPECT_STREQ(text, L"hello");

    // Too small a buffer, and no keyword after a prompt that gave a value.
    wchar_t small[3];
    // The text is still "hello", which needs six characters with its terminator.
    EXPECT_EQ(kvedGetInput(small, 3), RTERROR);
    input(L"1,1");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_EQ(kvedGetInput(text), RTERROR);
}

TEST_F(PromptTest, InitGetAppliesToTheNextPromptOnly)
{
    double value;
    kvedInitGet(1, L"Exit");
    // The 1 answers the first prompt and the lone Enter the second. Were bit 1 still in force
    // there, the Enter would be refused and the result would be RTCAN, not RTNONE.
    input(L"1\n\n");
    ASSERT_EQ(kvedGetReal(L"\nFirst: ", &value), RTNORM);
    EXPECT_EQ(kvedGetReal(L"\nSecond: ", &value), RTNONE);

    // Each prompt adds a record with the flags and keywords that were in force for it, so the
    // second one shows them back at 0 and empty.
    const std::vector<ZarnPromptRecord>& log = zarnPromptLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].function, L"kvedGetReal");
    EXPECT_EQ(log[0].prompt, L"\nFirst: ");
    EXPECT_EQ(log[0].flags, 1);
    EXPECT_EQ(log[0].keywords, L"Exit");
    EXPECT_EQ(log[0].status, RTNORM);
    EXPECT_EQ(log[0].answer, L"1");
    EXPECT_EQ(log[1].flags, 0);
    EXPECT_EQ(log[1].keywords, L"");
    EXPECT_EQ(log[1].status, RTNONE);
}

TEST_F(PromptTest, PointsAbsoluteRelativeAndPolarSetLastPoint)
{
    double point[3];
    // Traced: 1,2 is absolute; @1,1 adds to it and gives 2,3; @2<90 goes 2 units at 90 degrees to
    // 2,5; 5<0,3 has no @, so it is 5 units from the origin at 0 degrees with z 3, that is 5,0,3.
    input(L"1,2 @1,1 @2<90 5<0,3");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nFrom: ", point), RTNORM);
    EXPECT_EQ(point[0], 1);
    EXPECT_EQ(point[1], 2);
    EXPECT_EQ(point[2], 0);
    // The same array serves as base and result.
    ASSERT_EQ(kvedGetPoint(point, L"\nTo: ", point), RTNORM);
    EXPECT_EQ(point[0], 2);
    EXPECT_EQ(point[1], 3);
    ASSERT_EQ(kvedGetPoint(point, L"\nTo: ", point), RTNORM);
    // Polar input goes through sine and cosine, so the results are compared with a tolerance.
    EXPECT_NEAR(point[0], 2, 1e-12);
    EXPECT_NEAR(point[1], 5, 1e-12);
    ASSERT_EQ(kvedGetCorner(point, L"\nCorner: ", point), RTNORM);
    EXPECT_NEAR(point[0], 5, 1e-12);
    EXPECT_NEAR(point[1], 0, 1e-12);
    EXPECT_NEAR(point[2], 3, 1e-12);

    resbuf last{};
    ASSERT_EQ(kvedGetVar(L"LASTPOINT", &last), RTNORM);
    EXPECT_NEAR(last.resval.rpoint[0], 5, 1e-12);
    EXPECT_NEAR(last.resval.rpoint[2], 3, 1e-12);
}

TEST_F(PromptTest, PointPromptRefusesWhatIsNoPoint)
{
    double point[3];
    // A single number is a distance elsewhere but no point, so it is refused and 1,2 is taken.
    input(L"1 1,2");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_TRUE(printed(L"\nPoint: 1\nInvalid point.\nPoint: 1,2"));

    // With keywords set, the refusal names them as a second way to answer.
    kvedInitGet(0, L"Close");
    input(L"x 3,4");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_TRUE(printed(L"Point or option keyword required."));
    // No input is queued, so a prompt that really asked would return RTCAN; RTERROR shows that the
    // null base is refused by itself.
    EXPECT_EQ(kvedGetCorner(nullptr, L"\nCorner: ", point), RTERROR) << "a corner needs its base";
}

TEST_F(PromptTest, AnglesAreMeasuredFromAngBaseOrFromEast)
{
    double angle = 0;
    // Typed in degrees, returned in radians.
    input(L"45");
    ASSERT_EQ(kvedGetAngle(nullptr, L"\nAngle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, kPi / 4, 1e-12);

    // With ANGBASE at a quarter turn, kvedGetAngle still gives the typed 45 degrees, pi/4, while
    // kvedGetOrient adds the base: pi/2 + pi/4 = 3pi/4.
    ASSERT_EQ(setRealVar(L"ANGBASE", kPi / 2), RTNORM);
    input(L"45 45");
    ASSERT_EQ(kvedGetAngle(nullptr, L"\nAngle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, kPi / 4, 1e-12);
    ASSERT_EQ(kvedGetOrient(nullptr, L"\nOrient: ", &angle), RTNORM);
    EXPECT_NEAR(angle, 3 * kPi / 4, 1e-12);

    // By points: the direction from the base, west here.
    const double base[3] = {1, 1, 0};
    input(L"0,1 0,1");
    ASSERT_EQ(kvedGetOrient(base, L"\nOrient: ", &angle), RTNORM);
    EXPECT_NEAR(angle, kPi, 1e-12);
    // The same points, but measured from ANGBASE: pi - pi/2 = pi/2.
    ASSERT_EQ(kvedGetAngle(base, L"\nAngle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);

    // Clockwise: 90 typed is a quarter turn clockwise from ANGBASE.
    ASSERT_EQ(setShortVar(L"ANGDIR", 1), RTNORM);
    input(L"90");
    ASSERT_EQ(kvedGetOrient(nullptr, L"\nOrient: ", &angle), RTNORM);
    // pi/2 - pi/2 = 0, which is east.
    EXPECT_NEAR(angle, 0, 1e-12);
}

TEST_F(PromptTest, AngleByTwoPointsWithoutBase)
{
    double angle = 0;
    kvedInitGet(2, nullptr);
    // From 0,0 to 5,0 the angle is 0, which bit 2 refuses; both points are then asked again, and
    // 1,1 to 1,2 points straight up.
    input(L"0,0 5,0 1,1 1,2");
    ASSERT_EQ(kvedGetAngle(nullptr, L"\nAngle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    EXPECT_TRUE(printed(L"Requires a nonzero value."));
}

TEST_F(PromptTest, StringsTakeSpacesOnlyWhenAllowed)
{
    wchar_t text[64];
    // With 0 as first argument a space ends the text, so the first line answers two prompts; with
    // 1 only the line break does, and the second line is read whole.
    input(L"hello world\nsecond line");
    ASSERT_EQ(kvedGetString(0, L"\nWord: ", text, 64), RTNORM);
    EXPECT_STREQ(text, L"hello");
    ASSERT_EQ(kvedGetString(0, L"\nWord: ", text, 64), RTNORM);
    EXPECT_STREQ(text, L"world");
    ASSERT_EQ(kvedGetString(1, L"\nLine: ", text, 64), RTNORM);
    EXPECT_STREQ(text, L"second line");
}

TEST_F(PromptTest, StringEnterIsAnEmptyTextUnlessBit1)
{
    wchar_t text[64] = L"x";
    // The first Enter is taken as an empty text with RTNORM, not RTNONE; the second meets bit 1,
    // is refused, and "filled" answers the repeated prompt.
    input(L"\n\nfilled");
    ASSERT_EQ(kvedGetString(1, L"\nText: ", text, 64), RTNORM);
    EXPECT_STREQ(text, L"");
    kvedInitGet(1, nullptr);
    ASSERT_EQ(kvedGetString(1, L"\nText: ", text, 64), RTNORM);
    EXPECT_STREQ(text, L"filled");
}

TEST_F(PromptTest, StringLongerThanTheBufferIsAskedAgain)
{
    wchar_t text[4];
    // Four characters hold three and the terminator, so "toolong" is refused rather than cut, and
    // "abc" just fits.
    input(L"toolong abc");
    ASSERT_EQ(kvedGetString(0, L"\nCode: ", text, 4), RTNORM);
    EXPECT_STREQ(text, L"abc");
    EXPECT_TRUE(printed(L"at most 3 characters"));
    EXPECT_EQ(kvedGetString(0, L"\nCode: ", nullptr, 4), RTERROR);
    EXPECT_EQ(kvedGetString(0, L"\nCode: ", text, 0), RTERROR);
}

TEST_F(PromptTest, TranscriptShowsPromptsWithTheirAnswers)
{
    double value;
    input(L"5 6");
    kvedGetReal(L"\nFirst: ", &value);
    kvedGetReal(L"Second: ", &value);   // no line break of its own: the Enter makes one
    kvutPrintf(L"\nDone.");
    EXPECT_EQ(transcript(), L"\nFirst: 5\nSecond: 6\nDone.");
}

TEST_F(PromptTest, CommentLinesAreSkipped)
{
    double value = 0;
    // A line that starts with a semicolon is dropped whole before any prompt sees it, so 8 is the
    // first answer.
    input(L"; a comment\n;another\n8");
    ASSERT_EQ(kvedGetReal(L"\nValue: ", &value), RTNORM);
    EXPECT_EQ(value, 8);
}

TEST_F(PromptTest, FunctionCodeIsAnErrorWithoutLisp)
{
    EXPECT_EQ(kvedGetFunCode(), RTERROR);
}

}  // namespace
