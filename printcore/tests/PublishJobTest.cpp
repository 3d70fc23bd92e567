// The publish job on the trace driver: the current drawing's two sheets in
// one multi-sheet document or one document each, a sheet set that stops
// at a sheet it cannot prepare, a sheet without a configured plotter; a
// job record that publishes only on a configuration that fits its sheet
// type.
#include "EngineTestSupport.h"
#include "FileOpens.h"

#include <printcore/publish/DSDData.h>
#include <printcore/publish/PublishExecute.h>
#include <printcore/publish/PublishJob.h>
#include <printcore/publish/PublishManager.h>
#include <printcore/output/ZarnWritePort.h>

#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <memory>

namespace {

class PublishJobs : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setCapability = driverEntry<ZarnTraceSetCapabilityFunc>("ZarnTraceSetCapability");
    setCapability(kZarnCapsMultiPage, 1);
    trace = traceRecord();
    ASSERT_EQ(manager.loadOpenDocPublishRecord(0, nullptr), RTNORM);
    manager.getPublishRecords(records);
    ASSERT_EQ(records.size(), 2u);
    for (PublishLayoutRecord* record : records) record->chosenPageSetup = &trace;
    manager.outputFolder = windows(folder("out")).c_str();
  }

  void TearDown() override {
    setCapability(kZarnCapsMultiPage, -1);
    EngineTest::TearDown();
  }

  ZarnTraceSetCapabilityFunc setCapability = nullptr;
  PlotUtility::PlotSettings trace;
  PublishManager manager;
  std::vector<PublishLayoutRecord*> records;
};

TEST_F(PublishJobs, AMultiSheetJobWritesOneDocumentWithAPagePerSheet) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.dwfName = L"set";
  ASSERT_EQ(zarnPublish(&manager, records, 1, 1, false), eOk);
  EXPECT_EQ(traceLines("StartDocument"), 1) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage"), 2) << writer.bytes;
  EXPECT_EQ(traceLines("EndDocument"), 1) << writer.bytes;
  ASSERT_EQ(writer.opened.size(), 1u);
  EXPECT_EQ(writer.opened[0], windows(folder("out")) + L"\\set.pdf");
  // The sheets' own records are as they were.
  EXPECT_EQ(trace.deviceName, OdString(L"$:Zarn Trace 1.0"));
  EXPECT_EQ(records[0]->layout.deviceName, OdString(L"none"));
}

// A sheet whose plot throws (here the second page's reactor) ends the job's
// document undelivered: the file an earlier job wrote stays as it was, no
// spool file stays open, the drawing is as unchanged as it was, and the
// engine ends with the job, so that the next job publishes.
TEST_F(PublishJobs, AMultiSheetJobWhoseSheetThrowsLeavesTheEarlierFileAndNothingOpen) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.dwfName = L"set";
  const std::string target = folder("out") + "/set.pdf";
  ASSERT_TRUE(zarnWriteFile(target, "an earlier job"));
  kvplSetEnginePortWriter(nullptr);
  int pages = 0;
  reactor.onBeginPage = [&pages] {
    if (++pages == 2) throw OdError(eInvalidInput);
  };
  KvApDocument* drawing = kvDocManagerPtr()->curDocument();
  drawing->setUnsavedChanges(false);
  EXPECT_THROW(zarnPublish(&manager, records, 1, 1, false), OdError);
  EXPECT_FALSE(drawing->hasUnsavedChanges()) << "the drawing is as unchanged as it was";
  EXPECT_EQ(zarnReadFile(target), "an earlier job");
  EXPECT_EQ(zarnPortWriter().queuedJobs(), 0u);
  EXPECT_EQ(kvplProcessPlotState(), kNotPlotting) << "the engine was destroyed";
  ASSERT_FALSE(reactor.events.empty());
  EXPECT_EQ(reactor.events.back(), "endPlot");
  EXPECT_EQ(liveObjects(), liveBefore) << "the job's device was released";

  reactor.onBeginPage = nullptr;
  EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), eOk);
  EXPECT_NE(zarnReadFile(target).find("StartDocument"), std::string::npos) << zarnReadFile(target);
  kvplSetEnginePortWriter(&writer);
}

// A sheet-by-sheet job whose sheet throws, with a reactor that throws again
// as the plot ends on the way out: the first error reaches the caller and
// the engine ends with the job.
TEST_F(PublishJobs, ASheetBySheetJobWhoseEndThrowsToo) {
  manager.publishType = PublishManager::kPublishPageSetupDevice;
  reactor.onBeginPage = [] { throw OdError(eInvalidInput); };
  reactor.onEndPlot = [] { throw OdError(eNotApplicable); };
  try {
    zarnPublish(&manager, records, 1, 1, false);
    ADD_FAILURE() << "the sheet's error was swallowed";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eInvalidInput);
  }
  EXPECT_EQ(kvplProcessPlotState(), kNotPlotting) << "the engine was destroyed";
  reactor.onBeginPage = nullptr;
  reactor.onEndPlot = nullptr;
}

// A multi-sheet file that does not reach its place is said, and the job
// answers the failure.
TEST_F(PublishJobs, AMultiSheetFileThatCannotBeWrittenIsSaidAndFails) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  writer.failClose = true;
  EXPECT_NE(zarnPublish(&manager, records, 1, 1, false), eOk);
  EXPECT_EQ(traceLines("StartPage"), 2) << writer.bytes;
  EXPECT_EQ(writer.closes, 1);
  EXPECT_NE(transcript().find(L"打印到 \"$:Zarn Trace 1.0\" 失败"), std::wstring::npos) << transcript();
}

TEST_F(PublishJobs, SheetBySheetEachSheetIsADocumentOnItsDevice) {
  manager.publishType = PublishManager::kPublishPageSetupDevice;
  manager.pageType = PublishManager::kSingleSheet;
  ASSERT_EQ(zarnPublish(&manager, records, 1, 2, false), eOk);
  // Two copies of each sheet's document.
  EXPECT_EQ(traceLines("StartDocument"), 4) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage"), 4) << writer.bytes;
  EXPECT_EQ(zarnMessageBoxRecords().size(), 0u);
}

// A device that holds one page per document: the first sheet is the one
// page of the file (once, on the document's paper), the second is said
// not to fit, and the job answers a failure.
TEST_F(PublishJobs, AMultiSheetFileOnAOnePageDeviceHoldsTheFirstSheetAndSaysTheRestFailed) {
  setCapability(kZarnCapsMultiPage, 0);
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.dwfName = L"set";
  EXPECT_NE(zarnPublish(&manager, records, 1, 1, false), eOk);
  EXPECT_EQ(traceLines("StartDocument"), 1) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage"), 1) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage paper=256"), 0) << writer.bytes;
  EXPECT_EQ(traceLines("EndDocument"), 1) << writer.bytes;
  EXPECT_EQ(std::count(reactor.events.begin(), reactor.events.end(), "beginPage"), 1);
  ASSERT_EQ(writer.opened.size(), 1u);
  EXPECT_EQ(writer.closes, 1);
  const std::wstring said = transcript();
  EXPECT_NE(said.find(L"图纸“" + std::wstring(records[1]->sheetName.c_str()) + L"”无法发布"), std::wstring::npos)
      << said;
  EXPECT_NE(said.find(L"只含图纸“" + std::wstring(records[0]->sheetName.c_str()) + L"”"), std::wstring::npos) << said;
}

// A sheet whose plotter cannot be used (no such configuration file, one
// that cannot be read, a device without paper) is said and fails the job;
// the other sheet is still published. A sheet set to plot on no device is
// said and skipped.
TEST_F(PublishJobs, ASheetWhosePlotterCannotBeUsedFailsTheJobAndTheOtherIsPublished) {
  ASSERT_TRUE(zarnWriteFile(configFolder + "/Broken.pc3", "no plotter configuration"));
  kvplPlotConfigManagerPtr()->refreshList(0);
  manager.publishType = PublishManager::kPublishPageSetupDevice;
  manager.pageType = PublishManager::kSingleSheet;
  PlotUtility::PlotSettings unconfigured = trace;
  records[0]->chosenPageSetup = &unconfigured;
  const struct {
    const wchar_t* device;
    double paperWidth;
    OdResult answer;
  } cases[] = {{L"Gone.pc3", 210, eNoCurrentConfig},
               {L"Broken.pc3", 210, eNoCurrentConfig},
               {L"None", 210, eOk},
               {L"$:Zarn Trace 1.0", 0, eNoCurrentConfig}};
  for (const auto& c : cases) {
    unconfigured.deviceName = c.device;
    unconfigured.paperWidth = c.paperWidth;
    zarnCommandLine().clear();
    writer.bytes.clear();
    EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), c.answer) << c.device;
    EXPECT_EQ(traceLines("StartDocument"), 1) << c.device << writer.bytes;
    EXPECT_NE(transcript().find(L"未配置打印机"), std::wstring::npos) << c.device << transcript();
    // The cause is a sentence of its own: the line keeps one full stop.
    EXPECT_EQ(transcript().find(L"。。"), std::wstring::npos) << c.device << transcript();
  }
  // The same in one multi-sheet file: it holds the other sheet.
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.dwfName = L"set";
  writer.bytes.clear();
  EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), eNoCurrentConfig);
  EXPECT_EQ(traceLines("StartDocument"), 1) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage"), 1) << writer.bytes;
  EXPECT_EQ(zarnReadFile(configFolder + "/Broken.pc3"), "no plotter configuration");
}

// A sheet whose layout is gone is said and skipped; the other sheet is
// published, and the job answers that one was left out, in either mode.
TEST_F(PublishJobs, ASheetThatCannotBePreparedIsSaidAndFailsTheJobAndTheOtherIsPublished) {
  records[0]->layout.layoutName = L"Nowhere";
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.dwfName = L"set";
  const struct {
    PublishManager::PublishType type;
    PublishManager::PageType pages;
  } modes[] = {{PublishManager::kPublishPageSetupDevice, PublishManager::kSingleSheet},
               {PublishManager::kPublishPDF, PublishManager::kMultiSheet}};
  for (const auto& mode : modes) {
    manager.publishType = mode.type;
    manager.pageType = mode.pages;
    zarnCommandLine().clear();
    writer.bytes.clear();
    EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), eInvalidPlotInfo) << mode.pages;
    EXPECT_EQ(traceLines("StartDocument"), 1) << mode.pages << writer.bytes;
    EXPECT_EQ(traceLines("StartPage"), 1) << mode.pages << writer.bytes;
    EXPECT_NE(transcript().find(L"未找到布局"), std::wstring::npos) << mode.pages << transcript();
  }
  EXPECT_EQ(zarnMessageBoxRecords().size(), 0u);
}

// Sheet by sheet, each file is named after its sheet: a name that cannot
// name a file (a sheet list edited by hand) is said and skipped rather
// than written elsewhere; the other sheet's file is written.
TEST_F(PublishJobs, ASheetNamedSoThatItsFileWouldLieElsewhereIsSaidAndSkipped) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kSingleSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  const OdString kept = records[1]->sheetName;
  for (const wchar_t* name : {L"..\\..\\escaped", L"../up", L"C:elsewhere", L"line\nbreak", L"a?b"}) {
    records[0]->sheetName = name;
    zarnCommandLine().clear();
    writer.opened.clear();
    // The recording writer writes no file: the name the last round held goes.
    std::filesystem::remove_all(folder("out"));
    EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), eInvalidInput) << name;
    ASSERT_EQ(writer.opened.size(), 1u) << name;
    EXPECT_EQ(writer.opened[0], windows(folder("out")) + L"\\" + kept.c_str() + L".pdf");
    EXPECT_NE(transcript().find(L"图纸名不能用作文件名"), std::wstring::npos) << transcript();
  }
}

// One multi-sheet file named after the job (a sheet set's name from a
// sheet list edited by hand) that cannot name a file: said, and nothing is
// published rather than written elsewhere.
TEST_F(PublishJobs, AMultiSheetFileNamedSoThatItWouldLieElsewhereIsSaidAndNothingPublished) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  for (const bool sheetSet : {true, false}) {
    manager.isSheetSet = sheetSet ? 1 : 0;
    manager.sheetSetName = L"..\\..\\escaped";
    manager.dwfName = sheetSet ? L"set" : L"a/b";
    zarnCommandLine().clear();
    writer.bytes.clear();
    EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), eInvalidInput) << sheetSet;
    EXPECT_EQ(traceLines("StartDocument"), 0) << writer.bytes;
    EXPECT_TRUE(writer.opened.empty());
    EXPECT_NE(transcript().find(L"不能用作文件名"), std::wstring::npos) << transcript();
  }
}

// A sheet's file name is held on disk from the moment it is chosen, so
// that another job publishing into the folder meanwhile (another process)
// takes the next name instead of the same one; the plot replaces the held
// file whole. A name another job holds is passed over.
TEST_F(PublishJobs, ASheetsFileNameIsHeldFromTheMomentItIsChosen) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kSingleSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  kvplSetEnginePortWriter(nullptr);
  const std::string out = folder("out");
  const std::string first = out + "/" + zarnToUtf8(records[0]->sheetName.c_str()) + ".pdf";
  const std::string second = out + "/" + zarnToUtf8(records[1]->sheetName.c_str()) + ".pdf";
  std::vector<bool> heldWhilePlotted;
  reactor.onBeginPage = [&] {
    heldWhilePlotted.push_back(std::filesystem::exists(first));
    // Another job takes the second sheet's name while the first plots.
    if (heldWhilePlotted.size() == 1) { ASSERT_TRUE(zarnWriteFile(second, "another job's sheet")); }
  };
  EXPECT_EQ(zarnPublish(&manager, records, 1, 1, false), eOk) << zarnToUtf8(transcript());
  reactor.onBeginPage = nullptr;
  kvplSetEnginePortWriter(&writer);
  ASSERT_FALSE(heldWhilePlotted.empty());
  EXPECT_TRUE(heldWhilePlotted[0]) << "the name was not held while its sheet plotted";
  EXPECT_NE(zarnReadFile(first).find("StartDocument"), std::string::npos) << "the plot replaced the held file";
  EXPECT_EQ(zarnReadFile(second), "another job's sheet");
  const std::string numbered = out + "/" + zarnToUtf8(records[1]->sheetName.c_str()) + "2.pdf";
  EXPECT_NE(zarnReadFile(numbered).find("StartDocument"), std::string::npos) << numbered;
}

// A held name whose plot fails is given back: no empty file stays.
TEST_F(PublishJobs, AHeldNameWhosePlotFailsLeavesNoFile) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kSingleSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  writer.failClose = true;
  EXPECT_NE(zarnPublish(&manager, records, 1, 1, false), eOk);
  EXPECT_EQ(writer.closes, 2);
  EXPECT_TRUE(std::filesystem::is_empty(folder("out"))) << "a held name stayed behind";
  EXPECT_EQ(transcript().find(L"打印已写入"), std::wstring::npos) << "nothing was written";
}

TEST_F(PublishJobs, ASheetSetStopsAtASheetItCannotPrepare) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.isSheetSet = 1;
  manager.sheetSetName = L"Set";
  records[0]->layout.layoutName = L"Nowhere";
  zarnQueueMessageBoxAnswer(IDOK);
  ASSERT_EQ(zarnPublish(&manager, records, 0, 1, false), eInvalidPlotInfo);
  EXPECT_EQ(traceLines("StartDocument"), 0) << writer.bytes;
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"错误");
  EXPECT_NE(boxes[0].text.find(L"从作业中删除所有无法打印的图纸"), std::wstring::npos);
  EXPECT_NE(transcript().find(L"未找到布局"), std::wstring::npos);
}

}  // namespace

// A job record published through zarnPublishExecute: only a configuration
// that fits the sheet type lets it publish, and the sheets then plot on
// their layouts' device.
namespace {

class PublishJobRecords : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    addPrinter("Office", kOfficePrinter);
    kvplPlotConfigManagerPtr()->refreshList(0);
    OdDbPlotSettingsPtr layout = currentLayoutId().safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout.get(), L"$:Zarn Trace 1.0", L"A4"), eOk);
    layout.release();
    KvPlDSDEntry sheet;
    sheet.setDwgName(kvDocManagerPtr()->curDocument()->fileName());
    sheet.setLayout(L"Model");
    sheet.setTitle(L"Ground");
    OdArray<KvPlDSDEntry> sheets;
    sheets.append(sheet);
    job.setDSDEntries(sheets);
    job.setSheetType(KvPlDSDData::kOriginalDevice);
  }

  KvPlPlotConfig* config(const wchar_t* device) {
    KvPlPlotConfig* made = nullptr;
    EXPECT_EQ(kvplPlotConfigManagerPtr()->setCurrentConfig(made, device), eOk);
    configs.emplace_back(made);
    return made;
  }

  KvPlDSDData job;
  std::vector<std::unique_ptr<KvPlPlotConfig>> configs;
};

TEST_F(PublishJobRecords, OnlyAConfigurationThatFitsTheSheetTypePublishes) {
  addDriverFile("Trace.pc3", L"Zarn Trace 1.0");
  KvPlDSDData empty;
  empty.setSheetType(KvPlDSDData::kOriginalDevice);
  KvPlDSDData dwf(job);
  dwf.setSheetType(KvPlDSDData::kSingleDWF);
  const struct {
    const KvPlDSDData* job;
    KvPlPlotConfig* config;
    OdResult answer;
  } cases[] = {
      {&job, nullptr, eInvalidInput},
      {&empty, config(L"Office"), eInvalidInput},
      {&job, config(L"Trace.pc3"), eInvalidInput},  // a configuration file
      {&dwf, config(L"Trace.pc3"), eInvalidInput},  // its extension is not ".dwf"
      {&dwf, config(L"Office"), eInvalidInput},
  };
  for (const auto& each : cases) EXPECT_EQ(zarnPublishExecute(*each.job, each.config, false), each.answer);
  EXPECT_EQ(traceLines("StartDocument"), 0) << writer.bytes;

  EXPECT_EQ(zarnPublishExecute(job, config(L"Office"), false), eOk);
  EXPECT_EQ(traceLines("StartDocument"), 1) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage"), 1) << writer.bytes;
  kvplPublishExecute(job, config(L"Office"), false);
  EXPECT_EQ(traceLines("StartDocument"), 2) << writer.bytes;
  EXPECT_EQ(zarnMessageBoxRecords().size(), 0u);

  // A sheet that cannot be prepared is named and skipped, and said.
  KvPlDSDEntry missing;
  missing.setDwgName(kvDocManagerPtr()->curDocument()->fileName());
  missing.setLayout(L"Nowhere");
  missing.setTitle(L"Lost");
  KvPlDSDData partly(job);
  OdArray<KvPlDSDEntry> sheets;
  partly.getDSDEntries(sheets);
  sheets.append(missing);
  partly.setDSDEntries(sheets);
  EXPECT_EQ(zarnPublishExecute(partly, config(L"Office"), false), eInvalidPlotInfo);
  EXPECT_EQ(traceLines("StartDocument"), 3) << writer.bytes;
  EXPECT_NE(transcript().find(L"Lost"), std::wstring::npos) << transcript();
}

// Every sheet asks for its configuration several times over (the job, the
// page setup's check, the engine): a job reads its configuration and the
// configuration's paper file once, however many sheets it publishes.
TEST_F(PublishJobRecords, AJobReadsItsConfigurationAndPaperFileOnce) {
  const std::wstring configuration = addDriverFile("Trace.pc3", L"Zarn Trace 1.0");
  const std::wstring papers = windows(configFolder + "/Trace.pmp");
  {
    PC3File file;
    ASSERT_TRUE(file.importPC3(configuration.c_str()));
    file.set_pmpfile(papers.c_str());
    Papersize paper;
    paper.id = 300;
    std::wcscpy(paper.name, L"Strip");
    paper.width = 1000;
    paper.height = 3000;
    paper.unit = paper.paperUnit = 1;
    file.addCustomPapersize(&paper);
    ASSERT_TRUE(file.exportPC3(configuration.c_str()));
  }
  kvplPlotConfigManagerPtr()->refreshList(0);
  OdDbPlotSettingsPtr layout = currentLayoutId().safeOpenObject(OdDb::kForWrite);
  ASSERT_EQ(oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout.get(), L"Trace.pc3", L"A4"), eOk);
  layout.release();
  auto opensPublishing = [&](int sheets, int& paperOpens) {
    OdArray<KvPlDSDEntry> entries;
    for (int i = 0; i < sheets; ++i) {
      KvPlDSDEntry sheet;
      sheet.setDwgName(kvDocManagerPtr()->curDocument()->fileName());
      sheet.setLayout(L"Model");
      sheet.setTitle((L"Sheet" + std::to_wstring(i)).c_str());
      entries.append(sheet);
    }
    KvPlDSDData many(job);
    many.setDSDEntries(entries);
    OdResult published = eNotApplicable;
    const int before = traceLines("StartPage");
    const int opens = fileOpensDuring(configuration, [&] {
      paperOpens = fileOpensDuring(papers, [&] { published = zarnPublishExecute(many, config(L"Office"), false); });
    });
    EXPECT_EQ(published, eOk);
    EXPECT_EQ(traceLines("StartPage") - before, sheets) << writer.bytes;
    return opens;
  };
  int paperOpensOfOne = 0, paperOpensOfMany = 0;
  const int opensOfOne = opensPublishing(1, paperOpensOfOne);
  const int opensOfMany = opensPublishing(6, paperOpensOfMany);
  EXPECT_EQ(opensOfMany, opensOfOne);
  EXPECT_EQ(opensOfMany, 1);
  EXPECT_EQ(paperOpensOfMany, paperOpensOfOne);
  EXPECT_EQ(paperOpensOfMany, 1);
}

// The sheets of a drawing that is not open each read it again before it was
// opened to be published: time in the square of its layouts.
TEST_F(PublishJobRecords, AJobReadsADrawingOnceForAllItsSheetsBeforePublishingIt) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  OdArray<KvPlDSDEntry> sheets;
  const std::wstring path = windows(folder("drawings") + "/many layouts.dxf");
  for (const wchar_t* name : {L"L1", L"L2", L"L3", L"L4"}) {
    OdDbObjectId id;
    ASSERT_EQ(OdDbLayoutManager::createLayout(drawing.get(), name, &id), eOk);
    OdDbPlotSettingsPtr layout = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(oddbPlotSettingsValidatorDirect()->setPlotCfgName(layout.get(), L"$:Zarn Trace 1.0", L"A4"), eOk);
    KvPlDSDEntry sheet;
    sheet.setDwgName(path.c_str());
    sheet.setLayout(name);
    sheet.setTitle(name);
    sheets.append(sheet);
  }
  drawing->writeFile(path.c_str());
  drawing.release();
  KvPlDSDData many(job);
  many.setDSDEntries(sheets);

  OdResult published = eNotApplicable;
  const int opens = fileOpensDuring(path, [&] { published = zarnPublishExecute(many, config(L"Office"), false); });
  EXPECT_EQ(published, eOk);
  EXPECT_EQ(traceLines("StartPage"), 4) << writer.bytes;
  EXPECT_EQ(opens, 2) << "read for its sheets, then opened to be published";
}

}  // namespace
