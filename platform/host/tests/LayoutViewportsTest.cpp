// Floating viewports of a layout: MVIEW makes them, CVPORT enters them,
// the numbers the editor lists, and the display coordinates of the one
// current, which follow that viewport's own view.
#include "HostTestSupport.h"

#include <host/Coordinates.h>
#include <host/Viewports.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>

#include <cmath>
#include <vector>

namespace {

class LayoutViewports : public HostTest {
protected:
    static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }

    static std::vector<int> listedNumbers()
    {
        resbuf* list = nullptr;
        EXPECT_EQ(kvedVports(&list), RTNORM);
        std::vector<int> numbers;
        for (const resbuf* it = list; it; it = it->rbnext)
            numbers.push_back(it->resval.rint);
        odutRelRb(list);
        return numbers;
    }
};

TEST_F(LayoutViewports, EnteringALayoutWithoutViewportsEntersItsPaperSpace)
{
    ASSERT_EQ(shortVar(L"CVPORT"), 2);
    EXPECT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    EXPECT_EQ(shortVar(L"CVPORT"), 1);
    EXPECT_EQ(listedNumbers(), std::vector<int>{1});
    EXPECT_TRUE(kvedViewportIdFromNumber(2).isNull());
    EXPECT_EQ(setShortVar(L"TILEMODE", 1), RTNORM);
    EXPECT_EQ(listedNumbers(), std::vector<int>{2}) << "model space has its one tiled viewport";
    EXPECT_TRUE(kvedViewportIdFromNumber(1).isNull()) << "no layout viewport in model space";
}

TEST_F(LayoutViewports, MviewMakesNumberedViewportsOfTheModelsView)
{
    input(L"MVIEW 0,0 40,30\nSETVAR TILEMODE 0\nMVIEW 10,10 50,30\nMVIEW 60,10 100,40\nMVIEW 5,5 5,20\n");
    zarnRunScript();
    EXPECT_TRUE(printed(L"MVIEW works in a layout's paper space.")) << transcript();
    EXPECT_TRUE(printed(L"The corners must span a rectangle.")) << transcript();
    EXPECT_EQ(listedNumbers(), (std::vector<int>{1, 2, 3}));
    struct Expected {
        int number;
        OdGePoint3d centre;
        double width, height;
    };
    const Expected cases[] = {{2, {30, 20, 0}, 40, 20}, {3, {80, 25, 0}, 40, 30}};
    for (const Expected& expected : cases) {
        OdDbViewportPtr viewport = OdDbViewport::cast(kvedViewportIdFromNumber(expected.number).openObject().get());
        ASSERT_FALSE(viewport.isNull()) << expected.number;
        EXPECT_TRUE(viewport->centerPoint().isEqualTo(expected.centre)) << expected.number;
        EXPECT_DOUBLE_EQ(viewport->width(), expected.width);
        EXPECT_DOUBLE_EQ(viewport->height(), expected.height);
        EXPECT_TRUE(viewport->isOn());
        EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d::kZAxis));
        // The model's view of a new drawing (9 high, 1280 by 800) fits.
        EXPECT_NEAR(viewport->viewHeight(), std::max(9.0, 9.0 * 1.6 * expected.height / expected.width), 1e-12);
        EXPECT_EQ(viewport->ownerId(), database()->getPaperSpaceId());
    }
    EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(LayoutViewports, DisplayCoordinatesFollowTheCurrentLayoutViewportsView)
{
    input(L"SETVAR TILEMODE 0\nMVIEW 0,0 40,30\n");
    zarnRunScript();
    {
        OdDbViewportPtr viewport = OdDbViewport::cast(kvedViewportIdFromNumber(2).openObject(OdDb::kForWrite).get());
        ASSERT_FALSE(viewport.isNull()) << transcript();
        viewport->setViewDirection(OdGeVector3d(0, 1, 0));
        viewport->setViewTarget(OdGePoint3d(0, 5, 0));
        viewport->setTwistAngle(0.0);
    }
    resbuf world{}, display{};
    world.restype = display.restype = RTSHORT;
    world.resval.rint = 0;
    display.resval.rint = 2;
    const double point[3] = {1, 0, 2};
    double result[3] = {};
    // Paper space: its own plan view.
    ASSERT_EQ(kvedTrans(point, &world, &display, 0, result), RTNORM);
    EXPECT_NEAR(result[0], 1, 1e-12);
    EXPECT_NEAR(result[1], 0, 1e-12);
    // Inside the viewport, seen from +Y: the screen's x is the world's -X
    // (the arbitrary axis rule), its y the world's Z, its z towards the eye.
    EXPECT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    ASSERT_EQ(kvedTrans(point, &world, &display, 0, result), RTNORM);
    EXPECT_NEAR(result[0], -1, 1e-12);
    EXPECT_NEAR(result[1], 2, 1e-12);
    EXPECT_NEAR(result[2], -5, 1e-12);
    EXPECT_EQ(kvedGetCurViewportObjectId(), kvedViewportIdFromNumber(2));
    EXPECT_EQ(database()->numOpenObjects(), 0);
}

}  // namespace
