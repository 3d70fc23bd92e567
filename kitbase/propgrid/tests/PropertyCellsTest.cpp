// The text cells' commit rules and layout, the scroll bar's geometry and
// actions, the value statics' painting and the property button.
#include "PropGridTestSupport.h"

#include <host/System.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/DbSection.h>
#include <host/TemporaryGraphics.h>
#include <host/ui/NavDialog.h>
#include <mfc/ScriptLines.h>
#include <host/ui/ThemeProvider.h>
#include <host/ui/UiServices.h>
#include <mfc/Keyboard.h>
#include <win32/Gdi.h>

#include <functional>

#include <climits>

namespace {

CString formatNumber(int n) {
  CString text;
  text.Format(L"%d", n);
  return text;
}

// One typed text against one loaded value. The expected result is what GetValue returns: 1 when
// the text is taken as a change, 0 when it is refused or equals the value held.
struct CommitCase {
  const char* what;
  OdGiVariant value;
  const wchar_t* typed;
  int expected;
  const wchar_t* editAfter;  // the edit box's text afterwards
};

TEST_F(PropGridTest, CommitRulesByValueType) {
  // 10.0000000001 is only 1e-10 away from 10 and counts as equal, while -0 on 0 is a change
  // although the numbers compare equal. An integer refuses 5.0 even though it is whole. Accepted
  // text stays as typed; after a 0 the box shows the value again in its own format, such as
  // 10.0000.
  const CommitCase cases[] = {
      {"double within 1e-9", OdGiVariant(10.0), L"10.0000000001", 0, L"10.0000"},
      {"double further away", OdGiVariant(10.0), L"10.5", 1, L"10.5"},
      {"minus zero on zero", OdGiVariant(0.0), L"-0", 1, L"-0"},
      {"double not a number", OdGiVariant(10.0), L"abc", 0, L"10.0000"},
      {"integer with a point", OdGiVariant(4), L"5.0", 0, L"4"},
      {"integer accepted", OdGiVariant(4), L"5", 1, L"5"},
      {"integer unchanged", OdGiVariant(4), L"4", 0, L"4"},
      {"integer beyond the int range", OdGiVariant(4), L"1e20", 0, L"4"},
      {"string in another case", OdGiVariant(L"Abc"), L"abc", 1, L"abc"},
      {"string unchanged", OdGiVariant(L"Abc"), L"Abc", 0, L"Abc"},
  };
  for (const CommitCase& c : cases) {
    // The number of records so far serves as the id, so each case gets its own.
    auto* made = cell(static_cast<int>(records.size()), L"P", c.value);
    made->getEdit().SetWindowText(c.typed);
    EXPECT_EQ(made->GetValue(), c.expected) << c.what;
    CString edit;
    made->getEdit().GetWindowText(edit);
    EXPECT_EQ(edit, CString(c.editAfter)) << c.what;
    // After an accepted value the row's text is the typed one, not a reformatted number.
    if (c.expected) { EXPECT_EQ(made->getValueText(), CString(c.typed)) << c.what; }
    // The cell was never put in a group, so the test has to delete it. Its record stays with the
    // fixture, which deletes it at the end.
    delete made;
  }
}

TEST_F(PropGridTest, AcceptedValuesGoToTheNewValueOnly) {
  auto* made = cell(1, L"P", OdGiVariant(4));
  made->getEdit().SetWindowText(L"9");
  ASSERT_EQ(made->GetValue(), 1);
  EXPECT_EQ(records[0]->newValues[0]->asInt(), 9);
  EXPECT_EQ(records[0]->values[0]->asInt(), 4);
  // A refused text must leave the earlier accepted 9 in place, neither clearing it nor going back
  // to 4.
  made->getEdit().SetWindowText(L"1e20");
  EXPECT_EQ(made->GetValue(), 0);
  EXPECT_EQ(records[0]->newValues[0]->asInt(), 9);
  delete made;
}

TEST_F(PropGridTest, TypingTheFirstValueBackAfterACommitIsAChange) {
  // Typed text is compared with the value last accepted, not the one first loaded. For the double:
  // 12 is accepted, 12 again is no change, and 10 is a change once more although the record was
  // loaded with 10.
  const struct {
    const char* what;
    OdGiVariant value;
    const wchar_t* first;
    const wchar_t* back;
    // Null for the string case, which skips the refusal step: any text is a valid string.
    const wchar_t* refusedShows;  // what the edit box gets back for refused text
  } cases[] = {
      {"double", OdGiVariant(10.0), L"12", L"10", L"12.0000"},
      {"integer", OdGiVariant(4), L"5", L"4", L"5"},
      {"string", OdGiVariant(L"Abc"), L"x", L"Abc", nullptr},
  };
  for (const auto& c : cases) {
    auto* made = cell(static_cast<int>(records.size()), L"P", c.value);
    // The record that cell() has just made is the last in the list.
    _CKvDisplayProperty* held = records.back();
    made->getEdit().SetWindowText(c.first);
    ASSERT_EQ(made->GetValue(), 1) << c.what;
    if (c.refusedShows) {
      // This text is no valid number for either type. The box must fall back to the accepted 12 or
      // 5, not to the loaded value.
      made->getEdit().SetWindowText(L"1.5x");
      EXPECT_EQ(made->GetValue(), 0) << c.what;
      CString edit;
      made->getEdit().GetWindowText(edit);
      EXPECT_EQ(edit, CString(c.refusedShows)) << c.what << ": the box shows what the row holds";
    }
    made->getEdit().SetWindowText(c.first);
    EXPECT_EQ(made->GetValue(), 0) << c.what << ": the same text again is no change";
    made->getEdit().SetWindowText(c.back);
    EXPECT_EQ(made->GetValue(), 1) << c.what;
    EXPECT_EQ(made->getValueText(), CString(c.back)) << c.what;
    const OdGiVariant* stored = held->newValues[0];
    // The stored variant has to keep the type it was loaded with, so it is read back through the
    // accessor of that type.
    switch (stored->type()) {
      case OdGiVariant::kDouble: EXPECT_DOUBLE_EQ(stored->asDouble(), 10.0); break;
      case OdGiVariant::kInt: EXPECT_EQ(stored->asInt(), 4); break;
      default: EXPECT_EQ(CString(stored->asString().c_str()), CString(L"Abc")); break;
    }
    delete made;
  }
}

TEST_F(PropGridTest, ValueTypedBackInTheListReachesTheParentAgain) {
  auto* length = cell(7, L"Length", OdGiVariant(10.0));
  group(L"Geometry", {length, cell(8, L"Width", OdGiVariant(20.0))});
  paint();
  // Each round clicks into Length, types, and leaves by clicking Width, which commits. The second
  // round goes back to the loaded 10 and must send its own message, hence two changes.
  for (const wchar_t* typed : {L"12", L"10"}) {
    clickList(200, 31);
    ASSERT_TRUE(zarnType(length->getEdit().m_hWnd, typed));
    clickList(200, 52);
  }
  ASSERT_EQ(parent.changes.size(), 2u);
  EXPECT_DOUBLE_EQ(records[0]->newValues[0]->asDouble(), 10.0);
}

TEST_F(PropGridTest, KillFocusCommitsOnlyAfterAChange) {
  auto* made = cell(1, L"P", OdGiVariant(1.0));
  group(L"A", {made});
  paint();
  list->setFocused(1, 1);
  paint();
  const int id = made->getEdit().GetDlgCtrlID();
  // The focus loss is sent by hand with no change notification before it, so there is nothing to
  // commit.
  list->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(made->getEdit().m_hWnd));
  zarnPumpMessages();
  EXPECT_TRUE(parent.changes.empty());
  made->getEdit().SetWindowText(L"3");
  // The change notification is what marks the cell as edited. Moving the focus to the list
  // afterwards makes the edit box send its own focus loss, and that commits exactly once.
  list->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(made->getEdit().m_hWnd));
  ::SetFocus(list->m_hWnd);
  zarnPumpMessages();
  EXPECT_EQ(parent.changes.size(), 1u);
}

TEST_F(PropGridTest, EditBoxAndButtonsShareTheValueRectangle) {
  auto* made = new CKvPropertyEditOButton(list.get());
  made->setPropertyValue(record(1, L"P", OdGiVariant(1.0)));
  // The test creates the second button itself so that OnSize has one to place; its 1 by 1
  // rectangle is only a start.
  CKvPropertyButton& second = made->getButton2();
  second.Create(L"", WS_CHILD, CRect(0, 0, 1, 1), list.get(), list->GenerateSubControlID());
  CRect value(0, 0, 100, 20);
  made->OnSize(value);
  // GetWindowRect answers in screen coordinates, so the result is mapped back to the list, where
  // the value rectangle was given.
  auto placed = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    list->ScreenToClient(&r);
    return r;
  };
  // Buttons are squares as high as the row, laid out from the right with one pixel between:
  // 79..99, then 58..78, and the edit box gets the remaining 0..57.
  EXPECT_EQ(placed(made->getEdit()), CRect(0, 0, 57, 20));
  EXPECT_EQ(placed(made->getButton1()), CRect(58, 0, 78, 20));
  EXPECT_EQ(placed(second), CRect(79, 0, 99, 20));
  delete made;
}

TEST_F(PropGridTest, CtrlCAndCtrlVInAnEditGoToTheEdit) {
  auto* made = cell(1, L"P", OdGiVariant(L"text"));
  group(L"A", {made});
  paint();
  list->setFocused(1, 1);
  paint();
  HWND edit = made->getEdit().m_hWnd;
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
  zarnSetKeyState(VK_CONTROL, true);
  zarnPressKey('C', edit);
  ::SendMessageW(edit, EM_SETSEL, 4, 4);
  // The caret has been put behind the four letters with nothing selected, so a paste appends and
  // gives texttext instead of replacing the text.
  zarnPressKey('V', edit);
  zarnSetKeyState(VK_CONTROL, false);
  CString text;
  made->getEdit().GetWindowText(text);
  // Both outcomes pass, since the point is not whether the paste works but that no letter C or V
  // is typed into the box.
  EXPECT_TRUE(text == L"texttext" || text == L"text") << "the keys reach no other window";
  EXPECT_EQ(text.Find(L'C'), -1);
  EXPECT_EQ(text.Find(L'V'), -1);
}

// ---------------------------------------------------------------- scroll bar

class ScrollBarTest : public PropGridTest {
 protected:
  // The rows are filled in before the bar is tied to the list box and InitScrollCore runs, because
  // the thumb is worked out from them. Both windows start hidden, so a test that looks at painting
  // or sends mouse messages shows the bar first.
  void makeRows(int rows, int height, int barHeight) {
    rowList.Create(WS_CHILD | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 100, barHeight), &parent, 3000);
    for (int i = 0; i < rows; ++i) {
      rowList.SendMessage(LB_ADDSTRING, 0, 0);
      // In a list box with variable row heights each row needs its own height set.
      rowList.SetItemHeight(i, static_cast<UINT>(height));
    }
    bar.Create(L"", WS_CHILD | SS_NOTIFY | SS_OWNERDRAW, CRect(0, 0, 11, barHeight), &parent, 3001);
    bar.SetListBox(&rowList);
    bar.InitScrollCore();
  }
  CListBox rowList;
  CKvPropertiesScrollBar bar;
};

TEST_F(ScrollBarTest, FourHundredPixelsOverFortyRowsOfTwenty) {
  makeRows(40, 20, 400);
  // The rows take 40 * 20 = 800 pixels, so half of them fit and the thumb gets half of the 400.
  // The other 200 are its travel, shared among 21 steps of about 9.5 pixels.
  EXPECT_EQ(bar.GetScrollCoreLen(), 200);
  EXPECT_EQ(bar.GetMaxTopIndex(), 21);
  EXPECT_DOUBLE_EQ(bar.GetListBoxItemLenIScroll(), 200.0 / 21);
  // The argument is the height available: 800 pixels of rows do not fit in 400 but do fit in 801.
  EXPECT_TRUE(bar.isShow(400));
  EXPECT_FALSE(bar.isShow(801));
}

TEST_F(ScrollBarTest, ShortBarGetsNoThumbAndOnlyRepaints) {
  makeRows(40, 20, 50);
  // In proportion the thumb would be about 3 pixels long, too short to use, so its length is 0.
  // The step falls back to 1, and neither a click nor the wheel moves the rows.
  EXPECT_EQ(bar.GetScrollCoreLen(), 0);
  EXPECT_DOUBLE_EQ(bar.GetListBoxItemLenIScroll(), 1.0);
  bar.LButtonDownAction(40);
  bar.MouseWheelAction(5);
  EXPECT_EQ(rowList.GetTopIndex(), 0);
}

TEST_F(ScrollBarTest, PageJumpsWheelAndDragStayWithinTheRows) {
  makeRows(40, 20, 400);
  const double p = 200.0 / 21;
  // A click centres the thumb on the pointer: at 200, with half a thumb of 100 and the thumb
  // starting at 0, it moves 100 pixels, which is 10 whole rows of about 9.5.
  struct Case {
    const char* what;
    std::function<void()> act;
    int top;
  } cases[] = {
      {"click below the thumb", [&] { bar.LButtonDownAction(200); }, static_cast<int>((200 - 100 - 0) / p)},
      {"click far below", [&] { bar.LButtonDownAction(399); bar.LButtonDownAction(399); }, 21},
      {"click above", [&] { bar.LButtonDownAction(0); bar.LButtonDownAction(0); bar.LButtonDownAction(0); }, 0},
      {"wheel down", [&] { bar.MouseWheelAction(30); }, 21},
      {"wheel up", [&] { bar.MouseWheelAction(-50); }, 0},
  };
  // The cases share one bar, and each starts where the one before ended, so their order matters.
  // The wheel first runs 30 rows down from 0 and stops at 21, then 50 up and stops at 0.
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(rowList.GetTopIndex(), c.top) << c.what;
    // The thumb sits on the pixel of its row: row 10 starts at 95.
    EXPECT_EQ(bar.GetScrollCoreBegin(), static_cast<int>(c.top * p)) << c.what;
  }
}

TEST_F(ScrollBarTest, DraggingStopsAtBothEndsAndSnapsOnRelease) {
  makeRows(40, 20, 400);
  const double p = 200.0 / 21;
  bar.MoveCore(true);
  // A drag moves the thumb by the difference from the last y, not to the pointer itself. Going
  // from 100 to 50 asks for -50, which is held at 0.
  bar.SetMoveLastPointY(100);
  bar.MouseMoveAction(50);  // thumb above the top
  EXPECT_EQ(rowList.GetTopIndex(), 0);
  EXPECT_EQ(bar.GetScrollCoreBegin(), 0);
  bar.SetMoveLastPointY(0);
  // A move of 500 is far more than the 200 pixels of travel, so the thumb stops at the bottom.
  bar.MouseMoveAction(500);
  EXPECT_EQ(rowList.GetTopIndex(), 21);
  bar.SetMoveLastPointY(100);
  bar.MouseMoveAction(50);  // thumb now mid-way, unsnapped
  // The thumb is at 150, between the pixels of rows 15 and 16. The row is read from the list box,
  // and the release must move the thumb to that row's own pixel.
  const int row = rowList.GetTopIndex();
  bar.ShowWindow(SW_SHOW);
  // The release goes through the window's message handling, unlike the direct calls above, since
  // that is where the drag ends.
  zarnMouse(bar.m_hWnd, WM_LBUTTONUP, POINT{5, 50}, 0);
  EXPECT_EQ(bar.GetScrollCoreBegin(), static_cast<int>(row * p));
}

TEST_F(ScrollBarTest, UnchangedPointerDoesNotRepaint) {
  makeRows(40, 20, 400);
  bar.ShowWindow(SW_SHOW);
  zarnPumpMessages();
  bar.MoveCore(true);
  bar.SetMoveLastPointY(120);
  ::ValidateRect(bar.m_hWnd, nullptr);
  // The pointer has not moved from 120, so the difference is 0. The window was validated just
  // before, and any update region found now would come from this call.
  bar.MouseMoveAction(120);
  RECT update{};
  EXPECT_FALSE(::GetUpdateRect(bar.m_hWnd, &update, FALSE));
  EXPECT_EQ(bar.GetScrollCoreBegin(), 0);
}

TEST_F(ScrollBarTest, TrackAndThumbAreDrawn) {
  makeRows(40, 20, 400);
  bar.ShowWindow(SW_SHOW);
  bar.RedrawWindow();
  zarnPumpMessages();
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(bar.m_hWnd));
  CJwThemeProvider* theme = CJwSystem::instance()->uiServices()->themeProvider();
  // The thumb covers 0..200 while the list is at its top, so y 100 is inside it and y 300 is on
  // the bare track; x 0 is the outer edge.
  EXPECT_EQ(::GetPixel(dc, 5, 100), theme->themeColor(17)) << "the idle thumb";
  EXPECT_EQ(::GetPixel(dc, 5, 300), ::GetSysColor(COLOR_BTNFACE)) << "the track";
  EXPECT_EQ(::GetPixel(dc, 0, 300), ::GetSysColor(COLOR_BTNSHADOW)) << "the frame";
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
}

// ---------------------------------------------------------------- statics and button

COLORREF pixelOf(HWND window, int x, int y) {
  // Gives the true colour of one pixel, where comparing strings of black and not black would not
  // be enough.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, zarnWindowRaster(window));
  const COLORREF colour = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return colour;
}

TEST_F(PropGridTest, StringStaticShowsTextSwatchOrBoth) {
  CKvCStringStatic shown;
  shown.Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(0, 0, 100, 20), &parent, 5000);
  shown.setValue(L"W");
  shown.setBackColor(RGB(0, 200, 0));
  shown.setColor(RGB(255, 0, 0));
  // Type 0 shows the text alone, 1 the swatch alone and 2 the swatch with the text after it.
  // textFrom is the leftmost column the text may start in, 20 further right beside a swatch; -1
  // means no text is expected.
  struct Case {
    int type;
    bool swatch;
    int textFrom;
  } cases[] = {{0, false, 3}, {1, true, -1}, {2, true, 23}};
  for (const Case& c : cases) {
    shown.SetStaticExType(c.type);
    shown.RedrawWindow();
    zarnPumpMessages();
    EXPECT_EQ(pixelOf(shown.m_hWnd, 10, 10) == RGB(255, 0, 0), c.swatch) << "type " << c.type;
    if (c.swatch) { EXPECT_EQ(pixelOf(shown.m_hWnd, 3, 10), RGB(0, 0, 0)) << "the swatch frame"; }
    // The top right corner is clear of both text and swatch, so it must show the background.
    EXPECT_EQ(pixelOf(shown.m_hWnd, 99, 1), RGB(0, 200, 0)) << "background, type " << c.type;
    // The text's first inked column right of where a swatch could end.
    int ink = -1;
    // The scan goes column by column and stops at the first black pixel. With a swatch it starts
    // at 18, because the swatch's own frame is black and would be taken for text.
    for (int x = c.swatch ? 18 : 0; x < 100 && ink < 0; ++x)
      for (int y = 0; y < 20 && ink < 0; ++y)
        if (pixelOf(shown.m_hWnd, x, y) == RGB(0, 0, 0)) ink = x;
    if (c.textFrom < 0)
      EXPECT_EQ(ink, -1) << "no text with the swatch alone";
    else
      EXPECT_GE(ink, c.textFrom) << "type " << c.type;
  }
}

TEST_F(PropGridTest, SwatchBeforeSetColorIsBlack) {
  CKvCStringStatic shown;
  shown.Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, CRect(0, 0, 100, 20), &parent, 5001);
  shown.SetStaticExType(1);
  shown.RedrawWindow();
  zarnPumpMessages();
  // The same point shows the red swatch in the test above; with no colour set it must have a
  // defined value.
  EXPECT_EQ(pixelOf(shown.m_hWnd, 10, 10), RGB(0, 0, 0));
}

TEST_F(PropGridTest, PressesOnAStaticReachTheParentAtItsCoordinates) {
  CKvDimStyleStatic shown;
  shown.Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, CRect(30, 40, 130, 60), &parent, 5002);
  zarnMouse(shown.m_hWnd, WM_LBUTTONDOWN, POINT{5, 6}, MK_LBUTTON);
  // The parent listens only for WM_LBUTTONDOWN, so a second entry shows that a double click is
  // passed on as an ordinary press.
  zarnMouse(shown.m_hWnd, WM_LBUTTONDBLCLK, POINT{5, 6}, MK_LBUTTON);
  ASSERT_EQ(parent.presses.size(), 2u);
  // The static's corner is at (30, 40), so (5, 6) becomes (35, 46).
  EXPECT_EQ(parent.presses[0], CPoint(35, 46));
  EXPECT_EQ(parent.presses[1], CPoint(35, 46));
}

TEST_F(PropGridTest, SoftlyDisabledButtonShowsItsBitmapAndSwallowsClicks) {
  CKvPropertyButton button;
  button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 21, 21), &parent, 5003);
  button.SetBitmapId(10001, 0);
  button.SetBitmapId(5215, 2);
  // Soft disabling leaves the window enabled, so it still gets the mouse messages and has to drop
  // the click itself.
  button.EnableWindowEx(0);
  EXPECT_EQ(button.IsEnableWindowEx(), 0);
  EXPECT_TRUE(button.IsWindowEnabled());
  parent.clicks.clear();
  zarnMouse(button.m_hWnd, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
  zarnMouse(button.m_hWnd, WM_LBUTTONUP, POINT{5, 5}, 0);
  // A capture left behind would keep drawing later mouse input to this button.
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(parent.clicks.empty()) << "a click on a softly disabled button reaches nobody";
  button.EnableWindowEx(1);
  EXPECT_EQ(button.IsEnableWindowEx(), 1);
  // The same press and release now give one click, so the silence before came from the soft
  // disabling and not from the way the mouse is simulated.
  zarnMouse(button.m_hWnd, WM_LBUTTONDOWN, POINT{5, 5}, MK_LBUTTON);
  zarnMouse(button.m_hWnd, WM_LBUTTONUP, POINT{5, 5}, 0);
  EXPECT_EQ(parent.clicks, std::vector<UINT>{5003});
}

}  // namespace

namespace {

TEST_F(PropGridTest, FilePathIsTakenOnlyFromAConfirmedSingleChoice) {
  struct Case {
    const char* what;
    const wchar_t* line;
    int expected;
    const wchar_t* path;
  } cases[] = {
      {"one file", L"C:\\drawings\\a.dwg", 1, L"C:\\drawings\\a.dwg"},
      {"cancelled", L"cancel", 0, L"old.dwg"},
      {"two files", L"a.dwg|b.dwg", 0, L"old.dwg"},
  };
  for (const Case& c : cases) {
    auto* made = cell<CKvPropertyFilePathEditButton>(static_cast<int>(records.size()), L"File", OdGiVariant(L"old.dwg"));
    made->addFileTypeFilter(L"*.dwg", L"Drawing");
    made->setFileDlgTitle(L"Pick a drawing");
    // The answer is queued before the button is pressed, because the dialog takes it while
    // OnButton1Clk is still running.
    zarnQueueScriptLines(c.line);
    EXPECT_EQ(made->OnButton1Clk(), c.expected) << c.what;
    _CKvDisplayProperty* bound = made->getPropertyValue();
    // Unlike typed text, a confirmed path goes into values as well as newValues. A cancelled
    // dialog or two files leave both at the old path.
    EXPECT_EQ(bound->values[0]->asString(), OdString(c.path)) << c.what;
    EXPECT_EQ(bound->newValues[0]->asString(), OdString(c.path)) << c.what;
    if (c.expected) {
      CString edit;
      made->getEdit().GetWindowText(edit);
      EXPECT_EQ(edit, CString(c.path)) << c.what << ": the edit box shows the path chosen";
    }
    EXPECT_EQ(made->getValueText(), CString(c.path)) << c.what;
    EXPECT_EQ(zarnLastNavDialog().caption, L"Pick a drawing");
    EXPECT_FALSE(zarnLastNavDialog().readOnlyVisible);
    // Answers left unread would otherwise be used by the next case's dialog.
    zarnClearScriptLines();
    delete made;
  }
}

}  // namespace

namespace {

class VertexCellTest : public PropGridTest {
 protected:
  // Builds a focusable row for a vertex number: entry 0 of its record holds the highest number,
  // and entries 1 to 3 hold the x, y and z of the point.
  CKvPropertySpinButton* vertexCell(int highest) {
    auto* made = new CKvPropertySpinButton(list.get());
    auto* bound = record(1, L"Vertex", OdGiVariant(highest));
    bound->kind = 3;
    bound->dimension = 3;
    for (double c : {4.0, 5.0, 6.0}) bound->addValue(L"X", OdGiVariant(c));
    made->setPropertyValueIndex(0);
    made->setPropertyValue(bound);
    group(L"A", {made});
    paint();
    return made;
  }
};

TEST_F(VertexCellTest, StepsWrapAroundBothWays) {
  auto* made = vertexCell(3);
  // The number starts at 0, so the first step down goes to the highest, 3. Up from 3 wraps to 1
  // and down from 1 wraps to 3, so 0 is not reached again.
  struct Step {
    bool up;
    int number;
  } steps[] = {{false, 3}, {false, 2}, {true, 3}, {true, 1}, {false, 3}};
  for (const Step& s : steps) {
    // Button 2 steps up and button 1 down. The new number is written to the record at once, yet
    // the return value is 0.
    EXPECT_EQ(s.up ? made->OnButton2Clk() : made->OnButton1Clk(), 0) << "the parent is not told";
    EXPECT_EQ(made->getCurrentNumber(), s.number);
    EXPECT_EQ(records[0]->newValues[0]->asInt(), s.number);
    EXPECT_EQ(made->getValueText(), formatNumber(s.number));
  }
}

TEST_F(VertexCellTest, HighestOfOneDisablesTheButtonsAndRefusesTwo) {
  auto* made = vertexCell(1);
  EXPECT_EQ(made->getButton1().IsEnableWindowEx(), 0);
  EXPECT_EQ(made->getButton2().IsEnableWindowEx(), 0);
  // With a highest number of 1, only 1 is valid. The refused texts bring back 0, the number held
  // while no vertex has been chosen.
  for (const wchar_t* typed : {L"2", L"0", L"abc", L"1e20"}) {
    made->getEdit().SetWindowText(typed);
    EXPECT_EQ(made->GetValue(), 0);
    CString text;
    made->getEdit().GetWindowText(text);
    EXPECT_EQ(text, CString(L"0")) << typed;
  }
  made->getEdit().SetWindowText(L"1");
  made->GetValue();
  EXPECT_EQ(made->getCurrentNumber(), 1);
}

TEST_F(VertexCellTest, ReloadWithMoreVerticesStepsAgain) {
  auto* made = vertexCell(1);
  ASSERT_EQ(made->getButton2().IsEnableWindowEx(), 0);
  // The record is changed in place, which the cell does not notice by itself; RefurbishItem makes
  // it read the highest number again and enable its buttons.
  records[0]->values[0]->set(4);
  list->RefurbishItem();
  paint();
  EXPECT_EQ(made->getHighestNumber(), 4);
  EXPECT_EQ(made->getButton1().IsEnableWindowEx(), 1);
  EXPECT_EQ(made->getButton2().IsEnableWindowEx(), 1);
  list->setFocused(1, 1);
  paint();
  ASSERT_TRUE(made->getButton2().IsWindowVisible());
  zarnClick(made->getButton2().m_hWnd);
  zarnPumpMessages();
  // The click steps from the starting 0 to 1, so the reload has not set a number of its own.
  EXPECT_EQ(made->getCurrentNumber(), 1);
  EXPECT_EQ(records[0]->newValues[0]->asInt(), 1);
}

TEST_F(VertexCellTest, MarkerIsDrawnWhileFocusedAndErasedAfter) {
  auto* made = vertexCell(4);
  // The log is emptied after the row has been set up, so it counts only what the focus draws.
  zarnClearTemporaryVectors();
  list->setFocused(1, 1);
  paint();
  EXPECT_TRUE(made->isMarkerDrawn());
  const size_t drawn = zarnTemporaryVectorLog().size();
  EXPECT_GT(drawn, 0u);
  const OdGePoint3d at = made->GetCurPoint();
  EXPECT_EQ(at, OdGePoint3d(4.0, 5.0, 6.0)) << "kind 3 starts at entry 1";
  // Called without arguments, this takes the focus off the row.
  list->setFocusednIndex();
  paint();
  EXPECT_FALSE(made->isMarkerDrawn());
  // The log only grows: erasing draws the cross a second time, which doubles the count.
  EXPECT_EQ(zarnTemporaryVectorLog().size(), 2 * drawn) << "the same cross again";
}

TEST_F(VertexCellTest, PointOfASectionObjectIsInTheUcs) {
  OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();
  // Appends to model space and closes the entity, so that it can be opened again later through the
  // returned id.
  auto append = [&](OdDbEntity* entity) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(entity);
    entity->close();
    return id;
  };
  auto* section = new OdDbSection;
  OdGePoint3dArray line;
  line.push_back(OdGePoint3d(0, 0, 0));
  line.push_back(OdGePoint3d(10, 0, 0));
  ASSERT_EQ(section->setVertices(line), eOk);
  const OdDbObjectId sectionId = append(section);
  const OdDbObjectId lineId = append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  OdGeMatrix3d shifted;
  // The UCS origin lies at x 100 with unturned axes, so a world point loses 100 in x: 4 becomes
  // -96.
  shifted.setCoordSystem(OdGePoint3d(100, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(shifted), eOk);
  // Only a section has its point converted to the UCS. A line, or a record without objects, gives
  // the coordinates just as they are stored.
  struct Case {
    OdDbObjectId object;
    OdGePoint3d expected;
  } cases[] = {{sectionId, OdGePoint3d(-96, 5, 6)}, {lineId, OdGePoint3d(4, 5, 6)}, {OdDbObjectId(), OdGePoint3d(4, 5, 6)}};
  auto* made = vertexCell(4);
  for (const Case& c : cases) {
    records[0]->objects.clear();
    if (!c.object.isNull()) records[0]->objects.push_back(std::make_pair(c.object, 0));
    EXPECT_EQ(made->GetCurPoint(), c.expected) << (c.object == sectionId ? "section" : "other");
  }
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d()), eOk);
}


// A double too long for the current units (a coordinate of 1e300) is shown
// in scientific units, loaded and put back after a refusal; the edit box
// kept the placeholder it was made with, which passed for the value.
TEST_F(PropGridTest, ADoubleTooLongForTheUnitsIsShownInScientificUnits) {
  auto* made = cell(static_cast<int>(records.size()), L"P", OdGiVariant(1e300));
  made->InitValue();
  CString edit;
  made->getEdit().GetWindowText(edit);
  double shown = 0.0;
  // The text is parsed back as a scientific number, so the check does not depend on how many
  // digits the units show.
  ASSERT_EQ(kvdbDisToF(edit, 1, &shown), RTNORM) << zarnToUtf8(edit.GetString());
  // Dividing by 1e300 first turns the absolute tolerance into a relative one of one part in ten
  // thousand.
  EXPECT_NEAR(shown / 1e300, 1.0, 1e-4);
  EXPECT_EQ(made->getValueText(), edit);
  made->getEdit().SetWindowText(L"abc");
  EXPECT_EQ(made->GetValue(), 0);
  CString back;
  made->getEdit().GetWindowText(back);
  EXPECT_EQ(back, edit) << "the refused text gives way to the value";
  delete made;
}

}  // namespace
