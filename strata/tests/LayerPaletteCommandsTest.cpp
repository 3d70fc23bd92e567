// The layer palette's commands as a user gives them: its buttons, the
// list's keys and in-place edits, the filter tree's renaming and menu, the
// list's clicks and menu; each change read back from the drawing (ezdxf
// where the drawing is saved), every message checked, every object closed.
#include "LayerPaletteSupport.h"

#include <strata/list/LayerMessageDlg.h>
#include <strata/panes/LayerTreePane.h>

#include <host/Selection.h>
#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/KvEdRegistry.h>
#include <drawing/DbLine.h>
#include <drawing/DbViewport.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/Menu.h>
#include <mfc/ScriptLines.h>
#include <mfc/UserInput.h>
#include <win32/Module.h>

namespace {

using Names = std::vector<std::wstring>;

// The lines of the next layer message dialog, answered with Close.
void paletteCatchMessage(std::vector<std::wstring>& lines) {
  // The handler runs later, when the dialog appears, so `lines` must live until then. A dialog of
  // another class is closed too but leaves `lines` empty, which is why callers assert that it is
  // not.
  zarnQueueModalHandler([&lines](CDialog& shown) {
    if (auto* message = dynamic_cast<CLayerMessageDlg*>(&shown))
      for (int i = 0; i < message->LineCount(); ++i) lines.push_back(message->LineText(i).GetString());
    shown.EndDialog(IDOK);
  });
}

// The records pile up in the order the boxes came, so a test that wants the boxes of one step
// clears them before it.
std::vector<std::wstring> paletteBoxTexts() {
  std::vector<std::wstring> texts;
  for (const ZarnMessageBoxRecord& box : zarnMessageBoxRecords()) texts.push_back(box.text);
  return texts;
}

// The drawing of these tests holds the layers 0, A, B and C, with B current. The tests build on
// that: B can be neither deleted nor frozen, and "0" cannot be renamed. Layers and variables that
// the palette should read at opening are set before openShown.
class PaletteCommandsTest : public LayerPaletteFileTest {
 protected:
  void SetUp() override {
    LayerPaletteFileTest::SetUp();
    // Cleared after the base class has set up, so that the counts in the tests start from zero.
    zarnClearMessageBoxRecords();
    zarnClearModalRecords();
    for (const wchar_t* name : {L"A", L"B", L"C"}) addLayer(name);
    database()->setCLAYER(layerNamed(L"B"));
  }
  // Valid after open() has made the palette; before that there is nothing to dereference.
  CKvLayerListCtrl& list() const { return *palette->m_pLayerList; }
  // The palette shown in its holder, as the palette set shows it.
  void openShown() {
    open();
    holder->ShowWindow(SW_SHOW);
    // The size is given before the palette is shown, so that the list has cells for the mouse
    // helpers to hit.
    palette->MoveWindow(0, 0, 780, 380);
    palette->ShowWindow(SW_SHOW);
    zarnPumpMessages();
  }
  // Objects on the layer, so that it is in use.
  static void paletteDrawOn(const OdDbObjectId& layer) {
    // The smart pointers close model space and the line when the function returns, so the palette
    // can open them afterwards.
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    line->setLayer(layer);
    model->appendOdDbEntity(line);
  }
  void selectNamed(const std::vector<const wchar_t*>& names) {
    // Clearing the rows first makes the selection exactly the given names. Each name must be
    // listed: rowOf gives -1 for one that is not, and a list view takes item -1 in a state change
    // as every row.
    for (int item = 0; item < list().GetItemCount(); ++item) list().SetItemState(item, 0, LVIS_SELECTED);
    for (const wchar_t* name : names) list().SetItemState(rowOf(name), LVIS_SELECTED, LVIS_SELECTED);
  }
  // Sets the state bit instead of calling SelectItem, which would move the selection. Items marked
  // earlier stay selected, so two calls give a selection of several filters.
  void treeSelect(HTREEITEM item) {
    TVITEMW change{};
    change.mask = TVIF_STATE | TVIF_HANDLE;
    change.hItem = item;
    change.state = TVIS_SELECTED;
    change.stateMask = TVIS_SELECTED;
    tree().SetItem(&change);
  }
  CTreeCtrl& tree() const { return *palette->m_pFilterTree; }
  std::vector<std::wstring> selectedNames() const {
    std::vector<std::wstring> out;
    // The search starts before the first row and goes down, so the names come in row order,
    // whatever the order of selecting.
    for (int item = list().GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list().GetNextItem(item, LVNI_SELECTED))
      out.push_back(list().GetItemRow(item)->name.GetString());
    return out;
  }
  void press(int button) { EXPECT_TRUE(act(*palette, L"click " + std::to_wstring(button))) << button; }
  void key(UINT key) { zarnPressKey(key, list().m_hWnd); }
  // A mouse message on the cell's middle, as the user clicks there.
  void mouseOn(int row, int column, UINT message) {
    // The rows must be laid out and `row` valid. A failed assertion leaves just this helper, and
    // the calling test goes on without the click.
    CRect cell;
    ASSERT_TRUE(list().GetSubItemRect(row, column, LVIR_BOUNDS, cell));
    if (column == 0) cell.right = cell.left + list().GetColumnWidth(0);
    // The point lies 4 pixels inside the cell's left edge at half its height, so it falls in the
    // right column even when the cell is wide.
    zarnMouse(list().m_hWnd, message, POINT{cell.left + 4, cell.CenterPoint().y});
  }
  // The list's context menu on the cell, answered with the command.
  // Off the rows (row -1) the selection stays as it is.
  void listMenu(int row, int column, UINT command) {
    // Queued before the click, because the menu takes its answer while the mouse message is being
    // handled.
    zarnQueueScriptLines(std::to_wstring(command).c_str());
    if (row >= 0) {
      mouseOn(row, column, WM_RBUTTONDOWN);
    } else {
      CRect last;
      // The click goes 10 pixels below the last row. An empty list has no such row and fails the
      // assertion.
      ASSERT_TRUE(list().GetItemRect(list().GetItemCount() - 1, &last, LVIR_BOUNDS));
      zarnMouse(list().m_hWnd, WM_RBUTTONDOWN, POINT{10, last.bottom + 10});
    }
    zarnPumpMessages();
  }
  // The list's context menu as it would show on the cell, kept in `menu`.
  CMenu* listMenuAt(CMenu& menu, int row, int column) { return palette->buildListMenu(menu, row, column); }
  // GetMenuState gives -1 for an id the menu lacks, and -1 has the gray bit set too. A true result
  // therefore means grayed or absent, while a false one proves that the entry is there and
  // enabled.
  static bool grayed(CMenu* menu, UINT id) { return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
  static bool offered(CMenu* menu, UINT id) { return menu->GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1); }
  // The tree's context menu on the item, answered with the command.
  void treeMenu(HTREEITEM item, UINT command) {
    zarnQueueScriptLines(std::to_wstring(command).c_str());
    treeNotify(item, NM_RCLICK);
  }
  // The tree tells its parent of a click on the item, the pointer over it.
  void treeNotify(HTREEITEM item, int code) {
    // The message goes straight to the parent, as the control itself would send it. The pointer is
    // moved first, so that a handler which looks up the item under it finds this one.
    CRect rect;
    tree().GetItemRect(item, &rect, TRUE);
    CPoint point = rect.CenterPoint();
    tree().ClientToScreen(&point);
    ::SetCursorPos(point.x, point.y);
    // Notification codes such as NM_RCLICK are negative, hence the int parameter and the cast to
    // the header's unsigned field.
    NMHDR header{tree().m_hWnd, 1014, static_cast<UINT>(code)};
    tree().GetParent()->SendMessage(WM_NOTIFY, 1014, reinterpret_cast<LPARAM>(&header));
    zarnPumpMessages();
  }
  // Renames the item in place as the user types the text.
  void renameItem(HTREEITEM item, const wchar_t* text) {
    tree().SelectItem(item);
    // The tree answers with the editor's handle, or null when the edit is refused.
    const HWND editor = reinterpret_cast<HWND>(tree().SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item)));
    ASSERT_NE(editor, nullptr);
    ::SetWindowTextW(editor, text);
    // Zero keeps the typed text; a nonzero value would cancel the edit.
    tree().SendMessage(TVM_ENDEDITLABELNOW, 0);
    zarnPumpMessages();
  }
  static OdString currentLayer() {
    OdDbLayerTableRecordPtr current = database()->getCLAYER().safeOpenObject();
    return current->getName();
  }
};

// Delete ------------------------------------------------------------------------------

TEST_F(PaletteCommandsTest, DeleteRefusesWhatCannotGoAndSaysWhyInTheRightForm) {
  // Each of these layers has another reason to stay: "Used" holds a line, DEFPOINTS and "0" are
  // special, B is current and X|Walls belongs to an external reference. C has none.
  paletteDrawOn(addLayer(L"Used"));
  addLayer(L"DEFPOINTS");
  addXrefLayer(L"X", L"Walls");
  openShown();
  struct Case {
    std::vector<const wchar_t*> rows;
    std::vector<std::wstring> heading;  // of the layer message, none when empty
  };
  const std::wstring one = L"The selected layer was not deleted.";
  const Case cases[] = {{{L"0"}, {one}},      {{L"DEFPOINTS"}, {one}},     {{L"B"}, {one}},
                        {{L"Used"}, {one}},   {{L"X|Walls"}, {one}},
                        {{L"Used", L"C"}, {L"1 of the 2 selected layers could not be deleted."}}};
  for (const Case& each : cases) {
    selectNamed(each.rows);
    std::vector<std::wstring> lines;
    // One handler for each press, queued first, since the message dialog is modal and press does
    // not return until it has been answered.
    paletteCatchMessage(lines);
    press(21030);
    ASSERT_FALSE(lines.empty()) << each.rows[0];
    EXPECT_EQ(lines[0], each.heading[0]) << each.rows[0];
  }
  EXPECT_FALSE(hasLayer(L"C")) << "the one deletable layer went at once";
  for (const wchar_t* kept : {L"0", L"DEFPOINTS", L"B", L"Used", L"X|Walls"}) EXPECT_TRUE(hasLayer(kept)) << kept;
  EXPECT_EQ(rowOf(L"C"), -1);
  const std::string listing = listed();
  // lineOf gives an empty string when no line starts with the given text, so "" here means that
  // the saved drawing has no layer C.
  EXPECT_EQ(lineOf(listing, "LAYER\tC\t"), "");
  EXPECT_NE(lineOf(listing, "LAYER\tUsed\t"), "");

  // Nothing selected: nothing happens and nothing is said.
  selectRows({});
  // The refusals above left their dialogs in the records; without clearing, the check for silence
  // would fail.
  zarnClearModalRecords();
  palette->deleteSelectedLayers();
  EXPECT_TRUE(zarnModalRecords().empty());
  EXPECT_TRUE(paletteBoxTexts().empty());
}

TEST_F(PaletteCommandsTest, EnterAfterADeleteMovesDownAndAfterANewLayerMakesAnother) {
  openShown();
  selectRows({L"A"});
  std::vector<std::wstring> lines;
  paletteCatchMessage(lines);
  key(VK_DELETE);  // A goes
  // The rows are now 0, B and C, so moving down from "0" must land on B. The count of three shows
  // that this Enter made no layer.
  selectRows({L"0"});
  key(VK_RETURN);
  EXPECT_EQ(selectedNames(), Names{L"B"}) << "Enter after a delete moves the selection";
  EXPECT_EQ(countLayerRows(palette->m_pLayers), 3);
  press(21028);
  // A new layer opens its name for editing. Dropping the editor leaves the generated name Layer1
  // in place and the next Enter to the list.
  list().CancelEdit();
  const int before = countLayerRows(palette->m_pLayers);
  key(VK_RETURN);
  list().CancelEdit();
  EXPECT_EQ(countLayerRows(palette->m_pLayers), before + 1) << "Enter after a new layer makes another";
  EXPECT_TRUE(hasLayer(L"Layer1"));
  EXPECT_TRUE(hasLayer(L"Layer2"));
}

// Make current -------------------------------------------------------------------------

TEST_F(PaletteCommandsTest, MakeCurrentTakesOneLayerAndAsksBeforeTurningAnOffLayerOn) {
  // Both states are set before the palette opens, so its records already hold them: A off, C
  // frozen.
  setLayer(L"A", [](OdDbLayerTableRecord& layer) { layer.setIsOff(true); });
  setLayer(L"C", [](OdDbLayerTableRecord& layer) { layer.setIsFrozen(true); });
  openShown();
  selectRows({L"A", L"C"});
  palette->makeSelectedCurrent();
  EXPECT_EQ(currentLayer(), OdString(L"B")) << "two rows: nothing";
  EXPECT_FALSE(palette->GetDlgItem(21031)->IsWindowEnabled());

  selectRows({L"C"});
  palette->makeSelectedCurrent();
  // Exactly one box, so the call with two rows above was silent as well as without effect.
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"Layer - Cannot Be Made Current");
  EXPECT_EQ(currentLayer(), OdString(L"B"));

  selectRows({L"A"});
  // The answer waits in the queue before the button is pressed, because the question comes up
  // within the press. No means that A becomes current without being turned on.
  zarnQueueMessageBoxAnswer(IDNO);
  press(21031);
  EXPECT_EQ(currentLayer(), OdString(L"A"));
  EXPECT_TRUE(layer(L"A")->isOff()) << "answered No: current, and still off";
  // State 1 marks the current layer's record. It has to move from B to A, since the list shows the
  // current layer from the records.
  EXPECT_EQ(record(L"A")->state, 1);
  EXPECT_EQ(record(L"B")->state, 0);
  EXPECT_EQ(palette->m_strCurrentLayer, L"Current layer: A");
}

// In-place edits -----------------------------------------------------------------------

TEST_F(PaletteCommandsTest, RenameInPlaceRefusesBadNamesWithTheirMessagesAndWritesAGoodOne) {
  openShown();
  // Blanks alone count as empty, and "c" collides with layer C because names are compared without
  // regard to case.
  const struct {
    const wchar_t* typed;
    const wchar_t* message;
  } refused[] = {{L"  ", L"A layer name cannot be empty."},
                 {L"a<b", L"A layer name cannot contain any of these characters: "},
                 {L"c", L"The name is in use by another layer."}};
  for (const auto& each : refused) {
    zarnClearMessageBoxRecords();
    list().BeginEdit(rowOf(L"A"), CKvLayerListCtrl::kName);
    ASSERT_NE(list().Editor(), nullptr);
    list().Editor()->SetWindowText(each.typed);
    // Stands in for the focus moving to the palette, which ends the edit and checks the typed
    // name.
    list().EditorLostFocus(palette.get());
    ASSERT_FALSE(zarnMessageBoxRecords().empty()) << each.typed;
    // Compared by its beginning, because the second message goes on with the forbidden characters
    // themselves.
    EXPECT_EQ(zarnMessageBoxRecords()[0].text.substr(0, wcslen(each.message)), each.message);
    // The edit is dropped after a refusal, so that the next round begins a fresh one and A keeps
    // its name.
    list().CancelEdit();
    EXPECT_TRUE(hasLayer(L"A")) << each.typed;
  }
  list().BeginEdit(rowOf(L"A"), CKvLayerListCtrl::kName);
  // The blanks at either end are cut off: the layer is stored as Walls.
  list().Editor()->SetWindowText(L" Walls ");
  list().EditorLostFocus(palette.get());
  EXPECT_TRUE(hasLayer(L"Walls"));
  EXPECT_FALSE(hasLayer(L"A"));
  // The current layer's new name shows on its line at once.
  list().BeginEdit(rowOf(L"B"), CKvLayerListCtrl::kName);
  list().Editor()->SetWindowText(L"Current");
  list().EditorLostFocus(palette.get());
  EXPECT_EQ(palette->m_strCurrentLayer, L"Current layer: Current");
  const std::string listing = listed();
  EXPECT_NE(lineOf(listing, "LAYER\tWalls\t"), "");
  EXPECT_EQ(lineOf(listing, "CLAYER\t"), "CLAYER\tCurrent");
}

// A hidden layer is never listed, but its name is taken: the palette
// writes a rename at once and would lose it.
TEST_F(PaletteCommandsTest, ANameAHiddenLayerHoldsIsRefusedAsInUse) {
  {
    OdDbLayerTableRecordPtr ghost = addLayer(L"Ghost").safeOpenObject(OdDb::kForWrite);
    ghost->setIsHidden(true);
  }
  openShown();
  zarnClearMessageBoxRecords();
  list().BeginEdit(rowOf(L"A"), CKvLayerListCtrl::kName);
  ASSERT_NE(list().Editor(), nullptr);
  // Typed in lower case, so the check has to find "Ghost" without regard to case, among layers the
  // list does not show.
  list().Editor()->SetWindowText(L"ghost");
  list().EditorLostFocus(palette.get());
  ASSERT_FALSE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"The name is in use by another layer.");
  list().CancelEdit();
  EXPECT_TRUE(hasLayer(L"A"));
  EXPECT_EQ(rowOf(L"ghost"), -1);
}

// A new layer's name passes over the names hidden layers hold: the write
// would fail on them.
TEST_F(PaletteCommandsTest, ANewLayerIsNotGivenTheNameOfAHiddenLayer) {
  {
    OdDbLayerTableRecordPtr hidden = addLayer(L"Layer1").safeOpenObject(OdDb::kForWrite);
    hidden->setIsHidden(true);
  }
  openShown();
  zarnClearMessageBoxRecords();
  palette->newLayerCommand();
  list().CancelEdit();
  EXPECT_TRUE(paletteBoxTexts().empty());
  // Layer1 is taken by the hidden layer, so the first free name is Layer2, found without any
  // message.
  EXPECT_TRUE(hasLayer(L"Layer2"));
  EXPECT_NE(rowOf(L"Layer2"), -1);
}

TEST_F(PaletteCommandsTest, CellEditsTakeDescriptionsByColumnAndSpace) {
  openShown();
  // Sends what the list sends when an edit ends, without opening an editor. The result is 0 when
  // the palette has dealt with the edit and 1 when the row is invalid.
  const auto edit = [&](const wchar_t* name, int column, const wchar_t* text) {
    NMLVDISPINFOW info{};
    info.item.iItem = rowOf(name);
    info.item.iSubItem = column;
    // The item's text pointer is not const, so the text needs a buffer of its own that lives
    // through the message.
    std::wstring buffer = text;
    info.item.pszText = buffer.data();
    return palette->SendMessage(kLayerListEditEnded, 1, reinterpret_cast<LPARAM>(&info));
  };
  EXPECT_EQ(edit(L"A", CKvLayerListCtrl::kVpFreeze, L"model description"), 0);
  EXPECT_EQ(layer(L"A")->description(), OdString(L"model description")) << "column 12 is the description in model space";

  // The meaning of column 12 depends on the space. After the switch the records are read again and
  // the rows are rebuilt before the next edit.
  database()->setTILEMODE(false);
  palette->refresh();
  palette->showFilterLayers(palette->m_pRootFilter.get());
  // The result is 0 here too, although nothing is written, so the description itself has to be
  // checked.
  EXPECT_EQ(edit(L"A", CKvLayerListCtrl::kVpFreeze, L"paper"), 0);
  EXPECT_EQ(layer(L"A")->description(), OdString(L"model description")) << "in paper space column 12 is none";
  EXPECT_EQ(edit(L"A", CKvLayerListCtrl::kDescription, L"paper"), 0);
  EXPECT_EQ(layer(L"A")->description(), OdString(L"paper"));
  NMLVDISPINFOW outside{};
  outside.item.iItem = -1;
  EXPECT_EQ(palette->SendMessage(kLayerListEditEnded, 1, reinterpret_cast<LPARAM>(&outside)), 1);
}

// Apply, invert, search, pop-up tree ---------------------------------------------------------

TEST_F(PaletteCommandsTest, ApplyWritesAndAFailedWriteSaysSoAndKeepsTheRecords) {
  openShown();
  // A change in a record stays in the palette until it is applied; the drawing still has the layer
  // unlocked.
  record(L"A")->isLocked = true;
  palette->applyCommand();
  EXPECT_TRUE(layer(L"A")->isLocked());
  record(L"C")->isLocked = true;
  {
    // Held open elsewhere, the layer table cannot be opened for the write.
    OdDbLayerTablePtr held = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    // Must run inside the block: once `held` goes out of scope the table is closed and the write
    // would succeed.
    palette->applyCommand();
  }
  ASSERT_EQ(paletteBoxTexts().size(), 1u);
  EXPECT_EQ(paletteBoxTexts()[0], L"Something error,Can not save layers.\nPlease click cancel");
  EXPECT_FALSE(layer(L"C")->isLocked());
  // The record keeps the lock that could not be written, so the user's change is not lost and can
  // be applied again.
  EXPECT_TRUE(record(L"C")->isLocked);
}

TEST_F(PaletteCommandsTest, TheSearchBoxAndTheMenusInvertChooseTheRows) {
  openShown();
  tree().SelectItem(tree().GetRootItem());
  // The pattern matches a name of one character that is A or C, which leaves out "0" and B.
  search(L"[AC]");
  EXPECT_EQ(shown(), (Names{L"A", L"C"}));
  // The search is widened again first, so that the empty list below comes from the inversion and
  // not from the pattern.
  search(L"*");
  listMenu(0, CKvLayerListCtrl::kName, 12788);  // Invert Layer Filter
  EXPECT_TRUE(palette->isInvertChecked());
  EXPECT_TRUE(shown().empty()) << "the inverse of all layers";
  EXPECT_EQ(docData().docData(), 1) << "the inverted state is kept with the write";
}

TEST_F(PaletteCommandsTest, NewGroupFilterWithThePopUpTreeOpenOnlyClosesIt) {
  openShown();
  palette->m_bTreeCollapsed = TRUE;
  palette->togglePopTree();
  ASSERT_NE(palette->m_popTreeDlg, nullptr);
  ASSERT_TRUE(palette->m_popTreeDlg->IsWindowVisible());
  EXPECT_EQ(palette->m_pFilterTree, palette->m_popTreeDlg->GetDlgItem(1014)) << "the pop-up's tree is the shown one";
  // Counted before the button is used. The same number in the pane's tree afterwards proves that
  // no group was added and no item lost on the way back.
  const UINT items = palette->m_pFilterTree->GetCount();
  palette->newGroupFilterCommand();
  // The dialog object stays when its window is closed, so the handle tells whether the pop-up is
  // open, not the pointer.
  EXPECT_FALSE(palette->m_popTreeDlg->m_hWnd) << "the button only closed the pop-up";
  // m_pFilterTree points at whichever tree is shown. It must return to the pane's tree when the
  // pop-up closes, since the fixture's tree() and the palette's commands go through it.
  EXPECT_EQ(palette->m_pFilterTree, &left->tree());
  EXPECT_EQ(left->tree().GetCount(), items) << "no group filter was made";
  // With the pop-up closed, the button opens it and makes the group there.
  palette->newGroupFilterCommand();
  ASSERT_TRUE(palette->m_popTreeDlg->m_hWnd);
  EXPECT_EQ(palette->m_pFilterTree->GetCount(), items + 1);
  palette->togglePopTree();
  EXPECT_EQ(left->tree().GetCount(), items + 1) << "the pop-up's tree went back into the pane";
}

// A new group filter is named in place, and the drawing keeps the name
// typed.
TEST_F(PaletteCommandsTest, ANewGroupFilterIsNamedInPlace) {
  openShown();
  // The command adds the group and leaves its name in the tree's editor, holding the proposed text
  // until it is ended.
  palette->newGroupFilterCommand();
  const HWND editor = reinterpret_cast<HWND>(tree().SendMessage(TVM_GETEDITCONTROL));
  ASSERT_NE(editor, nullptr) << "the new group's name is open for typing";
  wchar_t typed[64] = {};
  ::GetWindowTextW(editor, typed, 64);
  EXPECT_EQ(std::wstring(typed), L"Group Filter1");
  ::SetWindowTextW(editor, L"Openings");
  tree().SendMessage(TVM_ENDEDITLABELNOW, 0);
  zarnPumpMessages();
  EXPECT_NE(itemCaptioned(L"Openings"), nullptr);
  const std::string listing = listed();
  EXPECT_NE(lineOf(listing, "FILTER\tOpenings\tkind=2\t"), "") << listing;
  EXPECT_NE(lineOf(listing, "CURRENTFILTER\tOpenings"), "") << listing;
}

// In the pop-up tree a name typed in place ends as in the pane: Enter
// keeps it, Escape drops it and leaves the pop-up open.
TEST_F(PaletteCommandsTest, ANameTypedInThePopUpTreeEndsWithEnterOrEscape) {
  openShown();
  palette->m_bTreeCollapsed = TRUE;
  // Escape has to come first. That round makes the group and drops the typed name, leaving "Group
  // Filter1"; the Enter round then finds the group by this caption and renames it to Frames.
  for (const UINT key : {VK_ESCAPE, VK_RETURN}) {
    if (key == VK_RETURN) palette->m_pFilterTree->SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(
                                                                                   itemCaptioned(L"Group Filter1")));
    else
      palette->newGroupFilterCommand();
    ASSERT_TRUE(palette->m_popTreeDlg && palette->m_popTreeDlg->m_hWnd);
    const HWND editor = reinterpret_cast<HWND>(palette->m_pFilterTree->SendMessage(TVM_GETEDITCONTROL));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(zarnType(editor, key == VK_RETURN ? L"Frames" : L"Dropped"));
    // Sent to the editor, not to the tree or the pop-up. The palette must let it end the edit
    // before the pop-up can take Escape as a wish to close.
    zarnPressKey(key, editor);
    zarnPumpMessages();
    EXPECT_EQ(palette->m_pFilterTree->SendMessage(TVM_GETEDITCONTROL), 0) << "the name ended";
    EXPECT_TRUE(palette->m_popTreeDlg->m_hWnd && palette->m_popTreeDlg->IsWindowVisible()) << "the pop-up stays";
  }
  EXPECT_EQ(itemCaptioned(L"Dropped"), nullptr);
  const std::string listing = listed();
  EXPECT_NE(lineOf(listing, "FILTER\tFrames\tkind=2\t"), "") << listing;
}

// A filter whose name is longer than any the dialogs make (a drawing from
// elsewhere) keeps it through the pop-up tree and the next write.
TEST_F(PaletteCommandsTest, ALongFilterNameSurvivesThePopUpTreeAndTheWrite) {
  const std::wstring longName(1500, L'f');
  keepFilters([&](OdLyLayerFilter& root) {
    OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
    group->setName(longName.c_str());
    root.addNested(group.get());
  });
  openShown();
  palette->m_bTreeCollapsed = TRUE;
  // Opening moves the filters into the pop-up's tree and closing moves them back, so the name of
  // 1500 characters passes through both.
  palette->togglePopTree();
  ASSERT_TRUE(palette->m_popTreeDlg && palette->m_popTreeDlg->m_hWnd);
  palette->togglePopTree();
  // A changed record gives the next write something to do; the filters are then read back from the
  // drawing's own filter manager.
  record(L"A")->isLocked = true;
  palette->applyCommand();
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
  std::vector<size_t> lengths;
  // Groups are the filters that list layers by id. Property filters under the root are passed
  // over, so the kept group must be the one entry.
  for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
    if (nested->isIdFilter()) lengths.push_back(static_cast<size_t>(nested->name().getLength()));
  EXPECT_EQ(lengths, std::vector<size_t>{longName.size()});
}

TEST_F(PaletteCommandsTest, LayerSettingsTurningUsageOnReadsWhichLayersHoldObjects) {
  setShort(L"SHOWLAYERUSAGE", 0);
  openShown();
  paletteDrawOn(layerNamed(L"C"));
  EXPECT_FALSE(record(L"C")->isInUse) << "read before the line was drawn";
  // The script ticks the box and confirms. Turning usage on makes the palette look again for
  // layers with objects, so C counts as in use without the palette being reopened.
  zarnQueueModalHandler([](CDialog& shown) { acts(shown, {L"check 34019 1", L"ok"}); });
  press(21033);
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords().back().templateId, 305u);
  EXPECT_TRUE(record(L"C")->isInUse);
  // Cancelled, the settings change nothing.
  paletteDrawOn(layerNamed(L"A"));
  zarnQueueModalHandler([](CDialog& shown) { act(shown, L"cancel"); });
  press(21033);
  // The line on A was drawn after the last reading. A cancelled dialog causes no new one, so the
  // record still says unused.
  EXPECT_FALSE(record(L"A")->isInUse);
}

// Layer states -------------------------------------------------------------------------------

// toolhub's layer states manager, stood in for: it sees what the palette
// wrote and restores a layer more.
int paletteStatesCalls = 0;
bool paletteStatesSawLock = false;
// A plain function pointer can capture nothing, so it reports through the two variables above.
// Opening the layer table for write also requires that the palette has closed it before calling.
int paletteRestoreStates() {
  ++paletteStatesCalls;
  OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr a = table->getAt(L"A").safeOpenObject();
  // Read from the drawing, not from the palette's records, so it shows what had been written by
  // the time the manager ran.
  paletteStatesSawLock = a->isLocked();
  OdDbLayerTableRecordPtr restored = OdDbLayerTableRecord::createObject();
  restored->setName(L"Restored");
  table->add(restored);
  return 1;
}

TEST_F(PaletteCommandsTest, LayerStatesWriteFirstAndAReloadKeepsTheSelectedName) {
  openShown();
  record(L"A")->isLocked = true;
  // Marked here in the record alone; the layer leaves the drawing with the write that the button
  // starts.
  record(L"C")->state = kRecordDeleted;
  press(21027);  // without toolhub: only the write
  EXPECT_TRUE(layer(L"A")->isLocked());
  EXPECT_FALSE(hasLayer(L"C"));
  EXPECT_EQ(record(L"C"), nullptr) << "the deleted record went with the write";
  // A record of a deleted layer left behind would make this second write fail on a layer that is
  // gone.
  palette->applyChanges();
  EXPECT_TRUE(paletteBoxTexts().empty()) << "the next write does not stumble over it";

  HMODULE toolhub = LoadLibraryW(L"toolhub.nrx");
  ASSERT_NE(toolhub, nullptr);
  const auto setAction = reinterpret_cast<void (*)(int (*)())>(GetProcAddress(toolhub, "toolhubSetLayerStateAction"));
  ASSERT_NE(setAction, nullptr);
  setAction(&paletteRestoreStates);
  paletteStatesCalls = 0;
  // A was written locked above and is unlocked here in its record only. The manager sees it
  // unlocked just when the palette writes before calling it.
  record(L"A")->isLocked = false;
  record(L"B")->isLocked = true;
  selectRows({L"B"});
  press(21027);
  // Taken back before the library is released, so the module does not keep a pointer to the test's
  // function.
  setAction(nullptr);
  FreeLibrary(toolhub);
  EXPECT_EQ(paletteStatesCalls, 1);
  EXPECT_FALSE(paletteStatesSawLock) << "A was written unlocked before the manager ran";
  EXPECT_TRUE(layer(L"B")->isLocked());
  EXPECT_NE(record(L"Restored"), nullptr) << "the records were read again";
  EXPECT_EQ(shown(), (Names{L"0", L"A", L"B", L"Restored"}));
  // Reading again replaces the records, so the selection has to be found again by name.
  EXPECT_EQ(selectedNames(), Names{L"B"});
  EXPECT_TRUE(palette->m_bTrackCurrent);
}

// Property filters in the filter dialog ---------------------------------------------------------

TEST_F(PaletteCommandsTest, PropertyFiltersAreMadeAndEditedInTheFilterDialog) {
  openShown();
  zarnQueueModalHandler([](CDialog& shown) { act(shown, L"cancel"); });
  press(21025);
  EXPECT_EQ(itemCaptioned(L"Properties Filter1"), nullptr) << "cancelled: no item, no filter";

  zarnQueueModalHandler([](CDialog& shown) {
    auto& dialog = dynamic_cast<CKvLayerFilterDialog&>(shown);
    // The cancelled dialog before did not use up the number: the proposed name is "Properties
    // Filter1" again.
    EXPECT_EQ(ZarnDialogDriver(dialog).text(1023), L"Properties Filter1");
    EXPECT_EQ(dialog.preview.GetItemCount(), 4) << "every layer of the drawing";
    // The script names the filter, opens the cell in row 0, column 2, and types the pattern there.
    // A* lets just A through out of the four layers.
    acts(dialog, {L"type 1023 Starts", L"cell 1025 0 2", L"type 1032 A*"});
    act(dialog, L"ok");
  });
  press(21025);
  ASSERT_NE(itemCaptioned(L"Starts"), nullptr);
  EXPECT_EQ(tree().GetSelectedItem(), itemCaptioned(L"Starts"));
  EXPECT_EQ(shown(), Names{L"A"});

  // A double click on it edits its definition.
  zarnQueueModalHandler([](CDialog& shown) {
    auto& dialog = dynamic_cast<CKvLayerFilterDialog&>(shown);
    // The dialog must open on the filter's stored definition, not on an empty grid.
    EXPECT_EQ(dialog.grid.GetItemText(0, 2), L"A*");
    acts(dialog, {L"type 1023 Cees", L"cell 1025 0 2", L"type 1032 C*"});
    act(dialog, L"ok");
  });
  treeNotify(itemCaptioned(L"Starts"), NM_DBLCLK);
  ASSERT_NE(itemCaptioned(L"Cees"), nullptr);
  EXPECT_EQ(shown(), Names{L"C"});
  const std::string filter = lineOf(listed(), "FILTER\tCees\t");
  // The typed pattern is stored as a comparison with NAME, here with C*.
  EXPECT_NE(filter.find("expression=NAME==\"C*\""), std::string::npos) << filter;
}

// The filter tree -----------------------------------------------------------------------------

class PaletteTreeCommandsTest : public PaletteCommandsTest {
 protected:
  // The base class comes first because the groups need the ids of its layers, and the palette
  // opens last so that it reads the finished tree. Under the root stand Red and Outer; Outer holds
  // A, B and the group Inner, Inner holds A and the empty group Innermost.
  void SetUp() override {
    PaletteCommandsTest::SetUp();
    keepFilters([](OdLyLayerFilter& root) {
      OdLyLayerFilterPtr red = OdLyLayerFilter::createObject();
      red->setName(L"Red");
      red->setFilterExpression(L"COLOR==\"1\"");
      root.addNested(red.get());
      OdLyLayerGroupPtr outer = OdLyLayerGroup::createObject();
      outer->setName(L"Outer");
      outer->addLayerId(layerNamed(L"A"));
      outer->addLayerId(layerNamed(L"B"));
      root.addNested(outer.get());
      OdLyLayerGroupPtr inner = OdLyLayerGroup::createObject();
      inner->setName(L"Inner");
      inner->addLayerId(layerNamed(L"A"));
      outer->addNested(inner.get());
      OdLyLayerGroupPtr innermost = OdLyLayerGroup::createObject();
      innermost->setName(L"Innermost");
      inner->addNested(innermost.get());
    });
    // C gets colour 1, which makes it the layer that the property filter Red lists.
    setLayer(L"C", [](OdDbLayerTableRecord& layer) { layer.setColor(OdCmColor::fromIndex(1)); });
    openShown();
  }
};

TEST_F(PaletteTreeCommandsTest, RenamingAFilterChecksTheNameAndWritesIt) {
  // As long as the filter dialog refuses; the label editor takes more.
  const std::wstring tooLong(256, L'n');
  const struct {
    const wchar_t* typed;
    const wchar_t* boxText;     // message box, or
    const wchar_t* dialogLine;  // the message dialog's heading
  } refused[] = {{L"  ", L"A filter name cannot be empty.", nullptr},
                 {tooLong.c_str(), L"\"The maximum length allowed is 255 characters.\"", nullptr},
                 {L"a|b", L"A filter name cannot contain any of these characters: ", nullptr},
                 {L"outer", nullptr, L"The name, outer, is already in use."},
                 {L"RED", nullptr, L"The name, RED, is already in use."}};
  for (const auto& each : refused) {
    zarnClearMessageBoxRecords();
    std::vector<std::wstring> lines;
    // Queued just for the cases that bring up the dialog. In the others the handler would stay in
    // the queue and catch a later, unrelated dialog.
    if (each.dialogLine) paletteCatchMessage(lines);
    renameItem(itemCaptioned(L"Red"), each.typed);
    if (each.boxText) {
      ASSERT_FALSE(paletteBoxTexts().empty()) << each.typed;
      EXPECT_EQ(paletteBoxTexts()[0].substr(0, wcslen(each.boxText)), each.boxText);
    } else {
      ASSERT_FALSE(lines.empty()) << each.typed;
      EXPECT_EQ(lines[0], each.dialogLine);
    }
    EXPECT_NE(itemCaptioned(L"Red"), nullptr) << "the caption stays: " << each.typed;
  }
  // The limit itself: 255 characters are accepted, while 256 were refused above.
  const std::wstring longest(255, L'n');
  renameItem(itemCaptioned(L"Red"), longest.c_str());
  ASSERT_NE(itemCaptioned(longest.c_str()), nullptr);
  renameItem(itemCaptioned(longest.c_str()), L" Reds ");
  ASSERT_NE(itemCaptioned(L"Reds"), nullptr);
  EXPECT_NE(lineOf(listed(), "FILTER\tReds\t"), "");

  // The special nodes keep their names: the edit does not even start.
  for (const wchar_t* special : {L"All", L"All Used Layers"}) {
    tree().SelectItem(itemCaptioned(special));
    // Zero means that the tree gave no editor, so there is no text for the name checks to refuse.
    EXPECT_EQ(tree().SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(itemCaptioned(special))), 0) << special;
  }
}

TEST_F(PaletteTreeCommandsTest, TheMenusLayerCommandsActOnTheListedLayersUnlessInverted) {
  tree().SelectItem(itemCaptioned(L"Outer"));
  EXPECT_EQ(shown(), (Names{L"A", L"B"}));
  treeMenu(itemCaptioned(L"Outer"), 32824);  // lock
  EXPECT_TRUE(layer(L"A")->isLocked());
  EXPECT_TRUE(layer(L"B")->isLocked());
  EXPECT_FALSE(layer(L"C")->isLocked());
  // The command goes on past the layer it refuses: A is frozen, B stays as it is, and one message
  // covers it.
  treeMenu(itemCaptioned(L"Outer"), 32823);  // freeze: the current layer B is refused
  EXPECT_TRUE(layer(L"A")->isFrozen());
  EXPECT_FALSE(layer(L"B")->isFrozen());
  EXPECT_EQ(paletteBoxTexts(), std::vector<std::wstring>{L"The current layer cannot be frozen."});
  treeMenu(itemCaptioned(L"Outer"), 32822);  // thaw
  EXPECT_FALSE(layer(L"A")->isFrozen());

  // Isolating freezes what lies outside the filter; inverted, the listed ones.
  treeMenu(itemCaptioned(L"Outer"), 32826);
  EXPECT_TRUE(layer(L"C")->isFrozen());
  EXPECT_TRUE(layer(L"0")->isFrozen());
  EXPECT_FALSE(layer(L"A")->isFrozen());
  // Undone through the records and written, so that the second isolation starts with 0 and C
  // thawed and has to freeze them itself.
  for (const wchar_t* name : {L"0", L"C"}) record(name)->isFrozen = false;
  palette->applyChanges();
  listMenu(0, CKvLayerListCtrl::kName, 12788);  // Invert Layer Filter
  EXPECT_EQ(shown(), (Names{L"0", L"C"}));
  treeMenu(itemCaptioned(L"Outer"), 32821);  // off: nothing while inverted
  EXPECT_FALSE(layer(L"0")->isOff());
  EXPECT_FALSE(layer(L"C")->isOff());
  // With the filter inverted the list shows 0 and C, the layers outside Outer. Isolating freezes
  // these, so the outcome is the same as before: the filter's own layers stay thawed.
  treeMenu(itemCaptioned(L"Outer"), 32826);
  EXPECT_TRUE(layer(L"0")->isFrozen());
  EXPECT_TRUE(layer(L"C")->isFrozen());
  EXPECT_FALSE(layer(L"A")->isFrozen());
}

TEST_F(PaletteTreeCommandsTest, TheMenuFollowsTheItemAndTheSelection) {
  // Sets the item a right click would have set and builds the menu without showing it, so the
  // entries can be examined at leisure.
  const auto menuOn = [&](const wchar_t* caption, CMenu& menu) {
    tree().SelectItem(itemCaptioned(caption));
    palette->m_hCurrentItem = itemCaptioned(caption);
    return palette->buildTreeMenu(menu);
  };
  {
    CMenu menu;
    CMenu* popup = menuOn(L"Red", menu);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(grayed(popup, 32829)) << "no group below a property filter";
    EXPECT_TRUE(offered(popup, 32834)) << "its properties";
    EXPECT_FALSE(grayed(popup, 32831));
    EXPECT_TRUE(grayed(popup, 32827)) << "model space";
    EXPECT_TRUE(popup->GetMenuState(2, MF_BYPOSITION) & MF_GRAYED);
  }
  {
    CMenu menu;
    CMenu* popup = menuOn(L"All Used Layers", menu);
    // The built-in filter is fixed, so the entries that would change or extend it are not
    // available.
    for (UINT id : {32828u, 32829u, 32831u, 32832u, 32833u}) EXPECT_TRUE(grayed(popup, id)) << id;
  }
  {
    CMenu menu;
    CMenu* popup = menuOn(L"Inner", menu);
    EXPECT_TRUE(offered(popup, 32835));
    EXPECT_TRUE(offered(popup, 32836));
    EXPECT_FALSE(grayed(popup, 32833));
    EXPECT_TRUE(grayed(popup, 32831));
  }
  {
    CMenu menu;
    CMenu* popup = menuOn(L"All", menu);
    for (UINT id : {32831u, 32832u, 32833u}) EXPECT_TRUE(grayed(popup, id)) << id;
    EXPECT_FALSE(grayed(popup, 32828));
  }
  // Two filters selected: only delete of what the menu does not gray.
  treeSelect(itemCaptioned(L"Red"));
  treeSelect(itemCaptioned(L"Outer"));
  CMenu menu;
  palette->m_hCurrentItem = itemCaptioned(L"Outer");
  CMenu* popup = palette->buildTreeMenu(menu);
  for (UINT position = 0; position < 4; ++position)
    EXPECT_TRUE(popup->GetMenuState(position, MF_BYPOSITION) & MF_GRAYED) << position;
  for (UINT id : {32828u, 32829u, 32831u, 32832u}) EXPECT_TRUE(grayed(popup, id)) << id;
  EXPECT_FALSE(grayed(popup, 32833));
}

TEST_F(PaletteTreeCommandsTest, ReplacingANestedGroupsLayersKeepsThePickedOnesAndDropsItsFilters) {
  // The line on C is the one object to pick, so picking everything must give the layer C and
  // nothing else.
  paletteDrawOn(layerNamed(L"C"));
  tree().SelectItem(itemCaptioned(L"Inner"));
  // The first line picks all objects and the empty one ends the selection. It is queued before the
  // menu, because the command asks for objects while treeMenu is still running.
  zarnEditorInput().queue(L"ALL\n\n");
  treeMenu(itemCaptioned(L"Inner"), 32836);
  EXPECT_EQ(shown(), Names{L"C"});
  EXPECT_EQ(itemCaptioned(L"Innermost"), nullptr) << "the nested filters went";
  const std::string listing = listed();
  EXPECT_NE(lineOf(listing, "FILTER\tInner\t").find("members=C"), std::string::npos) << listing;
  EXPECT_NE(lineOf(listing, "FILTER\tOuter\t").find("C"), std::string::npos) << "the enclosing group holds it too";
  EXPECT_EQ(lineOf(listing, "FILTER\tInnermost\t"), "");
}

TEST_F(PaletteTreeCommandsTest, RemovingRowsFromTheShownGroupWritesItsMembers) {
  tree().SelectItem(itemCaptioned(L"Outer"));
  EXPECT_EQ(shown(), (Names{L"A", L"B"}));
  {
    CMenu menu;
    EXPECT_FALSE(grayed(listMenuAt(menu, -1, -1), 12778));
  }
  selectRows({L"A"});
  // Clicked below the rows, so that A stays selected and is the layer the command removes.
  listMenu(-1, -1, 12778);
  EXPECT_EQ(shown(), Names{L"B"});
  EXPECT_EQ(selectedNames(), Names{L"B"});
  const std::string outer = lineOf(listed(), "FILTER\tOuter\t");
  ASSERT_NE(outer.rfind("members="), std::string::npos) << outer;
  // The text is taken from the last "members=" to the end of the line, so any member besides B
  // would show.
  EXPECT_EQ(outer.substr(outer.rfind("members=")), "members=B");
}

TEST_F(PaletteTreeCommandsTest, RowsDroppedOnAGroupJoinItAndTheGroupsAboveIt) {
  tree().SelectItem(tree().GetRootItem());
  selectRows({L"C"});
  // The drop target is set directly, as a drag over the tree would leave it, and the rows to drop
  // are the selected ones.
  palette->m_hDropItem = itemCaptioned(L"Red");
  EXPECT_FALSE(palette->dropRowsOnGroup()) << "a property filter takes no rows";
  palette->m_hDropItem = itemCaptioned(L"Inner");
  EXPECT_TRUE(palette->dropRowsOnGroup());
  // Cleared after the drop, so that a later one cannot use the old target.
  EXPECT_EQ(palette->m_hDropItem, nullptr);
  tree().SelectItem(itemCaptioned(L"Outer"));
  // C was dropped on Inner, yet Outer lists it as well: a layer in a nested group must also be in
  // the groups around it.
  EXPECT_EQ(shown(), (Names{L"A", L"B", L"C"}));
  tree().SelectItem(itemCaptioned(L"Inner"));
  EXPECT_EQ(shown(), (Names{L"A", L"C"}));
}

// The layer list ------------------------------------------------------------------------------

TEST_F(PaletteCommandsTest, ADoubleClickOnTheStatusMakesCurrentAndMayKeepAnOffLayerOn) {
  setLayer(L"A", [](OdDbLayerTableRecord& layer) { layer.setIsOff(true); });
  addXrefLayer(L"X", L"Walls");
  openShown();
  zarnQueueModalHandler([](CDialog& shown) {
    auto* choice = dynamic_cast<CKvSelectMessageboxDlg*>(&shown);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetItemCount(), 2);
    EXPECT_EQ(choice->GetItemTitle(1), L"Keep the current layer on");
    // Focus on the second choice and OK together pick it. A was off before and must come out on.
    choice->SetItemFocus(1);
    shown.EndDialog(IDOK);
  });
  mouseOn(rowOf(L"A"), 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(currentLayer(), OdString(L"A"));
  EXPECT_FALSE(layer(L"A")->isOff());
  // An xref-dependent layer is refused; "0" cannot be renamed.
  mouseOn(rowOf(L"X|Walls"), 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(currentLayer(), OdString(L"A"));
  mouseOn(rowOf(L"0"), CKvLayerListCtrl::kName, WM_LBUTTONDBLCLK);
  EXPECT_EQ(list().Editor(), nullptr);
  // One box for each refused double click, in order; making A current asked through the dialog
  // above and added none.
  EXPECT_EQ(paletteBoxTexts(),
            (std::vector<std::wstring>{
                L"A layer that depends on an external reference, is frozen or is marked for deletion cannot be made "
                L"current.",
                L"Layer 0 and layers that depend on an external reference cannot be renamed."}));
}

TEST_F(PaletteCommandsTest, IsolatingWithNoStoredModeTurnsTheOthersOffInModelSpace) {
  openShown();
  selectRows({L"A", L"C"});
  // Clicked off the rows to keep both A and C selected. B was current but is not among them, so
  // the current layer has to change before B is turned off.
  listMenu(-1, -1, 12800);
  EXPECT_EQ(currentLayer(), OdString(L"A")) << "none of them was current: the first becomes it";
  for (const wchar_t* off : {L"0", L"B"}) EXPECT_TRUE(layer(off)->isOff()) << off;
  for (const wchar_t* on : {L"A", L"C"}) EXPECT_FALSE(layer(on)->isOff()) << on;
  // Mode 2 locks instead.
  CKvEdRegistry profile;
  CKvEdRegistry tools;
  // The mode is read from the user's profile when the command runs, so storing "2" there changes
  // the next isolation without reopening the palette.
  ASSERT_EQ(CKvEdRegistry::GetCurrentProfileKey(profile), ERROR_SUCCESS);
  ASSERT_EQ(profile.openSubKey(L"Dialogs\\LayerTools", tools), ERROR_SUCCESS);
  ASSERT_EQ(tools.SetValueS(L"ISO_Vpfreeze", L"2"), ERROR_SUCCESS);
  selectRows({L"C"});
  listMenu(rowOf(L"C"), CKvLayerListCtrl::kName, 12800);
  // The layers outside the selection are now locked. C is the selected one and stays unlocked.
  EXPECT_TRUE(layer(L"0")->isLocked());
  EXPECT_FALSE(layer(L"C")->isLocked());
}

TEST_F(PaletteCommandsTest, TheListMenuShowsWhatTheClickedCellAndTheSelectionAllow) {
  addLayer(L"DEFPOINTS");
  openShown();
  selectRows({L"DEFPOINTS"});
  {
    CMenu menu;
    CMenu* popup = listMenuAt(menu, rowOf(L"DEFPOINTS"), CKvLayerListCtrl::kColor);
    // The menu must exist before its entries are examined; a null pointer would end the whole run,
    // not just this test.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemID(0), 32838u) << "the picker of the clicked column on top";
    EXPECT_TRUE(grayed(popup, 12816)) << "Defpoints alone cannot merge";
    EXPECT_FALSE(offered(popup, 12796)) << "model space: no viewport overrides";
    EXPECT_FALSE(grayed(popup, 12773));
  }
  // Without a selection and off the rows, the commands that need a layer have nothing to act on.
  selectRows({});
  CMenu menu;
  CMenu* popup = listMenuAt(menu, -1, -1);
  for (UINT id : {12773u, 12775u, 12776u, 12777u, 12800u}) EXPECT_TRUE(grayed(popup, id)) << id;
  EXPECT_TRUE(grayed(popup, 12778)) << "the shown filter is no group";
  // The filters to pick from; the overrides submenu is gone in model space.
  CMenu* filters = popup->GetSubMenu(23);
  ASSERT_NE(filters, nullptr);
  // Filter entries count up from 33000 in the order of the tree, so the root comes first.
  EXPECT_EQ(filters->GetMenuItemID(0), 33000u);
}

TEST_F(PaletteCommandsTest, TheListMenuSelectsRowsAndFilters) {
  openShown();
  const struct {
    UINT command;
    std::vector<const wchar_t*> before;
    Names after;
  } cases[] = {{12782, {L"A"}, {L"0", L"A", L"B", L"C"}},
               {12783, {L"A", L"C"}, {}},
               {12784, {}, {L"0", L"A", L"C"}},  // all but the current layer B
               {12787, {L"A", L"B"}, {L"0", L"C"}}};
  for (const auto& each : cases) {
    selectNamed(each.before);
    listMenu(-1, -1, each.command);
    EXPECT_EQ(selectedNames(), each.after) << each.command;
  }
  // The filter submenu names the tree's filters; picking one selects it.
  listMenu(-1, -1, 33001);
  EXPECT_EQ(tree().GetItemText(tree().GetSelectedItem()), L"All Used Layers");
  listMenu(-1, -1, 33000);
  EXPECT_EQ(tree().GetSelectedItem(), tree().GetRootItem());
  listMenu(-1, -1, 34000);  // past the list of filters: nothing
  EXPECT_EQ(tree().GetSelectedItem(), tree().GetRootItem());
}

TEST_F(PaletteCommandsTest, ReconcileIsOfferedForAnUnreconciledNewLayerAndWritten) {
  // Both variables are set before the palette opens; the layer made afterwards is then
  // unreconciled.
  setShort(L"LAYEREVALCTL", 1);
  setShort(L"LAYEREVAL", 2);
  openShown();
  press(21028);
  list().CancelEdit();
  ASSERT_NE(record(L"Layer1"), nullptr);
  ASSERT_FALSE(record(L"Layer1")->isReconciled);
  selectRows({L"Layer1"});
  {
    CMenu menu;
    CMenu* popup = listMenuAt(menu, -1, -1);
    // The entry stands at position 7 while a selected layer is unreconciled. Once it is
    // reconciled, another entry has that place.
    EXPECT_EQ(popup->GetMenuItemID(7), 12815u);
  }
  listMenu(-1, -1, 12815);
  EXPECT_TRUE(record(L"Layer1")->isReconciled);
  selectRows({L"Layer1"});
  CMenu menu;
  EXPECT_NE(listMenuAt(menu, -1, -1)->GetMenuItemID(7), 12815u) << "reconciled: not offered again";
  // Written: a fresh reading of the layers knows it.
  palette->refresh();
  EXPECT_TRUE(record(L"Layer1")->isReconciled);
}

TEST_F(PaletteCommandsTest, TheTransparencyPickerOfTheMenuSetsTheLayersTransparency) {
  openShown();
  zarnQueueModalHandler([](CDialog& shown) {
    EXPECT_EQ(ZarnDialogDriver(shown).text(235), L"0");
    acts(shown, {L"type 235 40", L"ok"});
  });
  listMenu(rowOf(L"A"), CKvLayerListCtrl::kTransparency, 32842);
  EXPECT_EQ(record(L"A")->transparency, 40);
  // The record holds a percentage, while the drawing has its own transparency value that the
  // helper turns back into one. Both must say 40.
  EXPECT_EQ(percentOfTransparency(layer(L"A")->transparency()), 40);
  // Cancelled, nothing changes.
  zarnQueueModalHandler([](CDialog& shown) { act(shown, L"cancel"); });
  listMenu(rowOf(L"A"), CKvLayerListCtrl::kTransparency, 32842);
  EXPECT_EQ(percentOfTransparency(layer(L"A")->transparency()), 40);
}

class PalettePaperCommandsTest : public PaletteCommandsTest {
 protected:
  // Paper space has to be on before a viewport is made current: number 1 is the paper space
  // itself, and 2 is the first viewport on it, the one added here. The palette is left closed so
  // that a test can set more variables first.
  void SetUp() override {
    PaletteCommandsTest::SetUp();
    viewport = addViewport(OdGePoint3d(50, 50, 0));
    database()->setTILEMODE(false);
    setShort(L"CVPORT", 2);
  }
  OdDbObjectId viewport;
};

TEST_F(PalettePaperCommandsTest, ViewportFreezeFromBothMenusReachesTheCurrentViewport) {
  setShort(L"LAYERDLGMODE", 1);
  openShown();
  // Opens the viewport for one question and closes it on return, so the palette can open it for
  // write between two checks.
  const auto frozenHere = [&](const wchar_t* name) {
    OdDbViewportPtr shown = viewport.safeOpenObject();
    return shown->isLayerFrozenInViewport(layerNamed(name));
  };
  // The list's menu: the selected layers, in the current viewport only.
  selectRows({L"A", L"C"});
  listMenu(-1, -1, 12780);
  EXPECT_TRUE(frozenHere(L"A"));
  EXPECT_TRUE(frozenHere(L"C"));
  EXPECT_FALSE(layer(L"A")->VPDFLT()) << "new viewports are the layer dialog's, not the palette's";
  listMenu(-1, -1, 12781);
  EXPECT_FALSE(frozenHere(L"A"));
  // The tree's menu: every listed layer, or everything outside the filter.
  tree().SelectItem(tree().GetRootItem());
  // The root lists every layer, so B is frozen too, though it is current: a viewport may freeze
  // the current layer. The saved listing shows it.
  treeMenu(tree().GetRootItem(), 32837);
  for (const wchar_t* name : {L"0", L"A", L"C"}) EXPECT_TRUE(frozenHere(name)) << name;
  const std::string listing = listed();
  EXPECT_NE(listing.find("id=2\tfrozen=0,A,B,C"), std::string::npos) << listing;
  // Isolating in the viewport thaws the filter's layers and freezes the rest. Nothing lies outside
  // the root, so everything ends thawed.
  treeMenu(tree().GetRootItem(), 32830);
  for (const wchar_t* name : {L"0", L"A", L"C"}) EXPECT_FALSE(frozenHere(name)) << name;
}

TEST_F(PalettePaperCommandsTest, TheOverridesSubmenuKeepsTheClickedPropertyOnly) {
  openShown();
  selectRows({L"A"});
  {
    CMenu menu;
    CMenu* popup = listMenuAt(menu, rowOf(L"A"), CKvLayerListCtrl::kVpColor);
    EXPECT_EQ(popup->GetMenuItemID(0), 32838u);
    // The submenu stands at position 11 here and at 9 for the name cell below, because a click on
    // a colour puts its picker at the top and moves the rest down by two.
    CMenu* overrides = popup->GetSubMenu(11);
    ASSERT_NE(overrides, nullptr);
    CMenu* colour = overrides->GetSubMenu(0);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetMenuItemID(0), 12809u);
    EXPECT_FALSE(offered(overrides, 12805)) << "no linetype entry";
    EXPECT_TRUE(offered(overrides, 12796));
  }
  CMenu menu;
  CMenu* popup = listMenuAt(menu, rowOf(L"A"), CKvLayerListCtrl::kName);
  CMenu* overrides = popup->GetSubMenu(9);
  ASSERT_NE(overrides, nullptr);
  EXPECT_EQ(overrides->GetMenuItemID(0), 12796u) << "only the entries after position 5";
}

TEST_F(PalettePaperCommandsTest, RemovingTheLineweightOverrideGoesBackToTheLayersOwn) {
  openShown();
  selectRows({L"A"});
  // Answers the lineweight dialog that editLayerProperty opens, and so has to be queued before the
  // call.
  zarnQueueScriptLines(L"0.50");
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kVpLineweight);
  ASSERT_TRUE(record(L"A")->hasVpLineweight);
  bool overridden = false;
  EXPECT_EQ(layer(L"A")->lineWeight(viewport, &overridden), OdDb::kLnWt050);
  EXPECT_TRUE(overridden);
  listMenu(rowOf(L"A"), CKvLayerListCtrl::kVpLineweight, 12807);
  // Called for the flag alone, which tells whether the value comes from the viewport or from the
  // layer.
  layer(L"A")->lineWeight(viewport, &overridden);
  EXPECT_FALSE(overridden);
  EXPECT_FALSE(record(L"A")->hasVpLineweight);
  // The record must not keep the old 0.50: without an override the viewport column shows the
  // layer's own lineweight.
  EXPECT_EQ(record(L"A")->vpLineweight, record(L"A")->lineweight);
  // Holds in both good outcomes: the override line is gone, so an empty text is searched, or it
  // remains for other properties without this lineweight.
  EXPECT_EQ(lineOf(listed(), "OVR\tA\t").find("lineweight=50"), std::string::npos)
      << "the viewport override left the drawing";
}

}  // namespace
