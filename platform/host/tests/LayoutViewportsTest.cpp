// Floating viewports of a layout: MVIEW makes them, CVPORT enters them,
// the numbers the editor lists, and the display coordinates of the one
// current, which follow that viewport's own view.
#include "HostTestSupport.h"

#include <host/CommandProcessor.h>
#include <host/Coordinates.h>
#include <host/Viewports.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>
#include <win32/Utf16.h>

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

// Model space has one viewport, 2: leaving a layout for it through TILEMODE
// sets CVPORT so (a script reads it), and going back takes the layout's
// number back: its paper space, or the viewport that was current, or its
// paper space when that viewport went while model space showed.
TEST_F(LayoutViewports, TilemodeOneMakesCvportTheModelsViewportAndZeroTakesTheLayoutsBack)
{
    input(L"SETVAR TILEMODE 0\nMVIEW 0,0 40,30\nMVIEW 50,0 90,30\n");
    zarnRunScript();
    ASSERT_EQ(listedNumbers(), (std::vector<int>{1, 2, 3})) << transcript();
    const struct {
        int inLayout;
        bool eraseIt;
        int back;
    } cases[] = {{1, false, 1}, {3, false, 3}, {2, false, 2}, {3, true, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(setShortVar(L"CVPORT", c.inLayout), RTNORM);
        zarnCommandLine().clear();
        input(L"SETVAR TILEMODE 1\nSETVAR CVPORT\n\n");
        zarnRunScript();
        EXPECT_TRUE(printed(L"Enter new value for CVPORT <2>: ")) << c.inLayout << "\n" << zarnToUtf8(transcript());
        EXPECT_EQ(shortVar(L"CVPORT"), 2) << c.inLayout;
        EXPECT_EQ(kvedGetCurViewportObjectId(), database()->getActiveViewportId());
        if (c.eraseIt) {
            ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
            OdDbObjectPtr viewport = kvedViewportIdFromNumber(c.inLayout).openObject(OdDb::kForWrite);
            ASSERT_FALSE(viewport.isNull());
            ASSERT_EQ(viewport->erase(), eOk);
            viewport.release();
            ASSERT_EQ(setShortVar(L"TILEMODE", 1), RTNORM);
        }
        ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
        EXPECT_EQ(shortVar(L"CVPORT"), c.back) << c.inLayout;
        EXPECT_EQ(kvedGetCurViewportObjectId(), kvedViewportIdFromNumber(c.back)) << c.inLayout;
    }
    EXPECT_EQ(database()->numOpenObjects(), 0);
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

// ZOOM Extents inside a layout viewport fits the drawing to that viewport's
// own shape, not the screen's: a long line stays whole in a tall, narrow
// viewport, and a tall one in a wide viewport.
TEST_F(LayoutViewports, ZoomExtentsFitsTheViewportsOwnShape)
{
    const struct {
        const wchar_t* viewport;
        const wchar_t* line;
    } cases[] = {{L"MVIEW 0,0 20,100", L"LINE 0,0 100,0"}, {L"MVIEW 0,0 100,20", L"LINE 0,0 0,100"}};
    for (const auto& c : cases) {
        input((std::wstring(L"ERASE ALL\n\nSETVAR TILEMODE 0\nSETVAR CVPORT 1\nERASE ALL\n\n") + c.viewport + L"\n")
                  .c_str());
        zarnRunScript();
        const int made = listedNumbers().back();
        ASSERT_EQ(setShortVar(L"CVPORT", made), RTNORM) << zarnToUtf8(transcript());
        input((std::wstring(c.line) + L"\n\nZOOM E\n").c_str());
        zarnRunScript();
        OdDbViewportPtr viewport = OdDbViewport::cast(kvedViewportIdFromNumber(made).openObject().get());
        ASSERT_FALSE(viewport.isNull()) << zarnToUtf8(transcript());
        const double shownHeight = viewport->viewHeight();
        const double shownWidth = shownHeight * viewport->width() / viewport->height();
        EXPECT_GE(shownWidth, 100 - 1e-9) << zarnToUtf8(c.line);
        EXPECT_GE(shownHeight, 0.0);
        EXPECT_TRUE(std::fabs(shownWidth - 100) < 1e-9 || std::fabs(shownHeight - 100) < 1e-9)
            << "the line fills the viewport across its length: " << shownWidth << " by " << shownHeight;
        viewport.release();
        ASSERT_EQ(setShortVar(L"TILEMODE", 1), RTNORM);
    }
    EXPECT_EQ(database()->numOpenObjects(), 0);
}

// CVPORT typed at SETVAR names a viewport there is: in model space its
// tiled viewport, in a layout its paper space or one of its viewports.
// Another number is refused with the prompt asked again (Enter there keeps
// the value), the viewport worked in stays the one it was, and the run does
// not fail for it.
TEST_F(LayoutViewports, CvportTypedTakesOnlyTheNumberOfAViewportThereIs)
{
    const struct {
        int tilemode;
        int number;
        bool taken;
    } cases[] = {
        {1, 3, false}, {1, 1, false}, {1, 2, true}, {0, 3, false}, {0, 2, true}, {0, 1, true},
    };
    bool inLayout = false;
    const size_t failures = zarnRunFailures().size();
    for (const auto& c : cases) {
        if (c.tilemode == 0 && !inLayout) {
            input(L"SETVAR TILEMODE 0\nMVIEW 0,0 40,30\n");
            zarnRunScript();
            inLayout = true;
        }
        ASSERT_EQ(shortVar(L"TILEMODE"), c.tilemode);
        const int before = shortVar(L"CVPORT");
        const OdDbObjectId viewport = kvedGetCurViewportObjectId();
        zarnCommandLine().clear();
        input((L"SETVAR CVPORT " + std::to_wstring(c.number) + L"\n\n").c_str());
        zarnRunScript();
        const std::wstring asked = L"Enter new value for CVPORT <" + std::to_wstring(before) + L">: ";
        const std::wstring refused = asked + std::to_wstring(c.number) + L"\nInvalid value.\n" + asked + L"\n";
        EXPECT_EQ(printed(refused), !c.taken) << c.tilemode << " " << c.number << "\n" << zarnToUtf8(transcript());
        EXPECT_EQ(shortVar(L"CVPORT"), c.taken ? c.number : before);
        if (!c.taken) {
            EXPECT_EQ(kvedGetCurViewportObjectId(), viewport);
        }
    }
    EXPECT_EQ(kvedGetCurViewportObjectId(), kvedViewportIdFromNumber(1));
    EXPECT_EQ(zarnRunFailures().size(), failures);
    EXPECT_EQ(database()->numOpenObjects(), 0);
}

}  // namespace
