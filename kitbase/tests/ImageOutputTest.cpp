// Images through the host's preview service: a selected circle drawn into
// an image holds its ink on the circle (read back as a PNG by Pillow), the
// service hears a selection last to first, a selection without members
// still makes the image, no selection takes the service's view, and the
// background follows model space, layouts and the block editor.
#include "DbHelpersTestSupport.h"

#include <kitbase/utils/ImageOutput.h>

#include <host/PreviewService.h>
#include <host/Selection.h>
#include <host/SysVars.h>
#include <host/System.h>
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbCircle.h>
#include <drawing/DbHostAppServices.h>

#include <win32/Gdi.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class ImageOutput : public DbHelpersTest {
 protected:
  // Once appended, the circle belongs to the database, but it stays open until close(); without
  // that, later opens of the same id would conflict.
  OdDbObjectId addCircle(const OdGePoint3d& centre, double radius) {
    OdDbBlockTableRecordPtr block = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* circle = new OdDbCircle(centre, OdGeVector3d::kZAxis, radius);
    const OdDbObjectId id = block->appendOdDbEntity(circle);
    circle->close();
    return id;
  }
  // A new selection set of the entities, in this order.
  static void selectionOf(const std::vector<OdDbObjectId>& ids, AdsName set) {
    // A zero set marks that nothing has been created yet: the first kvedSSAdd gets null and starts
    // a new set, later ones extend it. The caller has to release the result with kvedSSFree.
    set[0] = set[1] = 0;
    for (const OdDbObjectId& id : ids) {
      AdsName name = {0, 0};
      ASSERT_EQ(oddbGetAdsName(name, id), eOk);
      ASSERT_EQ(kvedSSAdd(name, set[0] ? set : nullptr, set), RTNORM);
    }
  }
};

TEST_F(ImageOutput, ASelectedCircleLeavesItsInkOnTheCircle) {
  ASSERT_NE(getGDIGs(), nullptr);
  const OdDbObjectId id = addCircle(OdGePoint3d(50, 50, 0), 10);
  AdsName set = {0, 0};
  selectionOf({id}, set);
  CImage image;
  ASSERT_TRUE(ScreenOutputImage(image, 200, 100, set));
  kvedSSFree(set);
  EXPECT_EQ(image.GetWidth(), 200);
  EXPECT_EQ(image.GetHeight(), 100);
  EXPECT_EQ(image.GetBPP(), 32);
  const std::string png = zarnTestTempDir() + "/circle.png";
  ASSERT_TRUE(zarnSaveBitmapPng(static_cast<HBITMAP>(image), png.c_str()));
  const ZarnPngPicture read = zarnReadPngWithPillow(png);
  ASSERT_TRUE(read.read) << read.error;
  // The circle fits 90% of the height, centred: a ring of radius 45 about 100,50.
  const auto ink = [](uint32_t rgb) { return rgb != 0x000000; };
  // 90% of 100 pixels is a diameter of 90, so the ring spans 55 to 145 across and 5 to 95 down.
  // The right and bottom edges are expected one pixel past that.
  const ZarnPixelBox box = read.box(ink);
  EXPECT_NEAR(box.left, 55, 2);
  EXPECT_NEAR(box.right, 146, 2);
  EXPECT_NEAR(box.top, 5, 2);
  EXPECT_NEAR(box.bottom, 96, 2);
  // A radius of 45 gives a circumference of about 283 pixels, so more than 200 on the ring means
  // an almost unbroken circle, while a single pixel over 2.5 away from it fails the test.
  int onRing = 0, elsewhere = 0;
  for (int y = 0; y < read.height; ++y) {
    for (int x = 0; x < read.width; ++x) {
      if (!ink(read.at(x, y))) continue;
      (std::fabs(std::hypot(x - 100.0, y - 50.0) - 45.0) < 2.5 ? onRing : elsewhere)++;
    }
  }
  EXPECT_GT(onRing, 200);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(read.at(100, 50), 0x000000u) << "the middle stays background";
}

// A service that notes what it is asked to draw.
class RecordingService : public CJwPreviewService {
 public:
  int drawEntities(int, HDC dc, const double* rect, const OdArray<OdDbEntityPtr>& entities, int, bool, bool,
                   bool) override {
    // A list is added even when no entities come, which lets a test tell a call with nothing to
    // draw from no call at all.
    calls.push_back({});
    for (const OdDbEntityPtr& entity : entities) calls.back().push_back(entity->objectId());
    hadDc = dc != nullptr;
    corners.assign(rect, rect + 4);
    return 0;
  }
  // Returns a new bitmap that the service does not keep, or null when a test wants the view to
  // fail.
  HBITMAP viewBitmap(int, int, int width, int height) override {
    ++views;
    return giveView ? CreateBitmap(width, height, 1, 32, nullptr) : nullptr;
  }
  std::vector<std::vector<OdDbObjectId>> calls;
  std::vector<double> corners;
  bool hadDc = false;
  int views = 0;
  bool giveView = true;
};

// The hook is a plain function with no room for a context argument, so it reaches the fixture's
// service through this pointer.
RecordingService* g_recording = nullptr;
void fillRecording(CJwPreviewService** service) { *service = g_recording; }

class ImageOutputRecorded : public ImageOutput {
 protected:
  void SetUp() override {
    ImageOutput::SetUp();
    // Set before the hook is registered, so the hook cannot hand out a null service.
    g_recording = &service;
    CJwSystem::instance()->hookRegistry().addHook(L"key_PreviewService", &fillRecording);
  }
  void TearDown() override {
    // The registry outlives the test, so the usual hook goes back in before the pointer is cleared
    // and the service destroyed.
    CJwSystem::instance()->hookRegistry().addHook(L"key_PreviewService", &zarnFillPreviewService);
    g_recording = nullptr;
    ImageOutput::TearDown();
  }
  RecordingService service;
};

TEST_F(ImageOutputRecorded, TheSelectionGoesLastToFirst) {
  const std::vector<OdDbObjectId> ids = {addCircle(OdGePoint3d(0, 0, 0), 1), addCircle(OdGePoint3d(5, 0, 0), 1),
                                         addCircle(OdGePoint3d(9, 0, 0), 1)};
  AdsName set = {0, 0};
  selectionOf(ids, set);
  CImage image;
  EXPECT_TRUE(ScreenOutputImage(image, 64, 32, set));
  kvedSSFree(set);
  ASSERT_EQ(service.calls.size(), 1u);
  EXPECT_EQ(service.calls[0], (std::vector<OdDbObjectId>{ids[2], ids[1], ids[0]}));
  EXPECT_TRUE(service.hadDc);
  // Two corners in image pixels, with y growing downwards: lower left (0,32), then upper right
  // (64,0).
  EXPECT_EQ(service.corners, (std::vector<double>{0, 32, 64, 0}));
}

TEST_F(ImageOutputRecorded, ErasedMembersStillMakeTheImage) {
  const OdDbObjectId id = addCircle(OdGePoint3d(0, 0, 0), 1);
  AdsName set = {0, 0};
  selectionOf({id}, set);
  {
    // The inner scope closes the circle before the drawing starts. The set still names it, but an
    // erased entity must not reach the service.
    OdDbObjectPtr circle = id.safeOpenObject(OdDb::kForWrite);
    circle->erase();
  }
  CImage image;
  EXPECT_TRUE(ScreenOutputImage(image, 16, 8, set));
  kvedSSFree(set);
  EXPECT_EQ(image.GetBPP(), 32);
  ASSERT_EQ(service.calls.size(), 1u);
  EXPECT_TRUE(service.calls[0].empty());
}

TEST_F(ImageOutputRecorded, ASizeNoImageCanHaveIsRefused) {
  const OdDbObjectId id = addCircle(OdGePoint3d(0, 0, 0), 1);
  AdsName set = {0, 0};
  selectionOf({id}, set);
  const struct {
    int width, height;
  } sizes[] = {{0, 10}, {10, 0}, {-5, 10}};
  // Each size gets a fresh image, so IsNull() shows that this very call created nothing. The
  // service must not be asked either.
  for (const auto& size : sizes) {
    CImage image;
    EXPECT_FALSE(ScreenOutputImage(image, size.width, size.height, set)) << size.width << "x" << size.height;
    EXPECT_TRUE(image.IsNull());
  }
  kvedSSFree(set);
  EXPECT_TRUE(service.calls.empty()) << "nothing to draw into";
}

TEST_F(ImageOutputRecorded, WithoutASelectionTheServicesViewIsTaken) {
  // A zero name stands for no selection and sends the call to viewBitmap instead of drawEntities.
  long none[2] = {0, 0};
  CImage image;
  EXPECT_TRUE(ScreenOutputImage(image, 30, 20, none));
  EXPECT_EQ(service.views, 1);
  EXPECT_EQ(image.GetWidth(), 30);
  service.giveView = false;
  CImage nothing;
  EXPECT_FALSE(ScreenOutputImage(nothing, 30, 20, none));
  EXPECT_TRUE(nothing.IsNull());
}

TEST_F(ImageOutput, WithoutTheHookThereIsNoService) {
  CJwSystem::instance()->hookRegistry().removeHook(L"key_PreviewService");
  EXPECT_EQ(getGDIGs(), nullptr);
  long none[2] = {0, 0};
  CImage image;
  EXPECT_FALSE(ScreenOutputImage(image, 30, 20, none));
  // The registry is shared with the tests that follow, which need the service back.
  CJwSystem::instance()->hookRegistry().addHook(L"key_PreviewService", &zarnFillPreviewService);
}

TEST_F(ImageOutput, TheBackgroundFollowsTheSpace) {
  EXPECT_EQ(GetCurrentBackColor(0), 0x000000u);
  resbuf paper{};
  paper.restype = RTSHORT;
  // TILEMODE 0 switches to a layout, whose background is white; 1 returns to model space and
  // black.
  paper.resval.rint = 0;
  ASSERT_EQ(kvedSetVar(L"TILEMODE", &paper), RTNORM);
  EXPECT_EQ(GetCurrentBackColor(0), 0xFFFFFFu);
  paper.resval.rint = 1;
  kvedSetVar(L"TILEMODE", &paper);
  // The working database is global to the process, so it is remembered and put back. With none set
  // the colour falls back to black.
  OdDbDatabase* working = oddbHostApplicationServices()->workingDatabase();
  oddbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(GetCurrentBackColor(0), 0x000000u);
  oddbHostApplicationServices()->setWorkingDatabase(working);
}

}  // namespace
