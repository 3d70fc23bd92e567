/*
 * Puts test doubles at the edges of a real plot engine: the port writer collects the output bytes,
 * the progress object answers whether the plot is cancelled, and the reactor logs events as
 * strings. The EngineTest fixture owns the three, hooks writer and reactor into library-wide state
 * in SetUp and unhooks them in TearDown. Its plot helpers take one engine from beginPlot to
 * destroy, after which a test reads the writer's bytes and the reactor's events. Counts of driver
 * objects and memory blocks taken at the end of SetUp are the baseline for the release checks.
 */
#pragma once
// The plot engine on the trace driver: a writer that keeps what the device
// writes, a progress object a test cancels, a reactor that records the
// plot's events, a plot record for "Zarn Trace 1.0", golden traces, and
// the checks that a plot releases every driver object and memory block.
#include "DeviceTestSupport.h"

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PlotEngine.h>
#include <printcore/engine/PlotFactory.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/PlotReactors.h>
#include <printcore/publish/PageSetups.h>

#include <host/PlotVectorizer.h>
#include <plot/PortWriter.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Opening and writing succeed whatever comes in; only close can fail, when a test sets failClose.
// Nothing is cleared between openings, so the bytes of several plots run on in one string.
class RecordingPortWriter : public IPortWriter {
 public:
  bool open(const wchar_t* name, const wchar_t*) override {
    // A null name is kept as an empty string, because a std::wstring cannot be built from null.
    opened.emplace_back(name ? name : L"");
    return true;
  }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    // The explicit length keeps zero bytes inside the data; without it the append would stop at
    // the first one.
    bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override {
    // Counted before the answer is given, so a close that fails counts too.
    ++closes;
    return !failClose;
  }
  void setProgress(IPortJobProgress*) override {}

  std::string bytes;
  std::vector<std::wstring> opened;
  int closes = 0;
  bool failClose = false;  // as a destination that cannot be written
};

class TestProgress : public KvPlPlotProgress {
 public:
  bool isPlotCancelled() const override { return cancel; }
  // Any status but kPlotContinue sets the flag, and kPlotContinue clears it. The particular reason
  // is not kept: plotCancelStatus reports each of them as kPlotCanceledByCaller.
  void setPlotCancelStatus(PlotCancelStatus status) override { cancel = status != kPlotContinue; }
  PlotCancelStatus plotCancelStatus() const override { return cancel ? kPlotCanceledByCaller : kPlotContinue; }
  void setPlotProgressRange(int, int) override {}
  void getPlotProgressRange(int& low, int& high) const override { low = high = 0; }
  void setPlotProgressPos(int position) override { this->position = position; }
  int plotProgressPos() const override { return position; }
  bool isSheetCancelled() const override { return false; }
  void setSheetCancelStatus(SheetCancelStatus) override {}
  SheetCancelStatus sheetCancelStatus() const override { return kSheetContinue; }
  void setSheetProgressRange(int, int) override {}
  void getSheetProgressRange(int& low, int& high) const override { low = high = 0; }
  void setSheetProgressPos(int) override {}
  int sheetProgressPos() const override { return 0; }
  bool setIsVisible(bool) override { return true; }
  bool isVisible() const override { return false; }
  bool setStatusMsgString(const OdChar*) override { return true; }
  bool getStatusMsgString(OdChar*&) const override { return false; }
  void heartbeat() override {}

  bool cancel = false;
  int position = 0;
};

// Events land in one list in order of arrival, so a test can compare the whole sequence. The hooks
// run after their event is recorded and let a test act in mid-plot, for example by setting the
// progress object's cancel flag as a page begins.
class RecordingReactor : public KvPlPlotReactor {
 public:
  void beginPlot(KvPlPlotProgress*, PlotType type) override { add("beginPlot " + std::to_string(type)); }
  void beginDocument(KvPlPlotInfo&, const wchar_t*, long copies, bool plotToFile, const wchar_t*) override {
    // Two copies to a file give "beginDocument 2 file", two copies to a device "beginDocument 2".
    add("beginDocument " + std::to_string(copies) + (plotToFile ? " file" : ""));
  }
  void beginPage(KvPlPlotPageInfo&, KvPlPlotInfo&, bool) override {
    add("beginPage");
    // Calling an empty std::function throws, so a hook no test has set is skipped.
    if (onBeginPage) onBeginPage();
  }
  void endPage(SheetCancelStatus) override {
    add("endPage");
    if (onEndPage) onEndPage();
  }
  void endDocument(PlotCancelStatus) override { add("endDocument"); }
  void endPlot(PlotCancelStatus) override {
    add("endPlot");
    if (onEndPlot) onEndPlot();
  }
  void plotCancelled() override { add("plotCancelled"); }
  void pageCancelled() override { add("pageCancelled"); }

  void add(const std::string& event) { events.push_back(event); }
  std::vector<std::string> events;
  std::function<void()> onBeginPage;
  std::function<void()> onEndPage;
  std::function<void()> onEndPlot;
};

// The golden traces of tests/data; ZARN_UPDATE_GOLDEN=1 writes them anew.
inline std::string goldenFile(const std::string& name) {
  return std::string(ZARN_PRINTCORE_TEST_DATA) + "/" + name;
}
// Compares byte for byte, with the file opened in binary mode so that line ends count as well. An
// updating run returns before the comparison.
inline void expectGoldenTrace(const std::string& name, const std::string& actual) {
  const std::string path = goldenFile(name);
  // Only the first character of the variable is looked at; an unset or empty one leaves the
  // comparison on.
  if (const char* update = std::getenv("ZARN_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  // A failed ASSERT returns from this function only; the calling test goes on.
  ASSERT_TRUE(file) << "no golden trace " << path << "; the trace was:\n" << actual;
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual, expected.str()) << name;
}

class EngineTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    configFolder = folder("plot");
    kvedSetEnv(L"PrinterConfigDir", windows(configFolder).c_str());
    kvplSetEnginePortWriter(&writer);
    kvplPlotReactorMgrPtr()->addReactor(&reactor);
    liveObjects = driverEntry<int (*)()>("ZarnPlotorDriverLiveObjects");
    // Taken after the base SetUp, so driver objects already alive at this point do not count as
    // unreleased.
    liveBefore = liveObjects();
    blocksBefore = zarnGlobalLiveBlocks();
  }
  // Unhooks writer and reactor first, since the library was given pointers to members that die
  // with the fixture. The counts are compared before the base TearDown because the baseline was
  // taken after the base SetUp.
  void TearDown() override {
    kvplPlotReactorMgrPtr()->removeReactor(&reactor);
    kvplSetEnginePortWriter(nullptr);
    zarnRegisterGraphicsSystemService();
    EXPECT_EQ(liveObjects(), liveBefore) << "a driver object was not released";
    EXPECT_EQ(zarnGlobalLiveBlocks(), blocksBefore) << "a memory block was not freed";
    DeviceTest::TearDown();
  }

  // A PC3 file of the configuration folder for a driver of the library.
  std::wstring addDriverFile(const std::string& name, const wchar_t* driver, const wchar_t* port = L"LPT1:") {
    PC3File file;
    file.set_printerType(PC3File::HdiDriver);
    file.set_driverinner(driver);
    file.set_plot_name(driver);
    file.set_port(port);
    file.set_description(L"a driver");
    const std::wstring path = windows(configFolder + "/" + name);
    EXPECT_TRUE(file.exportPC3(path.c_str()));
    // Comes after the export, so that the refresh finds the new file in the folder.
    kvplPlotConfigManagerPtr()->refreshList(0);
    return path;
  }

  OdDbObjectId currentLayoutId() const {
    OdDbObjectId id;
    PlotUtility::getCurrentLayoutId(db, id);
    return id;
  }

  // The model layout on A4 of the trace driver: a 100 x 50 window at 1:1.
  PlotUtility::PlotLayout traceRecord() const {
    PlotUtility::PlotLayout record;
    // The layout's own settings are copied first and then overridden field by field; in the other
    // order the copy would overwrite the values below.
    EXPECT_EQ(PlotUtility::copyLayoutObj(currentLayoutId(), record, false), eOk);
    record.deviceName = L"$:Zarn Trace 1.0";
    record.canonicalMediaName = L"A4";
    record.paperUnits = 1;
    record.paperWidth = 210;
    record.paperHeight = 297;
    // Leaves 200 x 287 of the 210 x 297 sheet between the margins.
    record.leftMargin = record.rightMargin = record.topMargin = record.bottomMargin = 5;
    record.plotType = OdDbPlotSettings::kWindow;
    record.windowXmin = record.windowYmin = 0;
    record.windowXmax = 100;
    record.windowYmax = 50;
    record.useStandardScale = 0;
    record.customScaleNumerator = record.customScaleDenominator = 1;
    record.plotRotation = 0;
    record.plotStamp = 0;
    return record;
  }

  // One plot on an engine of the factory's kind, as the raw-data entry
  // runs it; the beginDocument answer.
  int plot(KvPlPlotEngine* engine, PlotUtility::PlotLayout& record, long copies = 1, bool plotToFile = false,
           const wchar_t* fileName = L"") {
    EXPECT_EQ(engine->beginPlot(&progress, nullptr), 0);
    // Stays -1 unless beginDocument gives its answer, so it cannot be mistaken for the 0 of
    // success.
    int answer = -1;
    {
      // Info and parameters live in an inner block, so they are gone before endPlot runs and
      // before the driver objects are counted.
      KvPlPlotInfo info;
      OdDbObjectId layoutId = currentLayoutId();
      info.setLayout(layoutId);
      info.implementation()->setOverrideSettings(&record);
      KvPlPlotParams params;
      answer = engine->beginDocument(info, L"C:\\drawings\\a.dwg", &params, copies, plotToFile, fileName);
      // Only a document that began is ended; endPlot below follows in either case.
      if (answer == 0) engine->endDocument(&params);
    }
    engine->endPlot(nullptr);
    // Checked before destroy, so the release has to come from endPlot and not from the engine's
    // destruction.
    EXPECT_EQ(liveObjects(), liveBefore) << "end plot released every driver object";
    // The engine ends here; a caller that passed one in must not use it again.
    engine->destroy();
    return answer;
  }
  int plot(PlotUtility::PlotLayout& record, long copies = 1, bool plotToFile = false, const wchar_t* fileName = L"") {
    KvPlPlotEngine* engine = nullptr;
    EXPECT_EQ(KvPlPlotFactory::createPlotEngine(engine), eOk);
    return plot(engine, record, copies, plotToFile, fileName);
  }

  // How often a line starting with the text appears in the trace.
  int traceLines(const std::string& start) const {
    // Counts over the output of every plot the test has made so far, as the writer is not cleared
    // in between.
    int count = 0;
    std::istringstream lines(writer.bytes);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(start, 0) == 0) ++count;
    return count;
  }

  std::string configFolder;
  // The library and the engine work with the addresses of these three, so they are members that
  // outlast each plot.
  RecordingPortWriter writer;
  TestProgress progress;
  RecordingReactor reactor;
  int (*liveObjects)() = nullptr;
  int liveBefore = 0;
  size_t blocksBefore = 0;
};
