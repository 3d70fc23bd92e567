// The light list palette driven as a person drives it: its rows, sorting,
// the row menu, pick-first both ways, Delete, and LIGHTLISTSTATE.
#include "LightTestSupport.h"

#include "palette/LightList.h"

#include <host/CommandDispatch.h>
#include <host/ModelessOperations.h>
#include <host/Selection.h>

#include <drawing/DbAdsName.h>

#include <mfc/ListViewDefs.h>

#include <testing/TestLanguage.h>
#include <win32/Utf16.h>
#include <drawing/DbLayerTable.h>

namespace {

class LightListTest : public LightSessionTest {
 protected:
  void SetUp() override {
    LightSessionTest::SetUp();
    setShort(L"DEFAULTLIGHTING", 0);
  }
  CKvlightListDlg& dialog() { return *lightListPalette->dialog; }
  std::vector<std::wstring> rowNames() {
    std::vector<std::wstring> names;
    for (int row = 0; row < dialog().list.GetItemCount(); ++row)
      names.push_back(static_cast<const wchar_t*>(dialog().list.GetItemText(row, 1)));
    return names;
  }
  OdDbObjectId named(const wchar_t* name) {
    for (const OdDbObjectId& id : lights())
      if (OdDbLightPtr(id.safeOpenObject())->name() == name) return id;
    return OdDbObjectId();
  }
  static int glyphOf(const OdDbObjectId& id) { return OdDbLightPtr(id.safeOpenObject())->glyphDisplay(); }
};

TEST_F(LightListTest, TheRowMenuSetsTheGlyphOfTheClickedLight) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nLamp B\n\nPOINTLIGHT\n1,1,1\nN\nLamp A\n\n");
  run(L"LIGHTLIST\n");
  EXPECT_EQ(shortVar(L"LIGHTLISTSTATE"), 1);
  ASSERT_NE(lightListPalette->dialog, nullptr);
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"Lamp A", L"Lamp B"}));
  zarnClearModelessOperations();
  run(L"PALETTE 59596\nrclick 7504 0 1\n7511\nend\n");
  EXPECT_EQ(glyphOf(named(L"Lamp A")), 2) << transcript();
  EXPECT_EQ(glyphOf(named(L"Lamp B")), 0);
  EXPECT_EQ(zarnModelessOperationStarts(L""), 1);
  EXPECT_EQ(zarnModelessOperationEnds(L""), 1);
  run(L"UNDO 1\n");
  EXPECT_EQ(glyphOf(named(L"Lamp A")), 0) << "the change is one undo step";
  run(L"PALETTE 59596\nrclick 7504 0 1\n7511\nend\n");
  EXPECT_EQ(glyphOf(named(L"Lamp A")), 2);
  // A document that cannot be locked is not changed.
  run(L"PALETTE 59596\nrclick 7504 1 1\n0\nend\n");
  zarnRefuseNextDocumentLock(eLockViolation);
  ::SendMessageW(lightListPalette->dialog->GetSafeHwnd(), WM_COMMAND, 7510, 0);
  EXPECT_EQ(glyphOf(named(L"Lamp B")), 0);
  EXPECT_EQ(kvapDocumentLockMode(), KvApDocLockMode::kNotLocked);
  EXPECT_EQ(zarnModelessOperationStarts(L""), zarnModelessOperationEnds(L"")) << "a refused lock still ends the operation";
  run(L"LIGHTLISTCLOSE\n");
  EXPECT_EQ(shortVar(L"LIGHTLISTSTATE"), 0);
}

// A light on a locked layer keeps its glyph, and the user is told why, in
// their language.
TEST_F(LightListTest, TheGlyphOfALightOnALockedLayerStaysAndTheUserIsTold) {
  run(L"POINTLIGHT\n\nN\nLamp A\n\nLIGHTLIST\n");
  const OdDbObjectId lamp = named(L"Lamp A");
  {
    OdDbEntityPtr light = lamp.safeOpenObject();
    OdDbLayerTableRecordPtr layer = light->layerId().safeOpenObject(OdDb::kForWrite);
    layer->setIsLocked(true);
  }
  const struct {
    const char* language;
    const wchar_t* told;
  } cases[] = {{"en", L"\nThe object is on a locked layer."}, {"zh-CN", L"\n该对象在锁定的图层上。"}};
  for (const auto& c : cases) {
    ScopedLanguage language(c.language);
    zarnCommandLine().clear();
    run(L"PALETTE 59596\nrclick 7504 0 1\n7511\nend\n");
    EXPECT_EQ(glyphOf(lamp), 0) << c.language;
    EXPECT_NE(transcript().find(c.told), std::wstring::npos) << zarnToUtf8(transcript());
  }
  run(L"LIGHTLISTCLOSE\n");
}

// Hidden (made at start-up, or closed), the list walked all model space at
// every refresh for rows nobody saw: it lists nothing until it is shown,
// then the drawing as it is.
TEST_F(LightListTest, AHiddenListReadsNoLightUntilShown) {
  run(L"LIGHTLIST\nLIGHTLISTCLOSE\n");
  ASSERT_NE(lightListPalette->dialog, nullptr);
  run(L"POINTLIGHT\n\nN\nLamp B\n\nPOINTLIGHT\n1,1,1\nN\nLamp A\n\n");
  dialog().refreshList();  // as a switch of drawings does
  EXPECT_TRUE(dialog().listPending);
  EXPECT_EQ(dialog().list.GetItemCount(), 0);
  lightListPalette->Refurbish();
  EXPECT_EQ(dialog().list.GetItemCount(), 0) << "still hidden";
  lightListPalette->ShowPane(TRUE, TRUE, TRUE);  // as the host's docking does
  lightListPalette->Refurbish();
  EXPECT_FALSE(dialog().listPending);
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"Lamp A", L"Lamp B"}));
  run(L"LIGHTLISTCLOSE\nPOINTLIGHT\n2,2,2\nN\nLamp C\n\n");
  dialog().refreshList();
  EXPECT_EQ(dialog().list.GetItemCount(), 0);
  run(L"LIGHTLIST\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"Lamp A", L"Lamp B", L"Lamp C"}));
  run(L"LIGHTLISTCLOSE\n");
}

TEST_F(LightListTest, RowsSortByNameAndByTypeAndHeaderClicksReverse) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nB\n\nSPOTLIGHT\n\n\nN\nA\n\nPOINTLIGHT\n\nN\nC\n\ndistantlight\n\n\nN\nD\n\n");
  run(L"LIGHTLIST\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
  run(L"PALETTE 59596\nheader 7504 1\nend\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"D", L"C", L"B", L"A"}));
  // By type (distant, point, spot), ties in the current name order.
  run(L"PALETTE 59596\nheader 7504 0\nend\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"D", L"C", L"B", L"A"}));
  run(L"PALETTE 59596\nheader 7504 0\nend\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A", L"C", L"B", L"D"}));
}

TEST_F(LightListTest, RowsAndThePickFirstSetFollowEachOther) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nLIGHTLIST\n");
  run(L"PALETTE 59596\ncell 7504 1 1\nend\n");
  AdsName set = {0, 0};
  ASSERT_EQ(kvedSSGet(L"I", nullptr, nullptr, nullptr, set), RTNORM);
  long count = 0;
  kvedSSLength(set, &count);
  ASSERT_EQ(count, 1);
  AdsName name = {0, 0};
  OdDbObjectId picked;
  kvedSSName(set, 0, name);
  oddbGetObjectId(picked, name);
  kvedSSFree(set);
  EXPECT_EQ(picked, named(L"B"));
  // The drawing's pick-first set selects the rows.
  AdsName other = {0, 0}, entity = {0, 0};
  oddbGetAdsName(entity, named(L"A"));
  kvedSSAdd(entity, nullptr, other);
  kvedSSSetFirst(other, nullptr);
  kvedSSFree(other);
  lightListPalette->pickfirstModified();
  EXPECT_EQ(dialog().list.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(dialog().list.GetItemState(1, LVIS_SELECTED), 0u);
}

TEST_F(LightListTest, TheRowMenuHasNoGlyphEntryForADistantLightOrSeveralRows) {
  ScopedLanguage english("en");
  run(L"distantlight\n\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nLIGHTLIST\n");
  // The glyph entries are not in the distant light's menu.
  run(L"PALETTE 59596\ncell 7504 0 1\nrclick 7504 0 1\n7511\nend\n");
  EXPECT_NE(transcript().find(L"Menu line \"7511\""), std::wstring::npos) << transcript();
  EXPECT_EQ(glyphOf(named(L"A")), 0);
  zarnCommandLine().clear();
  run(L"PALETTE 59596\ncell 7504 1 1\nrclick 7504 1 1\n7510\nend\n");
  EXPECT_EQ(transcript().find(L"Menu line"), std::wstring::npos) << transcript();
  EXPECT_EQ(glyphOf(named(L"B")), 1);
}

TEST_F(LightListTest, TwoLightsOfOneNameKeepTheirOwnRows) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nSame\n\n");
  // A second light given the same name behind the commands' backs.
  run(L"POINTLIGHT\n1,1,1\n\n");
  {
    OdDbLightPtr second = lights().back().safeOpenObject(OdDb::kForWrite);
    second->setName(L"Same");
  }
  run(L"LIGHTLIST\n");
  const std::vector<OdDbObjectId> all = lights();
  ASSERT_EQ(dialog().list.GetItemCount(), 2);
  EXPECT_NE(dialog().rowLight(0), dialog().rowLight(1));
  run(L"PALETTE 59596\nrclick 7504 1 1\n7511\nend\n");
  const int changed = (glyphOf(all[0]) == 2) + (glyphOf(all[1]) == 2);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(glyphOf(dialog().rowLight(1)), 2);
}

TEST_F(LightListTest, DeleteErasesTheSelectedLightsAndArrowsAreSwallowed) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nLIGHTLIST\n");
  run(L"PALETTE 59596\ncell 7504 0 1\nkey Down\nend\n");
  EXPECT_EQ(dialog().list.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(dialog().list.GetItemState(1, LVIS_SELECTED), 0u);
  run(L"PALETTE 59596\nkey Delete\nend\n");
  EXPECT_EQ(lights().size(), 1u) << transcript();
  EXPECT_TRUE(named(L"A").isNull());
  // The list follows the erasure at idle time.
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"B"}));
}

// Delete in the list erases the lights of the selected rows, and nothing
// else the drawing has selected (a line picked in the drawing went too).
TEST_F(LightListTest, DeleteErasesOnlyTheLightsOfTheSelectedRows) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nLINE\n0,0\n5,5\n\nLIGHTLIST\n");
  OdDbObjectId line;
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) line = it->objectId();
  }
  const auto pickInDrawing = [](std::initializer_list<OdDbObjectId> ids) {
    AdsName set = {0, 0};
    kvedSSAdd(nullptr, nullptr, set);
    for (const OdDbObjectId& id : ids) {
      AdsName name = {0, 0};
      oddbGetAdsName(name, id);
      kvedSSAdd(name, set, set);
    }
    kvedSSSetFirst(set, nullptr);
    kvedSSFree(set);
    lightListPalette->pickfirstModified();
  };
  // The line alone is picked: no row is selected, Delete erases nothing.
  pickInDrawing({line});
  run(L"PALETTE 59596\nkey Delete\nend\n");
  EXPECT_FALSE(line.isErased()) << transcript();
  EXPECT_EQ(lights().size(), 2u);
  // The line and light A: A's row is selected, and only A goes.
  pickInDrawing({line, named(L"A")});
  run(L"PALETTE 59596\nkey Delete\nend\n");
  EXPECT_FALSE(line.isErased()) << transcript();
  EXPECT_TRUE(named(L"A").isNull());
  EXPECT_FALSE(named(L"B").isNull());
}

// Undo tells the list of the erase it takes back: the row comes back.
TEST_F(LightListTest, UndoingAnEraseBringsTheRowBack) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nLIGHTLIST\n");
  run(L"ERASE L\n\n");
  lightListPalette->Refurbish();
  ASSERT_EQ(rowNames(), (std::vector<std::wstring>{L"A"})) << transcript();
  run(L"UNDO 1\n");
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A", L"B"})) << transcript();
}

TEST_F(LightListTest, TheNameColumnSnapsBackTo120) {
  run(L"LIGHTLIST\n");
  CHeaderCtrl* header = dialog().list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = 40;
  NMHEADERW track{};
  track.hdr.hwndFrom = header->GetSafeHwnd();
  track.hdr.idFrom = 0;
  track.hdr.code = HDN_ENDTRACKW;
  track.iItem = 1;
  track.pitem = &item;
  dialog().list.SetColumnWidth(1, 40);
  ::SendMessageW(dialog().GetSafeHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track));
  EXPECT_EQ(dialog().list.GetColumnWidth(1), 120);
}

TEST_F(LightListTest, LightsOutsideModelSpaceOrOffTheLightLayer) {
  ScopedLanguage english("en");
  run(L"LIGHTLIST\nPOINTLIGHT\n\nN\nA\n\n");
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  // A light on another layer: not followed, listed at the next refresh.
  OdDbLight* other = new OdDbLight;
  other->setName(L"Elsewhere");
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(other);
    other->close();
  }
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  run(L"LIGHTLIST\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A", L"Elsewhere"}));
}

// A light off the light layer is listed by a refresh; when it is erased its
// row goes too (it stayed, and a click picked the erased light).
TEST_F(LightListTest, AnErasedLightOffTheLightLayerLeavesTheList) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\n");
  OdDbLight* other = new OdDbLight;
  other->setName(L"Elsewhere");
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(other);
    other->close();
  }
  run(L"LIGHTLIST\n");
  ASSERT_EQ(rowNames(), (std::vector<std::wstring>{L"A", L"Elsewhere"}));
  run(L"ERASE L\n\n");
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"})) << transcript();
  run(L"PALETTE 59596\ncell 7504 0 1\nend\n");
  AdsName set = {0, 0};
  ASSERT_EQ(kvedSSGet(L"I", nullptr, nullptr, nullptr, set), RTNORM);
  long count = 0;
  kvedSSLength(set, &count);
  kvedSSFree(set);
  EXPECT_EQ(count, 1);
}

// The list shows model space: a light put into paper space while paper
// space is current is not listed, on the light layer or not.
TEST_F(LightListTest, ALightPutIntoPaperSpaceIsNotListed) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nLIGHTLIST\n");
  const OdDbObjectId lightLayer = OdDbLightPtr(lights().front().safeOpenObject())->layerId();
  setShort(L"TILEMODE", 0);
  setShort(L"CVPORT", 1);
  ASSERT_NE(database()->currentSpaceId(), database()->getModelSpaceId());
  OdDbLight* paper = new OdDbLight;
  paper->setName(L"On paper");
  {
    OdDbBlockTableRecordPtr space = database()->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(paper);
    paper->setLayer(lightLayer, true);
    paper->close();
  }
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  run(L"LIGHTLIST\n");
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
}

// Lights appended together (a copy, a paste, an explode) all get rows at the
// idle refresh, not only the last one.
TEST_F(LightListTest, LightsAppendedTogetherAllGetRows) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nLIGHTLIST\n");
  lightListPalette->Refurbish();
  const OdDbObjectId lightLayer = OdDbLightPtr(lights().front().safeOpenObject())->layerId();
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (const wchar_t* name : {L"B", L"C", L"D"}) {
      OdDbLight* copy = new OdDbLight;
      copy->setName(name);
      copy->setLayer(lightLayer, true);
      model->appendOdDbEntity(copy);
      copy->close();
    }
  }
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
}

TEST_F(LightListTest, TheListTipNamesTheRowUnderThePointer) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nLIGHTLIST\n");
  CRect second;
  ASSERT_TRUE(dialog().list.GetItemRect(1, &second, LVIR_BOUNDS));
  dialog().showRowTip(second.CenterPoint());
  CStringW tip;
  dialog().tooltip.GetText(tip, &dialog().list);
  EXPECT_EQ(tip, CStringW(L"B"));
  dialog().tooltip.GetText(tip, &dialog().infoPanel);
  EXPECT_EQ(tip.Find(L"Click a light in the list"), 0);
  // Nowhere near a row: the tip stays.
  dialog().showRowTip(CPoint(-50, -50));
  dialog().tooltip.GetText(tip, &dialog().list);
  EXPECT_EQ(tip, CStringW(L"B"));
}

TEST_F(LightListTest, UndoingALightsCreationTakesItsRowAndRedoBringsItBack) {
  ScopedLanguage english("en");
  run(L"LIGHTLIST\nPOINTLIGHT\n\nN\nA\n\n");
  lightListPalette->Refurbish();
  ASSERT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  run(L"UNDO 1\n");
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{})) << "no row is left for a light the drawing no longer has";
  run(L"REDO\n");
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  run(L"PALETTE 59596\ncell 7504 0 1\nend\n");
  EXPECT_EQ(dialog().rowLight(0), named(L"A"));
}

// Closing drawings: the list follows the drawing made current, and the last
// drawing closed takes its rows along (a click on them touched freed lights).
TEST_F(LightListTest, ClosedDrawingsTakeTheirRowsAlong) {
  ScopedLanguage english("en");
  run(L"POINTLIGHT\n\nN\nA\n\nLIGHTLIST\n");
  ASSERT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  KvApDocument* second = documents->newDocument(L"Second.dwg");
  documents->activateDocument(second);
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{}));
  documents->closeDocument(second);
  ASSERT_EQ(documents->curDocument(), first);
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"A"}));
  documents->closeDocument(first);
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{}));
  run(L"PALETTE 59596\ncell 7504 0 1\nkey Delete\nend\n");
  lightListPalette->Refurbish();
}

// The lights a drawing had waiting for the idle refresh stay out of the
// next drawing's list (the refresh added them there as rows).
TEST_F(LightListTest, ActivatingAnotherDrawingDropsTheLightsWaitingForTheRefresh) {
  ScopedLanguage english("en");
  run(L"LIGHTLIST\nPOINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\n");
  {
    OdDbLightPtr renamed = lights().front().safeOpenObject(OdDb::kForWrite);
    renamed->setName(L"A2");
  }
  ASSERT_NE(activateNewDrawing(), nullptr);
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{}));
}

// A drawing closed while another is current: the lights it still had
// waiting for the idle refresh went with it (the refresh opened freed lights).
TEST_F(LightListTest, ADrawingClosedInTheBackgroundTakesItsWaitingLightsAlong) {
  ScopedLanguage english("en");
  run(L"LIGHTLIST\nPOINTLIGHT\n\nN\nA\n\nPOINTLIGHT\n\nN\nB\n\nERASE L\n\n");
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  ASSERT_NE(activateNewDrawing(), nullptr);
  run(L"POINTLIGHT\n\nN\nC\n\n");
  kvDocManagerPtr()->closeDocument(first);
  lightListPalette->Refurbish();
  EXPECT_EQ(rowNames(), (std::vector<std::wstring>{L"C"}));
}

}  // namespace
