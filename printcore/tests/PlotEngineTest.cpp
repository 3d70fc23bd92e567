// The plot engine's documents on the trace driver: copies, the document's
// output name, a cancel during a page, a device that refuses the document,
// multi-page publishing, the calibration rectangle and a plain engine's
// pages outside a document; each checked against a golden trace and the
// reactors' events, with every driver object and memory block released.
// The host's vectorizer is taken out here, so that pages draw nothing and
// the traces show the document steps alone.
#include "EngineTestSupport.h"

#include <win32/Spooler.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <printcore/publish/PlotstampMark.h>
#include <testing/TestLanguage.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <ostream>

namespace {

using Events = std::vector<std::string>;

// Pages are blank here, so the traces depend on the document steps alone. Tests that need drawn
// lines use PageDrawing instead, which derives from EngineTest directly and keeps the vectorizer.
class PlotDocuments : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come after the base SetUp: a test on plain EngineTest does have the vectorizer, so
    // removing it earlier could be undone and the pages would draw again.
    zarnUnregisterGraphicsSystemService();
    setCapability = driverEntry<ZarnTraceSetCapabilityFunc>("ZarnTraceSetCapability");
    refuseDocuments = driverEntry<ZarnTraceRefuseDocumentsFunc>("ZarnTraceRefuseDocuments");
  }

  // Entry points of the trace driver, looked up again for each test and null until SetUp has run.
  ZarnTraceSetCapabilityFunc setCapability = nullptr;
  ZarnTraceRefuseDocumentsFunc refuseDocuments = nullptr;
};

// One run of plot() and what it must leave behind: the answer, the bytes that reached the port
// writer and the reactor's events in order. The answers used are 0 for done, 516 for a cancel or a
// refused document and 509 for a device that is not found.
struct DocumentCase {
  const char* name;
  long copies;
  bool plotToFile;
  const wchar_t* fileName;
  // Called after the record is filled and before the plot, so it may change the record, the driver
  // or the reactor. It takes the base fixture because DocumentCases is declared only after this
  // struct, which it uses as its parameter; the lambdas cast back down.
  void (*prepare)(PlotDocuments& test, PlotUtility::PlotLayout& record);
  int answer;
  const char* golden;  // the trace, or null for none written
  Events events;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const DocumentCase& which, std::ostream* out) { *out << which.name; }

// The using declarations make protected fixture members public, since the prepare lambdas stand
// outside the class and could not reach them otherwise.
class DocumentCases : public PlotDocuments, public ::testing::WithParamInterface<DocumentCase> {
 public:
  using PlotDocuments::addDriverFile;
  using PlotDocuments::progress;
  using PlotDocuments::reactor;
  using PlotDocuments::refuseDocuments;
};

// For cases that plot the record just as traceRecord() fills it.
void nothing(PlotDocuments&, PlotUtility::PlotLayout&) {}

// The number after beginDocument is the copy count as the caller gave it, and the 0 after
// beginPlot marks a plot that is no preview.
const Events kOnePage = {"beginPlot 0", "beginDocument 1", "beginPage", "endPage", "endDocument", "endPlot"};

TEST_P(DocumentCases, RunsTheDocumentAsTheTraceShows) {
  PlotUtility::PlotLayout record = traceRecord();
  GetParam().prepare(*this, record);
  EXPECT_EQ(plot(record, GetParam().copies, GetParam().plotToFile, GetParam().fileName), GetParam().answer);
  // A case without a golden trace still checks the output: not one byte may have reached the
  // writer.
  if (GetParam().golden) expectGoldenTrace(GetParam().golden, writer.bytes);
  else EXPECT_EQ(writer.bytes, "") << "no document was opened";
  EXPECT_EQ(reactor.events, GetParam().events);
  // Holds for the failing cases too: where no job was opened both sides are 0, and a cancelled job
  // has to be closed like a finished one.
  EXPECT_EQ(static_cast<int>(writer.opened.size()), writer.closes) << "every job opened was closed";
}

// Counts of 0 and 100 share the one-copy trace, yet their events still report 0 and 100: the
// reactor hears the count asked for, not the one used. Three copies give three beginPage and
// endPage pairs inside a single beginDocument and endDocument pair, although the driver gets three
// documents.
INSTANTIATE_TEST_SUITE_P(
    Documents, DocumentCases,
    ::testing::Values(
        DocumentCase{"OneCopy", 1, false, L"", nothing, 0, "engine-one-page.trace", kOnePage},
        DocumentCase{"NoCopiesGiveOne", 0, false, L"", nothing, 0, "engine-one-page.trace",
                     {"beginPlot 0", "beginDocument 0", "beginPage", "endPage", "endDocument", "endPlot"}},
        DocumentCase{"AHundredCopiesGiveOne", 100, false, L"", nothing, 0, "engine-one-page.trace",
                     {"beginPlot 0", "beginDocument 100", "beginPage", "endPage", "endDocument", "endPlot"}},
        DocumentCase{"ThreeCopiesToADriverAreThreeDocuments", 3, false, L"", nothing, 0, "engine-three-copies.trace",
                     {"beginPlot 0", "beginDocument 3", "beginPage", "endPage", "beginPage", "endPage", "beginPage",
                      "endPage", "endDocument", "endPlot"}},
        DocumentCase{"ToANamedFile", 1, true, L"C:\\plots\\a-Model.plt", nothing, 0, "engine-to-file.trace",
                     {"beginPlot 0", "beginDocument 1 file", "beginPage", "endPage", "endDocument", "endPlot"}},
        DocumentCase{"ToAFilePortWithoutAName", 1, true, L"",
                     [](PlotDocuments& test, PlotUtility::PlotLayout& record) {
                       // The cast holds because the one caller, the TEST_P body, passes its own
                       // DocumentCases object. The record must name the same file that is written
                       // here, or the plot would find no device. The FILE: port alone makes this a
                       // plot to file: plotToFile is set but no name is given.
                       static_cast<DocumentCases&>(test).addDriverFile("file.pc3", L"Zarn Trace 1.0", L"FILE:");
                       record.deviceName = L"file.pc3";
                     },
                     0, "engine-file-port.trace",
                     {"beginPlot 0", "beginDocument 1 file", "beginPage", "endPage", "endDocument", "endPlot"}},
        DocumentCase{"ToAnotherPortNoOutputName", 1, false, L"",
                     [](PlotDocuments& test, PlotUtility::PlotLayout& record) {
                       // The counterpart of the FILE: case: a port that is no file, with
                       // plotToFile false, so the event carries no "file" and the plain one-page
                       // events are expected.
                       static_cast<DocumentCases&>(test).addDriverFile("com.pc3", L"Zarn Trace 1.0", L"COM1:");
                       record.deviceName = L"com.pc3";
                     },
                     0, "engine-other-port.trace", kOnePage},
        DocumentCase{"ACancelDuringThePageSkipsItsEndButEndsTheDocument", 2, false, L"",
                     [](PlotDocuments& test, PlotUtility::PlotLayout&) {
                       auto& cases = static_cast<DocumentCases&>(test);
                       // The flag goes up while the first page begins and stays up. With two
                       // copies the events therefore show beginPage and plotCancelled twice,
                       // without an endPage, and then a third plotCancelled where endDocument
                       // would stand.
                       cases.reactor.onBeginPage = [&cases] { cases.progress.cancel = true; };
                     },
                     516, "engine-cancelled.trace",
                     {"beginPlot 0", "beginDocument 2", "beginPage", "plotCancelled", "beginPage", "plotCancelled",
                      "plotCancelled", "endPlot"}},
        DocumentCase{"ADeviceThatRefusesTheDocument", 1, false, L"",
                     [](PlotDocuments& test, PlotUtility::PlotLayout&) {
                       // The reactor hears beginDocument before the device is asked, so that event
                       // appears even though the document is refused; no page events and no
                       // endDocument follow, only endPlot.
                       static_cast<DocumentCases&>(test).refuseDocuments(TRUE);
                     },
                     516, nullptr, {"beginPlot 0", "beginDocument 1", "endPlot"}},
        DocumentCase{"ADeviceNobodyAnswers", 1, false, L"",
                     [](PlotDocuments&, PlotUtility::PlotLayout& record) { record.deviceName = L"Nobody.pc3"; }, 509,
                     nullptr, {"beginPlot 0", "beginDocument 1", "endPlot"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Drives the engine step by step instead of through plot(), because the failure code and its cause
// are read from the engine object between the steps.
TEST_F(PlotDocuments, AFailedDocumentSaysWhyThroughTheEngine) {
  PlotUtility::PlotLayout record = traceRecord();
  refuseDocuments(TRUE);
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  auto* imp = dynamic_cast<KvPlPlotEngineImp*>(engine);
  ASSERT_NE(imp, nullptr);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  {
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    // The settings are handed over by address, so the record has to outlive the info; it is
    // declared outside this block for that reason.
    info.implementation()->setOverrideSettings(&record);
    // The cause is in the user's language.
    const struct {
      const char* language;
      const wchar_t* cause;
    } languages[] = {{"en", L"the device refused the document"}, {"zh-CN", L"设备拒绝了该文档"}};
    for (const auto& l : languages) {
      // The language is in force for one pass of the loop, so the cause has to be compared before
      // the pass ends. Failing again in the second language shows that the text is not kept from
      // the first.
      ScopedLanguage language(l.language);
      EXPECT_EQ(engine->beginDocument(info, L"a.dwg", nullptr, 1, false, L""), 516);
      EXPECT_EQ(imp->documentFailure(), 516);
      EXPECT_STREQ(imp->documentFailureCause(), l.cause) << l.language;
    }
    // The same engine, still inside the same plot, must accept a document once the device does, so
    // an earlier refusal may not stick.
    refuseDocuments(FALSE);
    EXPECT_EQ(engine->beginDocument(info, L"a.dwg", nullptr, 1, false, L""), 0);
    // The answer and the failure are two separate things: beginDocument answers 0 because the
    // document went through, while documentFailure() tells that its page stayed empty. A plain
    // engine plots the page within beginDocument, which is why the code is already set here.
    EXPECT_EQ(imp->documentFailure(), 508) << "without a vectorizer the page drew nothing";
  }
  engine->endPlot(nullptr);
  engine->destroy();
}

// Through printcore's own port writer: a plot cancelled while its page is
// drawn delivers nothing, and the file an earlier plot wrote stays as it
// was; the next plot writes it.
TEST_F(PlotDocuments, ACancelledPlotLeavesTheEarlierPlotFileAsItWas) {
  const std::string target = folder("out") + "/a-Model.plt";
  ASSERT_TRUE(zarnWriteFile(target, "an earlier plot"));
  // Null takes away the recording writer, so the results are checked in the target file on disk
  // and not in writer.bytes.
  kvplSetEnginePortWriter(nullptr);
  PlotUtility::PlotLayout record = traceRecord();
  reactor.onBeginPage = [this] { progress.cancel = true; };
  // The cancel comes after the document has begun, which is the point at risk: a writer that
  // opened the target at once would already have emptied the earlier file.
  EXPECT_EQ(plot(record, 1, true, windows(target).c_str()), 516);
  EXPECT_EQ(zarnReadFile(target), "an earlier plot");

  // Both have to be undone: the flag stays set until it is cleared, and the hook would raise it
  // again at the next page.
  progress.cancel = false;
  reactor.onBeginPage = nullptr;
  EXPECT_EQ(plot(record, 1, true, windows(target).c_str()), 0);
  // Finding a line of the trace in place of the earlier text shows that the second plot replaced
  // the file.
  EXPECT_NE(zarnReadFile(target).find("StartDocument"), std::string::npos) << zarnReadFile(target);
}

// One engine plotting two documents (a publish job's sheets) whose margins
// differ from the driver paper's: the paper has its own margins again when
// the plot ends, not those of the first document.
TEST_F(PlotDocuments, TheDriverPaperHasItsOwnMarginsAgainAfterSeveralDocuments) {
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  // Two documents are needed to show the point. If the second one saved the margins it found, it
  // would save those of the first, and the end of the plot would put back 10 instead of the
  // paper's own.
  for (double margin : {10.0, 20.0}) {
    PlotUtility::PlotLayout record = traceRecord();
    record.leftMargin = record.rightMargin = record.topMargin = record.bottomMargin = margin;
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    info.implementation()->setOverrideSettings(&record);
    EXPECT_EQ(engine->beginDocument(info, L"a.dwg", nullptr, 1, false, L""), 0) << margin;
    engine->endDocument(nullptr);
  }
  engine->endPlot(nullptr);
  engine->destroy();

  // A configuration built from nothing but the driver's name and port, so that the paper sizes it
  // reads come from the driver and not from the record or the engine used above.
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(L"Zarn Trace 1.0");
  config.set_plot_name(L"Zarn Trace 1.0");
  config.set_port(L"LPT1:");
  ASSERT_TRUE(config.initHdiDriverInfo());
  ASSERT_TRUE(config.initDriverMrg());
  Papersize a4;
  ASSERT_TRUE(config.getPaperInfo(L"A4", a4));
  // Neither document's margin may show here; 50 is what the driver's A4 has of its own.
  EXPECT_EQ(a4.left, 50);
  EXPECT_EQ(a4.top, 50);
}

TEST_F(PlotDocuments, PublishModeTwoOpensOneDocumentPerCopyForTheJobsSheets) {
  // Set before the plot begins, so that the driver already reports that it takes several pages
  // when the engine opens the document.
  setCapability(kZarnCapsMultiPage, 1);
  PlotUtility::PlotLayout record = traceRecord();
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPublishEngine(engine), eOk);
  auto* publish = dynamic_cast<KvPlPlotPublishEngine*>(engine);
  ASSERT_NE(publish, nullptr);
  publish->setMutiPage(2);
  publish->setReady(true);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  {
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    info.implementation()->setOverrideSettings(&record);
    KvPlPlotParams params;
    ASSERT_EQ(engine->beginDocument(info, L"a.dwg", &params, 1, false, L""), 0);
    // Here a publish engine differs from a plain one, whose beginDocument plots the page itself:
    // this one opens the document and waits for beginPage.
    EXPECT_EQ(traceLines("StartPage"), 0) << "no sheet until the job asks";
    for (int sheet = 0; sheet < 2; ++sheet) {
      KvPlPlotPageInfo page;
      // The third argument marks the last sheet, so it is false for sheet 0 and true for sheet 1.
      EXPECT_EQ(engine->beginPage(page, info, sheet == 1, &params), 0);
      EXPECT_EQ(engine->endPage(&params), 0);
    }
    EXPECT_EQ(engine->endDocument(&params), 0);
  }
  engine->endPlot(nullptr);
  engine->destroy();
  expectGoldenTrace("engine-publish-two-sheets.trace", writer.bytes);
  // Two page pairs stand inside one document pair, so the sheets share a document and do not open
  // one each.
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "beginDocument 1", "beginPage", "endPage", "beginPage", "endPage",
                                    "endDocument", "endPlot"}));
}

// The paper is checked at each sheet, not when the document opens: the document begins with the
// good record, and the paper is spoilt only afterwards.
TEST_F(PlotDocuments, APublishSheetOnAPaperTooSmallOrUnusableAnswers520) {
  setCapability(kZarnCapsMultiPage, 1);
  PlotUtility::PlotLayout record = traceRecord();
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPublishEngine(engine), eOk);
  auto* publish = dynamic_cast<KvPlPlotPublishEngine*>(engine);
  publish->setMutiPage(2);
  publish->setReady(true);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  {
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    info.implementation()->setOverrideSettings(&record);
    ASSERT_EQ(engine->beginDocument(info, L"a.dwg", nullptr, 1, false, L""), 0);
    // 9 square millimetres, below the ten a tenth of a millimetre asks;
    // sides whose product looks large enough but no device can take.
    const struct {
      // 3 x 3 gives 9, just under the limit of 10. -100 x -100 gives 10000 and would pass a check
      // of the area alone, as would 1e12 x 1e12. A comparison with NAN is false, so a test for
      // "too small" would let it through.
      double width, height;
    } papers[] = {{3, 3}, {-100, -100}, {1e12, 1e12}, {NAN, 297}};
    for (const auto& paper : papers) {
      // The info still points at this record, so changing it in place is enough for the next
      // beginPage to see the new paper.
      record.paperWidth = paper.width;
      record.paperHeight = paper.height;
      KvPlPlotPageInfo page;
      // No endPage follows a sheet that was refused. The document stays open, takes the next
      // attempt, and endDocument still answers 0 afterwards.
      EXPECT_EQ(engine->beginPage(page, info, true, nullptr), 520) << paper.width;
      EXPECT_EQ(publish->documentFailure(), 520);
    }
    EXPECT_EQ(engine->endDocument(nullptr), 0);
  }
  engine->endPlot(nullptr);
  engine->destroy();
  EXPECT_EQ(traceLines("StartPage"), 0) << "the sheet never started";
}

TEST_F(PlotDocuments, APublishEngineSetsItsDriversLayerOptionAtEverySheet) {
  // Reads an option back from the driver by the driver's name, so the test sees what arrived there
  // and not merely what the engine holds.
  auto optionOf = driverEntry<int (*)(const wchar_t*, int)>("ZarnPlotorDriverOption");
  PlotUtility::PlotLayout record = traceRecord();
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPublishEngine(engine), eOk);
  dynamic_cast<KvPlPlotPublishEngine*>(engine)->setIncludeLayer(1);
  EXPECT_EQ(plot(engine, record), 0);
  EXPECT_EQ(optionOf(L"Zarn Trace 1.0", kDriverOptionIncludeLayers), 1);
}

TEST_F(PlotDocuments, ACopiedPublishEngineSharesTheDriverObjectsAndTakesTheValues) {
  auto* source = new KvPlPlotPublishEngine;
  source->setMutiPage(2);
  source->setXOR(true);
  source->setIncludeLayer(3);
  // Counted once the source exists, so that an unchanged count after the copy means the copy made
  // no driver object of its own.
  const int live = liveObjects();
  auto* copy = new KvPlPlotPublishEngine(*source);
  EXPECT_EQ(liveObjects(), live) << "shared, not made again";
  EXPECT_EQ(copy->GetMutiPagePublish(), 2);
  EXPECT_TRUE(copy->PulibshXOR());
  EXPECT_EQ(copy->includeLayer(), 3);
  // Checked before the comparison below, since two null contexts would also be equal.
  EXPECT_NE(copy->GetOutputDC(), nullptr);
  EXPECT_EQ(copy->GetOutputDC(), source->GetOutputDC());
  source->destroy();
  // The source has given up its references by now. A count that fell would mean the copy was left
  // with pointers to released objects.
  EXPECT_EQ(liveObjects(), live) << "the copy keeps its references";
  copy->destroy();
}

// Each page call answers 0 although no document was begun, and neither the port writer nor the
// reactor notices: the events go straight from beginPlot to endPlot.
TEST_F(PlotDocuments, APlainEnginesPagesOutsideADocumentDrawNothing) {
  PlotUtility::PlotLayout record = traceRecord();
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  {
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    info.implementation()->setOverrideSettings(&record);
    KvPlPlotPageInfo page;
    EXPECT_EQ(engine->beginPage(page, info, true, nullptr), 0);
    EXPECT_EQ(engine->beginGenerateGraphics(nullptr), 0);
    EXPECT_EQ(engine->endPage(nullptr), 0);
  }
  engine->endPlot(nullptr);
  engine->destroy();
  EXPECT_EQ(writer.bytes, "");
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "endPlot"}));
}

TEST_F(PlotDocuments, ACancelRightAfterBeginPlotAnswers516) {
  // Raised before the engine exists, so the first check of the progress inside beginPlot meets it.
  // The reactor has heard beginPlot by then, and it still gets its endPlot from the call below,
  // even though beginPlot failed.
  progress.cancel = true;
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  EXPECT_EQ(engine->beginPlot(&progress, nullptr), 516);
  engine->endPlot(nullptr);
  engine->destroy();
  EXPECT_EQ(reactor.events, (Events{"beginPlot 0", "plotCancelled", "endPlot"}));
}

TEST_F(PlotDocuments, TheCalibrationRectangleIsThePlotWindowCentredInThePrintableArea) {
  addDriverFile("calibrate.pc3", L"Zarn Trace 1.0");
  PlotUtility::PlotLayout record = traceRecord();
  record.deviceName = L"calibrate.pc3";
  // The caller supplies the configuration for a calibration. It is loaded from the same file that
  // the record names, with its driver opened by initDriverMrg before it is handed over.
  PC3File configuration;
  ASSERT_TRUE(configuration.initPC3(windows(configFolder + "/calibrate.pc3").c_str(), true));
  ASSERT_TRUE(configuration.initDriverMrg());
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  auto* imp = dynamic_cast<KvPlPlotEngineImp*>(engine);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  {
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    info.implementation()->setOverrideSettings(&record);
    EXPECT_EQ(imp->beginCalibrationDocument(info, &configuration, nullptr), 0);
    // The configuration stays the same and only the record's device name changes, so the 509
    // depends on that name: a "$:" name stands for a driver itself, not for a configuration file.
    record.deviceName = L"$:Zarn Trace 1.0";
    EXPECT_EQ(imp->beginCalibrationDocument(info, &configuration, nullptr), 509) << "a driver by its inner name";
  }
  engine->endPlot(nullptr);
  engine->destroy();
  expectGoldenTrace("engine-calibration.trace", writer.bytes);
}

// ---------------------------------------------------------------- copies on a Windows printer

struct CopiesCase {
  const char* name;
  const char* deviceLines;  // the printer's [Device] section
  bool devmodeCopies;       // DM_COPIES in the DEVMODE
  long copies;
  // What plotDocumentCount returns, the number of times the document is to be sent. Multiplied by
  // dmCopies it gives the copies that come out: 1 x 3 for three copies, 6 x 1 for six.
  int documents;
  short dmCopies;
};

void PrintTo(const CopiesCase& which, std::ostream* out) { *out << which.name; }

class WindowsPrinterCopies : public DeviceTest, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(WindowsPrinterCopies, ThePrinterMakesTheCopiesWhenItsDriverCan) {
  // The limit comes from the Copies line in the [Device] section, which has to stay last because
  // the case's own lines are appended to it.
  addPrinter("Copier", std::string("[Printer]\nPort=USB001\nDriver=Zarn Copier\n[Papers]\n9=A4,2100,2970\n"
                                   "[Device]\nResolution=300\n") +
                           GetParam().deviceLines);
  PC3File config;
  // False because the name is that of a Windows printer; the tests that load a PC3 file by its
  // path pass true.
  ASSERT_TRUE(config.initPC3(L"Copier", false));
  ASSERT_NE(config.getDevmode(), nullptr);
  // Set or cleared explicitly, so that the case does not depend on the fields the printer's
  // DEVMODE came with.
  if (GetParam().devmodeCopies) config.getDevmode()->dmFields |= DM_COPIES;
  else config.getDevmode()->dmFields &= ~DM_COPIES;
  // This call also writes dmCopies, so it has to run before the DEVMODE is checked. Without
  // DM_COPIES the printer cannot be asked for copies, and three copies become three documents even
  // though the limit is 5.
  EXPECT_EQ(plotDocumentCount(config, GetParam().copies), GetParam().documents);
  EXPECT_EQ(config.getDevmode()->dmCopies, GetParam().dmCopies);
}

INSTANTIATE_TEST_SUITE_P(Copies, WindowsPrinterCopies,
                         ::testing::Values(CopiesCase{"ThreeOfFiveInOneDocument", "Copies=5\n", true, 3, 1, 3},
                                           CopiesCase{"FiveOfFive", "Copies=5\n", true, 5, 1, 5},
                                           CopiesCase{"SixOfFiveInSixDocuments", "Copies=5\n", true, 6, 6, 1},
                                           CopiesCase{"WithoutDmCopiesOneDocumentEach", "Copies=5\n", false, 3, 3, 1},
                                           CopiesCase{"NoneGiveOne", "Copies=5\n", true, 0, 1, 1},
                                           CopiesCase{"AHundredGiveOne", "Copies=5\n", true, 100, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---------------------------------------------------------------- page drawing

namespace {

// Keeps the vectorizer that EngineTest provides, so the lines added to model space really appear
// in the trace as Polyline entries.
class PageDrawing : public EngineTest {
 protected:
  void addLine(double x1, double y1, double x2, double y2, OdUInt16 colour) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x1, y1, 0));
    line->setEndPoint(OdGePoint3d(x2, y2, 0));
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(line);
    line->setColorIndex(colour);  // appending gives the drawing's defaults
    line->close();
  }
};

TEST_F(PageDrawing, TheWindowIsDrawnWithinThePlotAreaAtItsScale) {
  // Lies inside the plot window, as the control for the second line, which has to be cut at both
  // edges. The two colours keep the lines apart.
  addLine(10, 10, 90, 40, 1);
  addLine(-50, 20, 150, 20, 5);  // reaches beyond the window on both sides
  PlotUtility::PlotLayout record = traceRecord();
  EXPECT_EQ(plot(record), 0);
  expectGoldenTrace("engine-page-drawing.trace", writer.bytes);
}

}  // namespace

namespace {

// A stamp of the layout and device names at the top left, 10 mm in from
// the printable area, logged.
void writeStampSettings(const std::wstring& settingsFile, const std::wstring& logFile) {
  CKvPlotstampMark stamp;
  stamp.m_showLayoutName = 1;
  stamp.m_showDeviceName = 1;
  stamp.m_oneRow = 1;
  stamp.m_placement = 1;
  stamp.m_orientation = 1;
  stamp.m_inverted = 0;
  stamp.m_units = 1;
  stamp.m_offsetXMm = 10;
  stamp.m_offsetYMm = 10;
  stamp.m_textHeightMm = 4;
  stamp.m_offsetFromPrintableArea = 1;
  stamp.m_createLog = 1;
  stamp.m_logFileName = logFile.c_str();
  stamp.setPssFilePath(settingsFile.c_str());
  ASSERT_EQ(stamp.writeToPssFile(), 1);
  // The engine is given no path by the tests; it finds the stamp settings through this variable,
  // which therefore has to name the file just written.
  kvedSetEnv(L"PSSFilename", settingsFile.c_str());
}

// The settings file read, changed and written back.
void editStampSettings(const std::wstring& settingsFile, const std::function<void(CKvPlotstampMark&)>& edit) {
  CKvPlotstampMark stamp;
  stamp.setPssFilePath(settingsFile.c_str());
  ASSERT_EQ(stamp.loadPssFile(), 1);
  edit(stamp);
  ASSERT_EQ(stamp.writeToPssFile(), 1);
}

TEST_F(PageDrawing, EveryPlottedPageIsStampedAndLoggedOnce) {
  addLine(10, 10, 90, 40, 1);
  const std::string stamps = folder("stamps");
  writeStampSettings(windows(stamps + "/plot.pss"), windows(stamps + "/plot.log"));
  PlotUtility::PlotLayout record = traceRecord();
  record.plotStamp = 1;
  // Two copies are two documents of one page each, so two stamps and two log lines are expected:
  // the log has one entry for each page plotted.
  EXPECT_EQ(plot(record, 2), 0);
  EXPECT_EQ(traceLines("Text "), 2) << writer.bytes;
  // Placement 1, horizontal, one line: (a, b + 2h) with a = 10 mm in dots.
  EXPECT_EQ(traceLines("Text 236,"), 2) << writer.bytes;
  EXPECT_NE(writer.bytes.find("escapement=0 orientation=0"), std::string::npos);
  const std::string log = zarnReadFile(stamps + "/plot.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  // Log lines end in CR LF, so cutting at the first CR leaves the first entry without its line
  // end.
  EXPECT_EQ(log.substr(0, log.find('\r')), "模型, $:Zarn Trace 1.0") << "the model layout's local name and the device";
}

TEST_F(PageDrawing, StampUnitsInPixelsOnAMillimetrePaperTakeTheMillimetreOffsets) {
  addLine(10, 10, 90, 40, 1);
  const std::string stamps = folder("stamps");
  writeStampSettings(windows(stamps + "/plot.pss"), windows(stamps + "/plot.log"));
  editStampSettings(windows(stamps + "/plot.pss"), [](CKvPlotstampMark& stamp) {
    stamp.m_units = 2;
    // 500 is chosen to differ clearly from 236, the dots of the 10 mm offset that is still in the
    // file; a stamp at 236 shows that the pixel offsets were passed over.
    stamp.m_offsetXPixel = 500;
    stamp.m_offsetYPixel = 500;
  });
  PlotUtility::PlotLayout record = traceRecord();
  record.plotStamp = 1;
  EXPECT_EQ(plot(record), 0);
  EXPECT_EQ(traceLines("Text 236,"), 1) << writer.bytes;
}

// Stamp settings beyond any page (a damaged settings file) leave the page
// unstamped; the drawing itself is plotted.
TEST_F(PageDrawing, StampSettingsBeyondAnyPageLeaveThePageUnstamped) {
  addLine(10, 10, 90, 40, 1);
  const std::string stamps = folder("stamps");
  writeStampSettings(windows(stamps + "/plot.pss"), windows(stamps + "/plot.log"));
  const struct {
    const char* what;
    double height, offset;
  } cases[] = {{"a text height of 1e300 mm", 1e300, 10}, {"an offset of 1e300 mm", 5, 1e300},
               {"an offset that is no number", 5, NAN}, {"a text height and an offset of 1e14 mm", 1e14, 1e14}};
  // Each pass loads what the previous one wrote, so both the height and the offset are set every
  // time; otherwise an extreme value would carry over into the next case. The harmless 5 and 10
  // leave one value at fault in the first three cases.
  for (const auto& c : cases) {
    {
      CKvPlotstampMark stamp;
      stamp.setPssFilePath(windows(stamps + "/plot.pss").c_str());
      ASSERT_EQ(stamp.loadPssFile(), 1);
      stamp.m_textHeightMm = c.height;
      stamp.m_offsetXMm = c.offset;
      ASSERT_EQ(stamp.writeToPssFile(), 1);
    }
    // The writer collects across plots, so it is emptied to let the counts below refer to this
    // case alone.
    writer.bytes.clear();
    PlotUtility::PlotLayout record = traceRecord();
    record.plotStamp = 1;
    EXPECT_EQ(plot(record), 0) << c.what;
    EXPECT_EQ(traceLines("Polyline"), 1) << c.what;
    EXPECT_EQ(traceLines("Text"), 0) << c.what << writer.bytes;
  }
}

TEST_F(PageDrawing, APreviewIsNotLoggedNorSentToThePlotter) {
  addLine(10, 10, 90, 40, 1);
  const std::string stamps = folder("stamps");
  writeStampSettings(windows(stamps + "/plot.pss"), windows(stamps + "/plot.log"));
  PlotUtility::PlotLayout record = traceRecord();
  record.plotStamp = 1;
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPreviewEngine(engine, 0), eOk);
  EXPECT_EQ(plot(engine, record), 0);
  EXPECT_EQ(traceLines("StartPage"), 0) << "the page goes to the preview device";
  EXPECT_FALSE(std::filesystem::exists(stamps + "/plot.log"));
  // The first event carries 1 where a real plot has 0, which is how a reactor can tell the two
  // apart.
  EXPECT_EQ(reactor.events.front(), "beginPlot 1") << "the reactors hear of a preview";
}

TEST_F(PageDrawing, APlotAreaOffThePrintableAreaDrawsNothingNotEvenTheStamp) {
  addLine(10, 10, 90, 40, 1);
  const std::string stamps = folder("stamps");
  writeStampSettings(windows(stamps + "/plot.pss"), windows(stamps + "/plot.log"));
  PlotUtility::PlotLayout record = traceRecord();
  record.plotStamp = 1;
  record.plotOriginX = 1000;  // a metre to the right of the paper
  KvPlPlotEngine* engine = nullptr;
  ASSERT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
  auto* imp = dynamic_cast<KvPlPlotEngineImp*>(engine);
  ASSERT_NE(imp, nullptr);
  ASSERT_EQ(engine->beginPlot(&progress, nullptr), 0);
  {
    KvPlPlotInfo info;
    OdDbObjectId layoutId = currentLayoutId();
    info.setLayout(layoutId);
    info.implementation()->setOverrideSettings(&record);
    EXPECT_EQ(engine->beginDocument(info, L"a.dwg", nullptr, 1, false, L""), 0);
    // Compare the 508 given when there is no vectorizer: here the page could be drawn but nothing
    // of it falls on the paper, so the document counts as a success.
    EXPECT_EQ(imp->documentFailure(), 0) << "an empty page is no failure";
  }
  engine->endPlot(nullptr);
  engine->destroy();
  // The blank page is still sent to the device and ended properly. It is the stamp and its log
  // entry that are left out along with the drawing.
  EXPECT_EQ(traceLines("EndPage"), 1);
  EXPECT_EQ(traceLines("Polyline"), 0);
  EXPECT_EQ(traceLines("Text"), 0);
  EXPECT_FALSE(std::filesystem::exists(stamps + "/plot.log"));
}

// Scales and offsets no device could show (typed at -PLOT) put the plot's
// dots beyond any integer: the page is drawn clipped to the paper, without
// a conversion that overflows.
TEST_F(PageDrawing, AScaleOrOffsetBeyondAnyDeviceDrawsAClippedPage) {
  addLine(10, 10, 90, 40, 1);
  struct Case {
    const char* what;
    // Converting a double to an integer that cannot hold it is undefined in C++, so values like
    // these have to be limited while they are still doubles. The cases push the dots out by a huge
    // scale, shrink them to nothing, and shift them far to either side.
    double numerator, denominator, originX;
  } cases[] = {
      {"1e300:1", 1e300, 1, 0},
      {"1:1e300", 1, 1e300, 0},
      {"an offset of 1e300 mm", 1, 1, 1e300},
      {"an offset of -1e18 mm", 1, 1, -1e18},
  };
  for (const Case& c : cases) {
    writer.bytes.clear();
    PlotUtility::PlotLayout record = traceRecord();
    record.customScaleNumerator = c.numerator;
    record.customScaleDenominator = c.denominator;
    record.plotOriginX = c.originX;
    EXPECT_EQ(plot(record), 0) << c.what;
    // What is drawn is left open, since it differs from case to case; the page must simply be
    // carried through to its end.
    EXPECT_EQ(traceLines("EndPage"), 1) << c.what;
  }
}

TEST_F(PageDrawing, WithoutTheHostsVectorizerAPageAnswers508AndDrawsNothing) {
  addLine(10, 10, 90, 40, 1);
  zarnUnregisterGraphicsSystemService();
  PlotUtility::PlotLayout record = traceRecord();
  // plot() answers 0 because the document itself succeeds. The 508 is kept in the engine's
  // documentFailure(), which AFailedDocumentSaysWhyThroughTheEngine reads.
  EXPECT_EQ(plot(record), 0);
  EXPECT_EQ(traceLines("StartPage"), 1);
  EXPECT_EQ(traceLines("Polyline"), 0);
  EXPECT_EQ(traceLines("Pen"), 0);
}

}  // namespace

namespace {

// The plotted lines of the trace, without the document's own lines.
std::string polylinesOf(const std::string& trace) {
  std::istringstream lines(trace);
  std::string kept;
  // rfind from position 0 is a test for "begins with", so a line that merely contains the word is
  // dropped. What is left can be compared between plots on different devices, whose document lines
  // may differ.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Polyline", 0) == 0) kept += line + "\n";
  return kept;
}

// A PMP file's calibration scale that is no scale (0, below 0, or a text
// that is no number, as a damaged file holds) would shrink the whole plot to a dot:
// the page is plotted uncalibrated instead.
TEST_F(PageDrawing, ACalibrationScaleThatIsNoScalePlotsUncalibrated) {
  addLine(10, 10, 90, 40, 1);
  PlotUtility::PlotLayout record = traceRecord();
  ASSERT_EQ(plot(record), 0);
  const std::string uncalibrated = polylinesOf(writer.bytes);
  // An empty reference would make every comparison below succeed without a line having been
  // plotted.
  ASSERT_NE(uncalibrated, "");

  // NAN is a float, and a braced list in a range-for must have a single element type, hence the
  // cast.
  for (double scale : {0.0, -2.0, static_cast<double>(NAN)}) {
    const std::wstring path = addDriverFile("scaled.pc3", L"Zarn Trace 1.0");
    {
      // The inner block ends the configuration's life before the plot opens the same file. The
      // device file is written afresh in each pass, so no scale is left over from the one before.
      PC3File config;
      ASSERT_TRUE(config.initPC3(path.c_str(), true));
      config.set_pmpfile(windows(folder("pmp") + "/scaled.pmp").c_str());
      config.set_pmpscaleX(scale);
      ASSERT_TRUE(config.exportPC3(path.c_str()));
    }
    writer.bytes.clear();
    record.deviceName = L"scaled.pc3";
    ASSERT_EQ(plot(record), 0);
    // The first plot used the driver directly and this one goes through scaled.pc3, so equal lines
    // mean that neither the file nor its bad scale changed the drawing.
    EXPECT_EQ(polylinesOf(writer.bytes), uncalibrated) << scale;
  }
}

}  // namespace
