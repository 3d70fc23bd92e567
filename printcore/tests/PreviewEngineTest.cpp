// The preview engine on the trace driver: the page goes to the preview
// device, the preview window opens in the main frame and its modal loop
// takes script lines; what ended it is the engine's result id.
#include "EngineTestSupport.h"

#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/RawDataPlot.h>
#include <printcore/engine/PreviewView.h>
#include <win32/Utf16.h>

#include <host/ui/MainFrame.h>
#include <mfc/ScriptLines.h>
#include <testing/KeepPlots.h>
#include <testing/PngPicture.h>

#include <drawing/DbLine.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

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
    if (!lines.empty()) zarnQueueScriptLines(lines.c_str());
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
                      ClosingCase{"PlotGreyedWithoutIt", L"click 937\n", 0, 58112},
                      ClosingCase{"PlotFromTheMenu", L"rclick\n937\n", 1, 58116},
                      ClosingCase{"CloseFromTheMenu", L"rclick\n58112\nclick 937\n", 1, 58112},
                      ClosingCase{"PlotGreyedInTheMenu", L"rclick\n937\n", 0, 58112}),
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

// A page whose end throws (here a reactor's) shows no preview window while
// the error passes on: the line queued for the window is left unread, and
// the next preview runs.
TEST_F(PreviewEngine, APageThatThrowsShowsNoPreview) {
  addLine(10, 10, 90, 40, 1);
  reactor.onEndPage = [] { throw OdError(eInvalidInput); };
  PlotUtility::PlotLayout record = traceRecord();
  zarnQueueScriptLines(L"click 937\n");
  EXPECT_THROW(ZarnPreviewWithRawData(&record, 1), OdError);
  EXPECT_EQ(zarnQueuedScriptLines(), 1u) << "no preview window took the line";
  EXPECT_EQ(kvplProcessPlotState(), kNotPlotting) << "the engine was destroyed";
  CMDIFrameWndEx* frame = kvedGetZarnFrame();
  EXPECT_TRUE(frame && !frame->InPreviewMode());

  reactor.onEndPage = nullptr;
  EXPECT_EQ(ZarnPreviewWithRawData(&record, 1), 58116) << "the queued Plot ends the next preview";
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
  const std::wstring lines = L"picture 0 " + zarnFromUtf8(path) + L"\nkey Escape\n";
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
                             zarnFromUtf8(path) + L"\nkey Escape\n";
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

// The view as each script line finds it.
struct ViewState {
  bool shown = false;
  int mode = 0;
  double scale = 0, panX = 0, panY = 0;
  SIZE client{}, page{};
  RECT margins{};
};

ViewState stateOfPreview() {
  ViewState state;
  CMDIFrameWndEx* frame = kvedGetZarnFrame();
  auto* view = frame ? dynamic_cast<CZarnPreviewView*>(frame->GetActiveView()) : nullptr;
  if (!view) return state;
  state.shown = true;
  state.mode = view->mode();
  state.scale = view->scale();
  state.panX = view->panX();
  state.panY = view->panY();
  CRect client;
  view->GetClientRect(&client);
  state.client = SIZE{client.Width(), client.Height()};
  state.page = view->pageClient();
  state.margins = view->sheetMargins();
  return state;
}

// What a navigation leaves of the zoom and pan, against the state before
// line `from`.
enum class Outcome {
  kUnchanged,      // scale and pan as they were
  kPannedBy,       // the scale kept, the pan moved by (a, b) page pixels
  kZoomedAbout,    // the scale times a, the middle of the view kept
  kFramed,         // zoomed to the window from (a, b) to (c, d) of the view
};

struct NavigationCase {
  const char* name;
  int rotation;
  const wchar_t* lines;
  size_t from;
  Outcome outcome;
  double a, b, c, d;
  int mode;  // the mode at the end
};

std::ostream& operator<<(std::ostream& out, const NavigationCase& c) { return out << c.name; }

class PreviewNavigation : public PreviewEngine, public ::testing::WithParamInterface<NavigationCase> {};

// Each line's state is taken as the line is asked for; the lines running
// out close the preview.
TEST_P(PreviewNavigation, LeavesTheScaleAndPan) {
  const NavigationCase& c = GetParam();
  addLine(10, 10, 90, 40, 1);
  PlotUtility::PlotLayout record = traceRecord();
  record.plotRotation = c.rotation;
  std::vector<std::wstring> lines;
  std::wstringstream text(c.lines);
  for (std::wstring line; std::getline(text, line);) lines.push_back(line);
  std::vector<ViewState> states(lines.size() + 1);
  size_t next = 0;
  ZarnScriptLineSource source;
  source.peek = [&]() -> std::optional<std::wstring> {
    const ViewState now = stateOfPreview();
    if (now.shown) states[next] = now;
    if (next < lines.size()) return lines[next];
    return std::nullopt;
  };
  source.take = [&] { ++next; };
  source.report = [](const std::wstring&) {};
  zarnSetScriptLineSource(source);
  const Previewed previewed = preview(record, L"");
  zarnSetScriptLineSource({});
  EXPECT_EQ(previewed.result, 58112u);
  for (const std::wstring& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
  ASSERT_LT(c.from, states.size());
  const ViewState& before = states[c.from];
  const ViewState& after = states.back();
  ASSERT_TRUE(before.shown && after.shown);
  ASSERT_GT(before.scale, 0);
  EXPECT_EQ(after.mode, c.mode);
  const bool turned = c.rotation == 1 || c.rotation == 3;
  EXPECT_EQ(after.page.cx, turned ? after.client.cy : after.client.cx);
  EXPECT_EQ(after.page.cy, turned ? after.client.cx : after.client.cy);
  const double w = after.page.cx, h = after.page.cy;
  switch (c.outcome) {
    case Outcome::kUnchanged:
      EXPECT_DOUBLE_EQ(after.scale, before.scale);
      EXPECT_DOUBLE_EQ(after.panX, before.panX);
      EXPECT_DOUBLE_EQ(after.panY, before.panY);
      break;
    case Outcome::kPannedBy:
      EXPECT_DOUBLE_EQ(after.scale, before.scale);
      EXPECT_DOUBLE_EQ(after.panX - before.panX, c.a);
      EXPECT_DOUBLE_EQ(after.panY - before.panY, c.b);
      break;
    case Outcome::kZoomedAbout: {
      EXPECT_NEAR(after.scale / before.scale, c.a, 1e-9);
      const int middleX = after.page.cx / 2, middleY = after.page.cy / 2;
      EXPECT_NEAR((middleX - after.panX) / after.scale, (middleX - before.panX) / before.scale, 1e-6);
      EXPECT_NEAR((middleY - after.panY) / after.scale, (middleY - before.panY) / before.scale, 1e-6);
      break;
    }
    case Outcome::kFramed: {
      // The window's corners in printable dots, and the sheet's margins
      // beside them, fill the view.
      auto dots = [&](double x, double y) {
        const double bx = turned ? w - y : x, by = turned ? x : y;
        return std::make_pair(std::lround((bx - before.panX) / before.scale),
                              std::lround((by - before.panY) / before.scale));
      };
      const auto p = dots(c.a, c.b), q = dots(c.c, c.d);
      const double x0 = std::min(p.first, q.first), x1 = std::max(p.first, q.first);
      const double y0 = std::min(p.second, q.second), y1 = std::max(p.second, q.second);
      const RECT m = after.margins;
      const double spanX = (x1 + m.right) - (x0 - m.left), spanY = (y1 + m.bottom) - (y0 - m.top);
      const double scale = std::min(w / spanX, h / spanY);
      EXPECT_NEAR(after.scale, scale, 1e-9);
      EXPECT_GT(after.scale, 1.5 * before.scale) << "a window smaller than the view zooms in";
      const double middleX = static_cast<long>((x1 + m.right) + (x0 - m.left)) / 2;
      const double middleY = static_cast<long>((y1 + m.bottom) + (y0 - m.top)) / 2;
      EXPECT_NEAR(after.panX, after.page.cx / 2 - middleX * scale, 1e-6);
      EXPECT_NEAR(after.panY, after.page.cy / 2 - middleY * scale, 1e-6);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PreviewNavigation,
    ::testing::Values(
        // Real-time zoom (the mode the preview opens in): a left drag up
        // zooms in by 1.1 for each move of more than 2 pixels, down out by 0.9.
        NavigationCase{"DragUpZoomsIn", 0, L"drag 400 300 400 200", 0, Outcome::kZoomedAbout, std::pow(1.1, 10), 0,
                       0, 0, 59435},
        NavigationCase{"DragDownZoomsOut", 0, L"drag 400 200 400 210", 0, Outcome::kZoomedAbout, 0.9, 0, 0, 0, 59435},
        NavigationCase{"TwoPixelsDoNothing", 0, L"drag 400 200 400 202", 0, Outcome::kUnchanged, 0, 0, 0, 0, 59435},
        // Pan: the page follows the pointer; turned a quarter, the window's
        // right is the page's down and its down the page's left.
        NavigationCase{"Pan", 0, L"click 59434\ndrag 100 100 160 140", 0, Outcome::kPannedBy, 60, 40, 0, 0, 59434},
        NavigationCase{"PanTurned", 1, L"click 59434\ndrag 100 100 160 140", 0, Outcome::kPannedBy, -40, 60, 0, 0,
                       59434},
        // Zoom window: a drag frames the part to show and returns to
        // real-time zoom; a click keeps the zoom and the mode.
        NavigationCase{"ZoomWindow", 0, L"click 59437\ndrag 300 200 500 350", 0, Outcome::kFramed, 300, 200, 500, 350,
                       59435},
        NavigationCase{"ZoomWindowTurned", 1, L"click 59437\ndrag 300 200 500 350", 0, Outcome::kFramed, 300, 200,
                       500, 350, 59435},
        NavigationCase{"ZoomWindowClickKeepsTheZoom", 0, L"wheel 2 300 200\nclick 59437\ndrag 300 200 300 200", 1,
                       Outcome::kUnchanged, 0, 0, 0, 0, 59437},
        // The middle button pans in any mode and returns to it.
        NavigationCase{"MiddlePansInZoomWindow", 0, L"click 59437\ndrag 100 100 160 140 middle", 1,
                       Outcome::kPannedBy, 60, 40, 0, 0, 59437},
        NavigationCase{"MiddlePansInRealTimeZoom", 0, L"drag 300 300 250 320 middle", 0, Outcome::kPannedBy, -50, 20, 0,
                       0, 59435},
        // The menu's commands are the bar's.
        NavigationCase{"MenuPicksPan", 0, L"rclick\n59434\ndrag 100 100 160 140", 0, Outcome::kPannedBy, 60, 40, 0, 0,
                       59434},
        NavigationCase{"MenuDismissed", 0, L"rclick\n0", 0, Outcome::kUnchanged, 0, 0, 0, 0, 59435}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
