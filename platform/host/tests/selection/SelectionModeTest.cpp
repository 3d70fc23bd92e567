/*
 * Checks how parseSelectionMode turns a mode string into a SelectionMode. Parameterised cases
 * cover the method alone, and the plain tests cover the option letters, the names withheld after a
 * dash and strings that must be refused. A string that cannot be read gives an empty optional, so
 * the tests assert success before they look inside.
 */
#include "selection/SelectionMode.h"

#include <gtest/gtest.h>

using zarn::host::parseSelectionMode;
using zarn::host::SelectionMethod;
using zarn::host::SelectionMode;

namespace {

struct MethodCase {
    const wchar_t* mode;
    SelectionMethod method;
};

class SelectionMethodTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(SelectionMethodTest, ReadsTheMethodLetters)
{
    const std::optional<SelectionMode> mode = parseSelectionMode(GetParam().mode);
    // Must be an ASSERT: on an empty optional the next line would dereference nothing.
    ASSERT_TRUE(mode) << GetParam().mode;
    EXPECT_EQ(mode->method, GetParam().method);
}

// An empty string and a lone underscore both mean interactive. The underscore is optional and case
// does not matter, as L"w" shows, and options after the method leave it unchanged: L"_C:N" is
// still a crossing.
INSTANTIATE_TEST_SUITE_P(
    FixedModes, SelectionMethodTest,
    ::testing::Values(MethodCase{L"", SelectionMethod::kInteractive}, MethodCase{L"_", SelectionMethod::kInteractive},
                      MethodCase{L"I+L+.:S:L:K", SelectionMethod::kImplied}, MethodCase{L"_I", SelectionMethod::kImplied},
                      MethodCase{L"_P", SelectionMethod::kPrevious}, MethodCase{L"_L", SelectionMethod::kLast},
                      MethodCase{L"_A", SelectionMethod::kAll}, MethodCase{L"_X", SelectionMethod::kFilterOnly},
                      MethodCase{L"_W", SelectionMethod::kWindow}, MethodCase{L"_C", SelectionMethod::kCrossing},
                      MethodCase{L"_C:N", SelectionMethod::kCrossing}, MethodCase{L"_B", SelectionMethod::kBox},
                      MethodCase{L"_WP", SelectionMethod::kWindowPolygon},
                      MethodCase{L"_CP", SelectionMethod::kCrossingPolygon}, MethodCase{L"_F", SelectionMethod::kFence},
                      MethodCase{L"w", SelectionMethod::kWindow}));

TEST(SelectionModeTest, ReadsTheOptionsOfTheSelectionSetHelper)
{
    // L stands here twice with two meanings: after + it sets allowLast, after : it sets
    // rejectLocked.
    const std::optional<SelectionMode> single = parseSelectionMode(L"_+L+.:S:L:K");
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->allowLast && single->pointsOnly && single->onceOnly && single->rejectLocked &&
                single->keywords);
    EXPECT_FALSE(single->ownPrompts || single->otherInput || single->nested);

    const std::optional<SelectionMode> every = parseSelectionMode(L"_:S:$:D:E:L:R:C:P:T:N:U:A:K:?");
    ASSERT_TRUE(every);
    EXPECT_TRUE(every->onceOnly && every->ownPrompts && every->duplicatePicks && every->everythingInBox &&
                every->rejectLocked && every->rejectOtherSpace && every->rejectViewports && every->nested &&
                every->keywords && every->otherInput && every->subentities);
    // Looks back at the first string, which has no :?, to show that subentities stays off unless
    // asked for.
    EXPECT_FALSE(single->subentities);
}

TEST(SelectionModeTest, DashWithholdsTheHostsOptions)
{
    // Short forms after a dash are matched as whole names: WP withholds WPOLYGON but leaves WINDOW
    // on offer.
    const std::optional<SelectionMode> mode = parseSelectionMode(L":S:?:$:K:N-P-B-WP");
    ASSERT_TRUE(mode);
    EXPECT_TRUE(mode->withholds(L"PREVIOUS"));
    EXPECT_TRUE(mode->withholds(L"BOX"));
    EXPECT_TRUE(mode->withholds(L"WPOLYGON"));
    EXPECT_FALSE(mode->withholds(L"WINDOW"));
    // The host offers no Multiple option; withholding it is accepted.
    const std::optional<SelectionMode> multiple = parseSelectionMode(L"_:S:$:U:C:K:P-M");
    ASSERT_TRUE(multiple);
    EXPECT_TRUE(multiple->withholds(L"MULTIPLE"));
    const std::optional<SelectionMode> groups = parseSelectionMode(L"_:A:S:U:$:K-G");
    ASSERT_TRUE(groups) << "groups, which the host does not offer, may be withheld";
    EXPECT_TRUE(groups->keywords && groups->ownPrompts && groups->onceOnly && groups->subentities);
}

TEST(SelectionModeTest, RefusesWhatItCannotRead)
{
    // Near misses of valid strings: a prefix with no letter after it, a trailing colon, a doubled
    // underscore, and unknown letters in each position.
    for (const wchar_t* mode : {L"Q", L"_W2", L":Z", L"-Z", L"+", L":", L"_X:S:", L"__W"})
        EXPECT_FALSE(parseSelectionMode(mode)) << mode;
}

}  // namespace
