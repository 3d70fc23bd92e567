// Temporary vectors kept until the next whole redraw, and prompts
// formatted on the command line.
#include "HostTestSupport.h"

#include <host/TemporaryGraphics.h>

#include <drawing/DbAdsName.h>

namespace {

// Temporary vectors are drawn singly or from a list, then read back from the host, and prompts are
// compared with the command line's transcript. The host holds the vectors drawn now and, apart
// from them, a log that a whole redraw leaves standing. Both belong to the host and not to a test,
// so the fixture clears the vectors before each test and the checks can use plain counts.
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
    // The third argument comes back as the colour and the fourth as the highlight; -1 is accepted
    // as a colour here.
    ASSERT_EQ(kvedGrDraw(b, a, -1, 1), RTNORM);
    // Asserted, because the next lines index entries 0 and 1.
    ASSERT_EQ(zarnTemporaryVectors().size(), 2u);
    EXPECT_EQ(zarnTemporaryVectors()[0].to[2], 3);
    EXPECT_EQ(zarnTemporaryVectors()[0].colour, 8);
    EXPECT_EQ(zarnTemporaryVectors()[1].highlight, 1);

    const AdsName entity = {1, 1};
    EXPECT_EQ(kvedRedraw(entity, 3), RTNORM);
    EXPECT_EQ(zarnTemporaryVectors().size(), 2u) << "an entity's redraw leaves them";
    EXPECT_EQ(kvedRedraw(nullptr, 1), RTNORM);
    EXPECT_TRUE(zarnTemporaryVectors().empty());
    // The log still holds both vectors after the whole redraw emptied the list.
    EXPECT_EQ(zarnTemporaryVectorLog().size(), 2u);
    // Two redraws succeeded but the count is 1, so the entity's redraw is not counted.
    EXPECT_EQ(zarnRedrawCount(), 1);
}

TEST_F(TemporaryGraphics, BadArgumentsAreErrors)
{
    const double a[3] = {0, 0, 0};
    EXPECT_EQ(kvedGrDraw(a, nullptr, 1, 0), RTERROR);
    EXPECT_EQ(kvedRedraw(nullptr, 0), RTERROR);
    EXPECT_EQ(kvedRedraw(nullptr, 5), RTERROR);
    // The refused draw must not reach the log either, where it would outlast a redraw.
    EXPECT_TRUE(zarnTemporaryVectorLog().empty());
}

TEST_F(TemporaryGraphics, PromptsAreFormattedAsTheRunTimeFormats)
{
    zarnCommandLine().clear();
    // The result counts characters: newline, two for the word, colon, space, 3, space and the
    // three of 2.3 make 10. 2.25 is an exact tie in binary and must round up to 2.3, where
    // rounding to even would give 2.2.
    EXPECT_EQ(kvedPromptF(L"\n%s: %d %.1f", L"角度", 3, 2.25), 10);
    EXPECT_EQ(transcript(), L"\n角度: 3 2.3");
    EXPECT_EQ(kvedPromptF(nullptr), -1);
}

}  // namespace

namespace {

// Links the nodes in the order given and returns the head, or null for no nodes. The caller
// releases the whole chain through that head.
resbuf* vectorList(std::initializer_list<resbuf*> nodes)
{
    resbuf* head = nullptr;
    resbuf* last = nullptr;
    for (resbuf* node : nodes) {
        (head ? last->rbnext : head) = node;
        last = node;
    }
    return head;
}

resbuf* colourNode(short colour)
{
    resbuf* node = odutNewRb(RTSHORT);
    node->resval.rint = colour;
    return node;
}

// The third ordinate is set to 0 for RTPOINT nodes too, so no node carries an unset value.
resbuf* pointNode(double x, double y, int type = RT3DPOINT)
{
    resbuf* node = odutNewRb(type);
    node->resval.rpoint[0] = x;
    node->resval.rpoint[1] = y;
    node->resval.rpoint[2] = 0;
    return node;
}

TEST_F(TemporaryGraphics, VectorListsDrawPairsInTheirColoursThroughTheMatrix)
{
    // A colour holds for the pairs after it until the next colour: 3 covers two vectors and -5
    // one, three in all. One pair mixes a 3D point with an RTPOINT.
    resbuf* list = vectorList({colourNode(3), pointNode(0, 0), pointNode(1, 0, RTPOINT), pointNode(1, 1), pointNode(2, 2),
                               colourNode(-5), pointNode(0, 0), pointNode(0, 1)});
    // The translation stands in the last column, so x = 0 becomes 10.
    const double moved[4][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    ASSERT_EQ(kvedGrVecs(list, moved), RTNORM);
    odutRelRb(list);
    ASSERT_EQ(zarnTemporaryVectors().size(), 3u);
    EXPECT_EQ(zarnTemporaryVectors()[0].from[0], 10) << "moved by the matrix";
    EXPECT_EQ(zarnTemporaryVectors()[1].to[1], 2);
    EXPECT_EQ(zarnTemporaryVectors()[1].colour, 3);
    EXPECT_EQ(zarnTemporaryVectors()[2].colour, 5);
    EXPECT_EQ(zarnTemporaryVectors()[2].highlight, 1) << "a negative colour highlights";

    // Three points leave the last without a partner. The first two make a whole pair, yet the
    // count below must stay at 3.
    resbuf* odd = vectorList({colourNode(1), pointNode(0, 0), pointNode(1, 1), pointNode(2, 2)});
    EXPECT_EQ(kvedGrVecs(odd, nullptr), RTERROR);
    odutRelRb(odd);
    EXPECT_EQ(zarnTemporaryVectors().size(), 3u) << "nothing of a bad list is drawn";
}

}  // namespace
