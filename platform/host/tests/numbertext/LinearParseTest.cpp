/*
 * Checks parseLinear, which turns typed text into a length, against two tables of texts. The rows
 * of the first table must give the same answer in all five unit modes, be it a number or a
 * refusal. The second table holds feet-and-inch texts, which the engineering and architectural
 * modes must read and the other three must refuse. Google Test makes one test of each row, so a
 * new text needs only a new row.
 */
#include "numbertext/LinearParse.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>

namespace zarn::host {
namespace {

// The value is compared only when valid is true; refused rows carry 0 as a filler.
struct LinearParseCase {
    const wchar_t* text;
    bool valid;
    double value;
};

// Google Test prints a failing row through this operator. Each wide character is narrowed to a
// char, which is enough for the plain ASCII texts of the tables.
std::ostream& operator<<(std::ostream& out, const LinearParseCase& c)
{
    return out << '"' << std::string(c.text, c.text + std::wcslen(c.text)) << '"';
}

// What every mode reads, and what no mode reads.
const LinearParseCase kEveryMode[] = {
    {L"1.5", true, 1.5}, {L"-2", true, -2.0}, {L"+3", true, 3.0}, {L".5", true, 0.5}, {L"5.", true, 5.0},
    {L"1e3", true, 1000.0}, {L"1.5E+01", true, 15.0}, {L"-2.5e-1", true, -0.25}, {L" 7 ", true, 7.0},
    {L"1/2", true, 0.5}, {L"-3/4", true, -0.75}, {L"15 1/2", true, 15.5}, {L"1  1/2", true, 1.5},
    {L"1-1/2", true, 1.5}, {L"-1-1/2", true, -1.5}, {L"3/2", true, 1.5},
    {L"", false, 0}, {L"  ", false, 0}, {L"-", false, 0}, {L".", false, 0}, {L"1e", false, 0},
    {L"inf", false, 0}, {L"nan", false, 0}, {L"0x10", false, 0}, {L"1,5", false, 0}, {L"1e999", false, 0},
    {L"1/0", false, 0}, {L"1//2", false, 0}, {L"1/2/3", false, 0}, {L"1.5/2", false, 0}, {L"1 2", false, 0},
    {L"1 -1/2", false, 0}, {L"- 1", false, 0}, {L"--1", false, 0}, {L"abc", false, 0}, {L"1'-", false, 0},
    {L"1'\"", false, 0}, {L"'3", false, 0}, {L"1'2'", false, 0}, {L"1\"2", false, 0}, {L"1'3\"4", false, 0},
};

class EveryLinearMode : public ::testing::TestWithParam<LinearParseCase> {};

TEST_P(EveryLinearMode, ReadsNumbersAndFractions)
{
    const LinearParseCase& c = GetParam();
    for (const int unit : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(unit);
        const std::optional<double> value = parseLinear(c.text, static_cast<LinearUnit>(unit));
        // A mismatch ends the test here, so an empty optional is never dereferenced below.
        ASSERT_EQ(value.has_value(), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(*value, c.value);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, EveryLinearMode, ::testing::ValuesIn(kEveryMode));

// Values are in inches: 1'-3 1/2" is 12 + 3 + 0.5 = 15.5. A leading minus covers the whole text,
// so -1'3" is -15, and inches may exceed a foot: 1'15" is 27.
const LinearParseCase kFeetAndInches[] = {
    {L"1'", true, 12.0},          {L"1'3\"", true, 15.0},       {L"1'3", true, 15.0},
    {L"1'-3 1/2\"", true, 15.5},  {L"1'3-1/2\"", true, 15.5},   {L"15.5\"", true, 15.5},
    {L"3/4\"", true, 0.75},       {L"1 1/2\"", true, 1.5},      {L"-1'3\"", true, -15.0},
    {L"1.5'", true, 18.0},        {L"1' 3\"", true, 15.0},      {L"5'-6", true, 66.0},
    {L"0'-0 1/2\"", true, 0.5},   {L"2'-0.5000\"", true, 24.5}, {L"1'15\"", true, 27.0},
};

class FeetAndInchModes : public ::testing::TestWithParam<LinearParseCase> {};

TEST_P(FeetAndInchModes, AloneReadFeetAndInches)
{
    const LinearParseCase& c = GetParam();
    for (const LinearUnit unit : {LinearUnit::kEngineering, LinearUnit::kArchitectural}) {
        const std::optional<double> value = parseLinear(c.text, unit);
        ASSERT_TRUE(value.has_value()) << static_cast<int>(unit);
        EXPECT_DOUBLE_EQ(*value, c.value);
    }
    for (const LinearUnit unit : {LinearUnit::kScientific, LinearUnit::kDecimal, LinearUnit::kFractional})
        EXPECT_FALSE(parseLinear(c.text, unit).has_value()) << static_cast<int>(unit);
}

INSTANTIATE_TEST_SUITE_P(Texts, FeetAndInchModes, ::testing::ValuesIn(kFeetAndInches));

}  // namespace
}  // namespace zarn::host
