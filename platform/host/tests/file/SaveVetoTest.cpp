// The host's save-veto check: off while a KvDbDisableCheckSaveVeto lives,
// guards nesting, on again when the last one goes.
#include <host/SaveVeto.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SaveVetoTest, IsOffWhileAGuardLivesAndNestedGuardsKeepItOff)
{
    EXPECT_TRUE(kvdbIsCheckSaveVetoOn());
    {
        KvDbDisableCheckSaveVeto outer;
        EXPECT_FALSE(kvdbIsCheckSaveVetoOn());
        auto inner = std::make_unique<KvDbDisableCheckSaveVeto>();
        EXPECT_FALSE(kvdbIsCheckSaveVetoOn());
        inner.reset();
        EXPECT_FALSE(kvdbIsCheckSaveVetoOn()) << "the outer guard still lives";
    }
    EXPECT_TRUE(kvdbIsCheckSaveVetoOn());
}

}  // namespace
