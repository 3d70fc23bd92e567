// The transient graphics of the current view: drawables shown until
// erased, drawn for the view with its pixel density.
#include "SelectionTestSupport.h"

#include <host/TransientGraphics.h>
#include <host/UiContext.h>
#include <host/Views.h>

#include <drawing/DbLine.h>
#include <drawing/GiDrawable.h>
#include <drawing/GiWorldDraw.h>

namespace {

// Draws per viewport: a line one screen pixel long per unit of density.
class PixelProbe : public OdDbLine {
public:
    // Returning false says that the world picture does not finish the drawing, so the per-viewport
    // call below follows. Returning true would leave the density unused.
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override
    {
        OdGePoint2d density;
        draw->viewport().getNumPixelsInUnitSquare(OdGePoint3d(), density);
        // The density is pixels per unit, so its inverse is one pixel's length in world units: at
        // 2 pixels a unit the line ends at x = 0.5.
        const OdGePoint3d points[2] = {OdGePoint3d(), OdGePoint3d(1.0 / density.x, 0, 0)};
        draw->geometry().polyline(2, points);
        // A drawable drawn from within another must come out as a shape of its own, after the
        // polyline.
        draw->geometry().draw(&m_line);
    }
    OdDbLine m_line{OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};
};

using TransientGraphicsTest = SelectionTest;

TEST_F(TransientGraphicsTest, ShownUntilErasedAndDrawnForTheView)
{
    CJwTransientGraphics* graphics = currentCommandUiContext()->transientGraphics();
    ASSERT_NE(graphics, nullptr);
    PixelProbe probe;
    OdDbLine plain(OdGePoint3d(0, 0, 0), OdGePoint3d(7, 0, 0));
    EXPECT_TRUE(graphics->addTransient(&probe, 1, 0, 0, 1, OdArray<int>(), 0));
    EXPECT_FALSE(graphics->addTransient(&probe, 1, 0, 0, 1, OdArray<int>(), 0)) << "shown once";
    EXPECT_FALSE(graphics->addTransient(nullptr, 1, 0, 0, 1, OdArray<int>(), 0));
    EXPECT_TRUE(graphics->addTransient(&plain, 1, 0, 0, 1, OdArray<int>(), 0));

    KvViewState view = zarnCurrentView();
    view.height = 400;  // 2 pixels a unit
    ASSERT_TRUE(zarnSetCurrentView(view));
    std::vector<ZarnDrawnShape> shapes = zarnDrawTransients();
    // The probe gives two shapes, its polyline and its nested line, and the plain line gives the
    // third, in the order they were added.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_NEAR(shapes[0].points[1].x, 0.5, 1e-12);
    EXPECT_TRUE(shapes[1].points[1].isEqualTo(OdGePoint3d(4, 5, 6)));
    EXPECT_TRUE(shapes[2].points[1].isEqualTo(OdGePoint3d(7, 0, 0))) << "a world picture as it is";

    graphics->updateTransient();
    EXPECT_EQ(graphics->updateCount(), 1);
    EXPECT_TRUE(graphics->eraseTransient(&probe, 1));
    EXPECT_FALSE(graphics->eraseTransient(&probe, 1));
    // Both drawables are locals handed over by address, so they are taken out again before the
    // test's scope ends.
    EXPECT_TRUE(graphics->eraseTransient(&plain, 1));
    EXPECT_TRUE(zarnDrawTransients().empty());
}

}  // namespace
