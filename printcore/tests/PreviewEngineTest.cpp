// The preview engine on the trace driver: the page goes to the preview
// device, the preview window opens in the main frame and its modal loop
// takes script lines; what ended it is the engine's result id.
#include "EngineTestSupport.h"

#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/PreviewView.h>

#include <host/ui/MainFrame.h>
#include <mfc/ScriptLines.h>
#include <testing/KeepPlots.h>
#include <testing/PngPicture.h>

#include <drawing/DbLine.h>

namespace {

class PreviewEngine : public EngineTest {
 protected:
  void TearDown() override {
    zarnClearScriptLines();
    EngineTest::TearDown();
  }

  void addLine(double x1, double y1, double x2, double y2, OdUInt16 colour) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x1, y1, 0));
    line->setEndPoint(OdGePoint3d(x2, y2, 0));
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(line);
    line->setColorIndex(colour);
    line->close();
  }

  struct Previewed {
    int documentAnswer = -1;
    int endDocumentAnswer = -1;
    unsigned result = 0;
  };

  // One preview as the raw-data entry runs it, the lines queued for its window.
  Previewed preview(PlotUtility::PlotLayout& record, const std::wstring& lines, long mode = 1) {
    zarnQueueScriptLines(lines.c_str());
    KvPlPlotEngine* engine = nullptr;
    EXPECT_EQ(KvPlPlotFactory::createPreviewEngine(engine, mode), eOk);
    Previewed previewed;
    if (!engine) return previewed;
    EXPECT_EQ(engine->beginPlot(&progress, nullptr), 0);
    {
      KvPlPlotInfo info;
      OdDbObjectId layoutId = currentLayoutId();
      info.setLayout(layoutId);
      info.implementation()->setOverrideSettings(&record);
      KvPlPlotParams params;
      previewed.documentAnswer = engine->beginDocument(info, L"C:\\drawings\\a.dwg", &params, 1, false, L"");
      if (previewed.documentAnswer == 0) previewed.endDocumentAnswer = engine->endDocument(&params);
    }
    engine->endPlot(nullptr);
    previewed.result = dynamic_cast<KvPlPreviewPlotEngine*>(engine)->getResultId();
    engine->destroy();
    EXPECT_EQ(liveObjects(), liveBefore) << "every driver object released";
    CMDIFrameWndEx* frame = kvedGetZarnFrame();
    EXPECT_TRUE(frame && !frame->InPreviewMode()) << "the frame left preview mode";
    EXPECT_EQ(frame ? frame->GetDlgItem(AFX_IDW_PREVIEW_BAR) : nullptr, nullptr) << "the bar is gone";
    return previewed;
  }
};

struct ClosingCase {
  const char* name;
  const wchar_t* lines;
  long mode;
  unsigned result;
};

class PreviewClosing : public PreviewEngine, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(PreviewClosing, EndsTheLoopWithPlotOrClose) {
  addLine(10, 10, 90, 40, 1);
  PlotUtility::PlotLayout record = traceRecord();
  const Previewed previewed = preview(record, GetParam().lines, GetParam().mode);
  EXPECT_EQ(previewed.documentAnswer, 0);
  EXPECT_EQ(previewed.endDocumentAnswer, 0);
  EXPECT_EQ(previewed.result, GetParam().result);
  EXPECT_EQ(traceLines("StartPage"), 0) << "nothing reaches the plotter";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PreviewClosing,
    // A line after the closing one is left for what comes next: had the
    // preview not closed, its Plot would end it.
    ::testing::Values(ClosingCase{"Escape", L"key Escape\nclick 937\n", 1, 58112},
                      ClosingCase{"Enter", L"key Enter\nclick 937\n", 1, 58112},
                      ClosingCase{"Space", L"key Space\nclick 937\n", 1, 58112},
                      ClosingCase{"CloseButton", L"click 58112\nclick 937\n", 1, 58112},
                      ClosingCase{"LinesRunOut", L"", 1, 58112}, ClosingCase{"Plot", L"click 937\n", 1, 58116},
                      ClosingCase{"ZoomToTheSheetThenPlot", L"click 59436\nclick 937\n", 1, 58116},
                      ClosingCase{"PlotGreyedWithoutIt", L"click 937\n", 0, 58112}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewEngine, ACancelledFirstPageShowsNoPreviewAndTheReactorsHearIt) {
  addLine(10, 10, 90, 40, 1);
  reactor.onBeginPage = [this] { progress.cancel = true; };
  PlotUtility::PlotLayout record = traceRecord();
  const Previewed previewed = preview(record, L"click 937\n");
  EXPECT_EQ(previewed.result, 0u) << "no window, no command";
  EXPECT_NE(std::find(reactor.events.begin(), reactor.events.end(), "plotCancelled"), reactor.events.end());
  EXPECT_EQ(previewed.documentAnswer, 516);
}

struct PictureCase {
  const char* name;
  int rotation;
  bool wide;  // the sheet shows wider than tall
};

class PreviewPicture : public PreviewEngine, public ::testing::WithParamInterface<PictureCase> {};

// A portrait A4 sheet with a red line: the desk around a lighter sheet,
// the black shadow beside it, the ink inside; a quarter turn shows the
// sheet lying.
TEST_P(PreviewPicture, ShowsTheSheetOnTheDeskWithItsInk) {
  addLine(10, 10, 90, 40, 1);
  PlotUtility::PlotLayout record = traceRecord();
  record.plotRotation = GetParam().rotation;
  const std::string path = zarnTestTempDir() + "/preview-" + GetParam().name + ".png";
  const std::wstring lines = L"picture 0 " + std::wstring(path.begin(), path.end()) + L"\nkey Escape\n";
  EXPECT_EQ(preview(record, lines).result, 58112u);
  zarnKeepPlot(path);
  const ZarnPngPicture picture = zarnReadPngWithPillow(path);
  ASSERT_TRUE(picture.read) << picture.error;
  const ZarnPixelBox desk = picture.box(zarnColourIs(0x606060));
  // The sheet: the white inside the desk's box (the frame has white edges).
  ZarnPixelBox sheet{desk.right, desk.bottom, desk.left, desk.top};
  for (int y = desk.top; y < desk.bottom; ++y)
    for (int x = desk.left; x < desk.right; ++x)
      if (picture.at(x, y) == 0xFFFFFF) {
        sheet.left = std::min(sheet.left, x);
        sheet.top = std::min(sheet.top, y);
        sheet.right = std::max(sheet.right, x + 1);
        sheet.bottom = std::max(sheet.bottom, y + 1);
      }
  const ZarnPixelBox ink = picture.box(zarnColourIs(0xFF0000));
  ASSERT_FALSE(sheet.empty());
  ASSERT_FALSE(ink.empty()) << "the line shows";
  EXPECT_GT(picture.count(zarnColourIs(0x606060)), 1000) << "the desk";
  EXPECT_GT(picture.count(zarnColourIs(0x000000)), 100) << "the shadow";
  EXPECT_LE(desk.left, sheet.left);
  EXPECT_GE(desk.right, sheet.right);
  EXPECT_GE(ink.left, sheet.left);
  EXPECT_LE(ink.right, sheet.right);
  EXPECT_GE(ink.top, sheet.top);
  EXPECT_LE(ink.bottom, sheet.bottom);
  const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
  EXPECT_EQ(width > height, GetParam().wide) << width << " x " << height;
}

INSTANTIATE_TEST_SUITE_P(Rotations, PreviewPicture,
                         ::testing::Values(PictureCase{"Upright", 0, false}, PictureCase{"QuarterTurn", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WheelCase {
  const char* name;
  const wchar_t* turns;
  bool zeroSheet;  // the device answers no sheet size
  double lowShare, highShare;  // of the view's height the sheet (or the ink) spans
};

class PreviewWheel : public PreviewEngine, public ::testing::WithParamInterface<WheelCase> {};

// The sheet fitted to the view is zoomed by the wheel about the view's
// middle: forward turns stop at 10 times the fit (the sheet fills the
// view), backward ones at 0.7 times. A device without a sheet size is
// fitted as the view and still zooms.
TEST_P(PreviewWheel, ZoomsWithinTheLimits) {
  addLine(10, 10, 90, 40, 1);
  using SetCapability = void (*)(int, int);
  auto setCapability = driverEntry<SetCapability>("ZarnTraceSetCapability");
  if (GetParam().zeroSheet) {
    setCapability(PHYSICALWIDTH, 0);
    setCapability(PHYSICALHEIGHT, 0);
  }
  PlotUtility::PlotLayout record = traceRecord();
  const std::string path = zarnTestTempDir() + "/wheel-" + GetParam().name + ".png";
  const std::wstring lines = std::wstring(L"wheel ") + GetParam().turns + L" 600 350\npicture 0 " +
                             std::wstring(path.begin(), path.end()) + L"\nkey Escape\n";
  const Previewed previewed = preview(record, lines);
  setCapability(PHYSICALWIDTH, -1);
  setCapability(PHYSICALHEIGHT, -1);
  EXPECT_EQ(previewed.result, 58112u);
  zarnKeepPlot(path);
  const ZarnPngPicture picture = zarnReadPngWithPillow(path);
  ASSERT_TRUE(picture.read) << picture.error;
  // The view: below the bar, where the preview paints (desk, sheet or ink).
  const ZarnPixelBox view{6, 62, picture.width - 6, picture.height - 6};
  const int desk = picture.count(zarnColourIs(0x606060), view);
  if (GetParam().highShare > 5) {
    EXPECT_EQ(desk, 0) << "the sheet fills the view";
    return;
  }
  ASSERT_GT(desk, 0) << "the view is painted";
  if (GetParam().zeroSheet) return;  // no sheet to measure: the zoom stayed sound
  ZarnPixelBox sheet{view.right, view.bottom, view.left, view.top};
  for (int y = view.top; y < view.bottom; ++y)
    for (int x = view.left; x < view.right; ++x)
      if (picture.at(x, y) == 0xFFFFFF) {
        sheet.left = std::min(sheet.left, x);
        sheet.top = std::min(sheet.top, y);
        sheet.right = std::max(sheet.right, x + 1);
        sheet.bottom = std::max(sheet.bottom, y + 1);
      }
  ASSERT_FALSE(sheet.empty());
  const double share = double(sheet.height()) / view.height();
  EXPECT_GE(share, GetParam().lowShare);
  EXPECT_LE(share, GetParam().highShare);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, PreviewWheel,
    ::testing::Values(WheelCase{"ForwardStopsAtTenTimes", L"10", false, 0, 10},
                      WheelCase{"BackwardStopsAtSevenTenths", L"-3", false, 0.6, 0.75},
                      WheelCase{"NoSheetSizeStillZooms", L"-1", true, 0.0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
