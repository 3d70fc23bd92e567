// The module's frame in-process: the resource handle swap, the layer
// check before a plot, PLOT, PAGESETUP and PREVIEW up to their dialogs
// and engine, and the host's page setup callback.
#include "PrintdeskTestSupport.h"

#include <mfc/Dialog.h>
#include <mfc/DialogScript.h>

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PlotCommands.h"

#include <host/CommandProcessor.h>
#include <host/PlotDeskServices.h>
#include <mfc/ExtensionModule.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewport.h>

#include <stdexcept>

namespace {

// Fixture for tests that run the commands and the host callback directly, with queued answers and
// handlers standing in for the user. Hooks, queued answers, records and the static members outlive
// a single call, so each test clears or counts what it reads.
class Frame : public PrintdeskTest {
 protected:
  void TearDown() override {
    // The hook registry is reached through the system singleton, so hooks left in it would still
    // answer in the next test. Removal also runs after tests that never installed them.
    CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
    hooks.removeHook(L"key_ReconciledLayer");
    hooks.removeHook(L"key_kvedLayerDialog");
    PrintdeskTest::TearDown();
  }
  static void setModelDevice(const wchar_t* device) {
    OdDbObjectPtr object = OdDbLayoutManager::findLayoutNamed(database(), L"Model").openObject(OdDb::kForWrite);
    OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
    // The direct validator stores even a name that no output device has, such as Gone.pc3, which
    // lets the preview's own device check meet it.
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotCfgName(layout.get(), device, L"A4");
  }
  // A layout with one viewport, its model space active.
  static void enterViewportOfALayout() {
    OdDbLayoutManager::createLayout(database(), L"Sheet");
    OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
    OdDbObjectPtr object = database()->getPaperSpaceId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(object.get());
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(50, 50, 0));
    viewport->setWidth(80);
    viewport->setHeight(60);
    paper->appendOdDbEntity(viewport);
    // CVPORT 1 is paper space itself and 2 the first viewport in it, so the layout must be current
    // and the viewport appended before this is set.
    setShort(L"CVPORT", 2);
  }

  // The hooks are plain functions without captures, so they share their state with the tests
  // through statics. A test that changes this flag has to set it back.
  static inline bool unreconciled = true;
  static inline std::wstring filterShown;
  static bool reconciledLayers(bool, int) { return unreconciled; }
  static void layerDialog(CString filter) { filterShown = filter.GetString(); }
  static void installLayerHooks() {
    CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
    hooks.addHook(L"key_ReconciledLayer", &reconciledLayers);
    hooks.addHook(L"key_kvedLayerDialog", &layerDialog);
    filterShown.clear();
  }
};

TEST_F(Frame, TheGuardSwapsTheResourceHandleAndPutsItBackWhenAnExceptionPasses) {
  const HINSTANCE before = AfxGetResourceHandle();
  try {
    // The guard lives inside the try block, so unwinding destroys it before the handler is
    // entered, and the check after the block sees the handle its destructor put back.
    printdesk::ResourceHandleGuard guard;
    ASSERT_NE(guard.library(), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), guard.library());
    throw std::runtime_error("passing through");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(Frame, UnreconciledLayersShownEndThePlotAndOtherwiseItGoesOn) {
  installLayerHooks();
  setShort(L"LAYERNOTIFY", 1);
  zarnQueueMessageBoxAnswer(IDYES);
  zarnCommandLine().clear();
  // Both answers end in RTNORM, so the return value cannot tell them apart. Yes is recognised by
  // the filter handed to the layer dialog, No by the plot dialog's record.
  EXPECT_EQ(runPlotCommand(0), RTNORM);
  EXPECT_EQ(filterShown, L"未协调的新图层");
  EXPECT_FALSE(printed(L"not available"));
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"图层通知警告");

  filterShown.clear();
  zarnQueueMessageBoxAnswer(IDNO);
  EXPECT_EQ(runPlotCommand(0), RTNORM);
  EXPECT_TRUE(filterShown.empty());
  ASSERT_FALSE(zarnModalRecords().empty()) << "the plot dialog";
  EXPECT_EQ(zarnModalRecords().back().templateId, 597u);

  // The two questions above left records that would fail the emptiness check at the end. Each call
  // below lacks one condition: LAYERNOTIFY 2 is binary 10, with bit 0 clear, and then the bit is
  // set but no layer is unreconciled.
  zarnClearMessageBoxRecords();
  setShort(L"LAYERNOTIFY", 2);
  EXPECT_FALSE(checkUnreconciledLayers()) << "bit 0 off: no question";
  setShort(L"LAYERNOTIFY", 1);
  unreconciled = false;
  EXPECT_FALSE(checkUnreconciledLayers());
  unreconciled = true;
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(Frame, PageSetupLeavesTheViewportForPaperSpaceAndComesBack) {
  enterViewportOfALayout();
  zarnCommandLine().clear();
  zarnClearModalRecords();
  // Neither 1 nor 2, so a handler that never ran cannot pass for a viewport seen.
  int seenViewport = -1;
  zarnQueueModalHandler([&](CDialog& dialog) {
    seenViewport = shortVariable(L"CVPORT");
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(runPageSetupCommand(), RTNORM);
  EXPECT_EQ(seenViewport, 1) << "the manager is shown in paper space";
  EXPECT_EQ(shortVariable(L"CVPORT"), 2);
  // Only one switch is made to fail. The record count stays at 1 from the run before, and the plot
  // command below can switch again.
  zarnFailNextSpaceSwitch();
  EXPECT_EQ(runPageSetupCommand(), RTERROR);
  ASSERT_EQ(zarnModalRecords().size(), 1u) << "no dialog when the switch fails";
  EXPECT_EQ(zarnModalRecords()[0].templateId, 590u);
  zarnQueueModalHandler([&](CDialog& dialog) {
    seenViewport = shortVariable(L"CVPORT");
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(runPlotCommand(1), RTNORM);
  EXPECT_EQ(seenViewport, 1);
  ASSERT_EQ(zarnModalRecords().size(), 2u);
  EXPECT_EQ(zarnModalRecords()[1].templateId, 597u) << "the plot dialog in its page setup mode";
  EXPECT_EQ(shortVariable(L"CVPORT"), 2);
}

// A preview not shown fails the run of a script, naming why, once.
TEST_F(Frame, PreviewChecksTheDeviceBeforeThePreview) {
  // Run failures add up over the test, so they start from none here: one after the missing device,
  // two after the unknown one, and still two after the preview that is shown.
  zarnClearQuit();
  zarnCommandLine().clear();
  EXPECT_EQ(runPreviewCommand(), 0);
  EXPECT_TRUE(printed(L"未指定绘图仪。请用“页面设置”给当前图层指定绘图仪。"));
  ASSERT_EQ(zarnRunFailures().size(), 1u);
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test
  // and leaves the rest of the message open.
  EXPECT_EQ(zarnRunFailures()[0].rfind(L"PREVIEW 未显示任何内容：当前布局未指定绘图仪", 0), 0u);
  setModelDevice(L"Gone.pc3");
  zarnCommandLine().clear();
  EXPECT_EQ(runPreviewCommand(), 0);
  EXPECT_TRUE(printed(L"选定布局的硬拷贝配置无效。"));
  ASSERT_EQ(zarnRunFailures().size(), 2u);
  EXPECT_EQ(zarnRunFailures()[1].rfind(L"PREVIEW 未显示任何内容：当前布局的绘图仪 Gone.pc3 不在输出设备中", 0), 0u);
  setModelDevice(L"TRACE.PC3");
  zarnCommandLine().clear();
  static int previews = 0;
  // The static lets the captureless lambda count, but its initialiser runs once per process, so a
  // repeated run of the test needs this reset.
  previews = 0;
  const PreviewWithRawDataFunction previous = setPreviewWithRawData([](PlotUtility::PlotLayout*, int mode) {
    ++previews;
    // 58112 comes back only for mode 1, so getting it from the command shows both the mode passed
    // and that the result is handed through unchanged.
    return mode == 1 ? 58112 : -1;
  });
  EXPECT_EQ(runPreviewCommand(), 58112) << "another letter case is the same device";
  // Put back before the remaining checks. The EXPECT above does not leave the test on failure, so
  // this line is still reached.
  setPreviewWithRawData(previous);
  EXPECT_EQ(previews, 1);
  EXPECT_TRUE(recordedPlots().empty());
  EXPECT_EQ(zarnRunFailures().size(), 2u) << "a preview shown is no failure";
  zarnClearQuit();
}

TEST_F(Frame, ThePageSetupCallbackOfTheHost) {
  KvPageSetupHook hook = CJwSystem::instance()->sysVarRegistry().pageSetupHook();
  ASSERT_EQ(hook, &pageSetupDialogService);
  zarnCommandLine().clear();
  // A null layout id with a last argument of 0 is refused with -1, while the same id with 1 opens
  // the manager below. Otherwise Cancel gives 0 and OK gives 1.
  EXPECT_EQ(hook(OdDbObjectId(), nullptr, 0), -1);
  EXPECT_FALSE(printed(L"not available"));
  zarnClearModalRecords();
  zarnQueueModalHandler([](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
  EXPECT_EQ(hook(database()->currentLayoutId(), nullptr, 0), 0);
  zarnQueueModalHandler([](CDialog& dialog) { dialog.EndDialog(IDOK); });
  EXPECT_EQ(hook(OdDbObjectId(), nullptr, 1), 1) << "the manager, whatever the layout";
  zarnQueueModalHandler([](CDialog& dialog) { dialog.EndDialog(IDOK); });
  EXPECT_EQ(hook(database()->currentLayoutId(), nullptr, 0), 1);
  const auto records = zarnModalRecords();
  // The refused call came before the records were cleared, leaving three dialogs in call order:
  // last arguments 0, 1, 0 give templates 597, 590, 597.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].templateId, 597u);
  EXPECT_EQ(records[1].templateId, 590u);
  EXPECT_EQ(records[2].templateId, 597u);
}

}  // namespace
