// The page setup override dialog driven as a person would: the device the
// output kind names, only the controls a published sheet offers, laid out
// to the right of a settings area that grows with its captions, and what
// OK and Cancel leave in the override page setup.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PageSetupOverrideDlg.h"
#include "printdesk/plot/PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>

#include <host/UiLibrary.h>
#include <mfc/Dialog.h>
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <functional>

namespace {

class PageSetupOverride : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
    ASSERT_TRUE(writeConfiguration(configFolder / "DWG To PDF.pc3", L"Zarn Trace 1.0", L"FILE:", L"pdf"));
    refreshOutputDeviceList(outputDeviceList());
    overrideId = makeSettings(L"Publish", L"Trace.pc3");
  }
  void TearDown() override {
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  // A named page setup on A4 with the device, as a sheet set keeps one.
  static OdDbObjectId makeSettings(const OdString& name, const OdString& device) {
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->setModelType(true);
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotCfgName(settings.get(), device, L"ISO A4 (210.00 x 297.00 MM)");
    direct.setPlotPaperSize(settings.get(), 210, 297);
    direct.setPlotPaperUnits(settings.get(), OdDbPlotSettings::kMillimeters);
    return dictionary->setAt(name, settings.get());
  }
  static OdString deviceOf(const OdDbObjectId& id) {
    PlotUtility::PlotSettings record;
    EXPECT_EQ(PlotUtility::copyPlotSettingObj(id, record, false), eOk);
    return record.deviceName;
  }

  // Runs the dialog of the kind on the lines; `look` sees it live first.
  INT_PTR run(int kind, const std::wstring& lines, const std::function<void(CDialog&)>& look = nullptr) {
    printdesk::ResourceHandleGuard resources;
    CKvPageSetupOverrideDlg dialog;
    dialog.outputKind = kind;
    dialog.setLayout(overrideId, L"Publish");
    zarnQueueScriptLines(lines.c_str());
    if (look)
      zarnQueueModalHandler([&](CDialog& live) {
        look(live);
        zarnDriveDialogFromScript(live);
      });
    return dialog.DoModal();
  }
  static std::wstring selectedDevice(CDialog& dialog) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CKvPageSetupDlg::kDevice));
    CString text;
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
    return text.GetString();
  }
  static CRect rectOf(CDialog& dialog, int id) {
    CRect rect;
    dialog.GetDlgItem(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
  }
  static bool visible(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }

  OdDbObjectId overrideId;
};

TEST_F(PageSetupOverride, OpensOnTheKindsDeviceOrKeepsTheLoadedOne) {
  struct Case {
    int kind;
    const wchar_t* shown;
  } cases[] = {{CKvPageSetupOverrideDlg::kPdf, L"DWG To PDF.pc3"},
               // Neither DWF device is configured: the loaded device stays.
               {CKvPageSetupOverrideDlg::kDwf6, L"Trace.pc3"},
               {CKvPageSetupOverrideDlg::kDwfx, L"Trace.pc3"},
               {7, L"Trace.pc3"}};
  for (const Case& c : cases) {
    std::wstring shown, caption;
    run(c.kind, L"click 613\n", [&](CDialog& live) {
      shown = selectedDevice(live);
      CString text;
      live.GetWindowText(text);
      caption = text.GetString();
    });
    EXPECT_EQ(shown, c.shown) << c.kind;
    EXPECT_EQ(caption, L"页面设置替代");
  }
  EXPECT_EQ(deviceOf(overrideId), L"Trace.pc3") << "Cancel writes nothing";
  EXPECT_EQ(database()->numOpenObjects(), 0);

  // OK writes the device the dialog chose, as the page setup dialog's OK does.
  EXPECT_EQ(run(CKvPageSetupOverrideDlg::kPdf, L"click 609\n"), IDOK);
  EXPECT_EQ(deviceOf(overrideId), L"DWG To PDF.pc3");
}

TEST_F(PageSetupOverride, ShowsOnlyWhatAPublishedSheetOffersBesideThePreview) {
  run(CKvPageSetupOverrideDlg::kPdf, L"click 613\n", [&](CDialog& live) {
    for (int id : {642, 618, 630, 625, 626, 627, 646, 647, 614, 628, 638, 639, 640, 641, 617, 634, 620, 623, 624,
                   635, 633, 1075, 1000, 1001, 1042, 1050, 1051, 2025})
      EXPECT_FALSE(visible(live, id)) << id;
    for (int id : {621, 619, 629, 631, 632, 636, 615, 643, 616, 644, 645, 622, 609, 613, 945, 1003, 1034, 1039, 1052})
      EXPECT_TRUE(visible(live, id)) << id;
    // The preview and the buttons right of the settings area, whose right
    // edge the scale frame ends.
    const CRect scale = rectOf(live, 1052), preview = rectOf(live, 622), cancel = rectOf(live, 613);
    const int gap = PxUiGetCtrlDPISize(10);
    EXPECT_EQ(preview.left, scale.right + gap);
    EXPECT_EQ(preview.Width(), PxUiGetCtrlDPISize(180));
    EXPECT_GT(cancel.left, scale.right);
    EXPECT_EQ(rectOf(live, 1039).right, scale.right) << "the paper frame spans the settings area";
    CRect window;
    live.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), scale.right + PxUiGetCtrlDPISize(220));
  });
}

TEST_F(PageSetupOverride, ALongCaptionWidensTheSettingsArea) {
  int shortRight = 0, longRight = 0, longWindow = 0;
  run(CKvPageSetupOverrideDlg::kPdf, L"click 613\n",
      [&](CDialog& live) { shortRight = rectOf(live, 1052).right; });
  // The frame's caption longer than the frame: the area and the dialog grow.
  printdesk::ResourceHandleGuard resources;
  struct WideCaption : CKvPageSetupOverrideDlg {
    BOOL OnInitDialog() override {
      CKvPageSetupOverrideDlg::OnInitDialog();
      SetDlgItemText(kStyleTableFrame, CString(L'W', 200));
      layOutControls();
      return TRUE;
    }
  };
  WideCaption dialog;
  dialog.setLayout(overrideId, L"Publish");
  zarnQueueScriptLines(L"click 613\n");
  zarnQueueModalHandler([&](CDialog& live) {
    longRight = rectOf(live, 1052).right;
    CRect window;
    live.GetWindowRect(&window);
    longWindow = window.Width();
    EXPECT_EQ(rectOf(live, 622).left, longRight + PxUiGetCtrlDPISize(10));
    zarnDriveDialogFromScript(live);
  });
  dialog.DoModal();
  EXPECT_GT(longRight, shortRight);
  EXPECT_EQ(longWindow, longRight + PxUiGetCtrlDPISize(220));
}

}  // namespace
