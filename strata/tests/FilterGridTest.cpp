// The filter definition grid as the filter dialog's user drives it: the
// editor each kind of cell opens, the drop-down's choice written into the
// cell, blank rows, duplicated and deleted rows, the copy's texts.
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/list/LayerFilterListCtrl.h>

#include <mfc/ExtensionModule.h>
#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>
#include <mfc/Dc.h>
#include <win32/Clipboard.h>
#include <win32/Gdi.h>

namespace {

// Stands in for the filter dialog and counts the grid's calls back to it, so a test can tell that
// a change was reported and how often. Tests may switch named while the grid is in use.
class CountingGridOwner : public FilterGridOwner {
 public:
  int refreshed = 0;
  int previews = 0;
  bool named = true;
  void refreshMatches() override { ++refreshed; }
  void fillPreview() override { ++previews; }
  bool namedPlotStyles() const override { return named; }
};

// The kinds of the grid's 19 columns, as the dialog inserts them.
constexpr int kKinds[19] = {0, 2, 1, 2, 2, 2, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4};

// Puts a real grid with one blank row into a top-level window, so tests can drive it with window
// messages. Calls to the base class enclose the set-up and tear-down, which keeps the session
// alive for as long as the windows exist.
class FilterGridTest : public StrataSessionTest {
 protected:
  void SetUp() override {
    StrataSessionTest::SetUp();
    previous = AfxGetResourceHandle();
    // Resources are looked up in the layer module while a test runs; TearDown puts the former
    // handle back for the tests that follow.
    AfxSetResourceHandle(getModuleResourceHandle());
    // The 19 columns of 60 need 1140 pixels, so a width of 1400 shows every cell without scrolling
    // and clicks can reach them all.
    ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"filter", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 300), nullptr, 0));
    HWND list = ::CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                                  0, 0, 1400, 200, top.m_hWnd, reinterpret_cast<HMENU>(1025), nullptr, nullptr);
    // The list is made as a plain window first and then subclassed, as happens to a control from a
    // dialog template.
    ASSERT_TRUE(grid.SubclassWindow(list));
    grid.setOwner(&owner);
    grid.paperSpace = 1;
    for (int column = 0; column < 19; ++column) {
      CString title;
      title.Format(L"C%d", column);
      grid.InsertColumnWithKind(column, title, LVCFMT_LEFT, 60, kKinds[column], 0, column);
    }
    grid.insertBlankRow(0);
  }
  void TearDown() override {
    // An open editor is closed while the grid and its owner still exist.
    grid.endEdit();
    if (grid.m_hWnd) grid.DestroyWindow();
    top.DestroyWindow();
    AfxSetResourceHandle(previous);
    StrataSessionTest::TearDown();
  }
  // Sends only the button press, 5 pixels inside the cell's left edge and at half its height.
  void click(int row, int column) {
    CRect cell;
    grid.GetSubItemRect(row, column, LVIR_LABEL, cell);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.CenterPoint().y));
  }

  HINSTANCE previous = nullptr;
  CWnd top;
  CKvLayerFilterListCtrl grid;
  CountingGridOwner owner;
};

TEST_F(FilterGridTest, EachKindOfCellOpensItsOwnEditor) {
  // The expected editor follows from kKinds: column 0 has kind 0 and opens nothing, columns 1 and
  // 5 have kind 2 and open a drop-down, column 2 has kind 1 and opens a text box, and columns 6
  // and 18 have kind 4 and open a button.
  const struct {
    int column;
    bool text, dropDown, button;
  } cases[] = {{0, false, false, false}, {1, false, true, false}, {2, true, false, false},
               {5, false, true, false},  {6, false, false, true}, {18, false, false, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.column);
    // No endEdit comes between the clicks, so the checks also show that opening one editor removes
    // the one before.
    click(0, each.column);
    EXPECT_EQ(grid.editCtrl != nullptr, each.text);
    EXPECT_EQ(grid.comboCtrl != nullptr, each.dropDown);
    EXPECT_EQ(grid.buttonCtrl != nullptr, each.button);
  }
  // An empty name starts as "*", and the last row gets a blank one after it.
  grid.endEdit();
  while (grid.GetItemCount() > 1) grid.DeleteItem(1);
  click(0, 2);
  ASSERT_NE(grid.editCtrl, nullptr);
  CString text;
  grid.editCtrl->GetWindowText(text);
  EXPECT_EQ(text, L"*");
  EXPECT_EQ(grid.GetItemCount(), 2);
  // Without named plot styles the plot style button is off.
  owner.named = false;
  click(0, 10);
  ASSERT_NE(grid.buttonCtrl, nullptr);
  EXPECT_FALSE(grid.buttonCtrl->IsWindowEnabled());
}

TEST_F(FilterGridTest, TheDropDownShowsTheColumnsPicturesAndWritesTheChoice) {
  // The cell's code doubles as the item's index: 2 selects item 2, and choosing item 1 writes "1".
  grid.SetItemText(0, 4, L"2");
  click(0, 4);
  ASSERT_NE(grid.comboCtrl, nullptr);
  EXPECT_EQ(grid.comboCtrl->GetCount(), 3);
  EXPECT_EQ(grid.comboCtrl->GetCurSel(), 2) << "the cell's value";
  EXPECT_EQ(grid.comboImages->GetImageCount(), 3);
  grid.comboCtrl->SetCurSel(1);
  // SetCurSel sends no notification of its own, so the close-up that ends a user's choice is sent
  // by hand.
  grid.SendMessage(WM_COMMAND, MAKEWPARAM(CKvLayerFilterListCtrl::kDropDownId, CBN_CLOSEUP),
                   reinterpret_cast<LPARAM>(grid.comboCtrl->m_hWnd));
  EXPECT_EQ(grid.GetItemText(0, 4), L"1");
  EXPECT_EQ(grid.GetItemCount(), 2) << "a blank row for the next alternative";
  EXPECT_EQ(owner.refreshed, 1);
  EXPECT_EQ(owner.previews, 1);
  // The drop-down outlives the first close-up, so the same control can take a second choice.
  grid.comboCtrl->SetCurSel(0);
  grid.SendMessage(WM_COMMAND, MAKEWPARAM(CKvLayerFilterListCtrl::kDropDownId, CBN_CLOSEUP),
                   reinterpret_cast<LPARAM>(grid.comboCtrl->m_hWnd));
  EXPECT_EQ(grid.GetItemText(0, 4), L"") << "item 0 is the empty cell";
}

TEST_F(FilterGridTest, RowsAreDuplicatedDeletedAndEmptyOnesRemoved) {
  grid.SetItemText(0, 2, L"A*");
  grid.SetItemText(0, 14, L"3");
  grid.insertBlankRow(1);
  grid.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The command works on the selected row 0. Its copy goes in at row 1 and pushes the blank row
  // down to 2.
  grid.SendMessage(WM_COMMAND, CKvLayerFilterListCtrl::kDuplicateRow);
  ASSERT_EQ(grid.GetItemCount(), 3);
  EXPECT_EQ(grid.GetItemText(1, 2), L"A*") << "before the blank last row";
  EXPECT_EQ(grid.GetItemText(1, 14), L"3");
  EXPECT_TRUE(grid.isRowEmpty(2));
  EXPECT_TRUE(grid.IsItemEditable(1));

  grid.SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
  grid.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Only the copy is selected now, so the first row and the blank last one are left.
  grid.SendMessage(WM_COMMAND, CKvLayerFilterListCtrl::kDeleteRow);
  EXPECT_EQ(grid.GetItemCount(), 2);

  // Delete removes every selected row but the last.
  grid.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  grid.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // The key is handed straight to PreTranslateMessage, as the grid handles it there before it
  // would be dispatched.
  MSG del{grid.m_hWnd, WM_KEYDOWN, VK_DELETE, 0, 0, {}};
  grid.PreTranslateMessage(&del);
  EXPECT_EQ(grid.GetItemCount(), 1);

  grid.insertBlankRow(1);
  grid.insertBlankRow(2);
  grid.SetItemText(2, 3, L"1");
  // Marks row 0 as being edited without opening an editor. Of the three rows, blank row 1 goes and
  // the filled row 2 moves up to 1.
  grid.editRow = 0;
  grid.removeEmptyRows();
  EXPECT_EQ(grid.GetItemCount(), 2) << "the edited row stays, empty or not";
  EXPECT_EQ(grid.GetItemText(1, 3), L"1");
}

TEST_F(FilterGridTest, TheCopyTurnsCodesIntoWords) {
  // The index is the column: status 3 becomes kVPUsed, the two-state codes 1 and 2 become TRUE and
  // FALSE, lineweight 25 becomes LineWeight025, and of "Book$Teal" only the part after the dollar
  // sign is copied.
  const wchar_t* cells[19] = {L"", L"3", L"A*", L"1", L"2", L"", L"1", L"Dashed", L"25", L"", L"", L"2", L"",
                              L"", L"Book$Teal", L"", L"-3", L"", L""};
  for (int column = 0; column < 19; ++column) grid.SetItemText(0, column, cells[column]);
  grid.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  // A tab follows each of the 19 cells, empty ones and the last included, so the columns keep
  // their places when pasted.
  const CString expected =
      CString(L"\tkVPUsed\tA*\tTRUE\tFALSE\t\t") + OdCmColor::fromIndex(1).colorNameForDisplay().c_str() +
      L"\tDashed\tLineWeight025\t\t\tFALSE\t\t\tTeal\t\tByLineWeightDefault\t\t\t";
  EXPECT_EQ(grid.selectionText(), expected);
  grid.SetColumnWidth(3, 0);
  EXPECT_EQ(grid.selectionText(), expected) << "a hidden column comes just before the one at its edge";
  // Ctrl+C puts the same text on the clipboard.
  zarnSetKeyState(VK_CONTROL, true);
  MSG copy{grid.m_hWnd, WM_KEYDOWN, 'C', 0, 0, {}};
  EXPECT_TRUE(grid.PreTranslateMessage(&copy));
  // The key state outlasts the message, so it is released at once, before a check can end the test
  // early.
  zarnSetKeyState(VK_CONTROL, false);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  // The text is copied while the memory is locked; the handle stays the clipboard's and is not
  // freed here.
  const CString copied = data ? CString(static_cast<const wchar_t*>(::GlobalLock(data))) : CString();
  if (data) ::GlobalUnlock(data);
  ::CloseClipboard();
  EXPECT_EQ(copied, expected);
}

// The message's last parameter is the column: 4 sets a tip, -1 leaves the former tip standing, and
// 0 clears it.
TEST_F(FilterGridTest, TheHeaderTipNamesTheColumnUnderTheMouse) {
  grid.SendMessage(kHeaderHoverMessage, 0, 4);
  EXPECT_EQ(grid.header.ToolTipText(), strataText(149));
  grid.SendMessage(kHeaderHoverMessage, 0, -1);
  EXPECT_EQ(grid.header.ToolTipText(), strataText(149)) << "nowhere changes nothing";
  grid.SendMessage(kHeaderHoverMessage, 0, 0);
  EXPECT_EQ(grid.header.ToolTipText(), L"");
}

}  // namespace

namespace {

TEST_F(FilterGridTest, TypingWritesEveryChangeIntoTheCellAndEscapeKeepsIt) {
  click(0, 2);
  ASSERT_NE(grid.editCtrl, nullptr);
  // Setting the text of a single-line edit box raises its change notification, so the cell is
  // written without any key press.
  grid.editCtrl->SetWindowText(L"Wall*");
  EXPECT_EQ(grid.GetItemText(0, 2), L"Wall*");
  EXPECT_GE(owner.refreshed, 1);
  grid.editCtrl->SendMessage(WM_CHAR, VK_ESCAPE);
  EXPECT_EQ(grid.GetItemText(0, 2), L"Wall*") << "Esc closes the editing without restoring";
}

}  // namespace

namespace {

TEST_F(FilterGridTest, CellsDrawThePicturesOfTheirValues) {
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  // The bitmap is made to match the screen, because a new memory context holds a single monochrome
  // pixel and would give a bitmap without colours.
  HBITMAP raster = ::CreateCompatibleBitmap(screen, 60, 17);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(memory, raster);
  CDC* dc = CDC::FromHandle(memory);
  // Paints the cell white, lets the grid draw into it and counts the pixels that are no longer
  // white; 0 means that nothing was drawn.
  const auto inked = [&](int column, const wchar_t* text) {
    grid.SetItemText(0, column, text);
    RECT cell{0, 0, 60, 17};
    dc->FillSolidRect(&cell, RGB(255, 255, 255));
    grid.DrawSubItem(0, column, &cell, dc, 0, 0);
    int count = 0;
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 17; ++y)
        if (::GetPixel(memory, x, y) != RGB(255, 255, 255)) ++count;
    return count;
  };
  EXPECT_GT(inked(1, L"1"), 0) << "the status bitmap";
  EXPECT_EQ(inked(1, L""), 0);
  EXPECT_EQ(inked(3, L"7"), 0) << "a value without a picture draws nothing";
  EXPECT_GT(inked(6, L"1"), 0);
  grid.SetItemText(0, 6, L"red");
  RECT cell{0, 0, 60, 17};
  dc->FillSolidRect(&cell, RGB(255, 255, 255));
  grid.DrawSubItem(0, 6, &cell, dc, 0, 0);
  EXPECT_EQ(::GetPixel(memory, 8, 8), RGB(255, 0, 0)) << "the swatch of the colour's English name";
  OdCmColor colour;
  EXPECT_TRUE(grid.cellColour(L"255,0,0", colour));
  EXPECT_FALSE(grid.cellColour(L"not a colour", colour));
  ::SelectObject(memory, old);
  ::DeleteObject(raster);
  ::DeleteDC(memory);
}

}  // namespace

namespace {

class PreviewGridOwner : public CountingGridOwner {
 public:
  CListCtrl* preview = nullptr;
  CListCtrl* previewList() const override { return preview; }
};

TEST_F(FilterGridTest, ThePreviewsColumnsFollowTheGridsColumnSizes) {
  CListCtrl preview;
  ASSERT_TRUE(preview.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 200, 1400, 300), &top, 1026));
  // The preview has one column fewer than the grid: from column 2 on, grid column n is preview
  // column n - 1, while columns 0 and 1 share preview column 0.
  for (int column = 0; column < 18; ++column) preview.InsertColumn(column, L"P", LVCFMT_LEFT, 60);
  PreviewGridOwner withPreview;
  withPreview.preview = &preview;
  grid.setOwner(&withPreview);
  CHeaderCtrl* header = grid.GetHeaderCtrl();
  // Presses on the column's right edge, where the header takes hold of a divider, then moves by dx
  // and lets go.
  const auto drag = [&](int column, int dx) {
    CRect item;
    header->GetItemRect(column, &item);
    header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right, 5));
    header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right + dx, 5));
    header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.right + dx, 5));
  };
  // 60 + 25 gives 85 in the grid, and preview column 2 has to follow.
  drag(3, 25);
  EXPECT_EQ(grid.GetColumnWidth(3), 85);
  EXPECT_EQ(preview.GetColumnWidth(2), 85);
  // 60 - 50 would be 10, so the lower limit applies. Preview column 0 then gets the untouched 60
  // of grid column 0 plus that limit.
  drag(1, -50);
  EXPECT_EQ(grid.GetColumnWidth(1), PxUiGetCtrlDPISize(20)) << "never narrower than 20";
  EXPECT_EQ(preview.GetColumnWidth(0), 60 + PxUiGetCtrlDPISize(20)) << "grid columns 0 and 1 are the preview's first";
  // The preview and its owner are locals that end before TearDown runs, so the grid must be given
  // back the fixture's owner first.
  grid.setOwner(&owner);
}

}  // namespace

namespace {

TEST_F(FilterGridTest, TheRowMenuDuplicatesTheRowUnderThePointer) {
  grid.SetItemText(0, 2, L"B*");
  CRect cell;
  grid.GetSubItemRect(0, 2, LVIR_LABEL, cell);
  CPoint at = cell.CenterPoint();
  // WM_CONTEXTMENU carries screen coordinates, unlike the mouse press in click.
  grid.ClientToScreen(&at);
  // The menu's answer is queued beforehand, because the menu opens while the SendMessage below is
  // still running.
  zarnQueueScriptLines(L"32850");
  grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.m_hWnd), MAKELPARAM(at.x, at.y));
  zarnPumpMessages();
  ASSERT_EQ(grid.GetItemCount(), 2);
  EXPECT_EQ(grid.GetItemText(1, 2), L"B*");
  EXPECT_GE(owner.refreshed, 1);
}

}  // namespace
