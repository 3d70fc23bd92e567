// The publish job on the trace driver: the current drawing's two sheets in
// one multi-sheet document or one document each, and a sheet set that
// stops at a sheet it cannot prepare.
#include "EngineTestSupport.h"

#include <printcore/publish/PublishJob.h>
#include <printcore/publish/PublishManager.h>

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

TEST_F(PublishJobs, SheetBySheetEachSheetIsADocumentOnItsDevice) {
  manager.publishType = PublishManager::kPublishPageSetupDevice;
  manager.pageType = PublishManager::kSingleSheet;
  ASSERT_EQ(zarnPublish(&manager, records, 1, 2, false), eOk);
  // Two copies of each sheet's document.
  EXPECT_EQ(traceLines("StartDocument"), 4) << writer.bytes;
  EXPECT_EQ(traceLines("StartPage"), 4) << writer.bytes;
  EXPECT_EQ(zarnMessageBoxRecords().size(), 0u);
}

TEST_F(PublishJobs, ASheetSetStopsAtASheetItCannotPrepare) {
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.pdfPlotDevice = L"$:Zarn Trace 1.0";
  manager.isSheetSet = 1;
  manager.sheetSetName = L"Set";
  records[0]->layout.layoutName = L"Nowhere";
  zarnQueueMessageBoxAnswer(IDOK);
  ASSERT_EQ(zarnPublish(&manager, records, 0, 1, false), eOk);
  EXPECT_EQ(traceLines("StartDocument"), 0) << writer.bytes;
  const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"错误");
  EXPECT_NE(boxes[0].text.find(L"remove any unplottable sheets"), std::wstring::npos);
  EXPECT_NE(transcript().find(L"未找到布局"), std::wstring::npos);
}

}  // namespace
