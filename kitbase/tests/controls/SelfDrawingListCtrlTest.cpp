// The self-drawing list: row backgrounds and selection painted by the list,
// every cell handed to DrawSubItem with the row's colours set.
#include <kitbase/ui/SelfDrawingListCtrl.h>

#include <mfc/Headless.h>
#include <win32/Gdi.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One DrawSubItem call as the list made it. The colours are read from the context during the call,
// since the list may change them for the next row.
struct CellCall {
  int item, subItem, order, width;
  CRect rect;
  COLORREF background, text;
};

class RecordingList : public CKvSelfDrawingListCtrl {
 public:
  std::vector<CellCall> calls;

 protected:
  // Records and draws nothing, so the cells stay in the row's own background and the tests can
  // sample it anywhere inside.
  void DrawSubItem(int item, int subItem, LVCOLUMN& column, CRect& rect, CDC* dc) override {
    calls.push_back({item, subItem, column.iOrder, column.cx, rect, dc->GetBkColor(), dc->GetTextColor()});
  }
};

class SelfDrawingList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    // With LVS_OWNERDRAWFIXED the control asks its owner to draw each row in report view, and MFC
    // reflects that request back to the list's DrawItem.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 200, 150), &parent,
                            51));
  }
  void TearDown() override {
    if (list.m_hWnd) list.DestroyWindow();
    parent.DestroyWindow();
  }
  // Two columns shown in swapped order, three rows: row 1 selected and
  // focused, row 2 drop-highlighted.
  void fill() {
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 60);
    list.InsertColumn(1, L"Value", LVCFMT_LEFT, 50);
    // Indexed by position, holding column numbers: column 1 stands first and column 0 second.
    // Column 0 therefore reports order 1, and column 1 reports order 0.
    int order[] = {1, 0};
    list.SetColumnOrderArray(2, order);
    for (int i = 0; i < 3; ++i) list.InsertItem(i, L"row");
    // The second argument is the mask; only state bits named there are changed.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(2, LVIS_DROPHILITED, LVIS_DROPHILITED);
  }
  void paint() {
    // Earlier paints are dropped, so the record holds the cells of exactly the repaint forced
    // below.
    list.calls.clear();
    list.Invalidate();
    list.UpdateWindow();
  }
  COLORREF at(int x, int y) {
    HDC dc = ::GetDC(list.m_hWnd);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(list.m_hWnd, dc);
    return colour;
  }
  // Pixels of the row's top edge that are not its background.
  int framed(int row, COLORREF background) {
    CRect bounds;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    int count = 0;
    // Each comparison adds 1 for a differing pixel. A focus frame may leave gaps in the edge, so
    // callers only ask whether the count is above zero.
    for (int x = bounds.left; x < bounds.right; ++x) count += at(x, bounds.top) != background;
    return count;
  }
  CWnd parent;
  RecordingList list;
};

TEST_F(SelfDrawingList, RowsArePaintedWithAndWithoutHighlight) {
  fill();
  const COLORREF window = ::GetSysColor(COLOR_WINDOW), highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF windowText = ::GetSysColor(COLOR_WINDOWTEXT), highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  // With equal system colours a highlighted row could not be told from a plain one, and the checks
  // below would prove nothing.
  ASSERT_NE(window, highlight);
  // Rows 1 and 2 are both highlighted, but only row 1, which has the focus, is framed. With the
  // setting at 0 neither shows, although their states remain set.
  const struct {
    int highlightSelection;
    bool rowHighlighted[3];
    bool rowFramed[3];
  } cases[] = {
      {1, {false, true, true}, {false, true, false}},
      {0, {false, false, false}, {false, false, false}},
      {5, {false, true, true}, {false, true, false}},  // any non-zero value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highlightSelection);
    list.m_highlightSelection = c.highlightSelection;
    paint();
    // Three rows of two columns make 6. The assertion also guards the indexing below, which would
    // otherwise run past the end.
    ASSERT_EQ(list.calls.size(), 6u) << "two cells a row";
    for (int row = 0; row < 3; ++row) {
      const COLORREF background = c.rowHighlighted[row] ? highlight : window;
      CRect bounds;
      list.GetItemRect(row, &bounds, LVIR_BOUNDS);
      EXPECT_EQ(at(bounds.CenterPoint().x, bounds.CenterPoint().y), background) << "row " << row;
      EXPECT_EQ(framed(row, background) > 0, c.rowFramed[row]) << "row " << row;
      for (int column = 0; column < 2; ++column) {
        // Cells are expected row by row and, within a row, by column number rather than by
        // displayed position: index 3 is row 1, column 1.
        const CellCall& call = list.calls[static_cast<size_t>(row * 2 + column)];
        EXPECT_EQ(call.item, row);
        EXPECT_EQ(call.subItem, column);
        EXPECT_EQ(call.order, 1 - column) << "the column's place in the header";
        EXPECT_EQ(call.width, column == 0 ? 60 : 50);
        CRect label;
        // The rectangle the list hands out must be the control's own label rectangle for the cell,
        // which already follows the swapped order.
        list.GetSubItemRect(row, column, LVIR_LABEL, label);
        EXPECT_EQ(call.rect, label);
        EXPECT_EQ(call.background, background);
        EXPECT_EQ(call.text, c.rowHighlighted[row] ? highlightText : windowText);
      }
    }
  }
}

TEST_F(SelfDrawingList, WithoutColumnsOnlyTheRowIsPaintedAndTheContextIsRestored) {
  // The item is inserted without any column, so there is a row to draw but no cell to hand on.
  list.InsertItem(0, L"row");
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP raster = ::CreateCompatibleBitmap(screen, 50, 50);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, raster);
  ::SetBkColor(dc, RGB(1, 2, 3));
  ::SetTextColor(dc, RGB(4, 5, 6));
  // The request is built by hand and passed straight to DrawItem, so the context is the test's own
  // and its colours can be read afterwards. The marker colours set above are ones that drawing
  // would have to put back.
  DRAWITEMSTRUCT item{ODT_LISTVIEW, 51, 0, ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, list.m_hWnd, dc, {0, 0, 0, 0}, 0};
  list.DrawItem(&item);
  EXPECT_TRUE(list.calls.empty());
  EXPECT_EQ(::GetBkColor(dc), RGB(1, 2, 3)) << "the context's colours come back";
  EXPECT_EQ(::GetTextColor(dc), RGB(4, 5, 6));
  ::SelectObject(dc, old);
  ::DeleteObject(raster);
  ::DeleteDC(dc);
}

}  // namespace
