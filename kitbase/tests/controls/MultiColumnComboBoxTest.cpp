// The multi-column combo box: rows and their column count, the widths that
// size the drop-down list, and what a row looks like drawn into a raster.
#include <kitbase/ui/MultiColumnComboBox.h>

#include <mfc/Exceptions.h>
#include <mfc/Headless.h>
#include <win32/Gdi.h>
#include <win32/GdiFonts.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// Fills a multi-column combo box with rows of strings and checks its indexes, texts and widths,
// then the pixels of drawn rows. Row turns a braced list into the string array that the control
// takes, and the fixture's add() passes it on, answering the new index or CB_ERR. The drawing
// fixture extends this with a white raster and sends WM_DRAWITEM to the parent, which has the
// combo box paint into it. Column positions are computed from measured text, so the expectations
// hold for different fonts.
struct Row : CStringArray {
  Row(std::initializer_list<const wchar_t*> cells) {
    for (const wchar_t* cell : cells) Add(cell);
  }
};

class MultiColumnCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    // Narrower than any list it will hold, so the dropped width set sticks.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(0, 0, 10, 100), &parent, 21));
  }
  void TearDown() override {
    // The combo box is a child of the parent and is destroyed before it.
    combo.DestroyWindow();
    parent.DestroyWindow();
  }
  // What the control measures a column cell as: the text and two spaces.
  int cellWidth(const wchar_t* text) {
    CClientDC dc(&combo);
    return dc.GetTextExtent(CString(text) + L"  ").cx;
  }
  int add(std::initializer_list<const wchar_t*> cells) {
    Row row(cells);
    return combo.AddString(row);
  }

  CWnd parent;
  CMultiColumnComboBox combo;
};

TEST_F(MultiColumnCombo, FirstRowFixesTheColumnCount) {
  // The steps share one combo box and depend on their order. The first fixes three columns, so
  // rows of two and four cells are refused and the last gets index 1, not 3. An empty cell still
  // counts as a cell.
  const struct {
    std::initializer_list<const wchar_t*> row;
    int answer;
    int listCount;
  } steps[] = {
      {{L"1", L"Red", L"RGB(255,0,0)"}, 0, 1},
      {{L"2", L"Green"}, CB_ERR, 1},  // too short: nothing changes
      {{L"3", L"Blue", L"RGB(0,0,255)", L"x"}, CB_ERR, 1},
      {{L"4", L"Cyan", L""}, 1, 2},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(add(s.row), s.answer);
    EXPECT_EQ(combo.GetCount(), s.listCount);
  }
  EXPECT_EQ(combo.GetItemText(1), L"4");
  EXPECT_EQ(combo.GetItemText(2), L"");
  // An index outside the rows gives an empty text, the same as a cell that is empty, so the text
  // alone does not tell them apart.
  EXPECT_EQ(combo.GetItemText(-1), L"");
  CString shown;
  combo.GetLBText(1, shown);
  EXPECT_EQ(shown, L"4") << "the combo box's own string is the first column";
}

TEST_F(MultiColumnCombo, EmptyFirstRowRefusesEveryRowUntilReset) {
  // The row is refused and yet counts as the first one, so no later row can match its column
  // count. Only ResetContent lets a new first row decide.
  EXPECT_EQ(add({}), CB_ERR);
  EXPECT_EQ(add({L"a", L"b"}), CB_ERR);
  EXPECT_EQ(add({L"a"}), CB_ERR);
  combo.ResetContent();
  EXPECT_EQ(add({L"a", L"b"}), 0);
}

TEST_F(MultiColumnCombo, DroppedWidthIsTheWidestCellsPlusAScrollBar) {
  const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
  add({L"1", L"Short"});
  add({L"22222", L"A much longer name"});
  add({L"3", L"Mid name"});
  // Each column is as wide as its widest cell and the columns are added up; here both widest cells
  // happen to be in row 1.
  EXPECT_EQ(combo.GetDroppedWidth(), cellWidth(L"22222") + cellWidth(L"A much longer name") + scrollBar);

  // Deleting the widest row measures the columns again from what is left.
  EXPECT_EQ(combo.DeleteString(1), 2);
  EXPECT_EQ(combo.GetDroppedWidth(), cellWidth(L"3") + cellWidth(L"Mid name") + scrollBar);
  // Two rows remain, so index 2 is just past the end. The -1 below becomes the largest UINT and is
  // refused likewise.
  EXPECT_EQ(combo.DeleteString(2), CB_ERR);
  EXPECT_EQ(combo.DeleteString(static_cast<UINT>(-1)), CB_ERR);
}

TEST_F(MultiColumnCombo, InsertsOnlyBeforeAnExistingRow) {
  // Two cells, to match the column count that the rows added below will fix.
  Row row{L"x", L"y"};
  EXPECT_EQ(combo.InsertString(0, row), CB_ERR) << "no column count yet";
  add({L"a", L"b"});
  add({L"c", L"d"});
  EXPECT_EQ(combo.InsertString(2, row), CB_ERR) << "appending is AddString's job";
  EXPECT_EQ(combo.InsertString(1, row), 1);
  EXPECT_EQ(combo.GetItemText(1), L"x");
  // The row that was at index 1 has moved down by one.
  EXPECT_EQ(combo.GetItemText(2), L"c");
  CStringArray empty;
  EXPECT_EQ(combo.InsertString(0, empty), CB_ERR);
  Row shortRow{L"only"};
  // An empty row only answers CB_ERR, but a short row or a negative index throws. MFC throws
  // exceptions by pointer, hence the asterisk in the expected type.
  EXPECT_THROW(combo.InsertString(0, shortRow), CInvalidArgException*);
  EXPECT_THROW(combo.InsertString(-1, row), CInvalidArgException*);
  // Two rows added and one inserted; none of the failed calls left anything behind.
  EXPECT_EQ(combo.GetCount(), 3);
}

TEST_F(MultiColumnCombo, CurrentTextFollowsTheSelection) {
  add({L"first", L"1"});
  add({L"second", L"2"});
  // Adding rows selects none, so there is no current text yet.
  EXPECT_EQ(combo.GetCurText(), L"");
  combo.SetCurSel(1);
  EXPECT_EQ(combo.GetCurText(), L"second");
  combo.ResetContent();
  EXPECT_EQ(combo.GetCurText(), L"");
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(MultiColumnCombo, ItemHeightFollowsTheIconTitleFont) {
  LOGFONTW font{};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0));
  // lfHeight is negative when it gives the character height, so its sign is dropped: -12 would
  // make rows of 14 pixels.
  const int expected = std::abs(static_cast<int>(font.lfHeight)) + 2;
  // An index of -1 asks for the selection field and 0 for a list row; both have the same height.
  EXPECT_EQ(combo.GetItemHeight(-1), expected);
  EXPECT_EQ(combo.GetItemHeight(0), expected);
}

TEST_F(MultiColumnCombo, SubclassingDropsTheTopMostStyle) {
  HWND window = ::CreateWindowExW(WS_EX_TOPMOST, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                  0, 0, 10, 100, parent.m_hWnd, reinterpret_cast<HMENU>(22), nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Makes sure that the style was there at first, or the check after subclassing would prove
  // nothing.
  ASSERT_NE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  CMultiColumnComboBox subclassed;
  ASSERT_TRUE(subclassed.SubclassWindow(window));
  EXPECT_EQ(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  subclassed.DestroyWindow();
}

TEST_F(MultiColumnCombo, ParentAsksTheComboToCompareAndMeasure) {
  // Compares items 0 and 1 while the combo box is empty, so the answer cannot depend on stored
  // rows.
  COMPAREITEMSTRUCT compare{ODT_COMBOBOX, 21, combo.m_hWnd, 0, 0, 1, 0, 0};
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 21, reinterpret_cast<LPARAM>(&compare)), -1);
  // The 7 and 9 are arbitrary sizes that must come back unchanged, as the combo box leaves the
  // measurements alone.
  MEASUREITEMSTRUCT measure{ODT_COMBOBOX, 21, 0, 7, 9, 0};
  parent.SendMessage(WM_MEASUREITEM, 21, reinterpret_cast<LPARAM>(&measure));
  EXPECT_EQ(measure.itemWidth, 7u);
  EXPECT_EQ(measure.itemHeight, 9u);
}

// A row drawn into a white raster of 200 x 20 pixels.
class MultiColumnDrawing : public MultiColumnCombo {
 protected:
  static constexpr COLORREF kWhite = RGB(255, 255, 255);
  void SetUp() override {
    MultiColumnCombo::SetUp();
    HDC screen = ::GetDC(nullptr);
    dc = ::CreateCompatibleDC(screen);
    // The context is made first, and the bitmap is selected into it below.
    bitmap = ::CreateCompatibleBitmap(screen, 200, 20);  // in colour, unlike the memory context's own
    ::ReleaseDC(nullptr, screen);
    old = ::SelectObject(dc, bitmap);
  }
  void TearDown() override {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    MultiColumnCombo::TearDown();
  }
  void draw(int row, UINT state = 0) {
    const RECT all{0, 0, 200, 20};
    // Painted white before each draw, so that ink from an earlier row is not taken for this one's.
    HBRUSH white = ::CreateSolidBrush(kWhite);
    ::FillRect(dc, &all, white);
    ::DeleteObject(white);
    // A row of -1 becomes the largest UINT, the value Windows itself sends when there is no item.
    DRAWITEMSTRUCT item{ODT_COMBOBOX, 21, static_cast<UINT>(row), ODA_DRAWENTIRE, state, combo.m_hWnd, dc, all, 0};
    parent.SendMessage(WM_DRAWITEM, 21, reinterpret_cast<LPARAM>(&item));
  }
  // The right edge is not included, so neighbouring ranges can share a bound.
  bool inkIn(int left, int right) const {
    for (int x = left; x < right; ++x)
      for (int y = 0; y < 20; ++y)
        if (::GetPixel(dc, x, y) != kWhite) return true;
    return false;
  }
  // Black over the full height of 20 pixels is asked for, so that the stroke of a letter is not
  // mistaken for a column line.
  bool fullLineAt(int x) const {
    for (int y = 0; y < 20; ++y)
      if (::GetPixel(dc, x, y) != RGB(0, 0, 0)) return false;
    return true;
  }
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(MultiColumnDrawing, ColumnsSitSideBySideWithALineBetween) {
  add({L"AB", L"Cd"});
  // With a first column of 30 pixels the line would be at 31, pixels 32 to 34 blank, and the
  // second text would start at 35.
  const int first = cellWidth(L"AB");
  const int objects = zarnGdiObjectCount();
  draw(0);
  EXPECT_EQ(zarnGdiObjectCount(), objects) << "drawing keeps no GDI object";
  EXPECT_FALSE(inkIn(0, 3)) << "the first column starts 3 pixels in";
  EXPECT_TRUE(inkIn(3, 1 + first));
  EXPECT_TRUE(fullLineAt(1 + first));
  EXPECT_FALSE(inkIn(2 + first, 5 + first)) << "the last column starts 4 pixels after the line";
  EXPECT_TRUE(inkIn(5 + first, 200));
}

TEST_F(MultiColumnDrawing, AnEmptyCellTakesNoWidth) {
  add({L"AB", L"", L"Cd"});
  const int first = cellWidth(L"AB");
  draw(0);
  EXPECT_TRUE(fullLineAt(1 + first));
  // The third cell starts where the second would have, so the empty one adds neither width nor a
  // gap.
  EXPECT_FALSE(inkIn(2 + first, 5 + first)) << "the next column starts at the same line";
  EXPECT_TRUE(inkIn(5 + first, 5 + first + cellWidth(L"Cd")));
}

TEST_F(MultiColumnDrawing, OneColumnStartsFivePixelsInWithoutALine) {
  add({L"Wide text"});
  draw(0);
  EXPECT_FALSE(inkIn(0, 5));
  EXPECT_TRUE(inkIn(5, 5 + cellWidth(L"Wide text")));
  // Searches the whole raster, since a stray line could be anywhere.
  for (int x = 0; x < 200; ++x) EXPECT_FALSE(fullLineAt(x)) << x;
}

TEST_F(MultiColumnDrawing, SelectedRowIsFilledWithTheHighlightButItsEdges) {
  add({L"AB", L"Cd"});
  draw(0, ODS_SELECTED);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  // Of the 200 pixels only 1 to 197 are filled, which leaves one white at the left and two at the
  // right.
  EXPECT_EQ(::GetPixel(dc, 0, 10), kWhite);
  EXPECT_EQ(::GetPixel(dc, 1, 10), highlight);
  EXPECT_EQ(::GetPixel(dc, 197, 10), highlight);
  EXPECT_EQ(::GetPixel(dc, 198, 10), kWhite);
}

TEST_F(MultiColumnDrawing, RowsItDoesNotHoldDrawNothing) {
  add({L"AB", L"Cd"});
  // With one row held, 1 is the first index past the end, and -1 arrives as a huge unsigned
  // number.
  for (int row : {-1, 1, 5}) {
    draw(row);
    EXPECT_FALSE(inkIn(0, 200)) << row;
  }
}

}  // namespace
