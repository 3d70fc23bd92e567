// Temporary vectors kept until the next whole redraw, and prompts
// formatted on the command line.
#include "HostTestSupport.h"

#include <host/TemporaryGraphics.h>

#include <drawing/DbAdsName.h>

namespace {

class TemporaryGraphics : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        zarnClearTemporaryVectors();
    }
};

TEST_F(TemporaryGraphics, VectorsStayUntilTheDrawingIsRedrawn)
{
    const double a[3] = {0, 0, 0}, b[3] = {1, 2, 3};
    ASSERT_EQ(kvedGrDraw(a, b, 8, 0), RTNORM);
    ASSERT_EQ(kvedGrDraw(b, a, -1, 1), RTNORM);
    ASSERT_EQ(zarnTemporaryVectors().size(), 2u);
    EXPECT_EQ(zarnTemporaryVectors()[0].to[2], 3);
    EXPECT_EQ(zarnTemporaryVectors()[0].colour, 8);
    EXPECT_EQ(zarnTemporaryVectors()[1].highlight, 1);

    const AdsName entity = {1, 1};
    EXPECT_EQ(kvedRedraw(entity, 3), RTNORM);
    EXPECT_EQ(zarnTemporaryVectors().size(), 2u) << "an entity's redraw leaves them";
    EXPECT_EQ(kvedRedraw(nullptr, 1), RTNORM);
    EXPECT_TRUE(zarnTemporaryVectors().empty());
    EXPECT_EQ(zarnTemporaryVectorLog().size(), 2u);
    EXPECT_EQ(zarnRedrawCount(), 1);
}

TEST_F(TemporaryGraphics, BadArgumentsAreErrors)
{
    const double a[3] = {0, 0, 0};
    EXPECT_EQ(kvedGrDraw(a, nullptr, 1, 0), RTERROR);
    EXPECT_EQ(kvedRedraw(nullptr, 0), RTERROR);
    EXPECT_EQ(kvedRedraw(nullptr, 5), RTERROR);
    EXPECT_TRUE(zarnTemporaryVectorLog().empty());
}

TEST_F(TemporaryGraphics, PromptsAreFormattedAsTheRunTimeFormats)
{
    zarnCommandLine().clear();
    EXPECT_EQ(kvedPromptF(L"\n%s: %d %.1f", L"角度", 3, 2.25), 10);
    EXPECT_EQ(transcript(), L"\n角度: 3 2.3");
    EXPECT_EQ(kvedPromptF(nullptr), -1);
}

}  // namespace
