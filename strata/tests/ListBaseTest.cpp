// The list bases' data side: a record per row made and freed with its row,
// a column record per column following inserts and deletes, rows measured
// again at a new height, columns sized never below 20 scaled pixels, and
// the widest layer text of a column in the manager that owns the list.
#include "StrataTestSupport.h"

#include <strata/list/LayerListBase.h>

#include <host/UiLibrary.h>
#include <mfc/Headless.h>
#include <mfc/UserInput.h>

namespace {

// A stand-in for the layer manager dialog, four windows above its list.
class ManagerWithRows : public CWnd, public LayerRowsOwner {
 public:
  // Borrowed, not owned: the test that sets it clears it again before freeing the rows. While
  // null, the manager has no rows to offer.
  LayerRow* rows = nullptr;
  LayerRow* layerRows() const override { return rows; }
};

// SetUp makes only the top window. Each test makes the list itself through make(), so that it can
// first set the DPI or build the windows the list is to lie under.
class ListBaseTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
  }
  void TearDown() override {
    // The list goes before its parent. The handle is checked because a test may already have
    // destroyed the list itself.
    if (list.GetSafeHwnd()) list.DestroyWindow();
    top.DestroyWindow();
    // One test raises the DPI to 192; put back here, the next one starts from 96 whatever ran
    // before it.
    zarnSetDpi(96);
    StrataSessionTest::TearDown();
  }
  void make(CWnd* parent, DWORD style = LVS_OWNERDRAWFIXED) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, 500, 300), parent, 1019));
  }
  void addRows(int count) {
    for (int i = 0; i < count; ++i) list.InsertItem(i, L"");
  }

  ManagerWithRows top;
  CKvLayerListBase list;
};

TEST_F(ListBaseTest, EveryRowGetsARecordWithTheListsColoursThatGoesWithIt) {
  make(&top);
  // The colours are set before any row is inserted, because each record is expected to carry the
  // list's colours from the moment its row is made.
  list.SetBkColor(RGB(1, 2, 3));
  list.SetTextColor(RGB(4, 5, 6));
  list.InsertColumnWithKind(0, L"Name", LVCFMT_LEFT, 100, 1, 0, 0);
  addRows(3);
  for (int i = 0; i < 3; ++i) {
    const RowItemData* record = list.ItemRecord(i);
    ASSERT_NE(record, nullptr) << i;
    EXPECT_EQ(record->row, nullptr);
    EXPECT_EQ(record->background, RGB(1, 2, 3));
    EXPECT_EQ(record->text, RGB(4, 5, 6));
    EXPECT_EQ(record->editable, 0);
  }
  // The list keeps only this address. DeleteAllItems below drops the record that holds it before
  // the row goes out of scope, so the teardown meets no dangling pointer.
  LayerRow row;
  list.SetItemRow(1, &row);
  list.SetItemEditable(1, 1);
  EXPECT_EQ(list.GetItemRow(1), &row);
  EXPECT_EQ(list.IsItemEditable(1), 1);
  EXPECT_EQ(list.GetItemRow(0), nullptr);
  // Row 1 becomes row 0, and its record has to come along: the row pointer set at index 1 is now
  // read at index 0.
  list.DeleteItem(0);
  EXPECT_EQ(list.GetItemRow(0), &row) << "the records move with their rows";
  list.DeleteAllItems();
  addRows(2);
  // The records of rows left when the list goes are freed with it (the
  // sanitiser's leak check would tell otherwise).
}

TEST_F(ListBaseTest, ColumnKindsFollowInsertsAndDeletes) {
  make(&top);
  EXPECT_EQ(list.InsertColumnWithKind(0, L"Name", LVCFMT_LEFT, 100, 1, 0, 0), 0);
  EXPECT_EQ(list.InsertColumnWithKind(1, L"Colour", LVCFMT_LEFT, 80, 2, 0, 1), 1);
  // Inserting at 1 pushes Colour to index 2, so the kinds run 1, 0, 2. The next call asks for 99,
  // which the list turns into 3; the column record has to go in at the index returned, not the one
  // asked for, or the two would drift apart.
  EXPECT_EQ(list.InsertColumnWithKind(1, L"On", LVCFMT_LEFT, 40, 0, 0, 2), 1);
  EXPECT_EQ(list.InsertColumnWithKind(99, L"Description", LVCFMT_LEFT, 80, 4, 0, 3), 3) << "at the list's index";
  ASSERT_EQ(list.SubItemInfoCount(), 4);
  EXPECT_EQ(list.SubItemInfo(0)->kind, 1);
  EXPECT_EQ(list.SubItemInfo(1)->kind, 0);
  EXPECT_EQ(list.SubItemInfo(2)->kind, 2);
  EXPECT_EQ(list.SubItemInfo(3)->kind, 4);
  // Taking out index 1 (kind 0) leaves kinds 1, 2, 4. The failed delete of column 7 after it must
  // leave the column records alone, and a lookup past the end gives null.
  EXPECT_TRUE(list.DeleteColumnWithKind(1));
  ASSERT_EQ(list.SubItemInfoCount(), 3);
  EXPECT_EQ(list.SubItemInfo(1)->kind, 2);
  EXPECT_FALSE(list.DeleteColumnWithKind(7));
  EXPECT_EQ(list.SubItemInfoCount(), 3);
  EXPECT_EQ(list.SubItemInfo(5), nullptr);
}

TEST_F(ListBaseTest, ARowHeightAppliesToTheRowsAtOnce) {
  make(&top);
  list.InsertColumnWithKind(0, L"Name", LVCFMT_LEFT, 100, 1, 0, 0);
  addRows(3);
  CRect row;
  list.GetItemRect(2, row, LVIR_BOUNDS);
  EXPECT_EQ(row.Height(), PxUiGetCtrlDPISize(17)) << "the list's height at construction";
  // A fixed-height owner-drawn list normally asks for its row height only when it is created, so a
  // height set after the rows exist shows only if the list is made to measure again.
  list.SetRowHeight(24);
  list.GetItemRect(2, row, LVIR_BOUNDS);
  EXPECT_EQ(row.Height(), 24);
  // Row 2 starts below the 20 pixel header and two rows of 24 pixels: 20 + 48 = 68.
  EXPECT_EQ(row.top, 20 + 2 * 24);
}

TEST_F(ListBaseTest, SubItemsAreFoundUnderAPoint) {
  make(&top);
  list.InsertColumnWithKind(0, L"Name", LVCFMT_LEFT, 100, 1, 0, 0);
  list.InsertColumnWithKind(1, L"Colour", LVCFMT_LEFT, 80, 2, 0, 1);
  addRows(2);
  // The columns cover x from 0 to 100 and from 100 to 180, and y 30 lies in the first row. So 150
  // falls in column 1 and 50 in column 0, while 450 is inside the list but past its last column
  // and gives -1.
  EXPECT_EQ(list.SubItemFromPoint(POINT{150, 30}), 1);
  EXPECT_EQ(list.SubItemFromPoint(POINT{50, 30}), 0);
  EXPECT_EQ(list.SubItemFromPoint(POINT{450, 30}), -1);
}

TEST_F(ListBaseTest, ColumnsAreSizedNeverBelowTwentyScaledPixels) {
  // Set before the list is made. 192 is twice 96, so the minimum of 20 pixels becomes 40.
  zarnSetDpi(192);
  make(&top);
  list.InsertColumnWithKind(0, L"", LVCFMT_LEFT, 5, 1, 0, 0);
  list.InsertColumnWithKind(1, L"", LVCFMT_LEFT, 5, 1, 0, 1);
  list.AutoSizeColumns(0);
  EXPECT_EQ(list.GetColumnWidth(0), 40);
  EXPECT_EQ(list.GetColumnWidth(1), 5) << "only the column asked for";
  // The same empty column with scaling off: it shrinks from 40 back to the plain 20, so sizing can
  // narrow a column as well as widen it.
  list.AutoSizeColumnsEx(FALSE, 0);
  EXPECT_EQ(list.GetColumnWidth(0), 20) << "unscaled";
  list.SetItemText(list.InsertItem(0, L""), 0, L"A long layer name");
  // With -1 no single column is named. The text has 17 characters at 8 pixels each, plus 12 of
  // padding: 148, well over the minimum of 40.
  list.AutoSizeColumns(-1);
  EXPECT_EQ(list.GetColumnWidth(0), 17 * 8 + 12) << "its content";
  EXPECT_TRUE(list.IsWindowVisible()) << "shown again";
}

TEST_F(ListBaseTest, ADividerDoubleClickSizesThatColumn) {
  make(&top);
  list.InsertColumnWithKind(0, L"Name", LVCFMT_LEFT, 5, 1, 0, 0);
  list.InsertColumnWithKind(1, L"Colour", LVCFMT_LEFT, 200, 1, 0, 1);
  CRect first;
  list.GetHeaderCtrl()->GetItemRect(0, first);
  // The right edge of the first header item is its divider, and y 5 is inside the header. "Name"
  // needs 4 * 8 + 12 = 44 pixels, above the minimum of 20 at 96 DPI, so the text decides the
  // width.
  ASSERT_TRUE(zarnMouse(list.GetHeaderCtrl()->GetSafeHwnd(), WM_LBUTTONDBLCLK, POINT{first.right, 5}));
  EXPECT_EQ(list.GetColumnWidth(0), 4 * 8 + 12) << "its header text";
}

TEST_F(ListBaseTest, ContentIsMeasuredOnlyInAManagersList) {
  // The manager, a view, a splitter and a pane frame above the list.
  LayerRow* head = new LayerRow;
  // The second name is the longer one with 18 characters, so it alone sets the width expected for
  // column 1: 18 * 8 = 144 plus the scaled 4.
  for (const wchar_t* name : {L"0", L"A rather long name"}) {
    auto* row = new LayerRow;
    initLayerRow(row);
    row->name = name;
    row->description = L"d";
    appendLayerRow(&head, row);
  }
  top.rows = head;
  // Each window is the child of the one before, and the list goes into the third. That puts top
  // exactly four parents above the list, where the manager is looked for.
  CWnd levels[3];
  CWnd* parent = &top;
  for (CWnd& level : levels) {
    ASSERT_TRUE(level.Create(L"AfxWnd", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), parent, 100));
    parent = &level;
  }
  make(parent);
  EXPECT_EQ(list.MeasureColumnContent(1, 13), 18 * 8 + PxUiGetCtrlDPISize(4));
  EXPECT_EQ(list.MeasureColumnContent(12, 13), 8 + 4) << "the description in model space";
  // The same column 12 as the line before; only the second argument differs, and it decides
  // whether the descriptions are measured.
  EXPECT_EQ(list.MeasureColumnContent(12, 19), 0) << "the viewport-freeze column in paper space";
  EXPECT_EQ(list.MeasureColumnContent(7, 13), list.MeasureColumnContent(7, 13));
  EXPECT_GT(list.MeasureColumnContent(7, 13), 32) << "room for the sample line";
  EXPECT_EQ(list.MeasureColumnContent(2, 13), 0) << "no text for the on column";
  // Rows and parents stay as they were, so the mode alone turns the measured width into 0.
  list.SetPaletteMode(1);
  EXPECT_EQ(list.MeasureColumnContent(1, 13), 0) << "the palette's list";
  // The windows in between are locals that end before TearDown runs, so the list under them is
  // destroyed here. TearDown then finds no handle and skips it.
  list.DestroyWindow();
  for (CWnd& level : levels) level.DestroyWindow();
  // Cleared first, so that the manager never points at freed rows.
  top.rows = nullptr;
  freeLayerRows(&head);
}

TEST_F(ListBaseTest, OutsideAManagerNothingIsMeasured) {
  // The list lies directly under top here, so there is no manager four windows above it and the
  // width is 0.
  make(&top);
  EXPECT_EQ(list.MeasureColumnContent(1, 13), 0);
}

TEST_F(ListBaseTest, TheResourceModuleChangesOnlyInThePalette) {
  make(&top);
  const HINSTANCE stratares = list.ResourceModule();
  EXPECT_NE(stratares, nullptr);
  // A made-up handle that is only stored and compared; nothing is loaded from it.
  const HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(0x1234));
  // Outside palette mode the call is ignored without an error. The same call takes effect below
  // once the mode is set, so the mode has to come first.
  list.SetResourceModule(other);
  EXPECT_EQ(list.ResourceModule(), stratares);
  list.SetPaletteMode(1);
  EXPECT_EQ(list.IsPaletteMode(), 1);
  list.SetResourceModule(other);
  EXPECT_EQ(list.ResourceModule(), other);
}

}  // namespace
