// The layer transparency dialog as a person answers it: what it opens on,
// the values OK takes and the ones it refuses with its message, the
// exchange behind the export, and the manager's transparency cells.
#include "LayerManagerSupport.h"

#include <strata/dialogs/DlgLayerTransparency.h>
#include <strata/frame/StrataResources.h>
#include <strata/layers/LayerRow.h>

#include <host/HelpCalls.h>
#include <mfc/DialogDriver.h>

namespace {

// The tests reach the dialog in three ways: directly through runDialog(), through the text
// exchange, and through the manager's cells. In each of them a handler is queued first and plays
// the person's part once the dialog is up. The manager tests look at the rows while the manager is
// open and at the drawing through percentOf() after it has closed with OK.
class LayerTransparencyTest : public LayerManagerTest {
 protected:
  // The dialog on a value, driven by `act`; its result.
  static INT_PTR runDialog(CDlgLayerTransparency& dialog, const std::function<void(ZarnDialogDriver&)>& act) {
    zarnQueueModalHandler([&](CDialog& shown) {
      ZarnDialogDriver driver(shown);
      act(driver);
    });
    const HINSTANCE previous = AfxGetResourceHandle();
    // The dialog's template is looked up through the current resource handle, so the module's own
    // is set for the run and the previous one put back.
    AfxSetResourceHandle(getModuleResourceHandle());
    const INT_PTR result = dialog.DoModal();
    AfxSetResourceHandle(previous);
    return result;
  }
  // Reads the layer in the drawing, not the manager's row, so it shows a change only once the
  // manager has written it.
  static int percentOf(const OdString& name) {
    OdDbLayerTableRecordPtr layer = layerNamed(name).safeOpenObject();
    return percentOfTransparency(layer->transparency());
  }
};

TEST_F(LayerTransparencyTest, ItOpensOnItsValueWithTheMatchingTenSelectedOrNone) {
  // The list holds the tens from 0 to 90, so the entry's index is the value divided by ten: 50
  // selects 5, while 35 and 5 select none. Only the low 8 bits of a value are kept, which turns
  // 300 into 300 - 256 = 44.
  const struct {
    int value;
    int selected;
    const wchar_t* shown;
  } cases[] = {{35, -1, L"35"}, {50, 5, L"50"}, {5, -1, L"5"}, {0, 0, L"0"}, {300, -1, L"44"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.value);
    CDlgLayerTransparency dialog;
    dialog.setValue(each.value);
    EXPECT_EQ(runDialog(dialog,
                        [&](ZarnDialogDriver& driver) {
                          EXPECT_EQ(::SendMessageW(driver.item(235), CB_GETCOUNT, 0, 0), 10);
                          EXPECT_EQ(driver.selection(235), each.selected);
                          EXPECT_EQ(driver.text(235), each.shown);
                          driver.cancel();
                        }),
              IDCANCEL);
  }
}

TEST_F(LayerTransparencyTest, OkTakesWholeNumbersUpToNinetyAndRefusesTheRestWithItsMessage) {
  // Blanks around the number and leading zeros are accepted at any length, and an empty text
  // counts as 0. Size is judged by value: twelve digits that make 45 pass, while 99999999999, too
  // large for 32 bits, is refused and not wrapped round.
  const struct {
    const wchar_t* typed;
    bool accepted;
    int value;
  } cases[] = {{L"  45  ", true, 45}, {L"0090", true, 90}, {L"", true, 0},   {L"90", true, 90},
               {L"91", false, 0},     {L"-5", false, 0},   {L"4.5", false, 0}, {L"4 5", false, 0},
               {L"abc", false, 0},    {L"99999999999", false, 0}, {L"000000000045", true, 45},
               {L"000000000091", false, 0}};
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(each.typed)));
    std::vector<std::wstring> message;
    CDlgLayerTransparency dialog;
    const INT_PTR result = runDialog(dialog, [&](ZarnDialogDriver& driver) {
      driver.type(235, each.typed);
      // Has to be set up before ok(), because the message appears during that call.
      if (!each.accepted) catchMessage(message);
      driver.ok();
      if (!each.accepted) {
        EXPECT_TRUE(::IsWindow(driver.item(235))) << "the dialog stays open";
        // A refused value keeps the dialog open, so it must be cancelled for DoModal() to return.
        // That is why these cases end with IDCANCEL.
        driver.cancel();
      }
    });
    EXPECT_EQ(result, each.accepted ? IDOK : IDCANCEL);
    if (each.accepted) {
      EXPECT_EQ(dialog.value(), each.value);
      EXPECT_TRUE(message.empty());
    } else {
      EXPECT_EQ(message, (std::vector<std::wstring>{L"The transparency value is invalid.",
                                                    L"Please enter an integer from 0-90."}));
    }
  }
}

TEST_F(LayerTransparencyTest, APickedTenIsTakenAndHelpOpensTheLayerTopic) {
  CDlgLayerTransparency dialog;
  dialog.setValue(35);
  zarnClearHelpLog();
  EXPECT_EQ(runDialog(dialog,
                      [](ZarnDialogDriver& driver) {
                        driver.click(9);
                        // Entry 7 is 70. Help was clicked just before and left the dialog open
                        // with the list still usable.
                        driver.pick(235, 7);
                        driver.ok();
                      }),
            IDOK);
  EXPECT_EQ(dialog.value(), 70);
  ASSERT_EQ(zarnHelpLog().size(), 1u);
  EXPECT_EQ(zarnHelpLog()[0].topic, L"_LAYER");
}

TEST_F(LayerTransparencyTest, TheExchangeHandsBackTheConfirmedTextAndLeavesItOnCancel) {
  const HINSTANCE before = AfxGetResourceHandle();
  CString out = L"untouched";
  zarnQueueModalHandler([](CDialog& shown) {
    ZarnDialogDriver driver(shown);
    EXPECT_EQ(driver.text(235), L"44") << "300 keeps its low 8 bits";
    driver.type(235, L"0090");
    driver.ok();
  });
  EXPECT_TRUE(runLayerTransparencyExchange(L"300", &out));
  // The exchange hands back the number, not the typed text: "0090" comes out as "90".
  EXPECT_EQ(out, L"90");
  EXPECT_EQ(AfxGetResourceHandle(), before) << "the resource module is given back";

  zarnQueueModalHandler([](CDialog& shown) { ZarnDialogDriver(shown).cancel(); });
  EXPECT_FALSE(runLayerTransparencyExchange(L"20", &out));
  // Still the result of the first call, because the cancelled one did not write to the text.
  EXPECT_EQ(out, L"90");
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

// The manager's cells: the clicked layer and the other selected ones take
// the value; a cancelled dialog changes nothing, Apply included.
TEST_F(LayerTransparencyTest, TheManagersTransparencyCellSetsEverySelectedLayer) {
  addLayer(L"Glass");
  addLayer(L"Water");
  addLayer(L"Stone");
  EXPECT_EQ(run([&](CLayerManage& manager) {
              CKvLayerListCtrl* list = manager.list();
              // Names the cell to click by control 1019, Glass's row and column 8. The string is
              // built once and used for both clicks, so the rows must not change order in between.
              const std::wstring glassCell = L"cell 1019 " + std::to_wstring(rowOf(manager, L"Glass")) + L" 8";
              zarnQueueModalHandler([](CDialog& shown) { ZarnDialogDriver(shown).cancel(); });
              act(manager, glassCell);
              EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020))) << "cancelled: Apply stays off";
              EXPECT_EQ(rowNamed(manager, L"Glass")->transparency, 0);

              // Adds Water to the selection. Stone stays unselected and shows that the value does
              // not go to every row.
              list->SetItemState(rowOf(manager, L"Water"), LVIS_SELECTED, LVIS_SELECTED);
              zarnQueueModalHandler([](CDialog& shown) {
                ZarnDialogDriver driver(shown);
                // Still 0, so the cancelled dialog left nothing behind.
                EXPECT_EQ(driver.text(235), L"0");
                driver.type(235, L"40");
                driver.ok();
              });
              act(manager, glassCell);
              EXPECT_EQ(rowNamed(manager, L"Glass")->transparency, 40);
              EXPECT_EQ(rowNamed(manager, L"Water")->transparency, 40);
              EXPECT_EQ(rowNamed(manager, L"Stone")->transparency, 0);
              EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020)));
              // Until now only the rows have changed. OK writes them to the drawing, where
              // percentOf() finds them below.
              act(manager, L"ok");
            }),
            IDOK);
  EXPECT_EQ(percentOf(L"Glass"), 40);
  EXPECT_EQ(percentOf(L"Water"), 40);
  EXPECT_EQ(percentOf(L"Stone"), 0);
}

class LayerTransparencyPaperTest : public LayerTransparencyTest {
 protected:
  void SetUp() override {
    LayerTransparencyTest::SetUp();
    addViewport(OdGePoint3d(50, 50, 0));
    database()->setTILEMODE(false);
    // In a layout, number 1 is paper space itself, so 2 makes the added viewport the current one.
    setShort(L"CVPORT", 2);
  }
};

// In paper space the layer's value also becomes its value in the viewport
// unless it has an override there; the viewport column sets the override.
TEST_F(LayerTransparencyPaperTest, ALayerValueReachesTheViewportOnlyWithoutAnOverride) {
  addLayer(L"Glass");
  addLayer(L"Water");
  run([&](CLayerManage& manager) {
    ASSERT_TRUE(manager.isPaperSpace());
    LayerRow* water = manager.list()->GetItemRow(rowOf(manager, L"Water"));
    // The override is put straight into the row, so Water enters the edit with a viewport value
    // that must not follow the layer's.
    water->hasVpTransparency = true;
    water->vpTransparency = 10;
    manager.list()->SelectOnly(rowOf(manager, L"Glass"));
    manager.list()->SetItemState(rowOf(manager, L"Water"), LVIS_SELECTED, LVIS_SELECTED);
    zarnQueueModalHandler([](CDialog& shown) {
      ZarnDialogDriver driver(shown);
      driver.pick(235, 3);
      driver.ok();
    });
    manager.editCell(rowOf(manager, L"Glass"), CKvLayerListCtrl::kTransparency);
    const LayerRow* glass = rowNamed(manager, L"Glass");
    EXPECT_EQ(glass->transparency, 30);
    // The viewport value follows the layer's 30, but the flag stays off, so it does not count as
    // an override when the row is written.
    EXPECT_EQ(glass->vpTransparency, 30);
    EXPECT_FALSE(glass->hasVpTransparency);
    EXPECT_EQ(water->transparency, 30);
    EXPECT_EQ(water->vpTransparency, 10) << "its override stays";

    zarnQueueModalHandler([](CDialog& shown) {
      ZarnDialogDriver driver(shown);
      EXPECT_EQ(driver.text(235), L"30");
      driver.type(235, L"75");
      driver.ok();
    });
    // Editing the viewport column works the other way round: it sets the override flag and leaves
    // the layer's own 30 alone. Water is still selected, so its earlier override of 10 is replaced
    // by 75.
    manager.editCell(rowOf(manager, L"Glass"), CKvLayerListCtrl::kVpTransparency);
    EXPECT_TRUE(glass->hasVpTransparency);
    EXPECT_EQ(glass->vpTransparency, 75);
    EXPECT_EQ(glass->transparency, 30);
    EXPECT_EQ(water->vpTransparency, 75);
    act(manager, L"cancel");
  });
}

}  // namespace
