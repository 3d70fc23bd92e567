// The graphics system of preview windows: a view's camera operations, its
// device transformation, and what it draws into its window's raster.
#include <host/GsManager.h>

#include <drawing/GeAngle.h>
#include <drawing/GiWorldDraw.h>

#include <mfc/Headless.h>
#include <mfc/Wnd.h>
#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A drawable on the stack: a segment in the world picture, or (world
// picture refused) a green circle in the viewport picture.
class Segment : public OdGiDrawable {
 public:
  // The ends of the segment; for the circle, from is the centre and to is not used.
  OdGePoint3d from, to;
  bool inViewport = false;
  // Counting does nothing because the test owns these objects on its stack; a release must not
  // delete them.
  void addRef() override {}
  void release() override {}

 protected:
  // Only the circle sets a colour. The segment keeps the default, which the update test expects to
  // come out black.
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override {
    if (inViewport) traits->setColor(OdCmColor::fromRGB(0, 200, 0));
    return 0;
  }
  bool subWorldDraw(OdGiWorldDraw* draw) const override {
    // False passes the drawing on to subViewportDraw; true means the segment was the whole
    // picture.
    if (inViewport) return false;
    const OdGePoint3d points[2] = {from, to};
    draw->geometry().polyline(2, points);
    return true;
  }
  void subViewportDraw(OdGiViewportDraw* draw) const override {
    // At the fixture's 5 pixels a unit, radius 10 is 50 pixels, just enough to reach from the
    // middle of the window to its top edge.
    draw->geometry().circle(from, 10.0, OdGeVector3d::kZAxis);
  }
};

class GsViewTest : public ::testing::Test {
 protected:
  // The order matters: the device needs the window's handle, and the view is set up once the
  // device knows its size of 200 x 100.
  void SetUp() override {
    ASSERT_TRUE(window.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    manager = kvgsGetGsManager();
    device = manager->createDevice(window.m_hWnd);
    OdGsDCRect rect;
    rect.m_max.x = 200;
    rect.m_max.y = 100;
    device->onSize(rect);
    view = manager->classFactory()->createView();
    device->addView(view);
    // Looking down at the origin over a field of 40 x 20: 5 pixels a unit.
    view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 40, 20);
  }
  // Undone in the reverse of SetUp: the view first, then the device, and last the window whose
  // handle the device was made for.
  void TearDown() override {
    manager->classFactory()->deleteView(view);
    manager->destroyDevice(device);
    window.DestroyWindow();
  }
  // GetPixel reads through a device context, so the window's raster is selected into a temporary
  // one. The old object goes back before the context is deleted, and the raster itself is left to
  // the window.
  COLORREF pixel(int x, int y) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(window.m_hWnd));
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return colour;
  }
  OdGePoint3d onScreen(const OdGePoint3d& world) const {
    // transformBy changes the point it is called on, so a copy is transformed and the argument
    // stays as it was.
    OdGePoint3d p = world;
    return p.transformBy(view->worldToDeviceMatrix());
  }

  CWnd window;
  KvGsManager* manager = nullptr;
  OdGsDevice* device = nullptr;
  OdGsView* view = nullptr;
};

// The tolerance is needed since turns go through sines and cosines: a quarter turn leaves tiny
// remainders where the exact answer is 0.
void expectNear(const OdGePoint3d& actual, const OdGePoint3d& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

TEST_F(GsViewTest, WorldPointsLandOnClientPixels) {
  EXPECT_DOUBLE_EQ(view->pixelsPerUnit(), 5.0);
  // The origin lands in the middle at (100, 50). World (20, 10) is 20 * 5 = 100 pixels to the
  // right and 10 * 5 = 50 up, and device y grows downwards, hence (200, 0).
  struct Case {
    OdGePoint3d world;
    OdGePoint3d pixel;
  } cases[] = {{{0, 0, 0}, {100, 50, 0}}, {{20, 10, 0}, {200, 0, 0}}, {{-20, -10, 0}, {0, 100, 0}}};
  for (const Case& c : cases) expectNear(onScreen(c.world), c.pixel, "world to client");
  // Pan's conversion: a device vector back to the eye, y turned over.
  OdGeVector3d moved(10, 5, 0);
  // A vector ignores the translation in the matrices, so only scale and direction count: 10 / 5 =
  // 2 and 5 / -5 = -1.
  moved.transformBy((view->screenMatrix() * view->projectionMatrix()).inverse());
  EXPECT_NEAR(moved.x, 2.0, 1e-12);
  EXPECT_NEAR(moved.y, -1.0, 1e-12);
}

TEST_F(GsViewTest, CameraOperations) {
  struct Case {
    const char* what;
    std::function<void(OdGsView&)> act;
    OdGePoint3d position, target;
    OdGeVector3d up;
    double width, height;
  };
  const double h = kHalfPi;
  // Zooming divides the field by the factor, so 0.5 doubles 40 x 20 to 80 x 40. Zooming to a
  // window of 80 x 80 pixels gives 80 / 5 = 16 units each way. Rows for refused input repeat the
  // starting camera, since such a call must change nothing.
  const Case cases[] = {
      {"zoom 1.5", [](OdGsView& v) { v.zoom(1.5); }, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 40 / 1.5, 20 / 1.5},
      {"zoom 0.5", [](OdGsView& v) { v.zoom(0.5); }, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 80, 40},
      {"zoom 0 ignored", [](OdGsView& v) { v.zoom(0.0); }, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 40, 20},
      {"dolly", [](OdGsView& v) { v.dolly(3, 4, 0); }, {3, 4, 1}, {3, 4, 0}, {0, 1, 0}, 40, 20},
      {"roll", [h](OdGsView& v) { v.roll(h); }, {0, 0, 1}, {0, 0, 0}, {-1, 0, 0}, 40, 20},
      {"orbit about up", [h](OdGsView& v) { v.orbit(h, 0); }, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 40, 20},
      {"orbit about across", [h](OdGsView& v) { v.orbit(0, h); }, {0, -1, 0}, {0, 0, 0}, {0, 0, 1}, 40, 20},
      // Corners 10 pixels in from the right half's edges, y up: the middle
      // of the window is (150, 50) on the device, 10 units right.
      {"zoom window", [](OdGsView& v) { v.zoomWindow(OdGePoint2d(110, 10), OdGePoint2d(190, 90)); },
       {10, 0, 1}, {10, 0, 0}, {0, 1, 0}, 16, 16},
      {"empty window ignored", [](OdGsView& v) { v.zoomWindow(OdGePoint2d(50, 50), OdGePoint2d(50, 50)); },
       {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 40, 20},
      {"zero field refused", [](OdGsView& v) { v.setView({5, 5, 5}, {0, 0, 0}, {0, 0, 1}, 0, 10); },
       {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 40, 20},
  };
  for (const Case& c : cases) {
    // Each case starts from the same camera, otherwise one operation would build on the result of
    // the one before.
    view->setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis, 40, 20);
    c.act(*view);
    expectNear(view->position(), c.position, c.what);
    expectNear(view->target(), c.target, c.what);
    // Adding the vectors to the origin turns them into points, so expectNear can compare them too.
    expectNear(OdGePoint3d::kOrigin + view->upVector(), OdGePoint3d::kOrigin + c.up, c.what);
    EXPECT_NEAR(view->fieldWidth(), c.width, 1e-9) << c.what;
    EXPECT_NEAR(view->fieldHeight(), c.height, 1e-9) << c.what;
  }
}

TEST_F(GsViewTest, UpdateDrawsTheDrawablesEdgesIntoTheWindow) {
  Segment across, ring;
  across.from = OdGePoint3d(-10, 0, 0);
  across.to = OdGePoint3d(10, 0, 0);
  ring.from = OdGePoint3d(0, 0, 0);
  ring.inViewport = true;
  EXPECT_TRUE(view->add(&across, nullptr));
  // A drawable already in the view is turned down, which is why the edge count below is 1 and not
  // 2.
  EXPECT_FALSE(view->add(&across, nullptr)) << "once";
  view->update();
  // The segment covers columns 50 to 150 of row 50. The pixel ten rows higher must still be
  // background.
  EXPECT_EQ(pixel(100, 50), RGB(0, 0, 0)) << "the segment through the middle";
  EXPECT_EQ(pixel(100, 40), RGB(255, 255, 255));
  EXPECT_EQ(view->edgesDrawn(), 1);
  view->add(&ring, nullptr);
  view->update();
  // The centre is at pixel (100, 50) and the radius is 50 pixels, so the top of the ring is in row
  // 0 of column 100.
  EXPECT_EQ(pixel(100, 0), RGB(0, 200, 0)) << "the ring of radius 10 drawn in the viewport picture, green";
  // The raster changes only with the next update, so both calls are needed. Emptying the view also
  // means it holds neither local drawable when they go out of scope, which is before TearDown
  // deletes the view.
  view->eraseAll();
  view->update();
  EXPECT_EQ(pixel(100, 50), RGB(255, 255, 255)) << "nothing left";
  EXPECT_EQ(view->edgesDrawn(), 0);
}

}  // namespace
