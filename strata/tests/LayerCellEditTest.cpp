// The property cells of the manager's list as a person clicks them: the
// toggles with their refusals, the pickers with their choices, and the
// other selected layers taking the value asked for.
#include "LayerManagerSupport.h"

#include <mfc/MessageBox.h>

namespace {

class LayerCellEditTest : public LayerManagerTest {
 protected:
  static void click(CLayerManage& manager, const wchar_t* layer, int column) {
    EXPECT_TRUE(act(manager, L"cell 1019 " + std::to_wstring(rowOf(manager, layer)) + L" " + std::to_wstring(column)));
  }
  static void selectAlso(CLayerManage& manager, const wchar_t* layer) {
    manager.list()->SetItemState(rowOf(manager, layer), LVIS_SELECTED, LVIS_SELECTED);
  }
  static bool applyEnabled(CLayerManage& manager) { return ::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020)) != 0; }
};

TEST_F(LayerCellEditTest, TogglesRefusedForTheClickedLayerStillReachTheOtherSelectedOnes) {
  addLayer(L"Annex");
  addLayer(L"Defpoints");
  run([&](CLayerManage& manager) {
    // Off: the current layer asks; Yes keeps it on, Annex goes off.
    manager.list()->SelectOnly(rowOf(manager, L"0"));
    selectAlso(manager, L"Annex");
    zarnClearMessageBoxRecords();
    zarnQueueMessageBoxAnswer(IDYES);
    click(manager, L"0", 2);
    EXPECT_FALSE(rowNamed(manager, L"0")->isOff);
    EXPECT_TRUE(rowNamed(manager, L"Annex")->isOff);
    EXPECT_EQ(zarnMessageBoxRecords().size(), 1u);

    // Freeze: the current layer cannot be, once said; Annex freezes.
    zarnClearMessageBoxRecords();
    click(manager, L"0", 3);
    EXPECT_FALSE(rowNamed(manager, L"0")->isFrozen);
    EXPECT_TRUE(rowNamed(manager, L"Annex")->isFrozen);
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"The current layer cannot be frozen.");

    // Plot: DEFPOINTS is refused; the other takes the clicked row's flag.
    manager.list()->SelectOnly(rowOf(manager, L"Annex"));
    selectAlso(manager, L"Defpoints");
    zarnClearMessageBoxRecords();
    click(manager, L"Annex", 10);
    EXPECT_FALSE(rowNamed(manager, L"Annex")->isPlottable);
    EXPECT_TRUE(rowNamed(manager, L"Defpoints")->isPlottable);
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"Layer - Cannot Change Plot Setting");
    act(manager, L"ok");
  });
  OdDbLayerTableRecordPtr annex = layerNamed(L"Annex").safeOpenObject();
  EXPECT_TRUE(annex->isOff());
  EXPECT_TRUE(annex->isFrozen());
  EXPECT_FALSE(annex->isPlottable());
}

TEST_F(LayerCellEditTest, PickersSetTheClickedAndSelectedLayersAndACancelChangesNothing) {
  addLayer(L"Annex");
  addLayer(L"Barn");
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Annex"));
    selectAlso(manager, L"Barn");
    zarnQueueScriptLines(L"cancel");
    click(manager, L"Annex", 5);
    EXPECT_EQ(rowNamed(manager, L"Annex")->color.colorIndex(), 7);
    EXPECT_FALSE(applyEnabled(manager)) << "a cancelled picker leaves Apply off";

    zarnQueueScriptLines(L"red");
    click(manager, L"Annex", 5);
    for (const wchar_t* name : {L"Annex", L"Barn"}) {
      EXPECT_EQ(rowNamed(manager, name)->color.colorIndex(), 1) << name;
      EXPECT_EQ(rowNamed(manager, name)->plotStyle, L"Color_1") << "colour-dependent plot styles follow";
    }
    zarnQueueScriptLines(L"0.30");
    click(manager, L"Annex", 7);
    EXPECT_EQ(rowNamed(manager, L"Barn")->lineweight, 30);
    EXPECT_TRUE(applyEnabled(manager));
    zarnQueueScriptLines(L"Thin");
    click(manager, L"Annex", 9);
    EXPECT_EQ(zarnQueuedScriptLines(), 1u) << "no plot style picker without named plot styles";
    zarnClearScriptLines();
    act(manager, L"ok");
  });
  OdDbLayerTableRecordPtr barn = layerNamed(L"Barn").safeOpenObject();
  EXPECT_EQ(barn->color().colorIndex(), 1);
  EXPECT_EQ(barn->lineWeight(), 30);
}

}  // namespace
