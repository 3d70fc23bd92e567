// The panes of the layer palette's splitter driven as a person drives them,
// with a stand-in owner: the collapse toggle, the tree's keys and tooltips,
// the busy guard, the theme; the splitter's limits, cursor and borders; the
// layer list's columns hidden, shown and kept in the registry.
#include "StrataTestSupport.h"

#include <strata/frame/StrataResources.h>
#include <strata/panes/ColorSplitterWnd.h>
#include <strata/panes/LayerPaletteViews.h>
#include <strata/panes/PopTreeDialog.h>

#include <host/RegistryAccess.h>
#include <host/UiLibrary.h>
#include <host/ui/PxUiDialog.h>
#include <host/ui/UiServices.h>
#include <mfc/Dc.h>
#include <mfc/Headless.h>
#include <mfc/Keyboard.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinStyles.h>
#include <win32/Gdi.h>

namespace {

// Stands in for the palette. The panes ask it questions, which a test answers by setting busy or
// editOpen, and tell it what happened, which it records in counters without acting on it. Nothing
// here moves a control or shows a message, so a count or a sum is the evidence that a pane made
// the call.
class FakePaneOwner : public LayerPaneOwner {
 public:
  // The three pointers are borrowed from the fixture or the test, which must keep the objects
  // alive as long as a view has this owner.
  CWnd* window = nullptr;
  CColorSplitterWnd* panes = nullptr;
  CPxUiDialog* settings = nullptr;
  bool collapsed = false;
  bool busy = false;
  bool editOpen = false;
  // Sum of the signed offsets, so a shift back to the right would cancel an earlier one to the
  // left. It has to be read before the pane is expanded again if the collapse alone is of
  // interest.
  int shiftedBy = 0;
  int aligned = 0;
  int focusedEdit = 0;
  int renamesBegun = 0;
  int cancelled = 0;

  CWnd* ownerWindow() const override { return window; }
  CColorSplitterWnd* splitter() const override { return panes; }
  CPxUiDialog* settingsDialog() const override { return settings; }
  bool isPalette() const override { return true; }
  // The value is just kept and handed back by isTreeCollapsed, so the pane reads the state it last
  // reported itself.
  void setTreeCollapsed(bool value) override { collapsed = value; }
  bool isTreeCollapsed() const override { return collapsed; }
  void alignMovableControls() override { ++aligned; }
  void shiftMovableControls(int dx) override { shiftedBy += dx; }
  void treeBeginRename(NMHDR*, LRESULT*) override { ++renamesBegun; }
  bool isListEditOpen() const override { return editOpen; }
  void focusListEdit() override { ++focusedEdit; }
  bool refuseWhileBusy() override { return busy; }
  void cancel() override { ++cancelled; }
};

class PalettePanesTest : public StrataSessionTest {
 protected:
  // The theme provider and the event hub are shared by the whole process, so both are reset before
  // a window exists; a theme left by an earlier test would otherwise colour this one. A failed
  // ASSERT in here ends SetUp, and the test body is then skipped while TearDown still runs.
  void SetUp() override {
    StrataSessionTest::SetUp();
    CJwUiServices::instance()->themeProvider()->reset();
    kvrxUiEvent()->reset();
    ASSERT_TRUE(top.CreateEx(0, L"AfxWnd", L"palette", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 0));
    ASSERT_TRUE(splitter.CreateStatic(&top, 1, 2));
    splitter.setThemedBackground(TRUE);
    // The views are created while this module's resources are the current ones. The handle is
    // shared state, so the previous one is put back as soon as both panes exist.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(getModuleResourceHandle());
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(LayerPaletteLeftView), CSize(200, 300), nullptr));
    ASSERT_TRUE(splitter.CreateView(0, 1, RUNTIME_CLASS(CLayerPaletteRightView), CSize(300, 300), nullptr));
    AfxSetResourceHandle(previous);
    // Column 0 asks for 200 with a minimum of 153, the two widths the collapse and tracking tests
    // count on. SetColumnInfo merely notes the wish; RecalcLayout below turns it into the current
    // width.
    splitter.SetColumnInfo(0, 200, 153);
    splitter.MoveWindow(0, 0, 600, 300);
    splitter.RecalcLayout();
    owner.window = &top;
    owner.panes = &splitter;
    settings.SetDialogName(L"LAYERMANAGER");
    owner.settings = &settings;
    // The cast yields null if a pane is of another class, which the ASSERT after it catches. The
    // pointers are borrowed from the splitter and must not be used once its windows are destroyed.
    left = dynamic_cast<LayerPaletteLeftView*>(splitter.GetPane(0, 0));
    right = dynamic_cast<CLayerPaletteRightView*>(splitter.GetPane(0, 1));
    ASSERT_TRUE(left && right);
    // Both views get their owner before OnInitialUpdate, so it is in place when the initial update
    // runs.
    left->setPaneOwner(&owner);
    right->setPaneOwner(&owner);
    left->OnInitialUpdate();
    right->OnInitialUpdate();
    // Messages posted during creation are handled now, so they cannot arrive in the middle of a
    // test.
    zarnPumpMessages();
  }
  void TearDown() override {
    // A test may already have destroyed the window itself, and SetUp may have failed before
    // creating it, hence the check. Destroying the top window takes the splitter and its panes
    // along.
    if (top.m_hWnd) top.DestroyWindow();
    CJwUiServices::instance()->themeProvider()->reset();
    kvrxUiEvent()->reset();
    StrataSessionTest::TearDown();
  }
  // Reports the width of the last layout, not the one last asked for. After SetColumnInfo a
  // RecalcLayout has to come first, or the old width is returned.
  int columnWidth(int column) const {
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(column, current, minimum);
    return current;
  }
  CString tip(CKvUiCmdToolTipCtrl& tips, CWnd* tool) {
    CString text;
    tips.GetText(text, tool);
    return text;
  }
  // Builds a message to hand straight to PreTranslateMessage, bypassing the queue. Mouse positions
  // are client coordinates of the given window, packed with x in the low word and y in the high
  // word.
  static MSG message(CWnd& window, UINT code, WPARAM wParam = 0, CPoint point = CPoint()) {
    MSG msg{};
    msg.hwnd = window.m_hWnd;
    msg.message = code;
    msg.wParam = wParam;
    msg.lParam = MAKELPARAM(point.x, point.y);
    return msg;
  }
  // Counts by the state bit of each item, since GetSelectedItem names a single item however many
  // are highlighted. The walk follows the visible order and would miss items inside a closed
  // branch; the tests insert theirs at the root.
  static int selectedCount(CTreeCtrl& tree) {
    int count = 0;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item))
      if (tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) ++count;
    return count;
  }

  CWnd top;
  CColorSplitterWnd splitter;
  CPxUiDialog settings;
  FakePaneOwner owner;
  LayerPaletteLeftView* left = nullptr;
  CLayerPaletteRightView* right = nullptr;
};

TEST_F(PalettePanesTest, CollapsingNarrowsThePaneToItsToggleAndExpandingBringsTheWidthBack) {
  // Button 0 and button 1 are two handles on one state: the test collapses with the command of the
  // first, expands with that of the second, and expects the bitmaps to agree. Here 524 goes with
  // the open pane and 525 with the collapsed one.
  CLayerBitmapButton& toggle = left->collapseButton(0);
  CRect button;
  toggle.GetClientRect(&button);
  EXPECT_EQ(toggle.BitmapId(), 524u);
  EXPECT_EQ(tip(left->toolTip(), &toggle), strataText(134));
  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseTop);
  EXPECT_TRUE(owner.collapsed);
  // The collapsed column is as wide as the button rather than 0, so the toggle stays within reach
  // for opening the pane again.
  EXPECT_EQ(columnWidth(0), button.Width());
  EXPECT_FALSE(splitter.allowsTracking());
  EXPECT_FALSE(left->tree().IsWindowVisible());
  // The division is done on integers before the sign is applied. With a button 20 wide the tree
  // gives up 180, and the recorded shift is -90.
  EXPECT_EQ(owner.shiftedBy, -((200 - button.Width()) / 2)) << "the buttons that follow the bar move left by half";
  EXPECT_EQ(left->collapseButton(1).BitmapId(), 525u);
  EXPECT_EQ(tip(left->toolTip(), &toggle), strataText(135));

  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseBottom);
  EXPECT_FALSE(owner.collapsed);
  // The width from before the collapse returns, not the button's width nor the minimum.
  EXPECT_EQ(columnWidth(0), 200);
  EXPECT_TRUE(splitter.allowsTracking());
  EXPECT_TRUE(left->tree().IsWindowVisible());
  EXPECT_EQ(toggle.BitmapId(), 524u);
  // At least one alignment is asked for; how many more the pane requests on the way is left open.
  EXPECT_GE(owner.aligned, 1);

  // A pane narrower than the minimum comes back at the minimum.
  splitter.SetColumnInfo(0, 100, 0);
  // Without this the column would still measure 200, and the next collapse would remember that
  // instead of 100.
  splitter.RecalcLayout();
  left->toggleTreePane();
  left->toggleTreePane();
  // The column's own minimum was set to 0 above, so the 153, scaled for the display, is supplied
  // by the pane. A remembered width of 100 lies below it and is raised.
  EXPECT_EQ(columnWidth(0), PxUiGetCtrlDPISize(153));
}

TEST_F(PalettePanesTest, AThemeChangeGivesTheToggleTheThemedBitmapOfItsState) {
  // The module's own resources serve as the themed ones, so the bitmap ids asked for below are
  // found in it.
  const HINSTANCE themed = getModuleResourceHandle();
  kvrxUiEvent()->setThemedResourceModule(2, themed);
  // Collapsed before the theme event on purpose: a reload that ignored the state would bring back
  // 524, and the expectations of 525 would fail.
  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseTop);
  kvrxUiEvent()->fireThemeChanged();
  EXPECT_EQ(left->bitmapModule(), themed);
  EXPECT_EQ(left->collapseButton(0).BitmapId(), 525u);
  EXPECT_EQ(left->collapseButton(1).BitmapId(), 525u);
  EXPECT_EQ(left->filterIconButton().BitmapId(), 521u);
  // The command toggles, so sending the same one again expands the pane. The new bitmap must still
  // come from the themed module, not just the one loaded during the event.
  left->SendMessage(WM_COMMAND, CLayerTreePane::kCollapseTop);
  EXPECT_EQ(left->collapseButton(0).BitmapId(), 524u);
  EXPECT_EQ(left->collapseButton(0).BitmapModule(), themed);

  // The view's reactor goes with the view.
  LayerPaletteLeftViewReactor* reactor = left->uiReactor();
  ASSERT_NE(reactor, nullptr);
  EXPECT_TRUE(kvrxUiEvent()->hasReactor(reactor));
  top.DestroyWindow();
  EXPECT_FALSE(kvrxUiEvent()->hasReactor(reactor));
}

TEST_F(PalettePanesTest, TheTreeTakesCtrlAAndF2AsThePaletteAllows) {
  CLayerFilterTreeCtrl& tree = left->tree();
  struct Node {
    const wchar_t* text;
    // Used as both the normal and the selected image of the item.
    int kind;
    bool renames;
  };
  // The last node shares kind 2 with Reds and yet may not be renamed, so the image alone cannot
  // decide the matter. Kinds 2 and 6 are the ones with an item that can be renamed.
  const Node nodes[] = {{L"All", 0, false},           {L"Viewport Overrides", 1, false}, {L"Reds", 2, true},
                        {L"Unreconciled", 3, false}, {L"plan.dwg", 4, false},           {L"Walls", 6, true},
                        {L"All Used Layers", 2, false}};
  std::vector<HTREEITEM> items;
  for (const Node& node : nodes) items.push_back(tree.InsertItem(node.text, node.kind, node.kind));
  tree.SelectItem(items[0]);

  // Ctrl is simulated as held just for this keystroke. Left down, it would turn the click and the
  // F2 presses below into Ctrl combinations.
  zarnSetKeyState(VK_CONTROL, true);
  MSG all = message(tree, WM_KEYDOWN, 'A');
  EXPECT_TRUE(left->PreTranslateMessage(&all));
  zarnSetKeyState(VK_CONTROL, false);
  // Seven items, seven selected: the special filters are taken along with the user's own.
  EXPECT_EQ(selectedCount(tree), static_cast<int>(items.size()));

  // A plain click leaves the clicked item alone selected.
  CRect reds;
  // TRUE asks for the rectangle of the text alone, so its centre is sure to hit the label and not
  // the empty space beside it.
  ASSERT_TRUE(tree.GetItemRect(items[2], &reds, TRUE));
  MSG click = message(tree, WM_LBUTTONDOWN, MK_LBUTTON, reds.CenterPoint());
  left->PreTranslateMessage(&click);
  EXPECT_EQ(selectedCount(tree), 1);
  EXPECT_EQ(tree.GetSelectedItem(), items[2]);

  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(nodes[i].text);
    tree.SelectItem(items[i]);
    MSG f2 = message(tree, WM_KEYDOWN, VK_F2);
    // The key counts as handled for every node, including those that refuse a rename. What differs
    // is whether a label editor exists afterwards, which the next expectation asks the tree.
    EXPECT_TRUE(left->PreTranslateMessage(&f2));
    EXPECT_EQ(tree.SendMessage(TVM_GETEDITCONTROL) != 0, nodes[i].renames);
    // TRUE cancels the edit, so the text stays as it was and no editor is left open for the next
    // node.
    tree.SendMessage(TVM_ENDEDITLABELNOW, TRUE);
  }
  EXPECT_EQ(owner.renamesBegun, 2) << "the owner heard each rename begin";
}

TEST_F(PalettePanesTest, ClicksWaitForTheListsEditorAndForOtherCommands) {
  CLayerFilterTreeCtrl& tree = left->tree();
  HTREEITEM first = tree.InsertItem(L"All", 0, 0);
  HTREEITEM second = tree.InsertItem(L"Reds", 2, 2);
  tree.SelectItem(first);
  CRect rect;
  ASSERT_TRUE(tree.GetItemRect(second, &rect, TRUE));
  // The same press is offered three times: with the editor open, with another command busy, and
  // with neither. Only the flags differ, so they account for the different outcomes.
  MSG press = message(tree, WM_LBUTTONDOWN, MK_LBUTTON, rect.CenterPoint());
  owner.editOpen = true;
  EXPECT_TRUE(left->PreTranslateMessage(&press));
  EXPECT_EQ(owner.focusedEdit, 1) << "the click only returns the focus to the editor";
  // Cleared before busy is set, so that the second refusal has one possible cause.
  owner.editOpen = false;
  owner.busy = true;
  EXPECT_TRUE(left->PreTranslateMessage(&press));
  EXPECT_EQ(tree.GetSelectedItem(), first) << "refused while another command is active";
  MSG listPress = message(right->list(), WM_LBUTTONDOWN, MK_LBUTTON, CPoint(5, 5));
  EXPECT_TRUE(right->PreTranslateMessage(&listPress));
  owner.busy = false;
  // With both flags down the press goes through and moves the selection, which proves that the
  // point did hit the second item.
  left->PreTranslateMessage(&press);
  EXPECT_EQ(tree.GetSelectedItem(), second);
  MSG escape = message(right->list(), WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(right->PreTranslateMessage(&escape));
  EXPECT_EQ(owner.cancelled, 1);
}

TEST_F(PalettePanesTest, TheTreesTooltipShowsCutTextsAndTheTreesOwnTipElsewhere) {
  CLayerFilterTreeCtrl& tree = left->tree();
  HTREEITEM shortItem = tree.InsertItem(L"A", 2, 2);
  HTREEITEM longItem = tree.InsertItem(L"A filter whose name runs well beyond the pane's right edge", 2, 2);
  CRect rect;
  ASSERT_TRUE(tree.GetItemRect(longItem, &rect, TRUE));
  // Two pixels in from the left, not the centre: the label is wider than the pane, so the middle
  // of its rectangle could lie outside the tree's client area.
  MSG overLong = message(tree, WM_MOUSEMOVE, 0, CPoint(rect.left + 2, rect.CenterPoint().y));
  left->PreTranslateMessage(&overLong);
  EXPECT_EQ(tip(left->toolTip(), &tree), L"A filter whose name runs well beyond the pane's right edge");
  ASSERT_TRUE(tree.GetItemRect(shortItem, &rect, TRUE));
  MSG overShort = message(tree, WM_MOUSEMOVE, 0, rect.CenterPoint());
  left->PreTranslateMessage(&overShort);
  // The old text remains stored although the pointer now rests on a short item, so GetText says
  // nothing about whether the tip is showing.
  EXPECT_EQ(tip(left->toolTip(), &tree), L"A filter whose name runs well beyond the pane's right edge")
      << "a fitting item hides the tip without a new text";
  CRect client;
  tree.GetClientRect(&client);
  // Three pixels above the bottom edge, well below the two rows, no item is hit and the tip
  // registered for the tree itself returns.
  MSG overNothing = message(tree, WM_MOUSEMOVE, 0, CPoint(5, client.bottom - 3));
  left->PreTranslateMessage(&overNothing);
  EXPECT_EQ(tip(left->toolTip(), &tree), strataText(141));
}

TEST_F(PalettePanesTest, BackgroundsFollowTheTheme) {
  CJwThemeProvider* theme = CJwUiServices::instance()->themeProvider();
  CClientDC dc(left);
  // The view sets the tree's colours while handling the erase message, whose wParam carries the
  // device context. The colours are therefore read after the message, first without a theme, so
  // the system's colours are expected.
  left->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
  EXPECT_EQ(left->tree().GetBkColor(), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(left->tree().GetTextColor(), ::GetSysColor(COLOR_WINDOWTEXT));
  theme->setThemeActive(true);
  // The expectations below show the use of the numbers: 50 and 51 are the tree's background and
  // text, 30 is the list's background.
  theme->setThemeColor(50, RGB(10, 20, 30));
  theme->setThemeColor(51, RGB(200, 210, 220));
  theme->setThemeColor(30, RGB(1, 2, 3));
  // The erase is sent again because changing the provider does not by itself reach a control that
  // has already been coloured.
  left->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
  EXPECT_EQ(left->tree().GetBkColor(), RGB(10, 20, 30));
  EXPECT_EQ(left->tree().GetTextColor(), RGB(200, 210, 220));
  CClientDC listDc(right);
  right->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(listDc.m_hDC));
  EXPECT_EQ(right->list().GetBkColor(), RGB(1, 2, 3));
}

}  // namespace

namespace {

TEST_F(PalettePanesTest, TheBarStopsAtEachPanesMinimumAndNotWhileCollapsed) {
  // Gives the list pane a minimum of 200, so the bar has a limit on the right as well. Position 40
  // would leave the tree less than its 153, and position 580 would leave the list barely 20.
  splitter.SetColumnInfo(1, 0, 200);
  splitter.TrackColumnSize(40, 0);
  EXPECT_EQ(columnWidth(0), 153) << "the tree pane keeps its minimum";
  splitter.TrackColumnSize(580, 0);
  // The panes share what the bar leaves free. With a bar 7 wide, for example, that is 593, of
  // which 393 fall to the tree.
  const int total = 600 - splitter.BarWidth();
  EXPECT_EQ(columnWidth(1), 200) << "the list pane keeps its minimum";
  EXPECT_EQ(columnWidth(0), total - 200);

  // Two pixels inside the bar, so the hit does not depend on how its edge is treated.
  const int bar = splitter.BarLeft(0) + 2;
  ::SetCursor(nullptr);
  splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar, 50));
  // Needed for the comparison that follows: with a null split cursor it would succeed even if the
  // splitter had set nothing, as the pointer was cleared just before.
  ASSERT_NE(splitter.splitCursor(), nullptr);
  EXPECT_EQ(::GetCursor(), splitter.splitCursor());
  const int before = columnWidth(0);
  splitter.setAllowTracking(FALSE);
  ::SetCursor(nullptr);
  splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(bar, 50));
  EXPECT_EQ(::GetCursor(), nullptr) << "the pointer keeps its shape";
  // A full drag by 30 to the left. The tree stands far enough above its minimum for the move to be
  // possible, so an unchanged width can only be due to the lock.
  splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar, 50));
  splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar - 30, 50));
  splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar - 30, 50));
  EXPECT_EQ(columnWidth(0), before);
}

// The splitter's drawing, opened for the test.
class DrawnSplitter : public CColorSplitterWnd {
 public:
  using CColorSplitterWnd::OnDrawSplitter;
};

TEST_F(PalettePanesTest, PaneBordersAreFramedInsideTheirRectangleInTheThemesColour) {
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP raster = ::CreateCompatibleBitmap(screen, 40, 40);
  ::ReleaseDC(nullptr, screen);
  // The bitmap the device context came with is kept and selected back at the end, because GDI does
  // not delete a bitmap that is still selected.
  HGDIOBJ old = ::SelectObject(memory, raster);
  CDC* dc = CDC::FromHandle(memory);
  const CRect all(0, 0, 40, 40);
  // No window is created for it; the drawing goes entirely to the device context passed in.
  DrawnSplitter drawn;
  CJwThemeProvider* theme = CJwUiServices::instance()->themeProvider();
  const struct {
    bool themed;
    COLORREF frame;
    COLORREF bar;
  } cases[] = {{false, RGB(0, 0, 0), ::GetSysColor(COLOR_3DFACE)}, {true, RGB(9, 99, 199), RGB(255, 255, 255)}};
  for (const auto& each : cases) {
    theme->setThemeActive(each.themed);
    // Set in the unthemed case too, which shows that the colour is ignored while no theme is
    // active and the frame stays black.
    theme->setThemeColor(19, RGB(9, 99, 199));
    // Painted white anew for each case, so a pixel that is still white afterwards was not drawn
    // on.
    dc->FillSolidRect(&all, RGB(255, 255, 255));
    drawn.OnDrawSplitter(dc, CSplitterWnd::splitBorder, CRect(0, 0, 20, 40));
    EXPECT_EQ(::GetPixel(memory, 1, 10), each.frame);
    EXPECT_EQ(::GetPixel(memory, 0, 10), RGB(255, 255, 255)) << "one pixel inside the border rectangle";
    drawn.OnDrawSplitter(dc, CSplitterWnd::splitBar, CRect(25, 0, 33, 40));
    EXPECT_EQ(::GetPixel(memory, 28, 10), each.bar) << "a themed bar is not drawn";
  }
  ::SelectObject(memory, old);
  ::DeleteObject(raster);
  ::DeleteDC(memory);
}

// The layer list of the palette's right view with the model-space columns.
class ListColumnsTest : public PalettePanesTest {
 protected:
  void SetUp() override {
    PalettePanesTest::SetUp();
    CKvLayerListCtrl& list = right->list();
    // Thirteen columns, T0 to T12, all 50 wide, so a changed width stands out and positions are
    // easy to reckon: column n starts at n times 50.
    for (int column = 0; column < 13; ++column) {
      CString title;
      title.Format(L"T%d", column);
      list.InsertColumnWithKind(column, title, LVCFMT_LEFT, 50, 0, 0, column);
    }
    list.SetPaletteMode(1);
  }
  CString key() { return right->list().ColumnsKey(&settings); }
  DWORD stored(const wchar_t* name) {
    CPxUiRegistryAccess access;
    // A starting value that no expectation uses, so a key that cannot be opened shows up as 12345
    // and is not mistaken for a stored 0.
    DWORD value = 12345;
    if (access.open(HKEY_CURRENT_USER, key())) access.getDWord(name, value);
    return value;
  }
  void put(const wchar_t* name, DWORD value) {
    CPxUiRegistryWriteAccess access;
    // A failed ASSERT leaves this helper alone; the calling test goes on and reports its own
    // failures too.
    ASSERT_TRUE(access.open(HKEY_CURRENT_USER, key()));
    access.setDWord(name, value);
  }
  void chooseFromHeaderMenu(const wchar_t* line) {
    // The choice is queued first so that it is waiting when the header message brings up the menu.
    // Pumping afterwards lets posted work finish before the caller looks at the columns.
    zarnQueueScriptLines(line);
    right->list().SendMessage(kHeaderRightClickMessage, 0, 3);
    zarnPumpMessages();
  }
};

TEST_F(ListColumnsTest, ColumnsHideAndComeBackWithTheirStoredWidth) {
  CKvLayerListCtrl& list = right->list();
  EXPECT_TRUE(key().Find(L"\\Dialogs\\LAYERMANAGER\\ListView-1019") > 0) << static_cast<LPCWSTR>(key());
  list.SetColumnWidth(7, 60);
  list.SaveColumnWidths(&settings);
  // 60 on screen is stored as 60 * 3 / 2 = 90, whereas column 2 is stored as it is.
  EXPECT_EQ(stored(L"Column7"), 90u) << "the lineweight column keeps half as much again";
  EXPECT_EQ(stored(L"Column2"), 50u);

  // The menu entry toggles column 2: chosen once it hides the column, chosen again it shows it.
  chooseFromHeaderMenu(L"2026");
  EXPECT_EQ(list.GetColumnWidth(2), 0);
  EXPECT_FALSE(list.IsColumnVisible(2));
  EXPECT_EQ(stored(L"Column2-Invisible"), 1u);
  // Saving while the column is shut must skip it. Writing the current width of 0 would lose the 50
  // needed to open it again.
  list.SaveColumnWidths(&settings);
  EXPECT_EQ(stored(L"Column2"), 50u) << "a hidden column's width stays as it was";

  chooseFromHeaderMenu(L"2026");
  EXPECT_EQ(list.GetColumnWidth(2), 50);
  EXPECT_TRUE(list.IsColumnVisible(2));
  // Showing the column writes an explicit 0 over the earlier 1.
  EXPECT_EQ(stored(L"Column2-Invisible"), 0u);

  chooseFromHeaderMenu(L"2024");
  EXPECT_EQ(list.GetColumnWidth(1), 50) << "the name column's entry is greyed";
  EXPECT_TRUE(list.IsColumnVisible(1));
}

// Hidden and shown again before any width was stored: the column comes
// back with a width, not shut at 0.
TEST_F(ListColumnsTest, AColumnShownAgainWithoutAStoredWidthIsNotLeftShut) {
  // SaveColumnWidths is deliberately not called here, unlike in the test before. The final check
  // asks for some width above 0 and leaves the exact number open.
  CKvLayerListCtrl& list = right->list();
  chooseFromHeaderMenu(L"2026");
  ASSERT_EQ(list.GetColumnWidth(2), 0);
  chooseFromHeaderMenu(L"2026");
  EXPECT_TRUE(list.IsColumnVisible(2));
  EXPECT_GT(list.GetColumnWidth(2), 0);
}

// The name column cannot be hidden from the header's menu, so a stored
// value that hides it (a damaged registry) could never be taken back.
TEST_F(ListColumnsTest, AStoredValueNeverHidesTheNameColumn) {
  CKvLayerListCtrl& list = right->list();
  put(L"Column1-Invisible", 1);
  list.LoadColumnVisibility(&settings);
  EXPECT_EQ(list.GetColumnWidth(1), 50);
  EXPECT_TRUE(list.IsColumnVisible(1));
}

TEST_F(ListColumnsTest, StoredVisibilityHidesColumnsAndTheirDividersStayShut) {
  CKvLayerListCtrl& list = right->list();
  put(L"Column5-Invisible", 1);
  // An explicit 0 has to read as visible; the mere presence of the value must not hide the column.
  put(L"Column6-Invisible", 0);
  list.LoadColumnVisibility(&settings);
  EXPECT_EQ(list.GetColumnWidth(5), 0);
  EXPECT_FALSE(list.IsColumnVisible(5));
  EXPECT_EQ(list.GetColumnWidth(6), 50);

  // The divider at the end of column 4 is also hidden column 5's.
  CHeaderCtrl* header = list.GetHeaderCtrl();
  CRect item;
  // Columns 0 to 4 end at 250, and column 5 with no width ends there as well. A drag at that point
  // could pull open the hidden column, so both widths are checked.
  header->GetItemRect(4, &item);
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right, 5));
  header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right + 40, 5));
  header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.right + 40, 5));
  EXPECT_EQ(list.GetColumnWidth(5), 0);
  EXPECT_EQ(list.GetColumnWidth(4), 50);

  // A visible column's divider drags; the palette keeps the widths when LAYERDLGMODE is 1.
  setShort(L"LAYERDLGMODE", 1);
  // With column 5 shut, column 6 runs from 250 to 300, and pulling its end by 20 gives 70.
  header->GetItemRect(6, &item);
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right, 5));
  header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right + 20, 5));
  header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.right + 20, 5));
  EXPECT_EQ(list.GetColumnWidth(6), 70);
  // The test makes no call to save, so the stored 70 shows that finishing the drag writes the
  // width.
  EXPECT_EQ(stored(L"Column6"), 70u);
}

}  // namespace

namespace {

// Adds a count of the requests to save the order; the order itself is read from the list.
class FakeOrderOwner : public FakePaneOwner {
 public:
  int ordersSaved = 0;
  void saveColumnOrder() override { ++ordersSaved; }
};

TEST_F(ListColumnsTest, AColumnDraggedToAnotherPlaceHasThePaletteSaveTheOrder) {
  FakeOrderOwner orderOwner;
  orderOwner.window = &top;
  orderOwner.panes = &splitter;
  orderOwner.settings = &settings;
  right->setPaneOwner(&orderOwner);
  CKvLayerListCtrl& list = right->list();
  // A list view lets its header items be dragged only with this style; the others already set are
  // kept.
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  CRect from, to;
  header->GetItemRect(3, &from);
  header->GetItemRect(6, &to);
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.CenterPoint().x, 5));
  header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.CenterPoint().x, 5));
  // Pumped before the count is read, so a save request that was posted rather than sent is
  // included.
  zarnPumpMessages();
  EXPECT_EQ(orderOwner.ordersSaved, 1);
  std::vector<int> order(13);
  list.GetColumnOrderArray(order.data(), 13);
  // The array gives the column at each position. Moving 3 to place 6 yields 0, 1, 2, 4, 5, 6, 3, 7
  // and so on.
  EXPECT_EQ(order[6], 3);
  // The local owner ends with this function while the view lives on until TearDown, so the
  // fixture's owner has to be put back first.
  right->setPaneOwner(&owner);
}

TEST_F(PalettePanesTest, ThePalettesPopUpTakesTheThemedTreeImagesAndTheInvertState) {
  // State and theme are both set before the pop-up is created, because it is checked for having
  // taken them over at creation.
  left->setInvertCheck(true);
  kvrxUiEvent()->setThemedResourceModule(2, getModuleResourceHandle());
  CLayerPalettePopTreeDialog pop;
  pop.setPaneOwner(&owner);
  // The dialog template is looked up in the current resource module, so this one is made current
  // for the creation and the previous one restored.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(getModuleResourceHandle());
  ASSERT_TRUE(pop.Create(CPopTreeDialog::kTemplateId, &top));
  AfxSetResourceHandle(previous);
  EXPECT_TRUE(pop.isInvertChecked());
  EXPECT_EQ(pop.images().GetImageCount(), 7) << "the themed strip of tree images";
  // Its check box stays the left view's: a click flips the view's.
  pop.SendMessage(WM_COMMAND, MAKEWPARAM(1016, BN_CLICKED), 0);
  // The click was sent to the pop-up, yet the state is read from the left view: the two must not
  // keep separate copies.
  EXPECT_FALSE(left->isInvertChecked());
  pop.DestroyWindow();
}

TEST(ThemeCheckButtonTest, AnEmptyCaptionDrawsOnlyTheGlyph) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP, CRect(0, 0, 200, 50), nullptr, 0));
  ThemeCheckButton box;
  HWND window = ::CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 120, 20,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(1016), nullptr, nullptr);
  ASSERT_TRUE(box.SubclassWindow(window));
  // Checked, so that the glyph has something in it to find.
  box.SetCheck(BST_CHECKED);
  HDC memory = ::GetDC(box.m_hWnd);
  const RECT all{0, 0, 120, 20};
  // White is laid down first and the button invalidated without erasing, so pixels of an earlier
  // painting cannot pass for new ones.
  const auto paintAfresh = [&] {
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    box.Invalidate(FALSE);
    box.SendMessage(WM_PAINT);
  };
  // Looks for any pixel that is not white from the given column to the right edge, over the full
  // height of 20.
  const auto inkRight = [&](int from) {
    for (int x = from; x < 120; ++x)
      for (int y = 0; y < 20; ++y)
        if (::GetPixel(memory, x, y) != RGB(255, 255, 255)) return true;
    return false;
  };
  paintAfresh();
  EXPECT_TRUE(inkRight(0)) << "the glyph";
  EXPECT_FALSE(inkRight(PxUiGetCtrlDPISize(20))) << "nothing right of the glyph";
  // The control for the check above: the same area now has to contain ink, so the earlier result
  // was not due to looking in the wrong place.
  box.SetWindowText(L"Invert filter");
  paintAfresh();
  EXPECT_TRUE(inkRight(PxUiGetCtrlDPISize(20))) << "the caption right of the glyph";
  ::ReleaseDC(box.m_hWnd, memory);
  box.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
