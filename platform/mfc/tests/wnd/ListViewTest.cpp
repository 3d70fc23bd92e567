// List views in report view with their headers, through CListCtrl and
// CHeaderCtrl: columns and their order, items with data and states, the
// notifications a derived list hears reflected, cell rectangles and hit
// tests, sizing to content, owner-drawn rows, and a script's cell click.
#include "WndTestSupport.h"

#include <mfc/ListCtrl.h>
#include <mfc/DialogActions.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

// A list that notes what comes back to it from its parent.
class NotedList : public CListCtrl {
 public:
  std::vector<std::string> log;
  // Height MeasureItem answers. Setting it changes nothing until the list is measured again, so a
  // test sets it before make() or provokes another measure afterwards.
  int rowHeight = 25;
  UINT measured = 0;
  bool paintCellsGreen = false;  // each cell painted by the list itself

  // Reached through ON_WM_MEASUREITEM_REFLECT: the request goes to the parent and comes back to
  // the list. Just the height is filled in, and the count lets a test see that creation alone
  // already asked for it.
  void MeasureItem(LPMEASUREITEMSTRUCT item) {
    ++measured;
    item->itemHeight = static_cast<UINT>(rowHeight);
  }

 protected:
  void OnInsert(NMHDR* header, LRESULT*) {
    log.push_back("insert " + std::to_string(reinterpret_cast<NMLISTVIEW*>(header)->iItem));
  }
  // The index is the row's place at the moment it goes, not where it stood when the deletion
  // began, and lParam is the item data. Both are needed to tell rows apart when several go one
  // after another from index 0.
  void OnDelete(NMHDR* header, LRESULT*) {
    const auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    log.push_back("delete " + std::to_string(nm->iItem) + " data " + std::to_string(nm->lParam));
  }
  // Custom draw is a chain in which each answer asks for the next stage: the answer to the whole
  // paint asks for rows, the answer to a row asks for its cells. Leave one out and the later
  // entries in the log never come.
  void OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
      case CDDS_PREPAINT:
        log.push_back("paint");
        *result = CDRF_NOTIFYITEMDRAW;
        break;
      case CDDS_ITEMPREPAINT:
        log.push_back("row " + std::to_string(draw->nmcd.dwItemSpec));
        *result = CDRF_NOTIFYSUBITEMDRAW;
        break;
      // The cell stage is the row stage with the sub-item flag added, a value of its own, so it
      // does not fall into the case above.
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        log.push_back("cell " + std::to_string(draw->nmcd.dwItemSpec) + "," + std::to_string(draw->iSubItem));
        // The colour is written into the structure before the control draws, and the zero result
        // lets the default drawing go ahead with it.
        draw->clrText = RGB(200, 0, 0);
        *result = 0;
        // Skipping the default replaces the zero result, as the control would otherwise draw its
        // own cell over the green. The brush is never selected into the DC, so it can be deleted
        // straight after the fill.
        if (paintCellsGreen) {
          HBRUSH green = ::CreateSolidBrush(RGB(0, 200, 0));
          ::FillRect(draw->nmcd.hdc, &draw->nmcd.rc, green);
          ::DeleteObject(green);
          *result = CDRF_SKIPDEFAULT;
        }
        break;
      default:
        break;
    }
  }
  // The header is a child of the list, so its notifications come to the list as their parent. The
  // map therefore takes this one with a plain ON_NOTIFY for child id 0, not with a reflected
  // entry.
  void OnDivider(NMHDR* header, LRESULT* result) {
    log.push_back("divider " + std::to_string(reinterpret_cast<NMHEADERW*>(header)->iItem));
    *result = 0;
  }

  DECLARE_MESSAGE_MAP()
};

// The reflected entries catch what the list itself sends to its parent. The divider entry catches
// what the header sends to the list; once handled here it goes no further, which is why ListParent
// does not log it.
BEGIN_MESSAGE_MAP(NotedList, CListCtrl)
  ON_NOTIFY_REFLECT(LVN_INSERTITEM, &NotedList::OnInsert)
  ON_NOTIFY_REFLECT(LVN_DELETEITEM, &NotedList::OnDelete)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &NotedList::OnCustomDraw)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, &NotedList::OnDivider)
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

// The parent of the lists: what reaches it after the lists.
class ListParent : public CWnd {
 public:
  std::vector<std::string> log;
  // Answer to the start of a label edit: true stops it before an editor opens.
  bool refuseLabelEdit = false;
  // Answer to the end of a label edit: true lets the list take the typed text, false leaves the
  // old one.
  bool keepLabel = true;
  // The selection count asked at each change, as lists with buttons that
  // follow the selection ask it; the changes are then not logged.
  bool countSelection = false;
  // One count per change, in the order the changes were told.
  std::vector<LRESULT> selectionCounts;

 protected:
  // Writes down the codes the tests look at. Just the two label notifications are answered here;
  // the others, logged or not, go on to the base class.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == NM_CLICK) {
      const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
      log.push_back("click " + std::to_string(click->iItem) + "," + std::to_string(click->iSubItem));
    } else if (header->code == LVN_ITEMCHANGED && countSelection) {
      // Asked from inside the notification, so the list must have brought its count up to date
      // before telling of the change. A count updated afterwards would read one behind.
      selectionCounts.push_back(::SendMessageW(header->hwndFrom, LVM_GETSELECTEDCOUNT, 0, 0));
    } else if (header->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      log.push_back("changed " + std::to_string(change->iItem) + " " + std::to_string(change->uNewState));
    } else if (header->code == HDN_DIVIDERDBLCLICKW) {
      log.push_back("divider");
    } else if (header->code == HDN_ITEMCLICKW) {
      log.push_back("header " + std::to_string(reinterpret_cast<const NMHEADERW*>(header)->iItem));
    } else if (header->code == LVN_COLUMNCLICK) {
      const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
      log.push_back("column " + std::to_string(click->iItem) + "," + std::to_string(click->iSubItem));
    } else if (header->code == LVN_BEGINLABELEDITW) {
      const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
      log.push_back("begin " + std::to_string(info->item.iItem));
      *result = refuseLabelEdit ? TRUE : FALSE;
      // The return value says the notification was handled; the answer to the list itself is in
      // result.
      return TRUE;
    } else if (header->code == LVN_ENDLABELEDITW) {
      // A cancelled edit arrives with a null text pointer, which must be tested before the text is
      // converted.
      const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
      log.push_back("end " + std::to_string(info->item.iItem) + " " +
                    (info->item.pszText ? zarnToUtf8(info->item.pszText) : std::string("cancelled")));
      *result = keepLabel ? TRUE : FALSE;
      return TRUE;
    }
    // In MFC the base class offers a control's notification back to the control. That is how
    // NotedList hears of its rows and its painting, so this call must stay for the codes not
    // answered above.
    return CWnd::OnNotify(wParam, lParam, result);
  }
};

class ListViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  }
  // The list goes before its parent. Several tests destroy it themselves, for instance to free a
  // font it still uses, so its handle is checked first.
  void TearDown() override {
    if (list.GetSafeHwnd()) list.DestroyWindow();
    parent.DestroyWindow();
    WindowTest::TearDown();
  }
  // Id 50 is what the script lines name when they address this list. A test that calls this twice
  // must destroy the first window in between, as one NotedList serves for both.
  void make(DWORD style = 0) {
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | style, CRect(10, 10, 410, 210), &parent, 50));
  }
  // Three columns and the rows given (their texts in column 0, data row + 100).
  void fill(std::initializer_list<const wchar_t*> rows) {
    // The widths put the left edges at 0, 100 and 180 and the end of a row at 300. The rectangles,
    // hit tests and clicks below are worked out from these numbers, so a change here moves them
    // all.
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"Colour", LVCFMT_LEFT, 80);
    list.InsertColumn(2, L"Description", LVCFMT_LEFT, 120);
    int row = 0;
    for (const wchar_t* text : rows) {
      list.InsertItem(row, text);
      // Set after the insertion, so a row a test inserts by itself keeps data 0. With the offset
      // of 100 a row's data cannot be mistaken for its index.
      list.SetItemData(row, static_cast<DWORD_PTR>(row + 100));
      ++row;
    }
  }

  ListParent parent;
  NotedList list;
};

TEST_F(ListViewTest, ColumnsLiveInTheHeaderAndKeepTheirOrder) {
  make();
  fill({});
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 3);
  EXPECT_EQ(list.GetColumnWidth(1), 80);
  EXPECT_TRUE(list.SetColumnWidth(1, 60));
  EXPECT_EQ(list.GetColumnWidth(1), 60);
  // Read as places from left to right, each holding a column index: column 2 comes first, then 0,
  // then 1.
  int order[3] = {2, 0, 1};
  EXPECT_TRUE(list.SetColumnOrderArray(3, order));
  int read[3] = {};
  EXPECT_TRUE(list.GetColumnOrderArray(read));
  EXPECT_EQ(std::vector<int>(read, read + 3), (std::vector<int>{2, 0, 1}));
  // Column 0 appears twice and column 2 is missing.
  int bad[3] = {0, 0, 1};
  EXPECT_FALSE(list.SetColumnOrderArray(3, bad)) << "no permutation";
  CRect description;
  // The header is asked by column index, not by place: item 2 starts at x 0 because the order put
  // it first.
  header->GetItemRect(2, description);
  EXPECT_EQ(description.left, 0) << "shown first";
  // Taking column 0 out of the order 2, 0, 1 leaves 2, 1. The indices above the deleted one then
  // drop by one, which gives 1, 0.
  EXPECT_TRUE(list.DeleteColumn(0));
  EXPECT_EQ(header->GetItemCount(), 2);
  EXPECT_TRUE(list.GetColumnOrderArray(read, 2));
  EXPECT_EQ(std::vector<int>(read, read + 2), (std::vector<int>{1, 0}));
  EXPECT_FALSE(list.DeleteColumn(5));
}

TEST_F(ListViewTest, InsertingAndDeletingRowsIsToldToTheList) {
  make();
  fill({L"0", L"Walls"});
  EXPECT_EQ(list.log, (std::vector<std::string>{"insert 0", "insert 1"}));
  EXPECT_EQ(list.GetItemText(1, 0), CStringW(L"Walls"));
  EXPECT_TRUE(list.SetItemText(1, 2, L"Outer"));
  EXPECT_EQ(list.GetItemText(1, 2), CStringW(L"Outer"));
  EXPECT_EQ(list.GetItemText(1, 1), CStringW(L""));
  EXPECT_EQ(list.GetItemData(1), 101u);
  list.log.clear();
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.log, std::vector<std::string>{"delete 0 data 100"});
  // Inserted without item data, so its deletion is told with data 0, while "Walls" moves to row 1
  // and keeps its 101.
  list.InsertItem(0, L"Doors");
  list.log.clear();
  EXPECT_TRUE(list.DeleteAllItems());
  // The rows go from the front, so each is at index 0 when it is told; the data shows that "Doors"
  // went before "Walls".
  EXPECT_EQ(list.log, (std::vector<std::string>{"delete 0 data 0", "delete 0 data 101"}));
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_FALSE(list.DeleteItem(0));
}

// A list of many rows: its parent asks the selection count at every
// change, and all rows go at once; neither takes time growing with the
// square of the rows.
TEST_F(ListViewTest, ALongListCountsItsSelectionAndLetsGoOfItsRowsAtOnce) {
  make();
  fill({});
  constexpr int kRows = 15000;
  for (int row = 0; row < kRows; ++row) list.InsertItem(row, L"row");
  list.log.clear();
  // Switched on after the rows are in, and the clock starts later still, so the time limit covers
  // selecting and deleting but not the insertions.
  parent.countSelection = true;
  const auto start = std::chrono::steady_clock::now();
  // Index -1 means every row. Each row that changes sends its own notification, so the parent
  // counts 1 at the first and 15000 at the last.
  list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  // An assertion rather than an expectation, because front() and back() below may not be called on
  // an empty vector.
  ASSERT_EQ(parent.selectionCounts.size(), static_cast<size_t>(kRows));
  EXPECT_EQ(parent.selectionCounts.front(), 1);
  EXPECT_EQ(parent.selectionCounts.back(), kRows);
  // From here the count must follow row by row: 14999 after deselecting row 5, still 14999 when
  // that row is deleted, 14998 when the selected row that moved up to index 5 goes too, and 14999
  // once a selected row is inserted.
  list.SetItemState(5, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), static_cast<UINT>(kRows - 1));
  EXPECT_TRUE(list.DeleteItem(5));
  EXPECT_EQ(list.GetSelectedCount(), static_cast<UINT>(kRows - 1)) << "the row taken out was not selected";
  EXPECT_TRUE(list.DeleteItem(5));
  EXPECT_EQ(list.GetSelectedCount(), static_cast<UINT>(kRows - 2));
  LVITEMW selected{};
  selected.mask = LVIF_STATE;
  selected.state = selected.stateMask = LVIS_SELECTED;
  EXPECT_EQ(list.InsertItem(&selected), 0);
  EXPECT_EQ(list.GetSelectedCount(), static_cast<UINT>(kRows - 1)) << "a row inserted selected";
  list.log.clear();
  EXPECT_TRUE(list.DeleteAllItems());
  // 15000 rows less two deleted plus one inserted leaves 14999, and the log was emptied just
  // before.
  EXPECT_EQ(list.log.size(), static_cast<size_t>(kRows - 1)) << "each row told as it goes";
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  // A generous bound, meant to catch work that grows with the square of 15000 rows and not to
  // measure speed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(ListViewTest, StatesSelectAndFocusRows) {
  make();
  fill({L"a", L"b", L"c"});
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
  // The mask names the focus bit alone, so row 1 is not selected by this and row 2 loses the focus
  // but stays selected. That is why the selection below reads 0 and 2.
  list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(list.GetItemState(2, LVIS_FOCUSED), 0u) << "one row has the focus";
  std::vector<int> selected;
  // GetNextSelectedItem moves the position on and sets it to null after the last selected row,
  // which ends the loop.
  for (POSITION at = list.GetFirstSelectedItemPosition(); at;) selected.push_back(list.GetNextSelectedItem(at));
  EXPECT_EQ(selected, (std::vector<int>{0, 2}));
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
}

TEST_F(ListViewTest, CellsAndHitTestsFollowTheColumnsAsShown) {
  make();
  fill({L"a", L"b", L"c"});
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
  // The header takes the first 20 pixels and each row 18, so row 1 spans y 38 to 56. Column 2
  // spans x 180 to 300.
  EXPECT_EQ(cell, CRect(180, 20 + 18, 300, 20 + 36));
  ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, cell));
  EXPECT_EQ(cell, CRect(0, 38, 300, 56)) << "sub-item 0's bounds are the row's";
  int order[3] = {2, 0, 1};
  list.SetColumnOrderArray(3, order);
  ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_LABEL, cell));
  EXPECT_EQ(cell.left, 0);
  LVHITTESTINFO hit{};
  // With the order 2, 0, 1 the columns start at 0, 120 and 220, so x 130 is in column 0. In
  // height, 60 less the header's 20 is 40, and 40 / 18 gives row 2.
  hit.pt = CPoint(130, 60);
  EXPECT_EQ(list.SubItemHitTest(&hit), 2);
  EXPECT_EQ(hit.iSubItem, 0);
  hit.pt = CPoint(10, 5);
  EXPECT_EQ(list.SubItemHitTest(&hit), -1) << "the header";
  // Three rows end at y 20 + 3 * 18 = 74, well above 150.
  hit.pt = CPoint(10, 150);
  EXPECT_EQ(list.SubItemHitTest(&hit), -1) << "below the rows";
}

TEST_F(ListViewTest, ColumnsSizeToTheirContentAndHeader) {
  make();
  fill({L"Walls", L"Doors of the house"});
  EXPECT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE));
  // "Doors of the house" has 18 characters, so the width is 144 plus 12 of padding, 156. "Walls"
  // alone would need only 52.
  EXPECT_EQ(list.GetColumnWidth(0), 18 * 8 + 12) << "the widest text of 8-pixel characters";
  EXPECT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE));
  EXPECT_EQ(list.GetColumnWidth(1), 12) << "an empty column";
  EXPECT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER));
  EXPECT_EQ(list.GetColumnWidth(1), 6 * 8 + 12) << "the header's text \"Colour\"";
  EXPECT_TRUE(list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER));
  // The list is 400 wide and the first two columns now take 156 and 60, leaving 184. The result
  // rests on the two sizings before it.
  EXPECT_EQ(list.GetColumnWidth(2), 400 - (156 + 60)) << "the last column fills the list";
}

// Sizing to content measures in the list's font and keeps nothing: the
// list's own raster (a quarter of a megabyte here) is not made for it.
TEST_F(ListViewTest, ColumnsSizeInTheListsFontAndMakeNoRaster) {
  make();
  fill({L"Walls", L"Doors of the house"});
  LOGFONTW logical{};
  logical.lfHeight = 40;
  std::wcscpy(logical.lfFaceName, L"Arial");
  HFONT font = ::CreateFontIndirectW(&logical);
  ASSERT_NE(font, nullptr);
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // Counted once the font exists and is set, so the difference below comes from the measuring
  // alone.
  const int objects = zarnGdiObjectCount();
  EXPECT_TRUE(list.SetColumnWidth(0, LVSCW_AUTOSIZE));
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "no raster or DC is left behind";
  SIZE widest{};
  {
    CClientDC dc(&list);
    // The same text is measured independently with the same font in a DC of the list. The old font
    // is selected back before the DC is released at the end of the block.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
    const std::wstring text = L"Doors of the house";
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &widest);
    ::SelectObject(dc.GetSafeHdc(), old);
  }
  // Guards the next check: were this font no wider than the default, a list that ignored it could
  // still come out right.
  EXPECT_GT(widest.cx, 18 * 8) << "the font is wider than the default";
  EXPECT_EQ(list.GetColumnWidth(0), widest.cx + 12) << "as the list's own DC measures it";
  // WM_SETFONT does not hand the font over, so the list must be gone before the font is deleted.
  // TearDown then finds no window to destroy.
  list.DestroyWindow();
  ::DeleteObject(font);
}

TEST_F(ListViewTest, TheSmallImageListIsKept) {
  make();
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 0, 1));
  EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
  ASSERT_NE(list.GetImageList(LVSIL_SMALL), nullptr);
  // The handles are compared, not the CImageList objects, since the wrapper handed back need not
  // be the one passed in.
  EXPECT_EQ(list.GetImageList(LVSIL_SMALL)->GetSafeHandle(), images.GetSafeHandle());
  // The normal and small lists are separate slots, and setting one leaves the other empty.
  EXPECT_EQ(list.GetImageList(LVSIL_NORMAL), nullptr);
}

// A cell of another column keeps an image of its own, drawn at its left
// from the small image list.
TEST_F(ListViewTest, ASubItemHasItsOwnImage) {
  make();
  fill({L"Walls", L"Doors"});
  list.SetExtendedStyle(LVS_EX_SUBITEMIMAGES);
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24, 0, 1));
  CBitmap red;
  {
    CClientDC screen(&parent);
    ASSERT_TRUE(red.CreateCompatibleBitmap(&screen, 8, 8));
    CDC paint;
    paint.CreateCompatibleDC(&screen);
    CBitmap* old = paint.SelectObject(&red);
    paint.FillSolidRect(0, 0, 8, 8, RGB(255, 0, 0));
    // The bitmap has to leave this DC before it goes into the image list, because a bitmap can be
    // selected into just one DC at a time.
    paint.SelectObject(old);
  }
  ASSERT_EQ(images.Add(&red, RGB(255, 255, 255)), 0);
  list.SetImageList(&images, LVSIL_SMALL);
  LVITEMW set{};
  // The mask limits the call to the image, so the cell's text is left alone.
  set.mask = LVIF_IMAGE;
  set.iItem = 1;
  set.iSubItem = 1;
  set.iImage = 0;
  ASSERT_TRUE(list.SetItem(&set));
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = 1;
  item.iSubItem = 1;
  ASSERT_TRUE(list.GetItem(&item));
  EXPECT_EQ(item.iImage, 0);
  item.iSubItem = 2;
  ASSERT_TRUE(list.GetItem(&item));
  EXPECT_EQ(item.iImage, -1) << "another cell has none";
  item.iItem = 0;
  item.iSubItem = 1;
  ASSERT_TRUE(list.GetItem(&item));
  EXPECT_EQ(item.iImage, -1) << "another row has none";
  // Paints what is pending now, as the pixels are read straight from the window's DC below.
  list.UpdateWindow();
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
  CClientDC dc(&list);
  int redPixels = 0;
  for (int x = cell.left; x < cell.left + 16; ++x)
    for (int y = cell.top; y < cell.bottom; ++y) redPixels += dc.GetPixel(x, y) == RGB(255, 0, 0);
  // The image is 8 by 8, so 64 pixels if it is drawn once and whole. The scan is 16 wide, which
  // leaves room to see a second copy or a stretched one. The text colour from OnCustomDraw is a
  // different red and would not be counted.
  EXPECT_EQ(redPixels, 64) << "the image drawn in the cell";
}

// An item's image shows right of its text with HDF_BITMAP_ON_RIGHT, and
// only while the item has HDF_IMAGE.
TEST_F(ListViewTest, AHeaderItemShowsItsImageRightOfItsText) {
  make();
  fill({L"Walls"});
  CHeaderCtrl* header = list.GetHeaderCtrl();
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR24, 0, 1));
  CBitmap red;
  // Here red sits in the high colour byte, while the RGB macro used in the pixel checks puts it in
  // the lowest.
  std::vector<uint32_t> pixels(8 * 8, 0x00FF0000);
  ASSERT_TRUE(red.CreateBitmap(8, 8, 1, 32, pixels.data()));
  ASSERT_EQ(images.Add(&red, static_cast<CBitmap*>(nullptr)), 0);
  EXPECT_EQ(header->SetImageList(&images), nullptr);
  ASSERT_NE(header->GetImageList(), nullptr);
  EXPECT_EQ(header->GetImageList()->GetSafeHandle(), images.GetSafeHandle());
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  item.fmt = HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
  item.iImage = 0;
  ASSERT_TRUE(header->SetItem(1, &item));
  // Takes a fresh picture at each call, so a changed header item shows up. It reads y 10, halfway
  // down the 20-pixel header, over all three columns. The bitmap is selected out before it and its
  // DC are deleted.
  auto redColumns = [&] {
    HBITMAP shot = zarnCompositeWindow(list.GetSafeHwnd());
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ before = ::SelectObject(dc, shot);
    std::vector<int> columns;
    for (int x = 0; x < 300; ++x)
      if (::GetPixel(dc, x, 10) == RGB(255, 0, 0)) columns.push_back(x);
    ::SelectObject(dc, before);
    ::DeleteDC(dc);
    ::DeleteObject(shot);
    return columns;
  };
  const std::vector<int> shown = redColumns();
  ASSERT_EQ(shown.size(), 8u);
  // The second item spans x 100 to 180. The two bounds together keep the image inside it and past
  // x 116, so neither a picture at the left edge nor one spilling into the third item would pass.
  EXPECT_GT(shown.front(), 100 + 6 + 10) << "right of the text of the second item";
  EXPECT_LT(shown.back(), 180);
  // The mask still passes image 0 along; just the format flag is dropped, so the flag alone
  // decides whether the image is drawn.
  item.fmt = HDF_STRING;
  ASSERT_TRUE(header->SetItem(1, &item));
  EXPECT_TRUE(redColumns().empty()) << "no HDF_IMAGE, no image";
}

// A row's parts in report view as the real control gives them: the first
// column holds the check box, the indent, the small image (of no width
// without a small image list) and the label; row 1 spans y 38 to 56.
TEST_F(ListViewTest, ItemRectanglesInReportViewHoldCheckBoxIndentImageAndLabel) {
  const struct {
    const char* what;
    bool images;
    DWORD extended;
    int indent;
    // Expected rectangles of row 1, and of the icon in its sub-item 2. Images and check boxes each
    // take 16 pixels and indent 1 is one image width. So the indented row has its icon at 16 to 32
    // and its label from 32 to 100, and a check box without images leaves an icon of no width at
    // 16.
    CRect icon, label, select, subIcon;
  } kCases[] = {
      {"plain", false, 0, 0, {0, 38, 0, 56}, {0, 38, 100, 56}, {0, 38, 100, 56}, {180, 38, 180, 56}},
      {"small images", true, 0, 0, {0, 38, 16, 56}, {16, 38, 100, 56}, {0, 38, 100, 56}, {180, 38, 180, 56}},
      {"indented", true, 0, 1, {16, 38, 32, 56}, {32, 38, 100, 56}, {16, 38, 100, 56}, {180, 38, 180, 56}},
      {"check boxes", false, LVS_EX_CHECKBOXES, 0, {16, 38, 16, 56}, {16, 38, 100, 56}, {16, 38, 100, 56},
       {180, 38, 180, 56}},
      {"full row", true, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES, 0, {0, 38, 16, 56}, {16, 38, 100, 56},
       {0, 38, 300, 56}, {180, 38, 196, 56}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    make();
    CImageList images;
    if (c.images) {
      ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 0, 1));
      list.SetImageList(&images, LVSIL_SMALL);
    }
    list.SetExtendedStyle(c.extended);
    fill({L"a", L"b"});
    // The indent is counted in image widths, not pixels. It is set on row 1 alone, the row
    // measured below.
    LVITEMW indent{};
    indent.mask = LVIF_INDENT;
    indent.iItem = 1;
    indent.iIndent = c.indent;
    ASSERT_TRUE(list.SetItem(&indent));
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(1, &rect, LVIR_BOUNDS));
    EXPECT_EQ(rect, CRect(0, 38, 300, 56)) << "the whole row";
    ASSERT_TRUE(list.GetItemRect(1, &rect, LVIR_ICON));
    EXPECT_EQ(rect, c.icon);
    ASSERT_TRUE(list.GetItemRect(1, &rect, LVIR_LABEL));
    EXPECT_EQ(rect, c.label);
    ASSERT_TRUE(list.GetItemRect(1, &rect, LVIR_SELECTBOUNDS));
    EXPECT_EQ(rect, c.select);
    // Sub-item 0 is the item; another sub-item's bounds and label are its cell.
    ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_ICON, rect));
    EXPECT_EQ(rect, c.icon);
    ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_LABEL, rect));
    EXPECT_EQ(rect, c.label);
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_ICON, rect));
    EXPECT_EQ(rect, c.subIcon);
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_LABEL, rect));
    EXPECT_EQ(rect, CRect(180, 38, 300, 56));
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, rect));
    EXPECT_EQ(rect, CRect(180, 38, 300, 56));
    EXPECT_FALSE(list.GetSubItemRect(1, 2, LVIR_SELECTBOUNDS, rect)) << "no part of a sub-item";
    // Each case needs a new list, as make() creates the window anew. It also goes before the image
    // list of this round does.
    list.DestroyWindow();
  }
}

TEST_F(ListViewTest, AnOwnerDrawnListTakesItsRowHeightFromItsParent) {
  // Set before make(), because the list is measured while it is being created.
  list.rowHeight = 25;
  make(LVS_OWNERDRAWFIXED);
  EXPECT_GE(list.measured, 1u) << "measured when made";
  fill({L"a", L"b"});
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, row, LVIR_BOUNDS));
  EXPECT_EQ(row.Height(), 25);
  list.rowHeight = 30;
  CRect bounds;
  list.GetWindowRect(bounds);
  WINDOWPOS position{list.GetSafeHwnd(), nullptr, 0, 0, bounds.Width(), bounds.Height(), 0x216};
  // The window keeps its size; the message alone makes the list ask for its row height again. Row
  // 1 then starts below one row of 30, at y 50.
  list.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  ASSERT_TRUE(list.GetItemRect(1, row, LVIR_BOUNDS));
  EXPECT_EQ(row.top, 20 + 30);
  EXPECT_EQ(row.Height(), 30);
}

TEST_F(ListViewTest, PaintingAsksForCustomDrawPerRowAndCell) {
  make();
  fill({L"a"});
  // Drops the entry of the insertion, so what follows comes from the paint that pumping the
  // messages delivers.
  list.log.clear();
  zarnPumpMessages();
  EXPECT_EQ(list.log, (std::vector<std::string>{"paint", "row 0", "cell 0,0", "cell 0,1", "cell 0,2"}));
}

TEST_F(ListViewTest, ACellThatSkipsTheDefaultKeepsWhatItsOwnerPainted) {
  make();
  fill({L"a"});
  list.paintCellsGreen = true;
  list.Invalidate();
  HBITMAP shot = zarnCompositeWindow(list.GetSafeHwnd());
  ASSERT_NE(shot, nullptr);
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, cell));
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  // Two pixels in from the left and halfway down, inside the cell the list filled itself. Default
  // drawing on top would have changed the colour.
  EXPECT_EQ(::GetPixel(dc, cell.left + 2, cell.CenterPoint().y), RGB(0, 200, 0));
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
}

TEST_F(ListViewTest, ADoubleClickOnADividerReachesTheListThenItsParent) {
  make();
  fill({});
  CHeaderCtrl* header = list.GetHeaderCtrl();
  CRect first;
  header->GetItemRect(0, first);
  list.log.clear();
  // One pixel left of the edge between the first two items, so x 99: still on the divider, and
  // counted as that of item 0.
  ASSERT_TRUE(zarnMouse(header->GetSafeHwnd(), WM_LBUTTONDBLCLK, POINT{first.right - 1, 10}));
  ASSERT_FALSE(list.log.empty());
  EXPECT_EQ(list.log.front(), "divider 0");
  EXPECT_TRUE(parent.log.empty()) << "the list's map took it";
  HDHITTESTINFO hit{};
  // x 140 is in the second item and far from both of its dividers, so the flags say the header
  // itself.
  hit.pt = POINT{first.right + 40, 10};
  EXPECT_EQ(header->HitTest(&hit), 1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(HHT_ONHEADER));
}

TEST_F(ListViewTest, AClickSelectsTheRowAndTellsTheParentTheCell) {
  make();
  fill({L"a", L"b"});
  parent.log.clear();
  // x 150 is in column 1, which spans 100 to 180, and y 43 is in row 1, which spans 38 to 56.
  ASSERT_TRUE(zarnMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, POINT{150, 20 + 18 + 5}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  ASSERT_FALSE(parent.log.empty());
  // The click is the last entry: the selection changes are told before it.
  EXPECT_EQ(parent.log.back(), "click 1,1");
}

// Check boxes: every entry starts unticked; a click on an entry's box tells
// the parent first and then toggles it; a click on the label leaves it.
TEST_F(ListViewTest, CheckBoxesToggleOnAClickOnTheBox) {
  make();
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  fill({L"a", L"b"});
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_FALSE(list.GetCheck(1));
  // The clicks build on one another. The box at x 5 ticks the row, the label at x 50 leaves it
  // ticked, and the box again unticks it.
  const struct {
    POINT at;
    UINT hit;
    bool ticked;
  } kClicks[] = {{{5, 20 + 18 + 5}, LVHT_ONITEMSTATEICON, true},
                 {{50, 20 + 18 + 5}, LVHT_ONITEMLABEL, true},
                 {{5, 20 + 18 + 5}, LVHT_ONITEMSTATEICON, false}};
  for (const auto& c : kClicks) {
    LVHITTESTINFO info{};
    info.pt = c.at;
    EXPECT_EQ(list.HitTest(&info), 1);
    EXPECT_EQ(info.flags, c.hit);
    parent.log.clear();
    ASSERT_TRUE(zarnMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, c.at));
    EXPECT_EQ(list.GetCheck(1) != FALSE, c.ticked);
    // Searched for and not taken as the last entry, because state changes can be logged on either
    // side of it.
    const auto click = std::find(parent.log.begin(), parent.log.end(), std::string("click 1,0"));
    ASSERT_NE(click, parent.log.end());
    // The box toggles after the parent heard the click.
    if (c.hit == LVHT_ONITEMSTATEICON) { EXPECT_EQ(parent.log.back().rfind("changed 1 ", 0), 0u); }
  }
  EXPECT_FALSE(list.GetCheck(0));
  list.SetCheck(0);
  EXPECT_TRUE(list.GetCheck(0));
}

TEST_F(ListViewTest, AScriptLineClicksACell) {
  // A dialog around the list, as scripts find lists by id in dialogs.
  static const ZarnDialogItem kItems[] = {
      {WC_LISTVIEWW, nullptr, 1019, WS_VISIBLE | WS_TABSTOP | LVS_REPORT, 0, 5, 5, 200, 100},
      {L"Button", L"OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 5, 110, 40, 14},
  };
  static const ZarnDialogTemplate kTemplate =
      zarnDialogTemplate(900, L"Lists", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 220, 130, nullptr, 0, kItems);
  CDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(&kTemplate, &parent));
  const HWND inside = ::GetDlgItem(dialog.GetSafeHwnd(), 1019);
  ASSERT_NE(inside, nullptr);
  for (int column = 0; column < 2; ++column) {
    // Only a width is given: the script finds a cell by its row and column, so neither headings
    // nor texts are needed.
    LVCOLUMNW info{};
    info.mask = LVCF_WIDTH;
    info.cx = 100;
    ::SendMessageW(inside, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  }
  for (int row = 0; row < 3; ++row) {
    LVITEMW item{};
    item.iItem = row;
    ::SendMessageW(inside, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  ZarnDialogAction action;
  // The line names the control's id, then the row, then the column.
  ASSERT_TRUE(zarnParseDialogAction(L"cell 1019 2 1", action));
  std::wstring error;
  EXPECT_EQ(zarnPerformDialogAction(dialog.GetSafeHwnd(), action, &error), ZarnActionResult::kDone)
      << zarnToUtf8(error);
  EXPECT_EQ(::SendMessageW(inside, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  // The list has rows 0 to 2. A line that cannot be carried out is refused with a reason in the
  // error text, which names the row asked for.
  ASSERT_TRUE(zarnParseDialogAction(L"cell 1019 5 0", action));
  EXPECT_EQ(zarnPerformDialogAction(dialog.GetSafeHwnd(), action, &error), ZarnActionResult::kRefused);
  EXPECT_NE(error.find(L"has no row 5"), std::wstring::npos) << zarnToUtf8(error);
  dialog.DestroyWindow();
}

TEST_F(ListViewTest, AScriptLineClicksAColumnHeaderWhichTheParentHearsTwice) {
  make();
  fill({L"a", L"b"});
  parent.log.clear();
  ZarnDialogAction action;
  // The line gives the id of the list, not of its header, and then the column.
  ASSERT_TRUE(zarnParseDialogAction(L"header 50 2", action));
  std::wstring error;
  EXPECT_EQ(zarnPerformDialogAction(parent.GetSafeHwnd(), action, &error), ZarnActionResult::kDone)
      << zarnToUtf8(error);
  // One click is told twice: first the header's own notification, then the list's column click,
  // which has no row and so carries -1 and the column as sub-item.
  EXPECT_EQ(parent.log, (std::vector<std::string>{"header 2", "column -1,2"}));
  ASSERT_TRUE(zarnParseDialogAction(L"header 50 3", action));
  EXPECT_EQ(zarnPerformDialogAction(parent.GetSafeHwnd(), action, &error), ZarnActionResult::kRefused);
  EXPECT_NE(error.find(L"has no column header 3"), std::wstring::npos) << zarnToUtf8(error);
}

TEST_F(ListViewTest, LabelEditingTellsTheParentWhichKeepsOrRefusesTheText) {
  make();
  fill({L"Walls", L"Doors"});
  EXPECT_EQ(list.EditLabel(1), nullptr) << "without LVS_EDITLABELS";
  // The style is given at creation, so the list is made again with label editing allowed.
  list.DestroyWindow();
  make(LVS_EDITLABELS);
  fill({L"Walls", L"Doors"});
  parent.log.clear();
  CEdit* editor = list.EditLabel(1);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(list.GetEditControl()->GetSafeHwnd(), editor->GetSafeHwnd());
  EXPECT_EQ(::GetFocus(), editor->GetSafeHwnd());
  CString shown;
  editor->GetWindowText(shown);
  EXPECT_EQ(shown, CStringW(L"Doors"));
  // The typed text replaces "Doors" instead of being added to it, so the whole label is selected
  // when the editor opens.
  zarnType(editor->GetSafeHwnd(), L"Windows");
  zarnPressKey(VK_RETURN, editor->GetSafeHwnd());
  EXPECT_EQ(list.GetEditControl(), nullptr);
  EXPECT_EQ(list.GetItemText(1, 0), CStringW(L"Windows"));

  // The editor still closes and the parent is still told the new text; its answer decides that the
  // row keeps the old one.
  parent.keepLabel = false;
  editor = list.EditLabel(0);
  ASSERT_NE(editor, nullptr);
  zarnType(editor->GetSafeHwnd(), L"Roofs");
  zarnPressKey(VK_RETURN, editor->GetSafeHwnd());
  EXPECT_EQ(list.GetItemText(0, 0), CStringW(L"Walls")) << "the parent refused the text";

  parent.keepLabel = true;
  editor = list.EditLabel(0);
  ASSERT_NE(editor, nullptr);
  zarnType(editor->GetSafeHwnd(), L"Floors");
  zarnPressKey(VK_ESCAPE, editor->GetSafeHwnd());
  EXPECT_EQ(list.GetItemText(0, 0), CStringW(L"Walls")) << "Escape cancels";

  parent.refuseLabelEdit = true;
  EXPECT_EQ(list.EditLabel(0), nullptr);
  // Each edit that opened gives a begin and an end, with "cancelled" for Escape. The refused one
  // gives a begin alone, as no editor ever opened.
  const std::vector<std::string> expected = {"begin 1", "end 1 Windows", "begin 0", "end 0 Roofs",
                                             "begin 0", "end 0 cancelled", "begin 0"};
  // The parent also logs state changes, which are left out here so that the comparison covers
  // label editing alone.
  std::vector<std::string> labels;
  for (const std::string& line : parent.log)
    if (line.rfind("begin", 0) == 0 || line.rfind("end", 0) == 0) labels.push_back(line);
  EXPECT_EQ(labels, expected);
}

TEST_F(ListViewTest, AScriptLabelLineEndsTheOpenEditor) {
  make(LVS_EDITLABELS);
  fill({L"Walls"});
  ASSERT_NE(list.EditLabel(0), nullptr);
  ZarnDialogAction action;
  // The line names no control: it goes to whichever label editor is open, and the same line is
  // refused once that editor has closed.
  ASSERT_TRUE(zarnParseDialogAction(L"label Stairs", action));
  std::wstring error;
  EXPECT_EQ(zarnPerformDialogAction(parent.GetSafeHwnd(), action, &error), ZarnActionResult::kDone)
      << zarnToUtf8(error);
  EXPECT_EQ(list.GetItemText(0, 0), CStringW(L"Stairs"));
  EXPECT_EQ(zarnPerformDialogAction(parent.GetSafeHwnd(), action, &error), ZarnActionResult::kRefused)
      << "no editor is open any more";
}

// Icon view: cells of the icon spacing in rows across the list's width,
// the image above the label; hit tests, clicks and script lines reach an
// item through its cell, and the images are painted.
TEST_F(ListViewTest, IconViewLaysItemsOutInCellsOfTheSpacing) {
  // Created directly, because make() adds the report style.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL | LVS_AUTOARRANGE,
                          CRect(10, 10, 410, 210), &parent, 50));
  CImageList images;
  ASSERT_TRUE(images.Create(32, 32, ILC_COLOR24, 0, 1));
  CBitmap red;
  std::vector<uint32_t> pixels(32 * 32, 0x00FF0000);  // red as the DIB's 0x00RRGGBB
  ASSERT_TRUE(red.CreateBitmap(32, 32, 1, 32, pixels.data()));
  ASSERT_EQ(images.Add(&red, static_cast<CBitmap*>(nullptr)), 0);
  list.SetImageList(&images, LVSIL_NORMAL);
  // The message answers with the spacing in force before, 75 by 75, and sets cells of 100 by 60.
  EXPECT_EQ(list.SendMessage(LVM_SETICONSPACING, 0, MAKELONG(100, 60)), MAKELONG(75, 75));
  for (int i = 0; i < 6; ++i) list.InsertItem(i, L"Mat", 0);

  CRect bounds, icon, label;
  ASSERT_TRUE(list.GetItemRect(5, &bounds, LVIR_BOUNDS));
  // Item 5 is the second of the second row: 5 / 4 gives row 1 and the remainder column 1, so its
  // cell starts at x 100 and y 60.
  EXPECT_EQ(bounds, CRect(100, 60, 200, 120)) << "four cells a row in 400 pixels";
  ASSERT_TRUE(list.GetItemRect(5, &icon, LVIR_ICON));
  // The 32-pixel image is centred in the cell, (100 - 32) / 2 = 34 in from the left, and 2 down
  // from the top. The label begins where it ends, at y 94.
  EXPECT_EQ(icon, CRect(134, 62, 166, 94));
  ASSERT_TRUE(list.GetItemRect(5, &label, LVIR_LABEL));
  EXPECT_EQ(label.top, 94);
  LVHITTESTINFO hit{};
  hit.pt = POINT{150, 70};
  EXPECT_EQ(list.HitTest(&hit), 5);
  EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMICON));
  // This lies in the third row of cells, while six items fill only the first row and half of the
  // second.
  hit.pt = POINT{399, 150};
  EXPECT_EQ(list.HitTest(&hit), -1);

  parent.log.clear();
  // x 250 is in the third cell and y 30 in the first row, so item 2.
  ASSERT_TRUE(zarnMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, POINT{250, 30}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(parent.log.back(), "click 2,0");

  HBITMAP shot = zarnCompositeWindow(list.GetSafeHwnd());
  ASSERT_NE(shot, nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ before = ::SelectObject(dc, shot);
  EXPECT_EQ(::GetPixel(dc, icon.left + 10, icon.top + 10), RGB(255, 0, 0)) << "the image is painted in its cell";
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(shot);
  // Destroyed here so that the list goes before the image list it draws from, which is local to
  // this test.
  list.DestroyWindow();
}

}  // namespace

namespace {

// Hears what a dragged slider tells its parent.
class SliderParent : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  // Listens at the window procedure, so the messages are noted in the order they arrive and before
  // the base class deals with them. The position is read as a signed 16-bit value, so one below
  // zero would be logged as negative.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL || message == WM_VSCROLL)
      log.push_back(std::string(message == WM_HSCROLL ? "h " : "v ") + std::to_string(LOWORD(wParam)) + " " +
                    std::to_string(static_cast<short>(HIWORD(wParam))));
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_RELEASEDCAPTURE)
      log.push_back("released " + std::to_string(reinterpret_cast<NMHDR*>(lParam)->idFrom));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(WindowTest, AScriptLineDragsASliderWithinItsRangeAndLetsGo) {
  SliderParent parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &parent, 7002));
  slider.SetRange(1000, 3000);
  // A control of another kind, for the refusal at the end.
  CStatic label;
  ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 100, 70), &parent, 7003));
  const struct {
    const wchar_t* line;
    int position;
    std::vector<std::string> heard;
  } kCases[] = {
      {L"slide 7002 1500", 1500, {"h 5 1500", "h 8 0", "released 7002"}},
      {L"slide 7002 9000", 3000, {"h 5 3000", "h 8 0", "released 7002"}},
      {L"slide 7002 -5", 1000, {"h 5 1000", "h 8 0", "released 7002"}},
  };
  // The slider keeps its position from one case to the next. A position outside 1000 to 3000 is
  // brought to the nearer end, so 9000 gives 3000 and -5 gives 1000. The parent hears the position
  // reached, not the one asked for, then a message with 0, then the release.
  for (const auto& c : kCases) {
    parent.log.clear();
    ZarnDialogAction action;
    ASSERT_TRUE(zarnParseDialogAction(c.line, action));
    std::wstring error;
    EXPECT_EQ(zarnPerformDialogAction(parent.GetSafeHwnd(), action, &error), ZarnActionResult::kDone)
        << zarnToUtf8(error);
    EXPECT_EQ(slider.GetPos(), c.position);
    EXPECT_EQ(parent.log, c.heard);
  }
  ZarnDialogAction action;
  ASSERT_TRUE(zarnParseDialogAction(L"slide 7003 5", action));
  std::wstring error;
  EXPECT_EQ(zarnPerformDialogAction(parent.GetSafeHwnd(), action, &error), ZarnActionResult::kRefused);
  EXPECT_NE(error.find(L"is no slider"), std::wstring::npos) << zarnToUtf8(error);
  // This test uses the plain fixture, which knows nothing of these windows, so it takes them down
  // itself, children before the parent.
  label.DestroyWindow();
  slider.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
