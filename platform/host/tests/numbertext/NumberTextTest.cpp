// The kvdb calls in a running host: the drawing's variables fill in -1,
// shape the text, and the editor's prompts read typed answers with them.
#include "HostTestSupport.h"

#include <host/NumberText.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <drawing/GeAngle.h>

namespace {


// The kvdb angle calls take and return radians, while the tests are written in degrees.
constexpr double degrees(double value)
{
    return value / 180.0 * kPi;
}

class NumberTextTest : public HostTest {
protected:
    // The default -1 asks for the drawing's own unit or precision. The return code is dropped, yet
    // a call that fails without writing still shows: the comparison then meets the word
    // "unchanged".
    static std::wstring lengthText(double value, int unit = -1, int precision = -1)
    {
        wchar_t buffer[64] = L"unchanged";
        kvdbRToS(value, unit, precision, buffer);
        return buffer;
    }

    static std::wstring angleText(double radians, int unit = -1, int precision = -1)
    {
        wchar_t buffer[64] = L"unchanged";
        kvdbAngToS(radians, unit, precision, buffer);
        return buffer;
    }
};

TEST_F(NumberTextTest, MinusOneTakesTheDrawingsUnitsAndPrecision)
{
    EXPECT_EQ(lengthText(15.5), L"15.5000");   // LUNITS 2, LUPREC 4 in a new drawing
    ASSERT_EQ(setShortVar(L"LUNITS", 4), RTNORM);
    ASSERT_EQ(setShortVar(L"LUPREC", 3), RTNORM);
    // Architectural precision counts halvings of an inch: 3 allows eighths, so the half inch of
    // 15.5 stays exact.
    EXPECT_EQ(lengthText(15.5), L"1'-3 1/2\"");
    EXPECT_EQ(lengthText(15.5, 2), L"15.500");
    // Precision 0 leaves whole inches: 15.5 rounds up to 16, which is 1'-4".
    EXPECT_EQ(lengthText(15.5, -1, 0), L"1'-4\"");

    EXPECT_EQ(angleText(degrees(45)), L"45");   // AUNITS 0, AUPREC 0
    ASSERT_EQ(setShortVar(L"AUNITS", 1), RTNORM);
    ASSERT_EQ(setShortVar(L"AUPREC", 4), RTNORM);
    EXPECT_EQ(angleText(degrees(45.5)), L"45d30'0\"");
    // An explicit unit wins over AUNITS while the precision still comes from AUPREC: 45.5 degrees
    // / 0.9 = 50.5556 gradians, with four decimals.
    EXPECT_EQ(angleText(degrees(45.5), 2), L"50.5556g");
}

TEST_F(NumberTextTest, DimzinAndUnitmodeShapeTheText)
{
    // DIMZIN 12 is 4 + 8, which drops leading and trailing zeros: 0.5000 becomes .5 and 45.0000
    // becomes 45.
    ASSERT_EQ(setShortVar(L"DIMZIN", 12), RTNORM);
    EXPECT_EQ(lengthText(0.5, 2, 4), L".5");
    EXPECT_EQ(angleText(degrees(45), 0, 4), L"45");
    // With DIMZIN 1 the zero inches of an even foot stay in the text.
    ASSERT_EQ(setShortVar(L"DIMZIN", 1), RTNORM);
    EXPECT_EQ(lengthText(12, 4, 4), L"1'-0\"");
    // UNITMODE 1 writes the form a user can type, without spaces: the dash moves from between feet
    // and inches to between inches and fraction, and the bearing closes up.
    ASSERT_EQ(setShortVar(L"UNITMODE", 1), RTNORM);
    EXPECT_EQ(lengthText(15.5, 4, 4), L"1'3-1/2\"");
    EXPECT_EQ(angleText(degrees(45), 4, 2), L"N45d0'E");
}

TEST_F(NumberTextTest, BadArgumentsAreErrorsThatWriteNothing)
{
    wchar_t buffer[16] = L"unchanged";
    // Length units run from 1 to 5 and angle units from 0 to 4, with -1 for the drawing's. The
    // bounds differ, so 0 is wrong here but right for an angle, and 5 the other way round.
    for (const int unit : {0, 6, -2})
        EXPECT_EQ(kvdbRToS(1.0, unit, 2, buffer), RTERROR) << unit;
    for (const int unit : {5, -2})
        EXPECT_EQ(kvdbAngToS(1.0, unit, 2, buffer), RTERROR) << unit;
    EXPECT_EQ(kvdbRToS(1.0, 4, 9, buffer), RTERROR);
    EXPECT_EQ(kvdbAngToS(1.0, 1, -3, buffer), RTERROR);
    EXPECT_EQ(kvdbRToS(NAN, 2, 2, buffer), RTERROR);
    EXPECT_EQ(kvdbRToS(1.0, 2, 2, nullptr, 16), RTERROR);
    EXPECT_EQ(kvdbAngToS(1.0, 0, 2, buffer, 0), RTERROR);
    // The same buffer went through the calls above, so this one comparison shows that none of them
    // wrote to it.
    EXPECT_STREQ(buffer, L"unchanged");
}

TEST_F(NumberTextTest, TextsStayInsideTheBuffer)
{
    // "1'-3 1/2\"" is 9 characters: 10 with the terminator.
    wchar_t buffer[12];
    // The filler makes stray writes visible: after a refused call the whole array must still be
    // filler, with not even a terminator or a cut-off text in it.
    std::wmemset(buffer, L'#', 12);
    EXPECT_EQ(kvdbRToS(15.5, 4, 4, buffer, 9), RTERROR);
    EXPECT_EQ(std::wstring(buffer, 12), std::wstring(12, L'#'));
    EXPECT_EQ(kvdbRToS(15.5, 4, 4, buffer, 10), RTNORM);
    EXPECT_STREQ(buffer, L"1'-3 1/2\"");
    // The nine characters and the terminator take elements 0 to 9, so element 10 is the first that
    // must stay untouched.
    EXPECT_EQ(buffer[10], L'#');

    std::wmemset(buffer, L'#', 12);
    EXPECT_EQ(kvdbAngToS(degrees(45), 4, 2, buffer, 9), RTERROR);   // "N 45d0' E" needs 10
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(kvdbAngToS(degrees(45), 4, 2, buffer, 10), RTNORM);
    EXPECT_STREQ(buffer, L"N 45d0' E");

    wchar_t tiny[4] = L"abc";
    // No size is passed, so the bound has to come from the four-element array: 1e20 with two
    // decimals needs 24 characters and a terminator.
    EXPECT_EQ(kvdbRToS(1e20, 2, 2, tiny), RTERROR);
    EXPECT_STREQ(tiny, L"abc");
}

TEST_F(NumberTextTest, DistancesFollowTheDrawingsUnits)
{
    double value = -1.0;
    EXPECT_EQ(kvdbDisToF(L"1'3\"", -1, &value), RTERROR);   // decimal units take no feet
    // A refused text leaves the caller's value alone, so a default set before the call survives.
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(kvdbDisToF(L"1 1/2", -1, &value), RTNORM);
    EXPECT_DOUBLE_EQ(value, 1.5);
    ASSERT_EQ(setShortVar(L"LUNITS", 4), RTNORM);
    EXPECT_EQ(kvdbDisToF(L"1'3\"", -1, &value), RTNORM);
    EXPECT_DOUBLE_EQ(value, 15.0);
    // The explicit decimal unit wins over LUNITS 4, so the feet mark is refused again.
    EXPECT_EQ(kvdbDisToF(L"1'3\"", 2, &value), RTERROR);
    EXPECT_EQ(kvdbDisToF(L"1", 0, &value), RTERROR);
    EXPECT_EQ(kvdbDisToF(nullptr, 2, &value), RTERROR);
    EXPECT_EQ(kvdbDisToF(L"1", 2, nullptr), RTERROR);
}

TEST_F(NumberTextTest, OnlyTheRawReaderAppliesAngBaseAndAngDir)
{
    ASSERT_EQ(setRealVar(L"ANGBASE", degrees(90)), RTNORM);
    ASSERT_EQ(setShortVar(L"ANGDIR", 1), RTNORM);
    double angle = 0.0;
    // The first two readers leave ANGBASE and ANGDIR out: 30 stays 30 degrees although the base is
    // 90 and the direction clockwise.
    ASSERT_EQ(kvdbAngToF(L"30", -1, &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(30), 1e-12);
    ASSERT_EQ(kvdbAngToF2(L"30", -1, &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(30), 1e-12);
    ASSERT_EQ(kvdbRawAngToF(L"30", -1, &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(60), 1e-12);   // 30 clockwise from north
    ASSERT_EQ(setShortVar(L"ANGDIR", 0), RTNORM);
    // Counter-clockwise, the angle is added to the base: 90 + 30 = 120. Clockwise, above, it was
    // taken off: 90 - 30 = 60.
    ASSERT_EQ(kvdbRawAngToF(L"30", -1, &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(120), 1e-12);
    // A bearing is a direction whatever the base.
    ASSERT_EQ(kvdbRawAngToF(L"N45dE", -1, &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(45), 1e-12);

    ASSERT_EQ(setShortVar(L"AUNITS", 2), RTNORM);
    // AUNITS 2 reads gradians, 400 to the turn, so 100 is a quarter turn.
    ASSERT_EQ(kvdbAngToF(L"100", -1, &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(90), 1e-12);
    // The marker value shows that the two refused calls below write no angle.
    angle = -1.0;
    EXPECT_EQ(kvdbAngToF(L"100", 5, &angle), RTERROR);
    EXPECT_EQ(kvdbRawAngToF(L"x", -1, &angle), RTERROR);
    EXPECT_EQ(angle, -1.0);
}

// A direction shows as the user reads it: the inverse of kvdbRawAngToF.
TEST_F(NumberTextTest, RawAngleTextsTakeTheBaseOffAndReadBack)
{
    wchar_t text[64];
    ASSERT_EQ(kvdbRawAngToS(degrees(120), 0, 2, text, 64), RTNORM);
    EXPECT_STREQ(text, L"120.00");
    ASSERT_EQ(setRealVar(L"ANGBASE", degrees(90)), RTNORM);
    // The base is taken off before formatting: 120 - 90 = 30.
    ASSERT_EQ(kvdbRawAngToS(degrees(120), 0, 2, text, 64), RTNORM);
    EXPECT_STREQ(text, L"30.00");
    ASSERT_EQ(setShortVar(L"ANGDIR", 1), RTNORM);
    // Clockwise, the angle is measured from the base downwards: 90 - 60 = 30. Reading the text
    // back under the same settings must restore 60.
    ASSERT_EQ(kvdbRawAngToS(degrees(60), 0, 0, text, 64), RTNORM);
    EXPECT_STREQ(text, L"30");
    double back = 0.0;
    ASSERT_EQ(kvdbRawAngToF(text, 0, &back), RTNORM);
    EXPECT_NEAR(back, degrees(60), 1e-12);
    EXPECT_EQ(kvdbRawAngToS(degrees(60), 9, 0, text, 64), RTERROR);
}

// Every text the formatter writes reads back as the value it shows.
TEST_F(NumberTextTest, LengthTextsReadBack)
{
    for (const bool compact : {false, true}) {
        ASSERT_EQ(setShortVar(L"UNITMODE", compact ? 1 : 0), RTNORM);
        for (const int unit : {1, 2, 3, 4, 5}) {
            for (const double value : {0.0, 0.5, 15.5, -15.5, 1234.5678, -0.001, 1e6, 123456.03125}) {
                wchar_t text[64];
                ASSERT_EQ(kvdbRToS(value, unit, 6, text), RTNORM);
                double back = 0.0;
                ASSERT_EQ(kvdbDisToF(text, unit, &back), RTNORM) << std::wstring(text).c_str();
                // A text can be off by half its last place. Precision 6 means 1/64 inch for units
                // 4 and 5, so 1/128 is allowed there, and six decimals for units 2 and 3. In
                // scientific form the last place grows with the value, hence the factor. The added
                // 1e-12 keeps the tolerance above zero for the value 0.0.
                const double step = unit >= 4 ? 1.0 / 64 : (unit == 1 ? std::fabs(value) * 1e-6 : 1e-6);
                EXPECT_NEAR(back, value, step / 2 + 1e-12) << unit << " " << value;
            }
        }
    }
}

TEST_F(NumberTextTest, AngleTextsReadBack)
{
    for (const bool compact : {false, true}) {
        ASSERT_EQ(setShortVar(L"UNITMODE", compact ? 1 : 0), RTNORM);
        for (const int unit : {0, 1, 2, 3, 4}) {
            // The angles fall in all four quadrants, so unit 4 has to write and read back bearings
            // with north and south as well as east and west.
            for (const double value : {0.0, 1.0, 45.5042, 90.0, 123.456, 181.0, 271.75, 359.5}) {
                wchar_t text[64];
                ASSERT_EQ(kvdbAngToS(degrees(value), unit, 8, text), RTNORM);
                double back = 0.0;
                ASSERT_EQ(kvdbAngToF(text, unit, &back), RTNORM) << unit << " " << value;
                EXPECT_NEAR(back, degrees(value), degrees(1e-6)) << unit << " " << value;
            }
        }
    }
}

// The editor's prompts read typed answers in the drawing's units.
TEST_F(NumberTextTest, PromptsReadTypedAnswersInTheDrawingsUnits)
{
    ASSERT_EQ(setShortVar(L"LUNITS", 4), RTNORM);
    ASSERT_EQ(setShortVar(L"AUNITS", 2), RTNORM);
    double distance = 0.0;
    input(L"1'3-1/2\"");
    ASSERT_EQ(kvedGetDist(nullptr, L"\nDistance: ", &distance), RTNORM);
    EXPECT_DOUBLE_EQ(distance, 15.5);

    double angle = 0.0;
    input(L"100");
    ASSERT_EQ(kvedGetAngle(nullptr, L"\nAngle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, degrees(90), 1e-12);

    double point[3] = {};
    // The comma parts the coordinates and each is read by itself as feet and inches: 1' is 12 and
    // 6" is 6.
    input(L"1',6\"");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_DOUBLE_EQ(point[0], 12.0);
    EXPECT_DOUBLE_EQ(point[1], 6.0);
}

TEST_F(NumberTextTest, TypedBearingsAreDirectionsAtAnglePrompts)
{
    ASSERT_EQ(setRealVar(L"ANGBASE", degrees(90)), RTNORM);
    double angle = 0.0;
    input(L"N");   // north is where ANGBASE points: an angle of 0
    ASSERT_EQ(kvedGetAngle(nullptr, L"\nAngle: ", &angle), RTNORM);
    EXPECT_NEAR(angle, 0.0, 1e-12);
    // The orientation prompt does not count from ANGBASE: east is 0 here, although the angle
    // prompt above took north as 0.
    input(L"E");
    ASSERT_EQ(kvedGetOrient(nullptr, L"\nDirection: ", &angle), RTNORM);
    EXPECT_NEAR(angle, 0.0, 1e-12);

    ASSERT_EQ(setShortVar(L"ANGDIR", 1), RTNORM);
    double point[3] = {};
    // A polar point: 2 units towards the south-east is (sqrt 2, -sqrt 2). Neither the base of 90
    // nor the clockwise direction may turn a bearing.
    input(L"2<S45dE");
    ASSERT_EQ(kvedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_NEAR(point[0], std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(point[1], -std::sqrt(2.0), 1e-12);
}

}  // namespace
