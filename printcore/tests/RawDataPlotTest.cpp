// The raw-data plot entries: the caller's record and TPLOTTRANS as they
// were after a plot, the layouts PrintLayout and PrintLayoutEx plot and
// where to, and the custom papers AddCustomPaper adds, never over papers
// it could not read nor half-written.
#include "EngineTestSupport.h"

#include <printcore/engine/RawDataPlot.h>
#include <printcore/publish/PlotUtility.h>

#include <host/Application.h>
#include <host/Documents.h>
#include <host/FieldEvaluation.h>

#include <drawing/DbLayout.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <printcore/output/ZarnWritePort.h>

#include <drawing/RxDictionary.h>
#include <drawing/RxObjectImpl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

namespace {

using Events = std::vector<std::string>;

// Runs plots end to end on the fixture's drawing and judges them by what they leave behind: the
// reactor's event list, the names and bytes that reach the port writer, the command-line
// transcript and the files on disk. A test usually takes traceRecord(), changes a field or two and
// calls an entry. The layout tests first push that record into a layout with plotLayoutOnTrace,
// since PrintLayout and PrintLayoutEx read their settings from the drawing. SetUp leaves no
// graphics service registered, so a test that needs one registers it. The recorders add up over
// several plots and are cleared where one run must be seen alone.
class RawDataPlot : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    zarnUnregisterGraphicsSystemService();
  }

  // The layout's own settings become the trace record's (the device set
  // directly: the checking validator takes devices of the lists only).
  void plotLayoutOnTrace(const OdDbObjectId& layoutId) {
    // Starts from what the layout says of itself. The ASSERTs leave this helper only, not the test
    // that called it, so a failure here is followed by the test's own checks.
    PlotUtility::PlotLayout record;
    ASSERT_EQ(PlotUtility::copyLayoutObj(layoutId, record, false), eOk);
    // Both values are saved because the assignment below replaces the whole PlotSettings part.
    // Without them the layout would come back with the trace record's page setup name and model
    // type.
    const OdString name = record.pageSetupName;
    const int32_t model = record.modelType;
    // Assigning through the base reference copies the PlotSettings members alone; what PlotLayout
    // adds to them stays as copyLayoutObj read it.
    static_cast<PlotUtility::PlotSettings&>(record) = traceRecord();
    record.pageSetupName = name;
    record.modelType = model;
    OdDbLayout* layout = nullptr;
    ASSERT_EQ(oddbOpenObject(layout, layoutId, OdDb::kForWrite), eOk);
    PlotUtility::copyPlotSettingObj(static_cast<const PlotUtility::PlotSettings&>(record), layout);
    // Set after the copy, so these device and media names are the last ones written, and before
    // the close, while the layout is still open for write. The plot that follows opens the layout
    // itself and needs it closed.
    oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout, record.deviceName, record.canonicalMediaName);
    layout->close();
  }
  // The configuration under calibration: "calibrate.pc3" on the trace driver.
  void loadCalibrationConfiguration(PC3File& configuration) {
    // The file has to be on disk before initPC3 can read it, and initDriverMrg works on the
    // configuration that initPC3 loaded.
    addDriverFile("calibrate.pc3", L"Zarn Trace 1.0");
    ASSERT_TRUE(configuration.initPC3(windows(configFolder + "/calibrate.pc3").c_str(), true));
    ASSERT_TRUE(configuration.initDriverMrg());
  }
  // The lookup's own result is not passed on. A test that depends on the name being there asks the
  // id, as the PrintLayoutEx cases do with isNull.
  OdDbObjectId layoutNamed(const wchar_t* name) const {
    OdDbObjectId id;
    PlotUtility::getLayoutByName(db, name, id);
    return id;
  }
};

TEST_F(RawDataPlot, TheCallersRecordAndTPlotTransAreAsTheyWere) {
  // The variable starts at 0 while the record asks for 1, so a 1 seen during the plot must come
  // from the record, and a 0 afterwards shows that it was put back.
  setShort(L"TPLOTTRANS", 0);
  PlotUtility::PlotLayout record = traceRecord();
  record.deviceName = L"$:pdf 1.0";  // a turning driver: the plot turns the settings it plots
  record.plotRotation = 1;
  record.plotTransparency = 1;
  // Copied after the three changes above, so the comparison at the end is with exactly what the
  // caller handed over.
  const PlotUtility::PlotLayout before = record;
  // Neither 0 nor 1, so a beginDocument that never came would fail the check instead of passing by
  // chance.
  short duringPlot = -1;
  reactor.onBeginPage = nullptr;
  // Samples the variable from inside the plot, at beginDocument, and writes it through a pointer
  // to the test's local. The test could not see the value otherwise, because it is restored before
  // the entry returns.
  struct Watcher : KvPlPlotReactor {
    short* seen;
    explicit Watcher(short* seen) : seen(seen) {}
    void beginDocument(KvPlPlotInfo& info, const wchar_t*, long, bool, const wchar_t*) override {
      *seen = getShort(L"TPLOTTRANS");
      EXPECT_EQ(info.implementation()->plotSettingsRecord()->plotRotation, 1);
    }
  } watcher(&duringPlot);
  kvplPlotReactorMgrPtr()->addReactor(&watcher);
  EXPECT_EQ(ZarnPrintWithRawData(&record, 1, false, L""), 1);
  // The watcher lives on the stack, so it has to leave the manager before the test ends, or the
  // next plot would call a dead object.
  kvplPlotReactorMgrPtr()->removeReactor(&watcher);
  EXPECT_EQ(duringPlot, 1) << "the record's transparency option for the plot";
  EXPECT_EQ(getShort(L"TPLOTTRANS"), 0);
  // Rotation, paper sides, margins and origin are what turning a page would change; each is
  // compared with the copy taken before the plot.
  EXPECT_EQ(record.plotRotation, before.plotRotation);
  EXPECT_EQ(record.paperWidth, before.paperWidth);
  EXPECT_EQ(record.paperHeight, before.paperHeight);
  EXPECT_EQ(record.leftMargin, before.leftMargin);
  EXPECT_EQ(record.topMargin, before.topMargin);
  EXPECT_EQ(record.plotOriginX, before.plotOriginX);
  EXPECT_EQ(std::wstring(record.deviceName.c_str()), L"$:pdf 1.0");
  // The pdf driver takes the document (this program has no host to draw
  // the page with, which the plot reports).
  EXPECT_EQ(transcript().find(L"(509)"), std::wstring::npos) << transcript();
}

TEST_F(RawDataPlot, APlotOnTheTraceRunsADocumentPerCopy) {
  // SetUp took the service away, and this plot is meant to have its pages drawn.
  zarnRegisterGraphicsSystemService();
  PlotUtility::PlotLayout record = traceRecord();
  zarnCommandLine().clear();
  EXPECT_EQ(ZarnPrintWithRawData(&record, 2, true, L"C:\\plots\\a.plt"), 1);
  // Two copies look different from the two sides. The reactor hears of one document with a count
  // of 2 and two pages, while the device is sent two documents, one StartDocument for each copy.
  // The "file" mark goes with the third argument being true.
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "beginDocument 2 file", "beginPage", "endPage", "beginPage",
                                    "endPage", "endDocument", "endPlot"}));
  EXPECT_EQ(traceLines("StartDocument"), 2);
}

// The host's graphics service with a vectorizer that draws a line and then
// throws, as the drawing of a damaged entity may, leaving its page half drawn.
class ThrowingVectorizer : public KvPlotVectorizer {
 public:
  OdResult drawLayout(OdDbObjectId, KvPlotDataDumpper* sink, const KvPlotVectorizeParams*,
                      KvPlotProgressMeter*) override {
    // The line goes out before the throw so that the device already holds part of a page when the
    // error unwinds. An error before any output would not test the clean-up of a started page.
    const OdGePoint3d line[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(50, 25, 0)};
    sink->polyline(2, line);
    throw OdError(eInvalidInput);
  }
  void endPlot() override {}
  // Answers that there are no extents and leaves both points untouched.
  bool drawnExtents(OdDbObjectId, OdGePoint2d&, OdGePoint2d&) override { return false; }
};

// Holds the vectorizer by value, so the pointer it hands out is good for as long as the service
// itself lives.
class ThrowingGraphicsService : public ZarnGraphicsSystemService {
 public:
  KvPlotVectorizer* plotVectorizer() override { return &m_vectorizer; }

 private:
  ThrowingVectorizer m_vectorizer;
};

// Counts the entries directly in the spool folder, without entering subfolders. With the
// error_code form a folder that does not exist gives the end iterator instead of an exception, so
// the loop does not run and the answer is 0.
size_t spoolFilesLeft() {
  size_t files = 0;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(zarnNativePath(zarnPortWriter().spoolFolder()), error);
       !error && it != std::filesystem::directory_iterator(); ++it)
    ++files;
  return files;
}

// A page whose drawing throws (the vectorizer mid-page, a reactor as the
// page begins) ends its document as a cancelled one: the file an earlier
// plot wrote stays as it was, no spool file stays open, the progress
// dialog and the engine end, and the error reaches the caller; the next
// plot runs and writes the file.
TEST_F(RawDataPlot, APageWhoseDrawingThrowsLeavesNothingOpen) {
  const std::string target = folder("out") + "/a-Model.plt";
  // Takes the recording writer out, so that this test's plots go to real files and the target and
  // the spool folder can be examined. The last line of the test puts it back for the tests that
  // read writer.bytes.
  kvplSetEnginePortWriter(nullptr);
  const struct {
    const char* thrower;
    bool vectorizer;
  } cases[] = {{"the vectorizer", true}, {"a reactor", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thrower);
    // The old text is written anew in each round, because the successful plot at the end of the
    // round before replaced it.
    ASSERT_TRUE(zarnWriteFile(target, "an earlier plot"));
    reactor.events.clear();
    // The two throwers strike at different depths: the vectorizer after output has begun, the
    // reactor as the page begins. The reactor case runs with no graphics service at all.
    if (c.vectorizer) {
      odrxSysRegistry()->putAt(ZARN_GRAPHICS_SYSTEM_SERVICE,
                               OdRxObjectImpl<ThrowingGraphicsService>::createObject().get());
    } else {
      reactor.onBeginPage = [] { throw OdError(eInvalidInput); };
    }
    PlotUtility::PlotLayout record = traceRecord();
    const PlotUtility::PlotLayout before = record;
    EXPECT_THROW(ZarnPrintWithRawData(&record, 1, true, windows(target).c_str()), OdError);
    // The old text surviving shows that a plot does not write into the target while it is still
    // drawing; a file opened and cut short at the start would be empty or half written here.
    EXPECT_EQ(zarnReadFile(target), "an earlier plot");
    EXPECT_EQ(spoolFilesLeft(), 0u);
    EXPECT_EQ(kvplProcessPlotState(), kNotPlotting) << "the engine was destroyed";
    ASSERT_FALSE(reactor.events.empty());
    // Even when the error passes through, the reactor is told of the end, so that listeners which
    // count plots stay in balance.
    EXPECT_EQ(reactor.events.back(), "endPlot");
    EXPECT_EQ(liveObjects(), liveBefore) << "the plot's device was released";
    EXPECT_EQ(record.paperWidth, before.paperWidth) << "the caller's record as it was";

    // Both causes are removed whichever was in use. The plot below then has nothing left to throw,
    // and the next round starts from the same state as the first.
    zarnUnregisterGraphicsSystemService();
    reactor.onBeginPage = nullptr;
    // Uses the same record and target again. An engine left over from the failed plot would make
    // this call answer 0, as NoEngineNoRecordAnswerZero shows.
    EXPECT_EQ(ZarnPrintWithRawData(&record, 1, true, windows(target).c_str()), 1);
    EXPECT_NE(zarnReadFile(target).find("StartDocument"), std::string::npos) << zarnReadFile(target);
  }
  kvplSetEnginePortWriter(&writer);
}

TEST_F(RawDataPlot, NoEngineNoRecordAnswerZero) {
  PlotUtility::PlotLayout record = traceRecord();
  EXPECT_EQ(ZarnPrintWithRawData(nullptr, 1, false, L""), 0);
  KvPlPlotEngine* other = nullptr;
  // One engine can exist at a time, so holding this one stands for a plot already under way. It is
  // destroyed before the test ends, or later plots would be turned away too.
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(other), eOk);
  EXPECT_EQ(ZarnPrintWithRawData(&record, 1, false, L""), 0) << "another engine exists";
  // The engine in the way is what gives 0 here. With no other engine, a null configuration is
  // answered with 1 and a line to the user, as the refused devices of the calibration test show.
  EXPECT_EQ(ZarnPrintCalition(&record, nullptr), 0);
  other->destroy();
  // Being turned away happens before the plot is announced: not even beginPlot is heard.
  EXPECT_TRUE(reactor.events.empty());
}

TEST_F(RawDataPlot, TheCalibrationPlotDrawsTheRectangleOfTheConfigurationUnderCalibration) {
  PC3File configuration;
  loadCalibrationConfiguration(configuration);
  PlotUtility::PlotLayout record = traceRecord();
  record.deviceName = L"calibrate.pc3";
  EXPECT_EQ(ZarnPrintCalition(&record, &configuration), 1);
  // The rectangle goes out as a single polyline of five points, the closing point included.
  EXPECT_EQ(traceLines("Polyline 5: "), 1) << writer.bytes;
  // A calibration plot announces no beginDocument and no page to the reactor, unlike a layout
  // plot, but it does announce the document's end.
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "endDocument", "endPlot"}));
}

// A paper no device can take (a damaged drawing's page setup) is refused
// before anything reaches the device, and the user is told why.
TEST_F(RawDataPlot, APaperNoDeviceCanTakeIsRefusedAndSaid) {
  // Each row spoils one measure of a 210 by 297 mm sheet with 5 mm margins and leaves the others
  // usable, so the refusal can have one cause only.
  const struct {
    const char* what;
    double width, height, margin;
  } cases[] = {
      {"infinite", 210, INFINITY, 5},
      {"1e12 mm wide", 1e12, 297, 5},
      {"a margin of 1e12 mm", 210, 297, 1e12},
      {"a margin that is not a number", 210, 297, NAN},
  };
  for (const auto& c : cases) {
    zarnCommandLine().clear();
    reactor.events.clear();
    PlotUtility::PlotLayout record = traceRecord();
    record.paperWidth = c.width;
    record.paperHeight = c.height;
    record.leftMargin = record.rightMargin = record.topMargin = record.bottomMargin = c.margin;
    // The answer is still 1: it tells that the entry ran, not that paper came out. The failure has
    // to be read from the transcript.
    EXPECT_EQ(ZarnPrintWithRawData(&record, 1, false, L""), 1) << c.what;
    EXPECT_NE(transcript().find(L"打印到 \"$:Zarn Trace 1.0\" 失败 (520): 纸张尺寸无法使用"), std::wstring::npos)
        << c.what << ": " << transcript();
    // The document is announced before the paper is refused, so beginDocument appears without a
    // page or an endDocument, and endPlot still closes the plot.
    EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "beginDocument 1", "endPlot"})) << c.what;
    EXPECT_EQ(writer.bytes, "") << c.what;
  }
  // Callers that do not check the settings first (a device override, a
  // publish job) meet the engine's own refusal.
  for (double side : {0.0, -210.0, static_cast<double>(NAN)}) {
    PlotUtility::PlotLayout record = traceRecord();
    record.paperWidth = side;
    // plot() gives the error number itself, the same 520 that the transcript shows in brackets
    // above.
    EXPECT_EQ(plot(record), 520) << side;
    EXPECT_EQ(writer.bytes, "") << side;
  }
}

// The calibration plot says when its paper cannot be used or its output
// not written, as a plot does; a paper longer than the DEVMODE can say is
// held to its largest length.
TEST_F(RawDataPlot, TheCalibrationPlotSaysWhyItWroteNothing) {
  PC3File configuration;
  loadCalibrationConfiguration(configuration);
  PlotUtility::PlotLayout record = traceRecord();
  record.deviceName = L"calibrate.pc3";

  // DEVMODE counts paper length in tenths of a millimetre in a signed 16-bit field. 4000 mm would
  // be 40000, beyond 32767, so the length is held at 32767, which is 3276.7 mm, and the plot goes
  // on.
  record.paperHeight = 4000;
  EXPECT_EQ(ZarnPrintCalition(&record, &configuration), 1);
  EXPECT_EQ(traceLines("Polyline 5: "), 1) << writer.bytes;
  EXPECT_EQ(configuration.getDevmode()->dmPaperLength, 32767);
  EXPECT_EQ(transcript().find(L"失败"), std::wstring::npos) << transcript();

  writer.bytes.clear();
  // Far beyond any paper, this length is refused with 520 and not held to the limit as 4000 mm
  // was. The bytes of the first plot are cleared beforehand so that the empty check speaks for
  // this one.
  record.paperHeight = 1e12;
  EXPECT_EQ(ZarnPrintCalition(&record, &configuration), 1);
  EXPECT_NE(transcript().find(L"打印到 \"calibrate.pc3\" 失败 (520): 纸张尺寸无法使用"), std::wstring::npos)
      << transcript();
  EXPECT_EQ(writer.bytes, "");

  // The 520 line and the earlier events would otherwise still be there and blur what the failed
  // write reports.
  zarnCommandLine().clear();
  reactor.events.clear();
  record.paperHeight = 297;
  // The paper is good again and the failure comes when the writer closes, after the drawing has
  // been sent, so this error can be known only at the end of the document.
  writer.failClose = true;
  EXPECT_EQ(ZarnPrintCalition(&record, &configuration), 1);
  EXPECT_NE(transcript().find(L"打印到 \"calibrate.pc3\" 失败 (516): 无法写入打印文件"), std::wstring::npos)
      << transcript();
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "endPlot"})) << "no end document after a failed one";
  // Put back before the devices below, so that their refusals cannot be mistaken for a failed
  // write.
  writer.failClose = false;

  // A device it cannot calibrate is refused before anything is drawn, and
  // the line says why.
  const struct {
    const wchar_t* device;
    bool configured;  // the configuration under calibration handed over
    const wchar_t* told;
  } refused[] = {
      {L"$:Zarn Trace 1.0", true, L"打印到 \"$:Zarn Trace 1.0\" 失败 (509): 该设备没有配置。"},
      {L"gone.pc3", true, L"打印到 \"gone.pc3\" 失败 (509): 没有配置或驱动程序对应该设备名。"},
      {L"calibrate.pc3", false, L"打印到 \"calibrate.pc3\" 失败 (509): 该设备没有配置。"},
  };
  for (const auto& r : refused) {
    zarnCommandLine().clear();
    writer.bytes.clear();
    record.deviceName = r.device;
    EXPECT_EQ(ZarnPrintCalition(&record, r.configured ? &configuration : nullptr), 1);
    EXPECT_NE(transcript().find(r.told), std::wstring::npos) << transcript();
    EXPECT_EQ(writer.bytes, "");
  }
}

TEST_F(RawDataPlot, ALayoutWithoutADeviceIsNotPlottedAndTheUserIsTold) {
  PlotUtility::PlotLayout record = traceRecord();
  record.deviceName = L"none";
  EXPECT_EQ(ZarnPrintWithRawData(&record, 1, false, L""), 1);
  EXPECT_NE(transcript().find(L"选定的布局未配置打印机"), std::wstring::npos) << transcript();
  // With no device the plot ends before a document is announced, one step earlier than the refusal
  // of an unusable paper.
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "endPlot"}));
  EXPECT_EQ(writer.bytes, "");
}

// One call of PrintLayout and what it must lead to. A null fileName and an empty one are different
// requests: null plots to the device, empty asks for a file. The events are the complete list, so
// an empty one means that no plot began.
struct PrintLayoutCase {
  const char* name;
  const wchar_t* layoutName;
  const wchar_t* fileName;
  bool answer;
  Events events;
};

// GoogleTest finds this by the type's namespace and uses it to show the parameter in messages;
// without it a failing case would be shown as raw bytes.
void PrintTo(const PrintLayoutCase& which, std::ostream* out) { *out << which.name; }

class PrintLayoutCases : public RawDataPlot, public ::testing::WithParamInterface<PrintLayoutCase> {};

TEST_P(PrintLayoutCases, PlotsTheNamedLayoutToTheDeviceOrAFile) {
  // Model can be plotted in every case, also in those that expect false, so a refusal must come
  // from the layout name given.
  plotLayoutOnTrace(layoutNamed(L"Model"));
  EXPECT_EQ(PrintLayout(GetParam().layoutName, 1, GetParam().fileName), GetParam().answer);
  EXPECT_EQ(reactor.events, GetParam().events);
}

// The two lists differ only in the "file" mark of beginDocument, which tells where the output was
// sent.
const Events kPlotted = {"beginPlot 0", "beginDocument 1", "beginPage", "endPage", "endDocument", "endPlot"};
const Events kPlottedToFile = {"beginPlot 0", "beginDocument 1 file", "beginPage", "endPage", "endDocument",
                               "endPlot"};

// The function at the end turns the name field into the test's name. GoogleTest needs these to be
// unique and made of letters, digits and underscores, so a new row needs such a name.
INSTANTIATE_TEST_SUITE_P(Names, PrintLayoutCases,
                         ::testing::Values(PrintLayoutCase{"NullName", nullptr, nullptr, false, {}},
                                           PrintLayoutCase{"EmptyName", L"", nullptr, false, {}},
                                           PrintLayoutCase{"UnknownName", L"Nowhere", nullptr, false, {}},
                                           PrintLayoutCase{"NullFileNamePlotsToTheDevice", L"Model", nullptr, true,
                                                           kPlotted},
                                           PrintLayoutCase{"EmptyFileNameAsksForAFile", L"Model", L"", true,
                                                           kPlottedToFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected file is the bare name, without the folder that the test puts before it.
struct PrintLayoutExCase {
  const char* name;
  const wchar_t* drawing;  // the current document's file
  const char* expectedFile;
};

void PrintTo(const PrintLayoutExCase& which, std::ostream* out) { *out << which.name; }

class PrintLayoutExCases : public RawDataPlot, public ::testing::WithParamInterface<PrintLayoutExCase> {};

TEST_P(PrintLayoutExCases, AFolderGetsAFileNamedAfterTheDrawingAndTheLayout) {
  const OdDbObjectId layoutId = layoutNamed(L"Layout1");
  ASSERT_FALSE(layoutId.isNull());
  plotLayoutOnTrace(layoutId);
  kvDocManagerPtr()->curDocument()->setFileName(GetParam().drawing);
  // The closing backslash is what makes the argument a folder; PrintLayout's test passes a full
  // file name in the same position.
  const std::wstring plots = windows(folder("plots")) + L"\\";
  OdDbObjectId id = layoutId;
  EXPECT_TRUE(PrintLayoutEx(&id, 1, plots.c_str()));
  ASSERT_EQ(writer.opened.size(), 1u);
  // Widens the name one char at a time, which holds for the plain ASCII names of these cases.
  const std::wstring expected(GetParam().expectedFile, GetParam().expectedFile + std::strlen(GetParam().expectedFile));
  EXPECT_EQ(writer.opened[0], plots + expected);
  EXPECT_EQ(reactor.events, kPlottedToFile);
}

// The base is what stands before the drawing's extension: a.dwg gives "a" and so a-Layout1.plt. A
// name without a dot gives an empty base, which leaves just -Layout1.plt.
INSTANTIATE_TEST_SUITE_P(Drawings, PrintLayoutExCases,
                         ::testing::Values(PrintLayoutExCase{"ADrawingWithAnExtension", L"C:\\drawings\\a.dwg",
                                                             "a-Layout1.plt"},
                                           PrintLayoutExCase{"ADrawingWithoutADotGivesAnEmptyBase",
                                                             L"C:\\drawings\\plain", "-Layout1.plt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RawDataPlot, PrintLayoutExPlotsADeviceOfTheFilePortIntoTheDrawingsFolder) {
  const OdDbObjectId layoutId = layoutNamed(L"Layout1");
  plotLayoutOnTrace(layoutId);
  addDriverFile("file.pc3", L"Zarn Trace 1.0", L"FILE:");
  {
    // plotLayoutOnTrace has put the trace device into the layout, so file.pc3 has to replace it
    // afterwards. Its port, FILE:, is what makes the plot need a file name although the call gives
    // none.
    OdDbLayout* layout = nullptr;
    ASSERT_EQ(oddbOpenObject(layout, layoutId, OdDb::kForWrite), eOk);
    oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout, L"file.pc3", L"A4");
    layout->close();
  }
  kvDocManagerPtr()->curDocument()->setFileName(L"C:\\drawings\\a.dwg");
  OdDbObjectId id = layoutId;
  // With no folder given, the file goes next to the drawing, and its name is made as in the cases
  // above.
  EXPECT_TRUE(PrintLayoutEx(&id, 1, nullptr));
  ASSERT_EQ(writer.opened.size(), 1u);
  EXPECT_EQ(writer.opened[0], L"C:\\drawings\\a-Layout1.plt");
}

// A layout of a drawing that is not the current one plots into its own
// drawing's folder, under its own drawing's name.
TEST_F(RawDataPlot, PrintLayoutExNamesTheFileAfterTheLayoutsDrawingWhenAnotherIsCurrent) {
  const OdDbObjectId layoutId = layoutNamed(L"Layout1");
  plotLayoutOnTrace(layoutId);
  addDriverFile("file.pc3", L"Zarn Trace 1.0", L"FILE:");
  {
    OdDbLayout* layout = nullptr;
    ASSERT_EQ(oddbOpenObject(layout, layoutId, OdDb::kForWrite), eOk);
    oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout, L"file.pc3", L"A4");
    layout->close();
  }
  // Kept now, because newDocument makes the second drawing current and the first one is needed
  // again for the checks on its database.
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  first->setFileName(L"C:\\drawings\\a.dwg");
  KvApDocument* second = kvDocManagerPtr()->newDocument(L"C:\\other\\b.dwg");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(kvDocManagerPtr()->curDocument(), second);
  // Cleared after the second drawing was opened, so that the first call recorded below belongs to
  // the plot.
  zarnClearApplicationCalls();
  zarnClearFieldEvaluations();

  OdDbObjectId id = layoutId;
  // The same layout is plotted twice, first with no folder and then into one. Both names must
  // begin with "a", from the layout's drawing, and not with "b", from the current one.
  EXPECT_TRUE(PrintLayoutEx(&id, 1, nullptr));
  const std::wstring plots = windows(folder("plots")) + L"\\";
  EXPECT_TRUE(PrintLayoutEx(&id, 1, plots.c_str()));
  ASSERT_EQ(writer.opened.size(), 2u);
  EXPECT_EQ(writer.opened[0], L"C:\\drawings\\a-Layout1.plt");
  EXPECT_EQ(writer.opened[1], plots + L"a-Layout1.plt");
  EXPECT_EQ(kvDocManagerPtr()->curDocument(), second) << "the current drawing stays current";
  // The job and the device hear of the layout plotted, not of the current drawing's.
  ASSERT_FALSE(zarnApplicationCalls().empty());
  EXPECT_EQ(zarnApplicationCalls().front(), L"10 C:\\drawings\\a.dwg");
  EXPECT_NE(writer.bytes.find("title=\"Layout1\""), std::string::npos) << writer.bytes;
  EXPECT_EQ(writer.bytes.find("title=\"Model\""), std::string::npos) << writer.bytes;
  // Its fields are evaluated in its own drawing; the current drawing keeps
  // its layout (CTAB is the current drawing's).
  ASSERT_FALSE(zarnFieldEvaluations().empty());
  // Covers both plots. The layout is not made current in its own drawing either: the evaluations
  // still see Model while Layout1 is plotted.
  for (const ZarnFieldEvaluation& evaluation : zarnFieldEvaluations()) {
    EXPECT_EQ(evaluation.database, first->database());
    EXPECT_EQ(evaluation.currentLayout, OdString(L"Model"));
  }
}

TEST_F(RawDataPlot, PrintLayoutTellsTheDeviceOfTheLayoutNamedNotOfTheCurrentOne) {
  plotLayoutOnTrace(layoutNamed(L"Layout1"));
  // Model space has to be current for the test to mean anything: if Layout1 were current, a title
  // taken from the current layout would be right by accident.
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);  // model space is current
  zarnClearFieldEvaluations();
  const std::wstring plots = windows(folder("plots")) + L"\\";
  EXPECT_TRUE(PrintLayout(L"Layout1", 1, (plots + L"named.plt").c_str()));
  ASSERT_EQ(writer.opened.size(), 1u);
  EXPECT_NE(writer.bytes.find("title=\"Layout1\""), std::string::npos) << writer.bytes;
  EXPECT_EQ(writer.bytes.find("title=\"Model\""), std::string::npos) << writer.bytes;
  // Its fields are evaluated with it current for the while.
  ASSERT_FALSE(zarnFieldEvaluations().empty());
  // Here the layout belongs to the current drawing, so it is switched to for the plot, unlike a
  // layout of another drawing. The TILEMODE check afterwards shows that the switch was undone.
  EXPECT_EQ(zarnFieldEvaluations().back().currentLayout, OdString(L"Layout1"));
  EXPECT_EQ(getShort(L"TILEMODE"), 1) << "model space is current again";
}

TEST_F(RawDataPlot, PrintLayoutExRefusesAnInvalidIdOrDevice) {
  OdDbObjectId none;
  EXPECT_FALSE(PrintLayoutEx(&none, 1, L""));
  EXPECT_FALSE(PrintLayoutEx(nullptr, 1, L""));
  OdDbObjectId layoutId = layoutNamed(L"Layout1");
  PlotUtility::PlotLayout record = traceRecord();
  // No configuration of this name is created by the test, so the id is valid and the device alone
  // is the reason for the refusal.
  record.deviceName = L"Nobody.pc3";
  OdDbLayout* layout = nullptr;
  ASSERT_EQ(oddbOpenObject(layout, layoutId, OdDb::kForWrite), eOk);
  PlotUtility::copyPlotSettingObj(static_cast<const PlotUtility::PlotSettings&>(record), layout);
  layout->close();
  EXPECT_FALSE(PrintLayoutEx(&layoutId, 1, L"")) << "no configuration answers the device";
  // All three refusals come before the plot is announced, whereas ZarnPrintWithRawData announces a
  // plot for a record without a device.
  EXPECT_TRUE(reactor.events.empty());
}

// ---------------------------------------------------------------- custom papers

class CustomPapers : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The paper folder is set before any paper is added, because AddCustomPaper makes the PMP
    // file's name from it.
    descFolder = folder("desc");
    kvedSetEnv(L"PrinterDescDir", windows(descFolder).c_str());
    configPath = addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  }
  // Reads the configuration anew from disk, so it shows what was saved and not what some object in
  // memory holds. The papers are copied out because the list holds pointers and the configuration
  // ends with this function. A function that returns a value cannot use ASSERT, hence the EXPECT.
  std::vector<Papersize> customPapers() const {
    PC3File config;
    EXPECT_TRUE(config.initPC3(configPath.c_str(), true));
    std::vector<Papersize> papers;
    for (const Papersize* paper : *config.get_CustomPapersizeList()) papers.push_back(*paper);
    return papers;
  }

  std::string descFolder;
  std::wstring configPath;
};

// The numbers stand in the order of AddCustomPaper's arguments: height before width, then left,
// top, right and bottom. Unit 0 is inches, 1 millimetres and 2 pixels.
struct RefusedPaperCase {
  const char* name;
  const wchar_t* config;
  const wchar_t* paper;
  double height, width, left, top, right, bottom;
  unsigned unit;
  int answer;
};

void PrintTo(const RefusedPaperCase& which, std::ostream* out) { *out << which.name; }

class RefusedPapers : public CustomPapers, public ::testing::WithParamInterface<RefusedPaperCase> {};

TEST_P(RefusedPapers, AnswerWhyAndChangeNothing) {
  const RefusedPaperCase& c = GetParam();
  EXPECT_EQ(AddCustomPaper(c.config, c.paper, c.height, c.width, c.left, c.top, c.right, c.bottom, c.unit), c.answer);
  // Looks at trace.pc3 in every case, also where the call named another configuration or none.
  EXPECT_TRUE(customPapers().empty());
}

// Each row has one bad argument. The large values matter after conversion: 1e12 mm is 1e13 tenths
// and 1e9 inches are 2.54e11, both beyond a 32-bit integer. A margin of zero is accepted, a height
// of zero is not.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedPapers,
    ::testing::Values(RefusedPaperCase{"NullConfiguration", nullptr, L"P", 200, 100, 0, 0, 0, 0, 1, -1},
                      RefusedPaperCase{"EmptyName", L"trace.pc3", L"", 200, 100, 0, 0, 0, 0, 1, -1},
                      RefusedPaperCase{"NegativeMargin", L"trace.pc3", L"P", 200, 100, 0, -1, 0, 0, 1, -1},
                      RefusedPaperCase{"ZeroHeight", L"trace.pc3", L"P", 0, 100, 0, 0, 0, 0, 1, -1},
                      RefusedPaperCase{"UnitThree", L"trace.pc3", L"P", 200, 100, 0, 0, 0, 0, 3, -1},
                      RefusedPaperCase{"NoSuchConfiguration", L"missing.pc3", L"P", 200, 100, 0, 0, 0, 0, 1, -1},
                      RefusedPaperCase{"HeightBeyondTheRecord", L"trace.pc3", L"P", 1e12, 100, 0, 0, 0, 0, 1, -1},
                      RefusedPaperCase{"InfiniteWidth", L"trace.pc3", L"P", 200, INFINITY, 0, 0, 0, 0, 0, -1},
                      RefusedPaperCase{"MarginNotANumber", L"trace.pc3", L"P", 200, 100, NAN, 0, 0, 0, 1, -1},
                      RefusedPaperCase{"MarginBeyondTheRecord", L"trace.pc3", L"P", 200, 100, 0, 0, 0, 1e9, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomPapers, StoresTenthsOfAMillimetreUnderTheNextFreeId) {
  // Height comes first, so 200 and 100 mm are read back below as a height of 2000 and a width of
  // 1000.
  ASSERT_EQ(AddCustomPaper(L"trace.pc3", L"First", 200, 100, 1, 2, 3, 4, 1), 0);
  // A full path names the same configuration as the bare name does. The unit is inches: a width of
  // 5 times 254 is 1270 tenths of a millimetre.
  ASSERT_EQ(AddCustomPaper(configPath.c_str(), L"Second", 10, 5, 0, 0, 0, 0, 0), 0);
  const std::wstring longName(70, L'x');
  ASSERT_EQ(AddCustomPaper(L"trace.pc3", longName.c_str(), 300, 200, 0, 0, 0, 0, 2), 0);
  const std::vector<Papersize> papers = customPapers();
  ASSERT_EQ(papers.size(), 3u);
  // Numbering starts at 4097 and goes up by one. Each call loads the papers the call before it
  // saved, so the three ids also show that none was lost in between.
  EXPECT_EQ(papers[0].id, 4097);
  EXPECT_EQ(papers[0].width, 1000);
  EXPECT_EQ(papers[0].height, 2000);
  EXPECT_EQ(papers[0].left, 10);
  EXPECT_EQ(papers[0].top, 20);
  EXPECT_EQ(papers[0].right, 30);
  EXPECT_EQ(papers[0].bottom, 40);
  EXPECT_EQ(papers[0].paperUnit, 1);
  EXPECT_EQ(std::wstring(papers[0].name), L"First");
  EXPECT_EQ(papers[1].id, 4098);
  EXPECT_EQ(papers[1].width, 1270) << "inches: 254 tenths each";
  EXPECT_EQ(papers[2].id, 4099);
  EXPECT_EQ(papers[2].width, 200) << "pixels stay";
  EXPECT_EQ(std::wstring(papers[2].name), longName.substr(0, 63)) << "63 characters and the terminator";
}

TEST_F(CustomPapers, WithoutAPaperFolderNoPmpFileCanBeNamed) {
  kvedSetEnv(L"PrinterDescDir", L"");
  // The refusals have their own numbers: -3 when no PMP file can be named, -2 when one cannot be
  // read, -4 when it cannot be written and -1 for bad arguments or no configuration.
  EXPECT_EQ(AddCustomPaper(L"trace.pc3", L"P", 200, 100, 0, 0, 0, 0, 1), -3);
  EXPECT_TRUE(customPapers().empty());
}

// A PMP file that cannot be read, the one the configuration names or the
// one named for it: its papers were never loaded, and the one paper added
// would replace them. Both files stay as they were, and a plot on the
// configuration runs and leaves them too.
TEST_F(CustomPapers, APmpFileThatCannotBeReadIsLeftAsItWas) {
  // The name AddCustomPaper makes for a configuration that names no PMP file. A file already there
  // is read first, and unknown contents end the call with -2.
  const std::string madeUp = descFolder + "/trace.pc3_AddCustomPaperPMP.pmp";
  ASSERT_TRUE(zarnWriteFile(madeUp, "papers of another kind"));
  EXPECT_EQ(AddCustomPaper(L"trace.pc3", L"P", 200, 100, 0, 0, 0, 0, 1), -2);
  EXPECT_EQ(zarnReadFile(madeUp), "papers of another kind");

  const std::string pmp = descFolder + "/trace.pmp";
  {
    // Makes the configuration name a PMP file of its own and saves that, so that the second half
    // goes through the named file and not the made-up one.
    PC3File config;
    ASSERT_TRUE(config.initPC3(configPath.c_str(), true));
    config.set_pmpfile(windows(pmp).c_str());
    ASSERT_TRUE(config.exportPC3(configPath.c_str()));
  }
  // Written after the export, so nothing the export does can alter the text that is compared
  // later.
  ASSERT_TRUE(zarnWriteFile(pmp, "papers this reader does not know"));
  const std::string pc3 = configFolder + "/trace.pc3";
  // Taken once the PMP name is in the file, so the comparison covers that entry as well.
  const std::string configuration = zarnReadFile(pc3);
  EXPECT_EQ(AddCustomPaper(L"trace.pc3", L"P", 200, 100, 0, 0, 0, 0, 1), -2);
  EXPECT_EQ(zarnReadFile(pmp), "papers this reader does not know");
  EXPECT_EQ(zarnReadFile(pc3), configuration);

  PlotUtility::PlotLayout record = traceRecord();
  record.deviceName = L"trace.pc3";
  EXPECT_EQ(ZarnPrintWithRawData(&record, 1, false, L""), 1);
  // Counts the document's end alone; what matters is that unreadable papers do not stop the plot.
  EXPECT_EQ(std::count(reactor.events.begin(), reactor.events.end(), "endDocument"), 1) << writer.bytes;
  EXPECT_EQ(zarnReadFile(pmp), "papers this reader does not know");
  EXPECT_EQ(zarnReadFile(pc3), configuration);
}

// The PMP file cannot be written (its folder would lie below a file): the
// answer says so and the configuration does not name papers that are not
// there.
TEST_F(CustomPapers, AFailedWriteLeavesTheConfigurationAsItWas) {
  // A plain file cannot have a folder below it, so creating the folder fails on any system and
  // whatever rights the test runs with.
  ASSERT_TRUE(zarnWriteFile(descFolder + "/plain", "a file where a folder should be"));
  kvedSetEnv(L"PrinterDescDir", windows(descFolder + "/plain/sub").c_str());
  const std::string pc3 = configFolder + "/trace.pc3";
  const std::string configuration = zarnReadFile(pc3);
  EXPECT_EQ(AddCustomPaper(L"trace.pc3", L"P", 200, 100, 0, 0, 0, 0, 1), -4);
  // Shows the order of the writes: the configuration may name the PMP file only once that file is
  // there.
  EXPECT_EQ(zarnReadFile(pc3), configuration);
  EXPECT_EQ(zarnReadFile(descFolder + "/plain"), "a file where a folder should be");
}

TEST_F(CustomPapers, WithoutAConfigurationFolderABareNameIsRefused) {
  kvedSetEnv(L"PrinterConfigDir", L"");
  // A bare name is looked up in the configuration folder. Without one the answer is -1, the same
  // as for a configuration that does not exist.
  EXPECT_EQ(AddCustomPaper(L"trace.pc3", L"P", 200, 100, 0, 0, 0, 0, 1), -1);
}

}  // namespace
