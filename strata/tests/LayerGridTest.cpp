// The layer grid of the manager: its sort keys, its copy to the clipboard,
// its keys and its in-place editor, as a person uses them.
#include "LayerManagerSupport.h"

#include <mfc/Keyboard.h>
#include <mfc/UserInput.h>
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>
#include <win32/Clipboard.h>
#include <win32/Utf16.h>

#include <algorithm>

namespace {

// The database is looked up at the time of the call, so the lambdas in kSortCases, which are built
// before a test runs, still edit the drawing of the test that calls them.
OdDbDatabase* drawing() { return kvDocManagerPtr()->curDocument()->database(); }

OdDbObjectId layerId(const OdString& name) {
  OdDbLayerTablePtr table = drawing()->getLayerTableId().safeOpenObject();
  return table->getAt(name);
}

// Opens the layer for write and hands it to `edit`. The smart pointer closes the record on return,
// so the change is in the drawing before a manager opened afterwards reads it.
void change(const OdString& name, const std::function<void(OdDbLayerTableRecord&)>& edit) {
  OdDbLayerTableRecordPtr layer = layerId(name).safeOpenObject(OdDb::kForWrite);
  edit(*layer);
}

class LayerGridTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    // Set after the base SetUp, so a test starts sorted by name, ascending. The header tests count
    // their clicks from this state: the first click gives descending and the second ascending.
    layerListSortColumn = 1;
    layerListSortAscending = 1;
  }
  // Returns an empty string when the clipboard cannot be opened or holds no Unicode text, so such
  // a failure shows up as a text mismatch in the caller.
  static std::wstring clipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      // The handle belongs to the clipboard: the text is copied into `text` while the memory is
      // locked and the clipboard still open, and the handle is not freed here.
      text = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }
};

// One column of the grid. `prepare` runs after the layers Ay, Bz and Cx are added and before the
// manager opens; `ascending` names the rows expected from top to bottom, layer 0 included.
struct SortCase {
  const char* name;
  int column;
  std::function<void()> prepare;
  std::vector<std::wstring> ascending;
};
// GoogleTest finds this overload by its name and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

OdCmColor indexColour(int index) {
  OdCmColor colour;
  colour.setColorIndex(static_cast<OdInt16>(index));
  return colour;
}

class SortKeys : public LayerGridTest, public ::testing::WithParamInterface<SortCase> {};

// Two clicks on a header sort ascending (each click turns the direction);
// rows equal in the column keep name order.
TEST_P(SortKeys, TwoClicksOnTheHeaderSortAscendingWithTiesByName) {
  addLayer(L"Ay");
  addLayer(L"Bz");
  addLayer(L"Cx");
  GetParam().prepare();
  run([&](CLayerManage& manager) {
    const std::wstring header = L"header 1019 " + std::to_wstring(GetParam().column);
    acts(manager, {header, header});
    EXPECT_EQ(listed(manager), GetParam().ascending);
    act(manager, header);
    // The descending order is the exact reverse, ties included. For the On case, 0, Bz, Cx, Ay
    // becomes Ay, Cx, Bz, 0, so the name order among equal rows turns with the direction too.
    std::vector<std::wstring> descending(GetParam().ascending.rbegin(), GetParam().ascending.rend());
    EXPECT_EQ(listed(manager), descending) << "a third click";
    act(manager, L"cancel");
  });
}

// Flag columns put false before true on the layer's own flag. The On column therefore goes by "is
// off", which sends the switched-off Ay to the end, while the Plot column goes by "is plottable",
// which brings the unplottable Cx to the front.
const SortCase kSortCases[] = {
    {"Name", 1, [] {}, {L"0", L"Ay", L"Bz", L"Cx"}},
    {"On", 2, [] { change(L"Ay", [](OdDbLayerTableRecord& l) { l.setIsOff(true); }); },
     {L"0", L"Bz", L"Cx", L"Ay"}},
    {"Freeze", 3, [] { change(L"Ay", [](OdDbLayerTableRecord& l) { l.setIsFrozen(true); }); },
     {L"0", L"Bz", L"Cx", L"Ay"}},
    {"Lock", 4, [] { change(L"Bz", [](OdDbLayerTableRecord& l) { l.setIsLocked(true); }); },
     {L"0", L"Ay", L"Cx", L"Bz"}},
    {"Colour", 5,
     [] {
       // Colours sort by index: Bz with 1, then Ay with 5, then the untouched 0 and Cx, which tie
       // and fall back to name order.
       change(L"Ay", [](OdDbLayerTableRecord& l) { l.setColor(indexColour(5)); });
       change(L"Bz", [](OdDbLayerTableRecord& l) { l.setColor(indexColour(1)); });
     },
     {L"Bz", L"Ay", L"0", L"Cx"}},
    {"Lineweight", 7,
     [] {
       // The untouched 0 and Bz come before the explicit weights, then Ay with 0.25 mm and Cx with
       // 0.50 mm. Name order alone would put Ay ahead of Bz, so the result can't come from the
       // names.
       change(L"Cx", [](OdDbLayerTableRecord& l) { l.setLineWeight(OdDb::kLnWt050); });
       change(L"Ay", [](OdDbLayerTableRecord& l) { l.setLineWeight(OdDb::kLnWt025); });
     },
     {L"0", L"Bz", L"Ay", L"Cx"}},
    {"Plot", 10, [] { change(L"Cx", [](OdDbLayerTableRecord& l) { l.setIsPlottable(false); }); },
     {L"Cx", L"0", L"Ay", L"Bz"}},
    {"NewViewportFreeze", 11, [] { change(L"0", [](OdDbLayerTableRecord& l) { l.setVPDFLT(true); }); },
     {L"Ay", L"Bz", L"Cx", L"0"}},
    {"DescriptionInModelSpace", 12,
     [] {
       // Empty descriptions come first, with 0 and Cx in name order. "Alpha" before "zeta" then
       // puts Bz ahead of Ay, against their names.
       change(L"Ay", [](OdDbLayerTableRecord& l) { l.setDescription(L"zeta"); });
       change(L"Bz", [](OdDbLayerTableRecord& l) { l.setDescription(L"Alpha"); });
     },
     {L"0", L"Cx", L"Bz", L"Ay"}},
    {"StatusUnusedThenUsedThenCurrent", 0, [] { drawing()->setCLAYER(layerId(L"Ay")); }, {L"Bz", L"Cx", L"0", L"Ay"}},
};
// The case name becomes the last part of the test's name, so names in the table must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SortKeys, ::testing::ValuesIn(kSortCases),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(LayerGridTest, MarkedRowsSortFirstAscending) {
  addLayer(L"Ay");
  addLayer(L"Bz");
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Bz"));
    // Button 1006 marks the selected Bz. Two clicks on the status column then sort ascending: the
    // marked Bz, the unused Ay, and last the current layer 0.
    acts(manager, {L"click 1006", L"header 1019 0", L"header 1019 0"});
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"Bz", L"Ay", L"0"}));
    act(manager, L"cancel");
    zarnQueueMessageBoxAnswer(IDNO);
  });
}

TEST_F(LayerGridTest, TwoHeaderClicksOnTwoColumnsLeaveTheSecondOppositeToTheFirst) {
  addLayer(L"Ay");
  change(L"Ay", [](OdDbLayerTableRecord& l) { l.setLineWeight(OdDb::kLnWt050); });
  run([&](CLayerManage& manager) {
    // The list keeps one direction for the whole grid, not one per column. It starts ascending,
    // the click on column 5 turns it descending, and the click on column 7 turns it back, so Ay
    // with 0.50 mm ends up below layer 0.
    acts(manager, {L"header 1019 5", L"header 1019 7"});
    EXPECT_EQ(manager.list()->SortColumn(), 7);
    EXPECT_TRUE(manager.list()->SortAscending()) << "the first click turned it descending, the second back";
    EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"0", L"Ay"}));
    act(manager, L"cancel");
  });
}

TEST_F(LayerGridTest, CtrlCCopiesTheSelectedRowsWithTitlesOnlyForAll) {
  addLayer(L"Ay");
  addLayer(L"Bz");
  change(L"Ay", [](OdDbLayerTableRecord& l) { l.setLineWeight(OdDb::kLnWt025); });
  setShort(L"SHOWLAYERUSAGE", 1);
  // Declared outside the lambda so that the copied text outlives the manager and can be checked
  // after it closes.
  std::wstring one, all;
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Ay"));
    manager.list()->SetFocus();
    act(manager, L"key Ctrl+C");
    one = clipboardText();
    act(manager, L"key Ctrl+A");
    EXPECT_EQ(selected(manager).size(), 3u);
    act(manager, L"key Ctrl+C");
    all = clipboardText();
    act(manager, L"cancel");
  });
  // A tab follows each of the 13 cells, the last one too. The empty linetype therefore shows as
  // two tabs after the colour 7, and the empty description as two tabs at the end. The On cell
  // reads TRUE because it is the opposite of the layer's off flag.
  EXPECT_EQ(one,
            L"kUnused\tAy\tTRUE\tFALSE\tFALSE\t7\t\tLineWeight025\t0\tColor_7\tTRUE\tFALSE\t\t");
  const std::wstring titles =
      L"Status\tName\tOn\tFreeze\tLock\tColor\tLinetype\tLineweight\tTransparency\tPlot Style\tPlot\tNew VP Freeze\t"
      L"Description\t\r\n";
  EXPECT_EQ(all.substr(0, titles.size()), titles);
  EXPECT_NE(all.find(L"kVPCurrent\t0\t"), std::wstring::npos) << "the current layer";
  EXPECT_EQ(all.substr(all.size() - 2), L"\t\t") << "no final CR LF";
  // Line breaks stand only between lines: the titles and the rows 0, Ay and Bz make four lines and
  // so three breaks.
  EXPECT_EQ(std::count(all.begin(), all.end(), L'\n'), 3) << "titles and three rows";
}

TEST_F(LayerGridTest, TheEditorCommitsOnEnterRestoresOnEscapeAndTrimsOnlyNames) {
  addLayer(L"Ay");
  run([&](CLayerManage& manager) {
    const std::wstring nameCell = L"cell 1019 " + std::to_wstring(rowOf(manager, L"Ay")) + L" 1";
    manager.list()->SelectOnly(rowOf(manager, L"Ay"));
    // One space separates the command from its text, so the editor receives "  Renamed  " with two
    // spaces on either side, and the name is stored without them.
    acts(manager, {nameCell, L"label   Renamed  "});
    EXPECT_NE(rowOf(manager, L"Renamed"), -1) << "trimmed";
    // The row is looked up again by its new name, because the number in `nameCell` was taken under
    // the old name and a rename may move the row.
    const int row = rowOf(manager, L"Renamed");
    act(manager, L"cell 1019 " + std::to_wstring(row) + L" 1");
    ASSERT_NE(manager.list()->Editor(), nullptr);
    // Puts text into the open editor without committing it, so that Escape has something to
    // discard.
    manager.list()->Editor()->SetWindowText(L"Other");
    act(manager, L"key Escape");
    EXPECT_EQ(manager.list()->Editor(), nullptr);
    EXPECT_NE(rowOf(manager, L"Renamed"), -1) << "Escape keeps the name";
    // After the separating space the text is " two  spaces ". Unlike a name, a description keeps
    // its leading, double and trailing spaces.
    acts(manager, {L"cell 1019 " + std::to_wstring(row) + L" 12", L"label  two  spaces "});
    EXPECT_EQ(rowNamed(manager, L"Renamed")->description, L" two  spaces ");
    act(manager, L"ok");
  });
  // Reads the layer from the drawing after OK, which shows that the rename and the description
  // were written there and not just held in the grid's rows.
  OdDbLayerTableRecordPtr layer = layerNamed(L"Renamed").safeOpenObject();
  EXPECT_EQ(layer->description(), L" two  spaces ");
}

TEST_F(LayerGridTest, LayerZeroIsNotRenamedInPlace) {
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(0);
    // Clears earlier records so that the count below covers this click alone. No layer was added,
    // so row 0 is layer 0, and the click must bring up one message box and no editor.
    zarnClearMessageBoxRecords();
    act(manager, L"cell 1019 0 1");
    EXPECT_EQ(manager.list()->Editor(), nullptr);
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    act(manager, L"cancel");
  });
}

TEST_F(LayerGridTest, TheArrowKeysStopAtTheLastColumnOfTheSpace) {
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(0);
    manager.list()->SetFocus();
    // Thirty presses are far more than there are columns, so a stop at 12, and later at 0, also
    // shows that the arrows do not wrap round.
    for (int i = 0; i < 30; ++i) act(manager, L"key Right");
    EXPECT_EQ(manager.list()->CurrentColumn(), 12) << "model space";
    for (int i = 0; i < 30; ++i) act(manager, L"key Left");
    EXPECT_EQ(manager.list()->CurrentColumn(), 0);
    act(manager, L"cancel");
  });
}

TEST_F(LayerGridTest, InPaperSpaceTheRightArrowStopsAtTheDescription) {
  // Switched before the manager opens, so that the grid has its paper space columns. The viewport
  // columns start at 12 there and push the description from 12 to 18.
  database()->setTILEMODE(false);
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(0);
    manager.list()->SetFocus();
    for (int i = 0; i < 30; ++i) act(manager, L"key Right");
    EXPECT_EQ(manager.list()->CurrentColumn(), 18);
    act(manager, L"cancel");
  });
}

TEST_F(LayerGridTest, ALetterFindsTheNextNameThatBeginsWithIt) {
  addLayer(L"apple");
  addLayer(L"Avocado");
  addLayer(L"Berry");
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(rowOf(manager, L"Berry"));
    manager.list()->SetFocus();
    // The search begins below the selected row and wraps at the end. From Berry, the last row, it
    // passes layer 0 and stops at "apple"; the next press goes on to "Avocado". Both match, so
    // case does not count.
    act(manager, L"key A");
    EXPECT_EQ(selected(manager), std::vector<std::wstring>{L"apple"}) << "from the top after the last row";
    act(manager, L"key A");
    EXPECT_EQ(selected(manager), std::vector<std::wstring>{L"Avocado"});
    act(manager, L"cancel");
  });
}

TEST_F(LayerGridTest, ShiftSelectsTheRangeFromTheAnchor) {
  for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) addLayer(name);
  run([&](CLayerManage& manager) {
    // The plain click on row 1 sets the anchor. The Shift click on row 3 then selects rows 1 to 3,
    // which are A, B and C, and leaves out layer 0 in row 0 and D in row 4.
    acts(manager, {L"cell 1019 1 2", L"key Escape"});
    zarnSetKeyState(VK_SHIFT, true);
    act(manager, L"cell 1019 3 2");
    // The simulated key stays down until it is set again, so it is released before further input
    // is sent.
    zarnSetKeyState(VK_SHIFT, false);
    EXPECT_EQ(selected(manager), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    act(manager, L"cancel");
  });
}

TEST_F(LayerGridTest, SpaceIsSwallowedAndCtrlAReachesTheListFromAnywhere) {
  addLayer(L"A");
  run([&](CLayerManage& manager) {
    manager.list()->SelectOnly(0);
    ::SetFocus(::GetDlgItem(manager.m_hWnd, 1007));
    // A focused button normally takes Space as a press. The focus is on Set Current, so the key
    // has to be swallowed before it reaches the button.
    act(manager, L"key Space");
    EXPECT_EQ(currentLayer(), L"0");
    EXPECT_EQ(manager.list()->GetItemRow(0)->state, 1) << "Space on Set Current did nothing";
    // The focus is still on the button, so the selection shows that Ctrl+A is passed on to the
    // list.
    act(manager, L"key Ctrl+A");
    EXPECT_EQ(selected(manager).size(), 2u);
    act(manager, L"cancel");
  });
}

// `state` is -1 for a marked row, 1 for the current layer and 0 for the others; `showsUsage` says
// whether unused layers get an icon of their own.
struct StatusCase {
  const char* name;
  OdInt8 state;
  bool inUse;
  bool overrides;
  bool showsUsage;
  int bitmap;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// Needs no drawing or window, because StatusBitmapId is static and works from a LayerRow and a
// flag alone.
class StatusIcons : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusIcons, FollowStateUsageAndOverrides) {
  LayerRow row;
  row.state = GetParam().state;
  row.isInUse = GetParam().inUse;
  row.hasVpColor = GetParam().overrides;
  EXPECT_EQ(CKvLayerListCtrl::StatusBitmapId(row, GetParam().showsUsage), GetParam().bitmap);
}

// A mark wins over usage and overrides: the first case has both and still gives 531. When usage is
// not shown, an unused layer takes the icon of a used one: 514 without overrides and 537 with
// them.
const StatusCase kStatusCases[] = {
    {"Marked", -1, true, true, true, 531},
    {"Current", 1, true, false, true, 512},
    {"CurrentWithOverrides", 1, true, true, false, 539},
    {"UsedShown", 0, true, false, true, 514},
    {"UnusedShown", 0, false, false, true, 532},
    {"UsedWithOverridesShown", 0, true, true, true, 537},
    {"UnusedWithOverridesShown", 0, false, true, true, 538},
    {"UnusedNotShownCountsAsUsed", 0, false, false, false, 514},
    {"UnusedWithOverridesNotShown", 0, false, true, false, 537},
};
INSTANTIATE_TEST_SUITE_P(Table, StatusIcons, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(IconCells, ShowTheFlagAndDefpointsAlwaysItsOwnPlotIcon) {
  LayerRow row;
  row.name = L"Walls";
  row.isPlottable = true;
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kPlot), 505);
  row.isPlottable = false;
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kPlot), 504);
  // The row is plottable and would get 505 like Walls, but the name Defpoints, here in lower case,
  // gives it 601. The On, Freeze and Lock icons below still follow the flags under that name.
  row.name = L"defpoints";
  row.isPlottable = true;
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kPlot), 601);
  row.isOff = true;
  row.isFrozen = true;
  row.isLocked = true;
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kOn), 510);
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kFreeze), 508);
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kLock), 506);
  EXPECT_EQ(CKvLayerListCtrl::IconBitmapId(row, CKvLayerListCtrl::kName), 0);
}

class GridToolTipTest : public PaperSpaceTest {
 protected:
  // The tips are compared as English text, so the language is fixed for the whole test. As a
  // member it is set before SetUp runs.
  ScopedLanguage english{"en"};
};

TEST_F(GridToolTipTest, TheStatusCellSummarisesOverridesAndAFittingNameSaysNothing) {
  zarnClearModalHandlers();
  // With LAYERDLGMODE at 0 the manager opens as a modal dialog, which is what the queued modal
  // handler waits for.
  setShort(L"LAYERDLGMODE", 0);
  const OdDbObjectId tinted = addLayer(L"Tinted");
  addLayer(std::wstring(60, L'W').c_str());
  {
    OdDbLayerTableRecordPtr layer = tinted.safeOpenObject(OdDb::kForWrite);
    OdCmColor colour;
    colour.setColorIndex(3);
    // Passing the viewport makes this an override there; the layer's own colour stays 7, and the
    // tip shows both numbers. The inner block closes the record before the manager opens.
    layer->setColor(colour, first);
  }
  // Queued before runLayerManager, because that call runs the modal dialog and the handler does
  // its work, and cancels, inside it.
  zarnQueueModalHandler([&](CDialog& shown) {
    zarnPumpMessages();
    auto& manager = dynamic_cast<CLayerManage&>(shown);
    CKvLayerListCtrl* list = manager.list();
    auto tip = [&](const wchar_t* name, int column) {
      int item = -1;
      for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemRow(i)->name == name) item = i;
      // For column 0, LVIR_BOUNDS gives the rectangle of the whole row, whose centre lies in some
      // other column. LVIR_LABEL keeps the point inside the status cell.
      CRect cell;
      list->GetSubItemRect(item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, cell);
      CString text;
      EXPECT_TRUE(list->GetCellToolTip(cell.CenterPoint(), text));
      return std::wstring(text.GetString());
    };
    EXPECT_EQ(tip(L"Tinted", 0), L"Layer:Tinted\nGlobal Color:7    VP Color:3");
    EXPECT_EQ(tip(L"Tinted", 1), L"") << "a name that fits";
    // At 30 pixels the column is sure to cut a name of sixty W's. It is narrowed only after
    // "Tinted" was tested, since that name has to fit in the column as it was.
    list->SetColumnWidth(1, 30);
    EXPECT_EQ(tip(std::wstring(60, L'W').c_str(), 1), std::wstring(60, L'W')) << "a name cut by its column";
    EXPECT_EQ(tip(L"Tinted", 2), L"") << "an icon cell";
    act(manager, L"cancel");
  });
  runLayerManager();
}

// The grid as painted: the current layer's status icon, and the
// override colour behind the name and colour cells of a layer with a
// viewport colour.
TEST_F(GridToolTipTest, ThePaintedGridShowsTheIconsAndTheOverrideBackground) {
  zarnClearModalHandlers();
  setShort(L"LAYERDLGMODE", 0);
  const OdDbObjectId tinted = addLayer(L"Tinted");
  {
    OdDbLayerTableRecordPtr layer = tinted.safeOpenObject(OdDb::kForWrite);
    OdCmColor colour;
    colour.setColorIndex(3);
    layer->setColor(colour, first);
  }
  const std::string path = zarnTestTempDir() + "/grid.png";
  zarnQueueModalHandler([&](CDialog& shown) {
    zarnPumpMessages();
    EXPECT_TRUE(act(shown, L"picture 1019 " + zarnFromUtf8(path)));
    act(shown, L"cancel");
  });
  runLayerManager();
  const ZarnPngPicture picture = zarnReadPngWithPillow(path);
  ASSERT_TRUE(picture.read) << picture.error;
  // The three counts look for pixels of one exact colour anywhere in the picture; they prove that
  // something was painted in it, not where.
  EXPECT_GT(picture.count(zarnColourIs(0x00AA00)), 0) << "the current layer's icon";
  EXPECT_GT(picture.count(zarnColourIs(0x1397D7)), 0) << "the override background";
  EXPECT_GT(picture.count(zarnColourIs(0xFAC828)), 0) << "the thawed icons";
}

}  // namespace

namespace {

// A host that records the drag's drop tests instead of a filter tree.
struct DragHost : LayerListHost {
  void deleteLayers() override {}
  void onListEnter() override {}
  bool isNameTakenByOtherRow(const wchar_t*, const LayerRow*) override { return false; }
  // Counts the question and accepts, so that the release which follows a move leads on to
  // dropRowsOnTree.
  bool dragOverTree(POINT) override {
    ++tests;
    return true;
  }
  void dropRowsOnTree(POINT) override { ++drops; }
  bool isModalManager() const override { return true; }
  int tests = 0;
  int drops = 0;
};

TEST_F(LayerGridTest, ADragFromAColourCellSelectsTheRowsItsBandTouches) {
  for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) addLayer(name);
  run([&](CLayerManage& manager) {
    CKvLayerListCtrl* list = manager.list();
    CRect from, to;
    // The rows are 0, A, B, C and D, so a band from row 1 to row 3 touches A, B and C. It starts
    // in the colour column because a drag from the name column carries the rows instead of drawing
    // a band.
    list->GetSubItemRect(1, 5, LVIR_BOUNDS, from);
    list->GetSubItemRect(3, 6, LVIR_BOUNDS, to);
    zarnMouse(list->m_hWnd, WM_LBUTTONDOWN, from.CenterPoint(), MK_LBUTTON);
    zarnMouse(list->m_hWnd, WM_MOUSEMOVE, to.CenterPoint(), MK_LBUTTON);
    EXPECT_FALSE(list->RubberBand().IsRectEmpty());
    EXPECT_EQ(selected(manager), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 3) << "the row under the pointer";
    zarnMouse(list->m_hWnd, WM_LBUTTONUP, to.CenterPoint(), 0);
    EXPECT_TRUE(list->RubberBand().IsRectEmpty());
    // A release taken as a click would have reduced the selection to a single row.
    EXPECT_EQ(selected(manager).size(), 3u) << "the release is no click";
    act(manager, L"cancel");
  });
}

// One line of the painted list, from x `from` to `to` (both included).
std::vector<COLORREF> listPixels(CKvLayerListCtrl& list, int y, int from, int to) {
  // Takes a new picture of the window on each call, so two calls show the list before and after a
  // change. The bitmap is deleted here once its pixels are read.
  HBITMAP shot = zarnCompositeWindow(list.GetSafeHwnd());
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  std::vector<COLORREF> pixels;
  for (int x = from; x <= to; ++x) pixels.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  return pixels;
}
COLORREF listPixel(CKvLayerListCtrl& list, CPoint at) { return listPixels(list, at.y, at.x, at.x)[0]; }

// Constant alpha 127 of the band's colour over what lies below.
COLORREF blendedOver(COLORREF below, COLORREF band) {
  // Adding 127 before dividing by 255 rounds to the nearest value. The green band RGB(127, 255, 0)
  // over white gives red (16129 + 32640 + 127) / 255 = 191, green 255 and blue 128.
  auto mix = [](int under, int over) { return (over * 127 + under * 128 + 127) / 255; };
  return RGB(mix(GetRValue(below), GetRValue(band)), mix(GetGValue(below), GetGValue(band)),
             mix(GetBValue(below), GetBValue(band)));
}

struct BandCase {
  const char* name;
  int fromColumn;
  int toColumn;
  COLORREF colour;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class RubberBandColours : public LayerGridTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RubberBandColours, TheBandIsBlendedHalfOverTheListAndFramed) {
  addLayer(L"A");
  run([&](CLayerManage& manager) {
    CKvLayerListCtrl* list = manager.list();
    CRect from, to;
    list->GetSubItemRect(1, GetParam().fromColumn, LVIR_BOUNDS, from);
    list->GetSubItemRect(1, GetParam().toColumn, LVIR_BOUNDS, to);
    const CPoint press = from.CenterPoint();
    const CPoint pointer(to.CenterPoint().x, from.bottom + 3 * from.Height());  // below the last row
    // Halfway between press and pointer, and two row heights below row A: inside the band but over
    // the empty part of the list, where no selection highlight changes the colour.
    const CPoint inside((press.x + pointer.x) / 2, from.bottom + 2 * from.Height());
    // Must be read before the press; it is the base for the blend and the value expected again
    // after the release.
    const COLORREF below = listPixel(*list, inside);
    zarnMouse(list->m_hWnd, WM_LBUTTONDOWN, press, MK_LBUTTON);
    zarnMouse(list->m_hWnd, WM_MOUSEMOVE, pointer, MK_LBUTTON);
    ASSERT_FALSE(list->RubberBand().IsRectEmpty());
    const CRect band = list->RubberBand();
    // Keeps the sample point clear of the frame's left edge, so the blend is not compared with a
    // frame pixel.
    ASSERT_LT(band.left + 4, inside.x);
    EXPECT_EQ(listPixel(*list, inside), blendedOver(below, GetParam().colour));
    // The line starts and ends four pixels outside the band, so it crosses the left and the right
    // edge, each one pixel wide.
    const std::vector<COLORREF> line = listPixels(*list, inside.y, band.left - 4, band.right + 4);
    const auto framePixels = std::count(line.begin(), line.end(), RGB(0, 0, 128));
    EXPECT_EQ(framePixels, 2) << "the frame's left and right edges";
    zarnMouse(list->m_hWnd, WM_LBUTTONUP, pointer, 0);
    EXPECT_EQ(listPixel(*list, inside), below) << "gone with the release";
    act(manager, L"cancel");
  });
}

const BandCase kBandCases[] = {
    {"DraggedRightIsGreen", 5, 7, RGB(127, 255, 0)},
    {"DraggedLeftIsBlue", 7, 5, RGB(0, 0, 255)},
};
INSTANTIATE_TEST_SUITE_P(Table, RubberBandColours, ::testing::ValuesIn(kBandCases),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST_F(LayerGridTest, ADragFromTheNameColumnAsksTheHostsDropTestAndDrops) {
  addLayer(L"A");
  DragHost host;
  run([&](CLayerManage& manager) {
    CKvLayerListCtrl* list = manager.list();
    // The list reports to the recording host during the drag and gets the manager back before
    // cancel, so the manager closes with its own host. `host` is declared outside run and outlives
    // that use.
    list->SetHost(&host, &manager);
    CRect name;
    list->GetSubItemRect(1, 1, LVIR_BOUNDS, name);
    zarnMouse(list->m_hWnd, WM_LBUTTONDOWN, name.CenterPoint(), MK_LBUTTON);
    zarnMouse(list->m_hWnd, WM_MOUSEMOVE, name.CenterPoint() + CPoint(1, 0), MK_LBUTTON);
    zarnMouse(list->m_hWnd, WM_LBUTTONUP, name.CenterPoint() + CPoint(1, 0), 0);
    // The count is taken after the release and is still 1: the single move asked the host once,
    // and the release dropped the rows without asking again.
    EXPECT_EQ(host.tests, 1) << "one pixel is a drag";
    EXPECT_EQ(host.drops, 1);
    EXPECT_TRUE(list->RubberBand().IsRectEmpty());
    list->SetHost(&manager, &manager);
    act(manager, L"cancel");
  });
}

// Stratares' drop cursor over a filter that takes the rows, the system's
// no-drop cursor elsewhere.
struct RefusingDragHost : DragHost {
  bool dragOverTree(POINT point) override {
    // Calls the base so that the question is still counted; only the answer changes.
    DragHost::dragOverTree(point);
    return accepts;
  }
  bool accepts = true;
};

TEST_F(LayerGridTest, DraggedRowsShowTheDropCursorOnlyWhereAFilterTakesThem) {
  addLayer(L"A");
  RefusingDragHost host;
  run([&](CLayerManage& manager) {
    CKvLayerListCtrl* list = manager.list();
    ASSERT_NE(list->DropCursor(), nullptr) << "cursor 404 of stratares";
    EXPECT_NE(list->DropCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    list->SetHost(&host, &manager);
    CRect name;
    list->GetSubItemRect(1, 1, LVIR_BOUNDS, name);
    zarnMouse(list->m_hWnd, WM_LBUTTONDOWN, name.CenterPoint(), MK_LBUTTON);
    // Goes from accepted to refused and back, so the cursor has to change in both directions.
    for (bool accepts : {true, false, true}) {
      host.accepts = accepts;
      // The offsets 2, 3 and 2 put each move on a different point from the one before, so none of
      // them repeats the last position.
      zarnMouse(list->m_hWnd, WM_MOUSEMOVE, name.CenterPoint() + CPoint(accepts ? 2 : 3, 0), MK_LBUTTON);
      EXPECT_EQ(::GetCursor(), accepts ? list->DropCursor() : list->NoDropCursor()) << accepts;
    }
    zarnMouse(list->m_hWnd, WM_LBUTTONUP, name.CenterPoint(), 0);
    list->SetHost(&manager, &manager);
    act(manager, L"cancel");
  });
}

}  // namespace
