/*
 * Checks how typed text turns into reals, integers, points and angles. Most suites are tables of
 * text, verdict and expected value, with one parameterized body that runs the parser on each row.
 * Point parsing also takes a context holding the last point, the elevation and the angle settings,
 * and the tests vary that context to show which part of it fills in what the text leaves out.
 * PointUnitsTest alone needs a host session, because it sets LUNITS and compares each coordinate
 * with readTypedDistance on the same piece of text.
 */
#include "HostTestSupport.h"
#include "InputParsing.h"
#include "numbertext/TypedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <drawing/GeAngle.h>

namespace zarn::host {
namespace {


// The value of an invalid row is not looked at, so those rows simply hold 0.
struct RealCase {
    const wchar_t* text;
    bool valid;
    double value;
};

class RealParsing : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealParsing, ReadsDecimalNumbersOnly)
{
    const RealCase& c = GetParam();
    // A start value that no row expects: when the text is refused it must still be there, so a
    // parser that writes before it has accepted the whole text fails.
    double value = -12345.0;
    EXPECT_EQ(parseReal(c.text, value), c.valid);
    EXPECT_DOUBLE_EQ(value, c.valid ? c.value : -12345.0);
}

// "1e999" is well formed but beyond the range of a double, and it has to be refused rather than
// read as infinity. "1,5" is refused because the comma separates coordinates, not decimals.
INSTANTIATE_TEST_SUITE_P(Texts, RealParsing,
                         ::testing::Values(RealCase{L"1.5", true, 1.5}, RealCase{L"-2", true, -2.0},
                                           RealCase{L"+3", true, 3.0}, RealCase{L".5", true, 0.5},
                                           RealCase{L"5.", true, 5.0}, RealCase{L"1e3", true, 1000.0},
                                           RealCase{L" 7 ", true, 7.0}, RealCase{L"", false, 0},
                                           RealCase{L".", false, 0}, RealCase{L"1e", false, 0},
                                           RealCase{L"inf", false, 0}, RealCase{L"nan", false, 0},
                                           RealCase{L"0x10", false, 0}, RealCase{L"1,5", false, 0},
                                           RealCase{L"1e999", false, 0}, RealCase{L"abc", false, 0}));

TEST(IntegerParsing, TakesDigitsWithSignOnly)
{
    long long value = 0;
    EXPECT_TRUE(parseInteger(L"-42", value));
    EXPECT_EQ(value, -42);
    EXPECT_TRUE(parseInteger(L"+7", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(parseInteger(L"1.5", value));
    EXPECT_FALSE(parseInteger(L"-", value));
    // Twenty nines exceed the largest long long, about 9.2e18, so overflow is a refusal and not a
    // wrapped or clamped number.
    EXPECT_FALSE(parseInteger(L"99999999999999999999", value));
}

struct PointCase {
    const wchar_t* text;
    bool valid;
    Point3 expected;
};

class PointParsing : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointParsing, ReadsAbsoluteRelativeAndPolarPoints)
{
    // Elevation 5 and last z 30 differ on purpose, so the z of a result tells its source: "1,2"
    // gives 5, "@1,2" gives 30, and "@1,2,3" gives 30 + 3 = 33.
    PointInputContext context;
    context.lastPoint = {10.0, 20.0, 30.0};
    context.elevation = 5.0;
    const PointCase& c = GetParam();
    Point3 point{-1, -1, -1};
    ASSERT_EQ(parsePoint(c.text, context, point), c.valid);
    if (!c.valid)
        return;
    // Polar rows pass through sine and cosine, so "2<90" may give an x near 1e-16 instead of 0;
    // hence the tolerance.
    EXPECT_NEAR(point.x, c.expected.x, 1e-12);
    EXPECT_NEAR(point.y, c.expected.y, 1e-12);
    EXPECT_NEAR(point.z, c.expected.z, 1e-12);
}

// For "@2<180" the offset is (-2, 0), so the last point (10, 20, 30) becomes (8, 20, 30). A lone
// "@" is the last point itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, PointParsing,
    ::testing::Values(PointCase{L"1,2,3", true, {1, 2, 3}},
                      // A 2D point lies at the current elevation.
                      PointCase{L"1,2", true, {1, 2, 5}},
                      PointCase{L"@1,2", true, {11, 22, 30}},
                      PointCase{L"@1,2,3", true, {11, 22, 33}},
                      PointCase{L"@", true, {10, 20, 30}},
                      PointCase{L"2<90", true, {0, 2, 5}},
                      PointCase{L"@2<180", true, {8, 20, 30}},
                      PointCase{L"2<0,7", true, {2, 0, 7}},
                      PointCase{L"1", false, {}}, PointCase{L"1,2,3,4", false, {}},
                      PointCase{L"1,,2", false, {}}, PointCase{L"a,b", false, {}},
                      PointCase{L"<45", false, {}}, PointCase{L"1<", false, {}}));

class PointUnitsTest : public HostTest {};

// A point's coordinates read as the distances typed alone would, in every
// unit of the drawing.
TEST_F(PointUnitsTest, CoordinatesReadAsDistancesInTheDrawingsUnits)
{
    // No text has more than three parts, which is what the expected array below has room for.
    // "1'x,2" is there for its unreadable first part.
    const wchar_t* const points[] = {L"1'6\",2'", L"1-1/2,3,1/4", L"1.5,2.25,3", L"2',3'4-1/2\"", L"1e2,3",
                                     L"1'x,2"};
    for (short units : {1, 2, 3, 4, 5}) {
        ASSERT_EQ(setShortVar(L"LUNITS", units), RTNORM);
        for (const wchar_t* text : points) {
            std::vector<std::wstring> parts;
            // Splits at the commas. At the last part find gives npos, so substr takes all that is
            // left and the loop ends.
            for (std::wstring rest = text;;) {
                const size_t comma = rest.find(L',');
                parts.push_back(rest.substr(0, comma));
                if (comma == std::wstring::npos)
                    break;
                rest = rest.substr(comma + 1);
            }
            // A part that was not typed stays 0.0, which must match the z that a default context
            // gives a 2D point.
            double expected[3] = {0.0, 0.0, 0.0};
            bool valid = true;
            for (size_t i = 0; i < parts.size(); ++i)
                valid = valid && readTypedDistance(parts[i], expected[i]);
            Point3 point{-1, -1, -1};
            const std::wstring row = std::to_wstring(units) + L" " + text;
            ASSERT_EQ(parsePoint(text, PointInputContext{}, point), valid) << row;
            if (!valid)
                continue;
            // Compared exactly, not within a tolerance: a coordinate must be the same double that
            // the distance reader gives.
            EXPECT_EQ(point.x, expected[0]) << row;
            EXPECT_EQ(point.y, expected[1]) << row;
            EXPECT_EQ(point.z, expected[2]) << row;
        }
    }
}

TEST(PointParsing, PolarAnglesFollowAngBaseAndAngDir)
{
    PointInputContext context;
    context.angles.base = kPi / 2;   // zero points north
    Point3 point;
    ASSERT_TRUE(parsePoint(L"1<0", context, point));
    EXPECT_NEAR(point.x, 0.0, 1e-12);
    EXPECT_NEAR(point.y, 1.0, 1e-12);

    // The base set above still applies: a quarter turn back from north gives direction 0, so the
    // point is (1, 0).
    context.angles.clockwise = true;   // 90 degrees clockwise from north is east
    ASSERT_TRUE(parsePoint(L"1<90", context, point));
    EXPECT_NEAR(point.x, 1.0, 1e-12);
    EXPECT_NEAR(point.y, 0.0, 1e-12);
}

TEST(AngleParsing, TypedDegreesBecomeRadians)
{
    double radians = 0.0;
    ASSERT_TRUE(parseUserAngle(L"45", radians));
    EXPECT_DOUBLE_EQ(radians, kPi / 4);
    EXPECT_FALSE(parseUserAngle(L"45x", radians));
    // Whole turns are added or taken away: -90 degrees becomes 270, and 5 pi less two turns is pi.
    EXPECT_DOUBLE_EQ(normalizedAngle(-kPi / 2), 3 * kPi / 2);
    EXPECT_NEAR(normalizedAngle(5 * kPi), kPi, 1e-12);
}

}  // namespace
}  // namespace zarn::host
