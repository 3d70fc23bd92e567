// zarn answers getenv for the whole process; its search must be getenv's.
#include "../zarn/EnvironmentLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LookupCase {
    const char* name;
    const char* expected;  // null: not found
};

TEST(EnvironmentLookupTest, FollowsGetenvAndFallsBackToDefaults)
{
    char path[] = "PATH=/bin";
    char optLonger[] = "MMGT_OPTX=7";
    char empty[] = "EMPTY=";
    char first[] = "TWICE=first";
    char second[] = "TWICE=second";
    char withEquals[] = "A=B=C";
    char* environment[] = {path, optLonger, empty, first, second, withEquals, nullptr};
    const zarn::EnvironmentDefault defaults[] = {{"MMGT_OPT", "1"}, {"PATH", "never"}};

    const LookupCase cases[] = {
        {"PATH", "/bin"},     // the environment wins over a default
        {"MMGT_OPT", "1"},    // a longer name does not match; the default answers
        {"MMGT_OP", nullptr}, // nor does a shorter one
        {"EMPTY", ""},        // set but empty is found
        {"TWICE", "first"},   // the first entry wins
        {"A", "B=C"},         // the value runs to the end
        {"", nullptr},        // an empty name is never found
        {"MISSING", nullptr},
    };
    for (const LookupCase& c : cases) {
        const char* found = zarn::environmentValue(environment, c.name, defaults, 2);
        if (!c.expected)
            EXPECT_EQ(found, nullptr) << c.name;
        else
            EXPECT_EQ(found ? std::string(found) : std::string("(null)"), c.expected) << c.name;
    }
    EXPECT_EQ(zarn::environmentValue(environment, nullptr, defaults, 2), nullptr);

    char setByUser[] = "MMGT_OPT=0";
    char* userChoice[] = {setByUser, nullptr};
    EXPECT_STREQ(zarn::environmentValue(userChoice, "MMGT_OPT", defaults, 2), "0");
    EXPECT_STREQ(zarn::environmentValue(nullptr, "MMGT_OPT", defaults, 2), "1");
}

}  // namespace
