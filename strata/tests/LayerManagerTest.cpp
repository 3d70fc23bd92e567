// The layer manager as a person uses it: layers made, named in place,
// deleted and made current, written on Apply and OK, dropped on Cancel.
#include "LayerManagerSupport.h"

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <win32/Module.h>

namespace {

using LayerManagerLifeTest = LayerManagerTest;

// The script lines name controls by number: 1018 is the search box, 1004 New, 1006 Delete, 1007
// Set Current, 1019 the list and 1020 Apply. The number comes right after the verb.
TEST_F(LayerManagerLifeTest, NewLayersNamedInPlaceReachTheDrawingOnOk) {
  addLayer(L"Old");
  drawOn(addLayer(L"Used"));
  const long long result = run([&](CLayerManage& manager) {
    // The search narrows the list to Old, and Delete then acts on that row though the script
    // selects nothing itself. The row is still listed afterwards because deleting only marks it
    // until the rows are written.
    acts(manager, {L"type 1018 Old", L"click 1006"});
    EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"Old"});
    // The star brings the whole list back. Set Current comes between the two new layers, so it
    // falls on Walls, and adding Glass afterwards must not move the current mark.
    acts(manager, {L"type 1018 *", L"click 1004", L"label Walls", L"click 1007", L"click 1004", L"label Glass"});
    acts(manager, {L"ok"});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(hasLayer(L"Old"));
  EXPECT_TRUE(hasLayer(L"Used"));
  EXPECT_TRUE(hasLayer(L"Walls"));
  EXPECT_TRUE(hasLayer(L"Glass"));
  EXPECT_EQ(currentLayer(), L"Walls");
}

}  // namespace

namespace {

class LayerCommandsTest : public LayerManagerTest {};

TEST_F(LayerCommandsTest, ANewLayerCopiesTheFirstSelectedRowAndFollowsTheLastSelected) {
  // The braces below close the layer before the manager runs; a record still held open for writing
  // could not be opened by the manager's own write.
  const OdDbObjectId red = addLayer(L"Red");
  {
    OdDbLayerTableRecordPtr layer = red.safeOpenObject(OdDb::kForWrite);
    OdCmColor colour;
    colour.setColorIndex(1);
    layer->setColor(colour);
  }
  addLayer(L"B");
  addLayer(L"layer1");  // taken in another case
  run([&](CLayerManage& manager) {
    ASSERT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"B", L"layer1", L"Red"}));
    // Indexes follow the list just checked: 1 is B and 3 is Red. SelectOnly clears the rest, while
    // SetItemState adds Red and keeps B, so the first and last selected rows differ.
    manager.list()->SelectOnly(1);  // B and Red
    manager.list()->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    act(manager, L"click 1004");
    // The place comes from the last selected row, so the new one lands at index 4, after Red at 3.
    // Layer1 counts as taken by layer1, since case is ignored, and the number goes on to 2.
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"B", L"layer1", L"Red", L"Layer2"}))
        << "after the last selected row, named with the first free number";
    const LayerRow* made = rowNamed(manager, L"Layer2");
    ASSERT_NE(made, nullptr);
    // Red would have given 1, so 7 tells that the properties come from B while the position comes
    // from Red.
    EXPECT_EQ(made->color.colorIndex(), 7) << "copied from B, the first selected";
    EXPECT_EQ(manager.list()->GetEditItem(), 4) << "named in place";
    acts(manager, {L"label Second", L"ok"});
  });
  EXPECT_TRUE(hasLayer(L"Second"));
}

TEST_F(LayerCommandsTest, WithNothingSelectedANewLayerCopiesTheCurrentOne) {
  const OdDbObjectId blue = addLayer(L"Blue");
  {
    OdDbLayerTableRecordPtr layer = blue.safeOpenObject(OdDb::kForWrite);
    OdCmColor colour;
    colour.setColorIndex(5);
    layer->setColor(colour);
  }
  database()->setCLAYER(blue);
  run([&](CLayerManage& manager) {
    // Any selection the dialog opens with is cleared first; otherwise the new layer would copy the
    // selected row and the test would say nothing about the current layer.
    for (int item = 0; item < manager.list()->GetItemCount(); ++item) manager.list()->SetItemState(item, 0, LVIS_SELECTED);
    acts(manager, {L"click 1004", L"label Copy", L"ok"});
  });
  OdDbLayerTableRecordPtr copy = layerNamed(L"Copy").safeOpenObject();
  EXPECT_EQ(copy->color().colorIndex(), 5);
}

// One layer that Delete must refuse, by the name the list shows, which for the xref layer includes
// the Site prefix.
struct Refusal {
  const char* name;
  const wchar_t* layer;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class DeleteRefusals : public LayerManagerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DeleteRefusals, OneRefusedRowAloneSaysSoAndStaysUnmarked) {
  // All five refusal reasons are set up for each case, and the parameter only picks the row. Walls
  // becomes Site|Walls through addXrefLayer, and layer 0 is there from the start.
  drawOn(addLayer(L"Used"));
  addLayer(L"Defpoints");
  addXrefLayer(L"Walls");
  const OdDbObjectId current = addLayer(L"Current");
  database()->setCLAYER(current);
  std::vector<std::wstring> lines;
  run([&](CLayerManage& manager) {
    const int row = rowOf(manager, GetParam().layer);
    ASSERT_GE(row, 0);
    manager.list()->SelectOnly(row);
    // Queued before the click because the message dialog is modal: the click does not come back
    // until a handler has closed it.
    catchMessage(lines);
    act(manager, L"click 1006");
    // A row's state is 1 for the current layer, 0 for a plain one and -1 for one marked for
    // deletion. The comparison turns into 1 for Current and 0 for the other four, so a refused row
    // must keep the state it had.
    EXPECT_EQ(rowNamed(manager, GetParam().layer)->state, 1 * (std::wstring(GetParam().layer) == L"Current"));
    act(manager, L"ok");
  });
  ASSERT_FALSE(lines.empty());
  // Only the first line is compared here, and the assertion before it guards the index when no
  // dialog came.
  EXPECT_EQ(lines[0], L"The selected layer was not deleted.");
  EXPECT_TRUE(hasLayer(GetParam().layer));
}

const Refusal kRefusals[] = {
    {"LayerZero", L"0"},
    {"Defpoints", L"Defpoints"},
    {"TheCurrentLayer", L"Current"},
    {"ALayerInUse", L"Used"},
    {"AnXrefDependentLayer", L"Site|Walls"},
};
INSTANTIATE_TEST_SUITE_P(Table, DeleteRefusals, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Spare goes through Delete three times: 0 to -1 with Used refused beside it, back to 0, then to
// -1 again, so that OK has a marked row to erase.
TEST_F(LayerCommandsTest, OneOfTwoRefusedGivesTheCountsAndDeleteAgainUnmarks) {
  drawOn(addLayer(L"Used"));
  addLayer(L"Spare");
  std::vector<std::wstring> lines;
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Spare"));
    manager.list()->SetItemState(rowOf(manager, L"Used"), LVIS_SELECTED, LVIS_SELECTED);
    // One handler serves the first click only. The later clicks have Spare alone selected, which
    // nothing refuses.
    catchMessage(lines);
    act(manager, L"click 1006");
    EXPECT_EQ(rowNamed(manager, L"Spare")->state, -1);
    // A refusal concerns its own row and does not hold back the others: of two selected rows, one
    // is marked and one is left alone, which gives the counts 1 and 2 in the message.
    EXPECT_EQ(rowNamed(manager, L"Used")->state, 0);
    manager.list()->SelectOnly(rowOf(manager, L"Spare"));
    act(manager, L"click 1006");
    EXPECT_EQ(rowNamed(manager, L"Spare")->state, 0) << "deleting a marked row again unmarks it";
    act(manager, L"click 1006");
    act(manager, L"ok");
  });
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], L"1 of the 2 selected layers could not be deleted.");
  EXPECT_FALSE(hasLayer(L"Spare"));
  EXPECT_TRUE(hasLayer(L"Used"));
}

// Apply while a marked layer is open elsewhere: the layer stays, its line
// and row stay marked (not freed under the list), and OK deletes it.
TEST_F(LayerCommandsTest, AMarkedLayerThatCannotBeOpenedStaysMarkedForTheNextApply) {
  const OdDbObjectId spare = addLayer(L"Spare");
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Spare"));
    act(manager, L"click 1006");
    {
      // Holding the record open for writing makes the manager's own open of it fail during Apply.
      // The closing brace releases it, so the OK that follows can erase the layer.
      OdDbLayerTableRecordPtr held = spare.safeOpenObject(OdDb::kForWrite);
      act(manager, L"click 1020");
    }
    ASSERT_NE(rowNamed(manager, L"Spare"), nullptr) << "its line stays";
    EXPECT_EQ(rowNamed(manager, L"Spare")->state, -1);
    EXPECT_TRUE(hasLayer(L"Spare"));
    act(manager, L"ok");
  });
  EXPECT_FALSE(hasLayer(L"Spare"));
}

TEST_F(LayerCommandsTest, ANewRowDeletedBeforeApplyNeverReachesTheDrawing) {
  drawOn(addLayer(L"Used"));
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Used"));
    // Delete reaches Brief with no selecting in between, as it acts on the row New has just made.
    // Brief has no layer in the drawing yet, so Apply has nothing to erase and only takes its line
    // out.
    acts(manager, {L"click 1004", L"label Brief", L"click 1006", L"click 1020"});
    EXPECT_EQ(rowOf(manager, L"Brief"), -1) << "its line went";
    act(manager, L"ok");
  });
  EXPECT_FALSE(hasLayer(L"Brief"));
  EXPECT_TRUE(hasLayer(L"Used"));
}

TEST_F(LayerCommandsTest, SetCurrentRefusesDependentFrozenAndMarkedRows) {
  addXrefLayer(L"Door");
  const OdDbObjectId frozen = addLayer(L"Frozen");
  {
    OdDbLayerTableRecordPtr layer = frozen.safeOpenObject(OdDb::kForWrite);
    layer->setIsFrozen(true);
  }
  addLayer(L"Marked");
  run([&](CLayerManage& manager) {
    // Marked has to be marked through the dialog, as that state lives in the row and not in the
    // drawing; the frozen and the dependent layer are prepared beforehand.
    manager.list()->SelectOnly(rowOf(manager, L"Marked"));
    act(manager, L"click 1006");
    for (const wchar_t* name : {L"Site|Door", L"Frozen", L"Marked"}) {
      // Cleared in each round, so that the count of 1 belongs to this row's refusal alone.
      zarnClearMessageBoxRecords();
      manager.list()->SelectOnly(rowOf(manager, name));
      act(manager, L"click 1007");
      EXPECT_EQ(zarnMessageBoxRecords().size(), 1u) << "refused";
      // Only 1 is ruled out, because the rows do not share a state: Marked stays at -1.
      EXPECT_NE(rowNamed(manager, name)->state, 1);
    }
    act(manager, L"ok");
  });
  EXPECT_EQ(currentLayer(), L"0");
}

TEST_F(LayerCommandsTest, SetCurrentOnAnOffLayerAsksWhetherToTurnItOn) {
  for (int answer : {IDYES, IDNO}) {
    // Each round uses its own name because the layer of the first round stays in the drawing and
    // is the current one when the second begins.
    const OdString name = answer == IDYES ? L"OffYes" : L"OffNo";
    const OdDbObjectId off = addLayer(name);
    {
      OdDbLayerTableRecordPtr layer = off.safeOpenObject(OdDb::kForWrite);
      layer->setIsOff(true);
    }
    // The question comes up inside the click on Set Current, so its answer must be waiting before
    // the manager runs.
    zarnQueueMessageBoxAnswer(answer);
    run([&](CLayerManage& manager) {
      manager.list()->SelectOnly(rowOf(manager, name.c_str()));
      acts(manager, {L"click 1007", L"ok"});
    });
    // Both answers make the layer current; the answer decides only whether it is turned on. Yes
    // clears the off flag, No leaves the current layer off.
    EXPECT_EQ(currentLayer(), name);
    OdDbLayerTableRecordPtr layer = off.safeOpenObject();
    EXPECT_EQ(layer->isOff(), answer == IDNO);
  }
}

// What Enter does in the list depends on the last command: after Delete it moves the selection
// from A to B, after New it makes a further row.
TEST_F(LayerCommandsTest, EnterAfterDeleteMovesDownAndAfterNewAddsAnother) {
  addLayer(L"A");
  addLayer(L"B");
  addLayer(L"C");
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"A"));
    manager.list()->SetFocus();
    acts(manager, {L"click 1006", L"key Enter"});
    EXPECT_EQ(selected(manager), std::vector<std::wstring>{L"B"}) << "Enter moves down";
    EXPECT_TRUE(manager.IsWindowVisible()) << "Enter in the list does not close the dialog";
    acts(manager, {L"click 1004", L"label N1"});
    // The key goes to the control with the focus, so the focus is put back in the list after the
    // label edit; elsewhere Enter could mean the dialog's own button.
    manager.list()->SetFocus();
    act(manager, L"key Enter");
    // The first new row started as Layer1 and was then labelled N1, which frees the number, so the
    // second row is Layer1 again. The label that follows goes into that row's open editor.
    EXPECT_NE(rowOf(manager, L"Layer1"), -1) << "Enter after New adds another";
    acts(manager, {L"label N2", L"ok"});
  });
  EXPECT_FALSE(hasLayer(L"A"));
  EXPECT_TRUE(hasLayer(L"N1"));
  EXPECT_TRUE(hasLayer(L"N2"));
}

// Built on the paper space fixture and not on LayerManagerTest, so the modal handlers and
// LAYERDLGMODE are set here again and the helper run is not at hand.
class FrozenEverywhereTest : public PaperSpaceTest {
 protected:
  void SetUp() override {
    PaperSpaceTest::SetUp();
    zarnClearModalHandlers();
    setShort(L"LAYERDLGMODE", 0);
  }
};

TEST_F(FrozenEverywhereTest, ANewLayerFrozenInAllViewportsIsFrozenInEveryLayout) {
  OdDbObjectId layoutId, blockId;
  // The second layout gets a viewport of its own, so the test covers one that lies outside the
  // layout holding the fixture's viewports.
  ASSERT_EQ(OdDbLayoutManager::createLayout(database(), L"Second", &layoutId, &blockId), eOk);
  OdDbObjectId other;
  {
    OdDbBlockTableRecordPtr paper = blockId.safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setWidth(50);
    viewport->setHeight(50);
    other = paper->appendOdDbEntity(viewport);
  }
  zarnQueueModalHandler([&](CDialog& shown) {
    zarnPumpMessages();
    // Button 1005 makes a new layer like 1004, but frozen in the viewports. The freezing can reach
    // the viewports only once the layer exists, hence the check after OK.
    acts(shown, {L"click 1005", L"label Hidden", L"ok"});
  });
  runLayerManager();
  const OdDbObjectId hidden = layerNamed(L"Hidden");
  ASSERT_FALSE(hidden.isNull());
  // first and second come from the fixture and other from the added layout; a freeze that stopped
  // at the current layout would fail on the last.
  for (const OdDbObjectId& id : {first, second, other}) {
    OdDbViewportPtr viewport = id.safeOpenObject();
    EXPECT_TRUE(viewport->isLayerFrozenInViewport(hidden));
  }
  // LayerManagerTest checks this when it is torn down; this fixture does not derive from it, so
  // the check stands here.
  EXPECT_EQ(database()->transactionManager()->numActiveTransactions(), 0);
}

using LayerLifecycleTest = LayerManagerTest;

TEST_F(LayerLifecycleTest, ApplyLeavesNoNegativeKeyAndCancelKeepsWhatWasApplied) {
  run([&](CLayerManage& manager) {
    acts(manager, {L"click 1004", L"label Applied", L"click 1020"});
    // The walk starts at next because the first node is the head of the list and not a layer. Each
    // row, the new one included, must have a key above zero once Apply has written it.
    for (const LayerRow* row = manager.layerRows()->next; row; row = row->next) EXPECT_GT(row->key, 0) << row->name.GetString();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020))) << "Apply disabled again";
    // Applied is already written, so the question Cancel raises is about Dropped alone, and No
    // must not reach back to what Apply did.
    zarnQueueMessageBoxAnswer(IDNO);
    acts(manager, {L"click 1004", L"label Dropped", L"cancel"});
  });
  EXPECT_TRUE(hasLayer(L"Applied"));
  EXPECT_FALSE(hasLayer(L"Dropped"));
}

TEST_F(LayerLifecycleTest, CancelWithPendingChangesAsksAndYesAppliesNoDiscards) {
  for (int answer : {IDNO, IDYES}) {
    const wchar_t* name = answer == IDYES ? L"Kept" : L"Discarded";
    // Exactly one box is expected per round, so the records of the round before have to go first.
    zarnClearMessageBoxRecords();
    zarnQueueMessageBoxAnswer(answer);
    run([&](CLayerManage& manager) { acts(manager, {L"click 1004", std::wstring(L"label ") + name, L"cancel"}); });
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"Save changes to the layer settings?");
    EXPECT_EQ(hasLayer(name), answer == IDYES) << name;
  }
}

TEST_F(LayerLifecycleTest, CancelRightAfterOpeningAsksNothingAndWritesNothing) {
  // The seed moves on when an object is added, so comparing it catches a write that hasLayer would
  // not show.
  const OdDbHandle seed = database()->handseed();
  EXPECT_EQ(run([&](CLayerManage& manager) { act(manager, L"cancel"); }), IDCANCEL);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(database()->handseed(), seed);
}

// The message is only the beginning of the expected text. text is a std::wstring because the
// longest name is built at run time and not written as a literal.
struct BadName {
  const char* name;
  std::wstring text;
  const wchar_t* message;
};
void PrintTo(const BadName& c, std::ostream* os) { *os << c.name; }

class InvalidNames : public LayerManagerTest, public ::testing::WithParamInterface<BadName> {};

// A click on Cancel itself drops the edit (the editor goes with the focus);
// the close box and a click elsewhere do not pass an invalid name.
TEST_P(InvalidNames, KeepTheDialogOpenOnCancelAndOnAClickElsewhere) {
  addLayer(L"Taken");
  bool openAfterClose = false;
  run([&](CLayerManage& manager) {
    act(manager, L"click 1004");
    ASSERT_NE(manager.list()->Editor(), nullptr);
    // The text is put straight into the open editor, which leaves the edit unfinished, so that the
    // click on Apply is what tries to end it.
    manager.list()->Editor()->SetWindowText(GetParam().text.c_str());
    zarnClearMessageBoxRecords();
    act(manager, L"click 1020");
    ASSERT_NE(manager.list()->Editor(), nullptr) << "the editor stays";
    ASSERT_FALSE(zarnMessageBoxRecords().empty());
    // rfind with position 0 looks at the start of the text only and returns 0 on a match, so the
    // box may say more than the table does.
    EXPECT_EQ(zarnMessageBoxRecords()[0].text.rfind(GetParam().message, 0), 0u);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020))) << "nothing was applied";
    manager.SendMessage(WM_CLOSE);
    zarnPumpMessages();
    // Read while the dialog is up and checked after it has ended. IsWindow comes first, since
    // WM_CLOSE could have destroyed the window.
    openAfterClose = ::IsWindow(manager.m_hWnd) && manager.IsWindowVisible();
    ASSERT_NE(manager.list()->Editor(), nullptr);
    // A valid name has to replace the bad one, or the edit could not end and the dialog would stay
    // open. The new row is then a pending change, so Cancel asks and the queued No drops it.
    manager.list()->Editor()->SetWindowText(L"Fine");
    zarnQueueMessageBoxAnswer(IDNO);
    acts(manager, {L"key Enter", L"cancel"});
  });
  EXPECT_TRUE(openAfterClose);
  EXPECT_FALSE(hasLayer(L"Fine"));
}

// Two blanks count as empty. TAKEN clashes with the layer Taken that the test adds, as case is
// ignored. 256 characters are one too many, which makes 255 the longest name allowed.
const BadName kBadNames[] = {
    {"Empty", L"  ", L"A layer name cannot be empty."},
    {"ForbiddenCharacter", L"a<b", L"A layer name cannot contain"},
    {"TakenInAnotherCase", L"TAKEN", L"The name is in use by another layer."},
    {"TooLong", std::wstring(256, L'x'), L"A layer name must be shorter than 256 characters."},
};
INSTANTIATE_TEST_SUITE_P(Table, InvalidNames, ::testing::ValuesIn(kBadNames),
                         [](const ::testing::TestParamInfo<BadName>& info) { return std::string(info.param.name); });

// A hidden layer is never listed, so a new row may take its name; adding
// it then fails after the rename before it was written.
class FailedWriteTest : public LayerManagerTest {
 protected:
  // Ghost is in the drawing but hidden from the list, and Before is the ordinary layer whose
  // rename must be undone when the write of a new Ghost fails.
  void SetUp() override {
    LayerManagerTest::SetUp();
    const OdDbObjectId ghost = addLayer(L"Ghost");
    OdDbLayerTableRecordPtr layer = ghost.safeOpenObject(OdDb::kForWrite);
    layer->setIsHidden(true);
    addLayer(L"Before");
  }
  // Leaves two changes waiting in this order: Before renamed to After, which can be written, then
  // a new row Ghost, which cannot. Column 1 of list 1019 is the name.
  void renameAndAddGhost(CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Before"));
    acts(manager, {L"cell 1019 " + std::to_wstring(rowOf(manager, L"Before")) + L" 1", L"label After"});
    acts(manager, {L"click 1004", L"label Ghost"});
  }
};

// A new layer's name passes over the names hidden layers hold.
TEST_F(FailedWriteTest, ANewLayerIsNotGivenTheNameOfAHiddenLayer) {
  {
    OdDbLayerTableRecordPtr hidden = addLayer(L"Layer1").safeOpenObject(OdDb::kForWrite);
    hidden->setIsHidden(true);
  }
  const long long result = run([&](CLayerManage& manager) {
    // No label is given, so the proposed name is accepted as it stands. Layer1 is held by the
    // hidden layer, so the row gets Layer2; proposing Layer1 would make the write on OK fail.
    acts(manager, {L"click 1004", L"ok"});
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  EXPECT_TRUE(hasLayer(L"Layer2"));
}

TEST_F(FailedWriteTest, OkStaysOpenAfterTheMessageAndCancelUndoesWhatWasWritten) {
  // OK and Apply must both keep the dialog open after a failed write. The second round can start
  // from the same drawing only because Cancel in the first has put Before back.
  for (const wchar_t* closing : {L"ok", L"click 1020"}) {
    bool stillOpen = false;
    zarnClearMessageBoxRecords();
    run([&](CLayerManage& manager) {
      renameAndAddGhost(manager);
      act(manager, closing);
      // Taken before Cancel, since the dialog is gone by the time run returns.
      stillOpen = manager.IsWindowVisible() != FALSE;
      act(manager, L"cancel");
    });
    EXPECT_TRUE(stillOpen) << std::string(closing, closing + wcslen(closing));
    bool told = false;
    // All the recorded boxes are searched, so the test does not depend on whether another box came
    // before or after the message.
    for (const auto& box : zarnMessageBoxRecords())
      told = told || box.text == L"Something error,Can not save layers.\nPlease click cancel";
    EXPECT_TRUE(told);
    EXPECT_TRUE(hasLayer(L"Before")) << "the rename was taken back";
    EXPECT_FALSE(hasLayer(L"After"));
  }
}

// Here the failing change is the rename itself. Ghost is not in the list, so the editor accepts
// the name, and the clash shows only when OK writes it.
TEST_F(FailedWriteTest, ARenameToAHiddenLayersNameIsReportedNotLost) {
  bool stillOpen = false;
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Before"));
    acts(manager, {L"cell 1019 " + std::to_wstring(rowOf(manager, L"Before")) + L" 1", L"label Ghost"});
    // Cleared after the label and before OK, so the first box on record is the one OK raised.
    zarnClearMessageBoxRecords();
    act(manager, L"ok");
    stillOpen = manager.IsWindowVisible() != FALSE;
    act(manager, L"cancel");
  });
  EXPECT_TRUE(stillOpen);
  ASSERT_FALSE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"Something error,Can not save layers.\nPlease click cancel");
  EXPECT_TRUE(hasLayer(L"Before"));
}

}  // namespace

namespace {

// The layer states manager stood in for by toolhub's test action: it sees
// the rows already written and may restore layers (a colour, a layer more).
struct StatesSeen {
  bool wallsWritten = false;
  int calls = 0;
};
// The action is handed over as a plain function pointer, which cannot carry the fixture, so what
// it saw and what it shall return are kept at namespace scope.
StatesSeen statesSeen;
// 1 tells the manager that something was restored and the list must be read again; 0 leaves the
// list alone. SetUp does not reset it, so each test that gets as far as the action sets its own
// value.
int statesResult = 0;

// Runs in the middle of the click on button 1003. Walls is looked up before anything is changed,
// so wallsWritten tells whether the dialog's rows had reached the drawing by then.
int restoreStates() {
  ++statesSeen.calls;
  OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  statesSeen.wallsWritten = !table->getAt(L"Walls").isNull();
  // B is recoloured only if it is still there: one test deletes it in the same click, before this
  // is called. Restored is added whatever the result will be.
  if (!table->getAt(L"B").isNull()) {
    OdDbLayerTableRecordPtr b = table->getAt(L"B").safeOpenObject(OdDb::kForWrite);
    OdCmColor red;
    red.setColorIndex(1);
    b->setColor(red);
  }
  OdDbLayerTableRecordPtr restored = OdDbLayerTableRecord::createObject();
  restored->setName(L"Restored");
  table->add(restored);
  return statesResult;
}

class LayerStatesTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    // Counts from an earlier test would otherwise carry over, as the variable outlives the
    // fixture.
    statesSeen = {};
    toolhub = LoadLibraryW(L"toolhub.nrx");
    ASSERT_NE(toolhub, nullptr);
    // GetProcAddress gives an untyped function pointer. The cast must match the export, which
    // takes a pointer to a function without arguments that returns int.
    setAction = reinterpret_cast<void (*)(int (*)())>(GetProcAddress(toolhub, "toolhubSetLayerStateAction"));
    ASSERT_NE(setAction, nullptr);
    setAction(&restoreStates);
  }
  void TearDown() override {
    // The action is taken out while the module is still loaded, as setAction points into it. Both
    // checks are needed because a failed assertion in SetUp skips the rest of it, yet TearDown
    // still runs.
    if (setAction) setAction(nullptr);
    if (toolhub) FreeLibrary(toolhub);
    LayerManagerTest::TearDown();
  }
  HMODULE toolhub = nullptr;
  void (*setAction)(int (*)()) = nullptr;
};

TEST_F(LayerStatesTest, TheRowsAreWrittenFirstAndARestoreReloadsTheListKeepingTheSelectedName) {
  addLayer(L"B");
  statesResult = 1;
  run([&](CLayerManage& manager) {
    acts(manager, {L"click 1004", L"label Walls"});
    // B is selected and Walls is still only a row in the dialog, so the click on 1003 has one row
    // to write and one selection to bring back.
    manager.list()->SelectOnly(rowOf(manager, L"B"));
    act(manager, L"click 1003");
    EXPECT_EQ(statesSeen.calls, 1);
    EXPECT_TRUE(statesSeen.wallsWritten) << "written before the manager runs";
    // After the reload the rows stand in name order, so Restored comes before Walls although Walls
    // was made first. The rows are new ones, and the selection has to be found by name.
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"B", L"Restored", L"Walls"}));
    EXPECT_EQ(selected(manager), std::vector<std::wstring>{L"B"}) << "selected again by name";
    ASSERT_NE(rowNamed(manager, L"B"), nullptr);
    EXPECT_EQ(rowNamed(manager, L"B")->color.colorIndex(), 1) << "read again from the drawing";
    act(manager, L"ok");
  });
  EXPECT_TRUE(hasLayer(L"Walls"));
  EXPECT_TRUE(hasLayer(L"Restored"));
}

TEST_F(LayerStatesTest, WhenNothingWasRestoredTheListStaysAsItWas) {
  addLayer(L"B");
  statesResult = 0;
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"B"));
    // The action finds no B to recolour, as the write before it has already erased the layer.
    act(manager, L"click 1006");  // B marked for deletion, then written away
    act(manager, L"click 1003");
    EXPECT_EQ(statesSeen.calls, 1);
    // The action has added Restored to the drawing all the same; its absence from the list is what
    // shows that result 0 brings no reload.
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0"})) << "the deleted row went with the write";
    act(manager, L"ok");
  });
  EXPECT_FALSE(hasLayer(L"B"));
  EXPECT_TRUE(hasLayer(L"Restored")) << "what the manager did stays";
}

// A write that fails keeps the layer states manager from running: it would
// read the layers again and drop the rows the write did not reach.
TEST_F(LayerStatesTest, AFailedWriteIsReportedAndTheStatesManagerDoesNotRun) {
  const OdDbObjectId ghost = addLayer(L"Ghost");
  {
    OdDbLayerTableRecordPtr layer = ghost.safeOpenObject(OdDb::kForWrite);
    layer->setIsHidden(true);
  }
  statesResult = 1;
  run([&](CLayerManage& manager) {
    // Ghost clashes with the hidden layer and stops the write. Later comes after it, so this is a
    // row that a reload at this point would lose.
    acts(manager, {L"click 1004", L"label Ghost", L"click 1004", L"label Later"});
    zarnClearMessageBoxRecords();
    act(manager, L"click 1003");
    // With statesResult at 1, a call would have added Restored and reloaded the list; no call, the
    // unchanged rows and the missing Restored all tell the same.
    EXPECT_EQ(statesSeen.calls, 0);
    ASSERT_FALSE(zarnMessageBoxRecords().empty());
    EXPECT_EQ(zarnMessageBoxRecords().back().text, L"Something error,Can not save layers.\nPlease click cancel");
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"Ghost", L"Later"})) << "the rows stay";
    act(manager, L"cancel");
  });
  EXPECT_FALSE(hasLayer(L"Restored"));
  EXPECT_FALSE(hasLayer(L"Later"));
}

TEST_F(LayerManagerTest, WithoutToolhubTheLayerStatesButtonOnlyWritesTheRows) {
  // Holds only if no earlier test has left the module loaded, which is why LayerStatesTest frees
  // it in TearDown.
  ASSERT_EQ(::GetModuleHandleW(L"toolhub.nrx"), nullptr);
  zarnQueueMessageBoxAnswer(IDNO);
  run([&](CLayerManage& manager) {
    acts(manager, {L"click 1004", L"label Walls", L"click 1003"});
    // Checked while the dialog is still up: the click on 1003 alone has to write the row, without
    // Apply or OK.
    EXPECT_TRUE(hasLayer(L"Walls"));
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"Walls"}));
    act(manager, L"cancel");
  });
}

// Every button and box of the row above the list names what it does.
TEST_F(LayerManagerTest, TheControlsShowTheirTooltipsUnderThePointer) {
  struct Tip {
    int control;
    const wchar_t* text;
  };
  const Tip tips[] = {{1000, L"Current layer"}, {1001, L"New Property Filter"}, {1003, L"Layer States Manager"},
                      {1004, L"New Layer"},     {1006, L"Delete Layer"},        {1009, L"Layer Settings"},
                      {1018, L"Search for layer"}, {1022, L"Show the filter tree"}};
  run([&](CLayerManage& manager) {
    for (const Tip& tip : tips) {
      CWnd* control = manager.GetDlgItem(tip.control);
      ASSERT_NE(control, nullptr) << tip.control;
      CRect rect;
      control->GetClientRect(&rect);
      // The tip control learns its current tool from mouse movement, so the pointer is moved to
      // the middle of the control, in the control's own client coordinates.
      zarnMouse(control->m_hWnd, WM_MOUSEMOVE, rect.CenterPoint());
      TTTOOLINFOW info{};
      info.cbSize = sizeof(info);
      wchar_t text[256] = {};
      // The tip control copies the text into the caller's buffer, so lpszText must point at real
      // storage, and cbSize must be set for the structure to be accepted.
      info.lpszText = text;
      ASSERT_TRUE(manager.controlToolTip().GetCurrentTool(&info)) << tip.control;
      CStringW shown;
      manager.controlToolTip().GetText(shown, control);
      EXPECT_EQ(shown, tip.text) << tip.control;
    }
    act(manager, L"cancel");
  });
}

}  // namespace

namespace {

class LayerRenameTest : public LayerManagerTest {
 protected:
  void rename(CLayerManage& manager, const wchar_t* from, const wchar_t* to) {
    const int item = rowOf(manager, from);
    // A failed assertion leaves only this helper; the test that called it goes on with its next
    // step.
    ASSERT_GE(item, 0) << "no row " << std::string(from, from + wcslen(from));
    manager.list()->SelectOnly(item);
    acts(manager, {L"cell 1019 " + std::to_wstring(item) + L" 1", std::wstring(L"label ") + to});
  }
  static std::wstring nameOf(const OdDbObjectId& id) {
    OdDbLayerTableRecordPtr layer = id.safeOpenObject();
    return layer->getName().c_str();
  }
};

// Each layer keeps its objects and takes the name the user gave it, also
// where the name was still another layer's when the rows were written.
TEST_F(LayerRenameTest, NamesPassedOnBetweenLayersAllReachTheDrawing) {
  for (const wchar_t* closing : {L"ok", L"click 1020"}) {
    const OdDbObjectId a = addLayer(closing[0] == L'o' ? L"A" : L"A2");
    const OdDbObjectId b = addLayer(closing[0] == L'o' ? L"B" : L"B2");
    const OdDbObjectId c = addLayer(closing[0] == L'o' ? L"C" : L"C2");
    // The names are taken before the dialog runs, because the checks at the end compare each
    // layer's id with the name another layer had at the start.
    const std::wstring an = nameOf(a), bn = nameOf(b), cn = nameOf(c);
    run([&](CLayerManage& manager) {
      // A and B swap their names through a third, which C then takes.
      rename(manager, an.c_str(), L"Swap");
      // With A, B and C the rows end as B, A and Swap. While the rows are written, the first wants
      // a name the second still holds in the drawing, and the second wants the first's, so writing
      // each name straight away would meet a clash.
      rename(manager, bn.c_str(), an.c_str());
      rename(manager, L"Swap", bn.c_str());
      rename(manager, cn.c_str(), L"Swap");
      act(manager, closing);
      if (closing[0] != L'o') {
        // Apply leaves the dialog open, so this round needs an OK to end it. The disabled button
        // shows that no rename was left waiting.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020)));
        act(manager, L"ok");
      }
    });
    // The ids stay with their layers, so the names have truly changed places; checking names alone
    // would pass even if the layers had been made anew.
    EXPECT_EQ(nameOf(a), bn);
    EXPECT_EQ(nameOf(b), an);
    EXPECT_EQ(nameOf(c), L"Swap");
    // The next round's layers come after these in the list.
    OdDbLayerTableRecordPtr swap = c.safeOpenObject(OdDb::kForWrite);
    // Frees the name Swap, which the second round uses again as its go-between.
    swap->setName(L"Swapped");
  }
}

}  // namespace

namespace {

using LayerDoubleClickTest = LayerManagerTest;

TEST_F(LayerDoubleClickTest, OnTheStatusMakesCurrentAndOnTheNameRenamesInPlace) {
  {
    OdDbLayerTableRecordPtr dark = addLayer(L"Dark").safeOpenObject(OdDb::kForWrite);
    dark->setIsOff(true);
    OdDbLayerTableRecordPtr ice = addLayer(L"Ice").safeOpenObject(OdDb::kForWrite);
    ice->setIsFrozen(true);
  }
  addLayer(L"Plain");
  // Builds the script line for a double click on a cell: list 1019, row, column, where 0 is the
  // status and 1 the name. The row is looked up at each use, as its place may change.
  const auto at = [](CLayerManage& manager, const wchar_t* name, int column) {
    return L"dblclick 1019 " + std::to_wstring(rowOf(manager, name)) + L" " + std::to_wstring(column);
  };
  const auto applyEnabled = [](CLayerManage& manager) {
    return ::IsWindowEnabled(::GetDlgItem(manager.m_hWnd, 1020)) != FALSE;
  };
  std::vector<std::wstring> boxes;
  run([&](CLayerManage& manager) {
    zarnClearMessageBoxRecords();
    act(manager, at(manager, L"Ice", 0));
    EXPECT_EQ(rowNamed(manager, L"Ice")->state, 0) << "a frozen layer is refused";
    EXPECT_FALSE(applyEnabled(manager));
    bool offered = false;
    // Queued before the double click on Dark, whose choice dialog is modal. Item 1 is the second
    // of the two choices and keeps the layer on.
    zarnQueueModalHandler([&offered](CDialog& shown) {
      auto* choice = dynamic_cast<CKvSelectMessageboxDlg*>(&shown);
      ASSERT_NE(choice, nullptr);
      offered = choice->GetItemCount() == 2 && choice->GetItemTitle(1) == L"Keep the current layer on";
      choice->SetItemFocus(1);
      shown.EndDialog(IDOK);
    });
    act(manager, at(manager, L"Dark", 0));
    EXPECT_TRUE(offered);
    EXPECT_EQ(rowNamed(manager, L"Dark")->state, 1);
    EXPECT_FALSE(rowNamed(manager, L"Dark")->isOff) << "kept on as chosen";
    // Only one row may hold state 1, so layer 0 must fall back to 0 when Dark takes it.
    EXPECT_EQ(rowNamed(manager, L"0")->state, 0);
    EXPECT_TRUE(applyEnabled(manager));
    act(manager, at(manager, L"0", 1));
    EXPECT_EQ(manager.list()->Editor(), nullptr) << "layer 0 keeps its name";
    act(manager, at(manager, L"Plain", 1));
    ASSERT_NE(manager.list()->Editor(), nullptr);
    EXPECT_EQ(manager.list()->GetEditItem(), rowOf(manager, L"Plain"));
    // Copied before OK, so the comparison covers the double clicks only. Two boxes are expected,
    // from Ice and from layer 0; Dark's question came as a dialog and is not among them.
    for (const auto& box : zarnMessageBoxRecords()) boxes.push_back(box.text);
    acts(manager, {L"label Lit", L"ok"});
  });
  EXPECT_EQ(boxes, (std::vector<std::wstring>{
                       L"A layer that depends on an external reference, is frozen or is marked for deletion cannot be "
                       L"made current.",
                       L"Layer 0 and layers that depend on an external reference cannot be renamed."}));
  EXPECT_EQ(currentLayer(), L"Dark");
  OdDbLayerTableRecordPtr dark = layerNamed(L"Dark").safeOpenObject();
  EXPECT_FALSE(dark->isOff());
  EXPECT_TRUE(hasLayer(L"Lit"));
  EXPECT_FALSE(hasLayer(L"Plain"));
}

}  // namespace

namespace {

class LayerListMenuTest : public LayerManagerTest {
 protected:
  static bool grayed(CMenu* menu, UINT id) { return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  // GetMenuState returns -1 for a command the menu does not hold, and as -1 has all bits set,
  // grayed is true for it as well. This check tells a missing entry from a grey one.
  static bool offered(CMenu* menu, UINT id) { return menu->GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1); }
  // The menu of a right click on the cell, answered with the command.
  static void menuCommand(CLayerManage& manager, const wchar_t* layer, int column, UINT command) {
    // The command number is queued before the right click, because the menu is answered while the
    // click is still running. A line left in the queue means that no menu asked for it.
    zarnQueueScriptLines(std::to_wstring(command).c_str());
    EXPECT_TRUE(act(manager, L"rclick 1019 " + std::to_wstring(rowOf(manager, layer)) + L" " + std::to_wstring(column)));
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "the menu took the command " << command;
  }
  static void select(CLayerManage& manager, const std::vector<const wchar_t*>& names) {
    for (int item = 0; item < manager.list()->GetItemCount(); ++item) manager.list()->SetItemState(item, 0, LVIS_SELECTED);
    for (const wchar_t* name : names) {
      // Each row gets the focus as it is selected, so the last name given ends with it.
      manager.list()->SetItemState(rowOf(manager, name), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
  }
};

TEST_F(LayerListMenuTest, TheMenuOffersWhatTheCellAndTheSelectionAllow) {
  addLayer(L"Plain");
  run([&](CLayerManage& manager) {
    select(manager, {L"Plain"});
    {
      CMenu menu;
      // The clicked column decides the entries on top, here the colour choice; the selection
      // decides which of the common commands are grey.
      CMenu* popup = manager.buildListMenu(menu, rowOf(manager, L"Plain"), CKvLayerListCtrl::kColor);
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->GetMenuItemID(0), 32838u) << "the colour choice on top";
      EXPECT_FALSE(offered(popup, 12796)) << "model space: no viewport overrides";
      EXPECT_FALSE(grayed(popup, 12816)) << "Plain can be merged";
      EXPECT_TRUE(grayed(popup, 12800)) << "isolating belongs to the palette's mode";
      EXPECT_TRUE(grayed(popup, 12778)) << "All is no group";
    }
    select(manager, {});
    CMenu menu;
    // Row and column -1 stand for a click on no cell. With nothing selected either, the commands
    // that need a row are grey and the colour choice is not on top.
    CMenu* popup = manager.buildListMenu(menu, -1, -1);
    ASSERT_NE(popup, nullptr);
    for (UINT id : {12773u, 12775u, 12776u, 12777u, 12780u, 12781u}) EXPECT_TRUE(grayed(popup, id)) << id;
    EXPECT_NE(popup->GetMenuItemID(0), 32838u);
    act(manager, L"cancel");
  });
}

TEST_F(LayerListMenuTest, CommandsActOnTheSelectedRowsAndReachTheDrawingOnOk) {
  addLayer(L"Bee");
  addLayer(L"Sea");
  drawOn(addLayer(L"Used"));
  std::vector<std::wstring> boxes;
  run([&](CLayerManage& manager) {
    select(manager, {L"0"});
    // Command 12775 renames and 12773 makes current, the same work as a double click on the name
    // or the status. Layer 0 is tried first, so its refusal is the first box on record.
    menuCommand(manager, L"0", 1, 12775);
    EXPECT_EQ(manager.list()->Editor(), nullptr) << "layer 0 keeps its name";
    select(manager, {L"Bee"});
    menuCommand(manager, L"Bee", 1, 12775);
    ASSERT_NE(manager.list()->Editor(), nullptr);
    act(manager, L"label Bees");
    select(manager, {L"Sea"});
    menuCommand(manager, L"Sea", 1, 12773);
    EXPECT_EQ(rowNamed(manager, L"Sea")->state, 1);
    // A right click selects the row under it: these act on a selection
    // made beforehand, as picked from the menu.
    const auto command = [&manager](UINT id) {
      manager.SendMessage(WM_COMMAND, id);
      zarnPumpMessages();
    };
    // Sea is current by now, so 12784 selects 0, Bees and Used, and 12787 turns that into Sea
    // alone.
    command(12784);
    EXPECT_EQ(selected(manager), (std::vector<std::wstring>{L"0", L"Bees", L"Used"})) << "all but the current";
    command(12787);
    EXPECT_EQ(selected(manager), (std::vector<std::wstring>{L"Sea"})) << "inverted";
    select(manager, {L"Bees", L"Used"});
    command(12780);
    EXPECT_TRUE(rowNamed(manager, L"Bees")->isNewVpFrozen);
    EXPECT_TRUE(rowNamed(manager, L"Used")->isVpFrozen);
    // 12776 deletes. Bees has just been renamed and frozen, and all of that gives way to the mark;
    // Used holds a line, so it stays and carries its viewport freeze to the drawing as VPDFLT.
    command(12776);
    EXPECT_EQ(rowNamed(manager, L"Bees")->state, -1);
    EXPECT_EQ(rowNamed(manager, L"Used")->state, 0) << "a layer holding objects stays";
    for (const auto& box : zarnMessageBoxRecords()) boxes.push_back(box.text);
    act(manager, L"ok");
  });
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], L"Layer 0 and layers that depend on an external reference cannot be renamed.");
  EXPECT_EQ(currentLayer(), L"Sea");
  EXPECT_FALSE(hasLayer(L"Bee"));
  EXPECT_FALSE(hasLayer(L"Bees")) << "renamed, then deleted";
  OdDbLayerTableRecordPtr used = layerNamed(L"Used").safeOpenObject();
  EXPECT_TRUE(used->VPDFLT());
}

TEST_F(LayerListMenuTest, IsolatingTurnsOffOrLocksTheOthersAsTheStoredModeSays) {
  setShort(L"LAYERDLGMODE", 1);  // the hook opens the manager in the palette's mode
  // The empty mode must come first: the second round stores 2 in the profile, and after that the
  // case without a stored value could not be tested.
  for (const wchar_t* mode : {L"", L"2"}) {
    if (*mode) {
      CKvEdRegistry profile;
      CKvEdRegistry tools;
      ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), ERROR_SUCCESS);
      ASSERT_EQ(profile.openSubKey(L"Dialogs\\LayerTools", tools), ERROR_SUCCESS);
      ASSERT_EQ(tools.SetValueS(L"ISO_Vpfreeze", mode), ERROR_SUCCESS);
    }
    // The layers are made once. In the second round Other is already off from the first, so the
    // lock is what shows that the stored mode was followed.
    if (layerNamed(L"Kept").isNull()) {
      addLayer(L"Kept");
      addLayer(L"Other");
    }
    run([&](CLayerManage& manager) {
      select(manager, {L"Kept"});
      menuCommand(manager, L"Kept", 1, 12800);
      act(manager, L"ok");
    });
    OdDbLayerTableRecordPtr kept = layerNamed(L"Kept").safeOpenObject();
    OdDbLayerTableRecordPtr other = layerNamed(L"Other").safeOpenObject();
    EXPECT_EQ(currentLayer(), L"Kept") << "none was current: the first becomes it";
    if (*mode) {
      EXPECT_TRUE(other->isLocked());
      EXPECT_FALSE(kept->isLocked());
    } else {
      EXPECT_TRUE(other->isOff()) << "no stored mode: off";
      EXPECT_FALSE(kept->isOff());
    }
  }
  // The other tests of the dialog expect the modal manager, so the variable goes back to 0.
  setShort(L"LAYERDLGMODE", 0);
}

}  // namespace

namespace {

// In paper space the menu's override commands take the clicked column's
// override off the selected layers, in every viewport of the layout.
TEST_F(LayerListMenuTest, OverridesComeOffTheSelectedLayersInEveryViewport) {
  const OdDbObjectId first = addViewport(OdGePoint3d(50, 50, 0));
  const OdDbObjectId second = addViewport(OdGePoint3d(150, 50, 0));
  database()->setTILEMODE(false);
  setShort(L"CVPORT", 2);
  const OdDbObjectId ov = addLayer(L"Ov");
  const OdDbObjectId kept = addLayer(L"Kept");
  // Both layers get a colour override in both viewports, 3 in the first and 4 in the second. Kept
  // is never selected and shows that the command does not reach past the selection.
  for (const OdDbObjectId& id : {ov, kept}) {
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    layer->setColor(OdCmColor::fromIndex(3), first);
    layer->setColor(OdCmColor::fromIndex(4), second);
  }
  run([&](CLayerManage& manager) {
    ASSERT_EQ(manager.isPaperSpace(), 1);
    select(manager, {L"Ov"});
    CMenu menu;
    CMenu* popup = manager.buildListMenu(menu, rowOf(manager, L"Ov"), CKvLayerListCtrl::kVpColor);
    ASSERT_NE(popup, nullptr);
    // The clicked column chooses the override entries: on the viewport colour column, 12810 is
    // offered and 12806, which belongs to another property, is missing altogether.
    EXPECT_TRUE(offered(popup, 12810)) << "the colour's own entries";
    EXPECT_FALSE(offered(popup, 12806)) << "no other property's";
    menuCommand(manager, L"Ov", CKvLayerListCtrl::kVpColor, 12810);
    EXPECT_FALSE(rowNamed(manager, L"Ov")->hasVpColor);
    act(manager, L"ok");
  });
  // Checked per viewport, as taking the override off in one alone would leave hasOverrides true in
  // the other.
  for (const OdDbObjectId& viewport : {first, second}) {
    OdDbLayerTableRecordPtr gone = ov.safeOpenObject();
    OdDbLayerTableRecordPtr stays = kept.safeOpenObject();
    EXPECT_FALSE(gone->hasOverrides(viewport));
    EXPECT_TRUE(stays->hasOverrides(viewport));
  }
}

}  // namespace
